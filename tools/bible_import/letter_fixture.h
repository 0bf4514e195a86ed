#pragma once

#include <filesystem>

namespace lectorio::bible_import {

// Test data: the short New Testament letters of the built KJV (Philemon,
// 2 and 3 John, Jude, Titus) as one installed letter collection document,
// one paragraph per verse, read from <assets>/bible/translations/kjv/books.
void writeApostolicLetters(const std::filesystem::path &assets, const std::filesystem::path &out);

} // namespace lectorio::bible_import
