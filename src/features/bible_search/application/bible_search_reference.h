#pragma once

#include <QString>

#include <optional>

namespace lectorio {

class BibleJsonService;

// A passage or whole book named in the search field.
struct BibleSearchReference final {
    QString bookId;
    QString bookName;
    int chapter = 1;
    std::optional<int> verseStart;
    std::optional<int> verseEnd;
    bool wholeBook = false;

    // "Genesis", "John 3", "John 3:16", "John 3:16–18".
    [[nodiscard]] QString label() const;

    friend bool operator==(const BibleSearchReference &, const BibleSearchReference &) = default;
};

// A chapter the text names that its book does not have ("Gen 99:99").
struct BibleSearchMissingChapter final {
    QString bookName;
    int chapter = 0;
    int chapterCount = 0;

    // "Genesis has no chapter 99".
    [[nodiscard]] QString title() const;
    // "Genesis has 50 chapters."
    [[nodiscard]] QString detail() const;

    friend bool operator==(const BibleSearchMissingChapter &, const BibleSearchMissingChapter &) = default;
};

// The reference the text names, checked against the loaded book index of
// the translation (else of "kjv"); none when neither is loaded. Loads nothing.
[[nodiscard]] std::optional<BibleSearchReference>
parseBibleSearchReference(const BibleJsonService &books, const QString &text, const QString &translationId);

// The chapter the text names when its book, in the same index, has no such
// chapter; none for any other text.
[[nodiscard]] std::optional<BibleSearchMissingChapter>
missingBibleSearchChapter(const BibleJsonService &books, const QString &text, const QString &translationId);

} // namespace lectorio
