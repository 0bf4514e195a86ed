#pragma once

// The rules of the three-step passage picker: its steps, the verse range a
// tap makes, and the texts that name the current pick.

#include "models/bible/bible_book_meta.h"

#include <QString>

#include <optional>

namespace lectorio {

enum class PassagePickerStep { book, chapter, verses };

// None, a single verse (first == last) or a range (first < last).
struct VerseSelection {
    std::optional<int> first;
    std::optional<int> last;

    [[nodiscard]] bool isEmpty() const { return !first; }
    [[nodiscard]] bool isRange() const { return first && last && *first < *last; }
    [[nodiscard]] bool contains(int verse) const { return first && *first <= verse && verse <= last.value_or(*first); }
    friend bool operator==(const VerseSelection &, const VerseSelection &) = default;
};

// A second tap extends a single verse to a range; a tap on the single verse
// clears it; any tap on a range starts over with that verse.
[[nodiscard]] VerseSelection tapVerse(const VerseSelection &selection, int verse);
// "Tap a verse, then a second to extend the range." and the like.
[[nodiscard]] QString verseSelectionHint(const VerseSelection &selection);

// "Genesis 1:3–5", "Genesis 1:3", "Genesis 1", or the bare book name.
[[nodiscard]] QString formatPassageRangeLabel(const std::optional<QString> &bookName, std::optional<int> chapter,
                                              std::optional<int> firstVerse, std::optional<int> lastVerse);
// The header's crumb: the parts present joined by blanks ("Genesis 1 :3–5").
[[nodiscard]] QString passagePickerCrumb(const std::optional<QString> &bookName, std::optional<int> chapter,
                                         std::optional<int> firstVerse, std::optional<int> lastVerse);
// A book cell's short text: "1 Sam" → "1Sa", "Gen" → "Gen", no abbreviation → the name's first 3 letters.
[[nodiscard]] QString compactBookLabel(const BibleBookMeta &book);

} // namespace lectorio
