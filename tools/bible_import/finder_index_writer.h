#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <unordered_map>

namespace lectorio::bible_import {

// The imported Strong's dictionaries and the figures the finder reads beside them.
struct FinderSources {
    const nlohmann::ordered_json &greek;  // greek-backup.json
    const nlohmann::ordered_json &hebrew; // hebrew-backup.json
    const nlohmann::ordered_json &lexemeIndex;
    std::map<std::string, const nlohmann::ordered_json *> strongIndexes; // translation id -> strong_index_<id>.json
};

// The finder index {"fold", "lemmas", "keys", "english"} over every entry of
// the two dictionaries, its keys folded as the program folds a query. Its
// objects are sorted maps: the ordered kind finds a key by walking them all.
[[nodiscard]] nlohmann::json finderIndexOf(const FinderSources &sources);

// Every lemma's occurrences ("n") in the lexeme index, both corpora.
using LexemeCounts = std::unordered_map<std::string, int>;
[[nodiscard]] LexemeCounts lexemeCountsOf(const nlohmann::ordered_json &lexemeIndex);

// Every number's commonest rendering in a translation's Strong's index ("G5457" -> "light").
using TopRenderings = std::unordered_map<std::string, std::string>;
[[nodiscard]] TopRenderings topRenderingsOf(const nlohmann::ordered_json &strongIndex);

} // namespace lectorio::bible_import
