#pragma once

#include <filesystem>

namespace lectorio::bible_import {

// Writes the compact commentary index of Matthew Henry's Concise Commentary
// (the SWORD module MHCC under swordPath) to outFile. workDir receives a
// private SWORD library with a copy of the module whose driver this libsword
// can open. Throws std::runtime_error on a missing module or a failed write.
void importConciseCommentary(const std::filesystem::path &swordPath, const std::filesystem::path &workDir,
                             const std::filesystem::path &outFile);

} // namespace lectorio::bible_import
