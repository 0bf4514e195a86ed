#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace lectorio::bible_import {

// The imported Strong's dictionaries and the figures the finder reads beside them.
struct FinderSources {
    const nlohmann::ordered_json &greek;  // greek-backup.json
    const nlohmann::ordered_json &hebrew; // hebrew-backup.json
    const nlohmann::ordered_json &lexemeIndex;
    std::map<std::string, const nlohmann::ordered_json *> strongIndexes; // translation id -> strong_index_<id>.json
};

// The finder index {"fold", "lemmas", "keys", "english"} over every entry of
// the two dictionaries, its keys folded as the program folds a query.
[[nodiscard]] nlohmann::ordered_json finderIndexOf(const FinderSources &sources);

// The lemma's occurrences in the lexeme index, 0 when it has none.
[[nodiscard]] int lexemeIndexCount(const nlohmann::ordered_json &lexemeIndex, const std::string &strong);

} // namespace lectorio::bible_import
