#pragma once

#include <filesystem>
#include <vector>

namespace lectorio::bible_import {

// Writes <assets>/insights/<book>.json for the 66 books — the topic links
// inverted from the topic detail files under <assets>/topics/detail/ and the
// commentary summary of the given compact commentary indexes — and
// <assets>/insights/commentators.json (rules in docs/insights-data.md).
// Throws std::runtime_error.
void writeInsightAssets(const std::filesystem::path &assets, const std::vector<std::filesystem::path> &commentaries);

} // namespace lectorio::bible_import
