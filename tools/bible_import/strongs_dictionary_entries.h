#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace lectorio::bible_import {

// "G0026" for the module key "00026" under the prefix "G".
[[nodiscard]] std::string strongsIndexKey(char prefix, std::string_view moduleKey);

// The raw entry as valid UTF-8 whose headword is in the Hebrew block; an
// entry whose UTF-8 was encoded a second time as if Latin-1 is decoded back.
// Anything else throws, naming the key.
[[nodiscard]] std::string checkedHebrewEntry(std::string_view raw, const std::string &key);

// One lexicon entry ("strong_number", "lemma", "definition", "metadata")
// from a raw TEI entry of the Greek or Hebrew dictionary; none for an entry
// marked "Not Used".
[[nodiscard]] std::optional<nlohmann::ordered_json> greekDictionaryEntry(std::string_view raw,
                                                                         const std::string &key);
[[nodiscard]] std::optional<nlohmann::ordered_json> hebrewDictionaryEntry(std::string_view raw,
                                                                          const std::string &key);

} // namespace lectorio::bible_import
