#pragma once

#include <filesystem>
#include <string>

namespace lectorio::bible_import {

// The whole file; throws std::runtime_error when it cannot be read.
[[nodiscard]] std::string readImportFile(const std::filesystem::path &path);
// Writes through "<path>.part" and a rename, making the folder; throws
// std::runtime_error when the write fails.
void writeImportFile(const std::filesystem::path &path, const std::string &text);

} // namespace lectorio::bible_import
