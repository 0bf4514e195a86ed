#pragma once

#include "verse_ties.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lectorio::bible_import {

// The Hebrew of one English verse.
struct HebrewVerse {
    std::vector<std::string> numbers; // of its words, in order
    // It is not the whole Hebrew verse of the same number.
    bool renumbered = false;
};

// What the Hebrew Bible gives the English texts' ties: each English verse's
// Hebrew, and the KJV's ties counted against it.
class HebrewTies {
public:
    // The Hebrew Bible of <npm>/node_modules/morphhb in the King James
    // numbering; the KJV's study source of each Old Testament book, by its
    // position, cuts the verses the Hebrew divides and is counted.
    [[nodiscard]] static HebrewTies read(const std::filesystem::path &npm,
                                         const std::function<std::string(int position)> &kjvSource);

    // None for a verse with no Hebrew (Nehemiah 7:68) or outside the Old Testament.
    [[nodiscard]] const HebrewVerse *verseAt(int position, const std::pair<int, int> &place) const;
    [[nodiscard]] const TieCounts &kjv() const { return _kjv; }

private:
    std::vector<std::map<std::pair<int, int>, HebrewVerse>> _verses; // by book position
    TieCounts _kjv;
};

} // namespace lectorio::bible_import
