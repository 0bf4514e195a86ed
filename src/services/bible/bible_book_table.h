#pragma once

#include <QString>

#include <optional>
#include <span>

namespace lectorio {

// One book of the 66-book Protestant canon.
struct BibleBookEntry final {
    const char *id;           // lower-case hyphenated English name: "1-samuel"
    const char *usfm;         // standard USFM book code: "1SA"
    const char *abbreviation; // short display form: "1Sa"
    const char *name;         // English display name: "1 Samuel"
};

inline constexpr int kBibleBookCount = 66;
// The first New Testament book (matthew) is the 40th.
inline constexpr int kOldTestamentBookCount = 39;

// The 66 books in canonical order.
[[nodiscard]] std::span<const BibleBookEntry> bibleBookTable();

// The position (from 0) of a book id in the canon, matched exactly; none for
// other ids.
[[nodiscard]] std::optional<int> bibleBookPosition(const QString &bookId);

// The short form of a book id, matched exactly; the table also knows
// "song-of-songs" (like "song-of-solomon", "SS").
[[nodiscard]] std::optional<QString> bibleBookAbbreviation(const QString &bookId);

} // namespace lectorio
