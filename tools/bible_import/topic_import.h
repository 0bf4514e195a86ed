#pragma once

#include <filesystem>

namespace lectorio::bible_import {

// Writes the topic assets under <out>/topics/: a detail file per built-in
// topic with verses (Nave's Topical Bible's citations from the SWORD module
// "Nave", then the committed confessional proof texts), the empty counts
// file and the topic cloud. Reads the KJV books the Bible import wrote under
// <out>. Throws std::runtime_error.
void importTopics(const std::filesystem::path &swordPath, const std::filesystem::path &proofTexts,
                  const std::filesystem::path &out);

} // namespace lectorio::bible_import
