#pragma once

#include "original_text_books.h"
#include "verse_ties.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lectorio::bible_import {

// The KJV's study sources end their file names so: "20-PSAeng-kjv2006.usfm".
inline constexpr const char *kKjvSourceSuffix = "eng-kjv2006";

// A study-source file is numbered as the tagged Bibles number their books:
// Genesis 02 to Malachi 40, Matthew 70 to Revelation 96.
[[nodiscard]] std::string studySourceFileName(int position, std::string_view suffix);

// The words of each verse of a study source (its "\c" and "\v" lines), the
// superscription's first, by chapter and verse.
[[nodiscard]] std::map<std::pair<int, int>, std::vector<TiedWord>> tiedWordsOf(std::string_view usfm);

// The Strong's numbers the words of each verse are tied to.
[[nodiscard]] EnglishNumbers englishNumbersOf(std::string_view usfm);

} // namespace lectorio::bible_import
