#pragma once

#include <filesystem>

namespace lectorio::bible_import {

// From the npm packages under <npm>/node_modules (morphhb: the Hebrew Bible
// with Strong's numbers and morphology; sblgnt: the SBL Greek New Testament
// and its apparatus) writes
// - the tagged text pack the server offers, <content>/asset-packs/tagged-corpus/
//   (its files.json, assets/tagged_text/TAHOT_<book>.json, TAGNT_<book>.json and
//   lemma_counts.json: each testament's words and occurrences of each number),
// - the two texts as downloadable translations, <content>/bibles/translations/{wlc,sblgnt}/,
// - the variation units of the apparatus, <assets>/readings/<book>.json,
// - the Hebrew lemmas' forms into <assets>/lexicons/lexeme_index.json.
// Prints the figures; throws std::runtime_error on a missing or unreadable file.
void importOriginalTexts(const std::filesystem::path &npm, const std::filesystem::path &content,
                         const std::filesystem::path &assets);

} // namespace lectorio::bible_import
