#pragma once

#include <filesystem>

namespace lectorio::bible_import {

// Writes the generated devotional assets under <out>/devotional/ from the
// canon file <out>/bible/bible-index.json and the curated verse pool: the
// key verse of every chapter, the one-year plan and the three weekly plans
// (rules in docs/devotional-assets.md). Throws std::runtime_error.
void writeDevotionalAssets(const std::filesystem::path &curatedPool, const std::filesystem::path &out);

} // namespace lectorio::bible_import
