#pragma once

#include "verse_ties.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lectorio::bible_import {

// The original of one English verse.
struct OriginalOfVerse {
    VerseOriginal original;
    // It is not the whole Hebrew verse of the same number.
    bool renumbered = false;
};

// What the originals give the English texts' ties: each English verse's
// Hebrew, or the Greek numbers the KJV ties its New Testament verse to, the
// KJV's words of each verse and its ties counted over each testament.
class OriginalTies {
public:
    // The Hebrew Bible of <npm>/node_modules/morphhb in the King James
    // numbering; the KJV's study source of each book, by its position, cuts
    // the verses the Hebrew divides and is counted.
    [[nodiscard]] static OriginalTies read(const std::filesystem::path &npm,
                                           const std::function<std::string(int position)> &kjvSource);

    // None for a verse with no original (Nehemiah 7:68) or none in the KJV.
    [[nodiscard]] const OriginalOfVerse *verseAt(int position, const std::pair<int, int> &place) const;
    // The KJV's words of the verse; none where it has no such verse.
    [[nodiscard]] const std::vector<TiedWord> &kjvWordsAt(int position, const std::pair<int, int> &place) const;
    // The KJV's ties counted over the testament of the book at that position.
    [[nodiscard]] const TieCounts &kjv(int position) const;

private:
    using Verses = std::map<std::pair<int, int>, OriginalOfVerse>;
    using Words = std::map<std::pair<int, int>, std::vector<TiedWord>>;
    std::vector<Verses> _verses; // by book position
    std::vector<Words> _kjvWords;
    TieCounts _hebrew;
    TieCounts _greek;
};

} // namespace lectorio::bible_import
