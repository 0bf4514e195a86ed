#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace lectorio::bible_import {

// One book of a generated study source.
struct StudySourceBook {
    std::string testament; // "OT" or "NT"
    std::string usfm;
};

// The prepared figures of every Strong's number of a study source, read
// back from its generated files with the program's own tokeniser:
// {"strongs": {number: {"t", "v", "o", "n", "r"}}}, numbers sorted. "t" is
// the tagged word groups carrying the number (`groupCounts`, see
// taggedWordGroupsOf), "v" the
// verses holding it, "o" and "n" those verses per testament, "r" every
// rendering counted once per verse, most frequent first, then by text.
[[nodiscard]] nlohmann::ordered_json strongIndexOf(const std::vector<StudySourceBook> &books,
                                                   const std::map<std::string, int> &groupCounts);

} // namespace lectorio::bible_import
