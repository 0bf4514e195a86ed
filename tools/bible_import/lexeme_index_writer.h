#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace lectorio::bible_import {

// One canon book of the module with its Strong's-tagged word groups.
struct LexemeIndexBook {
    std::string id; // canon book id: "genesis", "1-john"
    bool newTestament = false;
    std::map<std::string, int> groupCounts; // Strong's number -> tagged word groups
};

// The lexeme index {"corpora": {"TAGNT", "TAHOT"}} from the module's tags:
// each corpus its testament's books in canon order, every book's Strong's
// references as its word count, and every number of the study figures
// (`strongIndex`, {"strongs": {number: {"t", "v"}}}) with its word groups per
// book "b", "n" = "t", "v" = "v" and no surface forms ("f": the module
// carries English words only). G numbers are Greek, H numbers Hebrew.
[[nodiscard]] nlohmann::ordered_json lexemeIndexOf(const std::vector<LexemeIndexBook> &books,
                                                   const nlohmann::ordered_json &strongIndex);

} // namespace lectorio::bible_import
