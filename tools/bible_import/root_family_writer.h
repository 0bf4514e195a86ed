#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace lectorio::bible_import {

// What a Strong's derivation note says of a word's parent.
struct DerivationParent {
    std::optional<std::string> parent; // index form, "H1516"
    bool fromTheSameAs = false;        // the parent of `parent` is meant
    bool compound = false;             // two numbers joined by "and"
    bool aramaic = false;              // "(Chaldee)"
};

// The parent a derivation note names: the number right after "from" (its
// clause, "compare" excluded), in "of Hebrew origin (…)" or after
// "corresponding to"; none for a root.
[[nodiscard]] DerivationParent derivationParentOf(const std::string &derivation);

// Whether a KJV usage reads as a proper name: its first word, past a leading
// "X" or bracket, is capitalised ("Aaron.").
[[nodiscard]] bool usageIsProperName(const std::string &usage);

// The root families {"families": [{"r", "k", "m", "u"}], "index"} of the two
// dictionaries (rules in docs/lexicon-data.md); the KJV's Strong's index, when
// given, glosses the members as the finder does.
[[nodiscard]] nlohmann::json rootFamiliesOf(const nlohmann::ordered_json &greek, const nlohmann::ordered_json &hebrew,
                                            const nlohmann::ordered_json &lexemeIndex,
                                            const nlohmann::ordered_json *kjvStrongIndex = nullptr);

} // namespace lectorio::bible_import
