#pragma once

#include "original_text_books.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace lectorio::bible_import {

// A book of the Hebrew Bible as the package numbers its verses, and in the
// King James numbering.
struct HebrewBook {
    int position = 0;
    OriginalBook own;
    OriginalBook kjv;
};

// The Hebrew Bible of <npm>/node_modules/morphhb; a verse it divides between
// two English verses is cut by the KJV's numbers of the book at that position.
[[nodiscard]] std::vector<HebrewBook> readHebrewBible(const std::filesystem::path &npm,
                                                      const std::function<EnglishNumbers(int position)> &kjvNumbers);

// From the npm packages under <npm>/node_modules (morphhb: the Hebrew Bible
// with Strong's numbers and morphology; sblgnt: the SBL Greek New Testament
// and its apparatus) writes
// - the tagged text pack the server offers, <content>/asset-packs/tagged-corpus/
//   (its files.json, assets/tagged_text/TAHOT_<book>.json, TAGNT_<book>.json and
//   lemma_counts.json: each testament's words and occurrences of each number),
// - the two texts as downloadable translations, each numbered as its package
//   numbers it, <content>/bibles/translations/{wlc,sblgnt}/,
// - the variation units of the apparatus, <assets>/readings/<book>.json,
// - the Hebrew lemmas' forms into <assets>/lexicons/lexeme_index.json;
// the KJV's study sources under <assets> cut the verses the Hebrew divides.
// Prints the figures; throws std::runtime_error on a missing or unreadable file.
void importOriginalTexts(const std::filesystem::path &npm, const std::filesystem::path &content,
                         const std::filesystem::path &assets);

} // namespace lectorio::bible_import
