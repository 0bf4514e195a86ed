#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lectorio::bible_import {

// One word of an original-language text: its form ("/" between morphemes,
// "\" before a joining mark), Strong's number ("H0430") and morphology code,
// the last two empty where the source has none.
struct OriginalWord {
    std::string form;
    std::string strong;
    std::string morph;
    std::string lemmaForm; // the morpheme the number names, without cantillation
};

struct OriginalVerse {
    int chapter = 0;
    int verse = 0;
    std::vector<OriginalWord> words;
    std::string text; // the verse as read, punctuation included
    // In another numbering: the verse holds more or less than the whole
    // verse its own numbering gives the same number.
    bool renumbered = false;
};

using OriginalBook = std::vector<OriginalVerse>; // chapters and verses in order

// A book of the Hebrew Bible's OSIS file (wlc/<Book>.xml): its verses as the
// file numbers them, the words of readings in notes left out.
[[nodiscard]] OriginalBook readHebrewBook(std::string_view osisXml);
// The Strong's numbers the English gives each of its verses, by chapter and verse.
using EnglishNumbers = std::map<std::pair<int, int>, std::set<std::string>>;

// The same book in the King James numbering, by the package's VerseMap.xml:
// a verse the map lists moves to its target, the others keep their number,
// and verses landing on one number are joined in order. A verse the map
// divides ("!a", "!b"; a half it leaves out keeps the verse's number) is cut
// where its words agree best with the English verses' numbers.
[[nodiscard]] OriginalBook inKjvVersification(const OriginalBook &book, std::string_view verseMapXml,
                                              std::string_view osisBook, const EnglishNumbers &english);

// A book of the Greek New Testament's plain text (txt/<nn>-<Bk>.txt: one
// "Jn 1:1<TAB>text" line per verse); its words are the text's words without
// the punctuation and marks around them.
[[nodiscard]] OriginalBook readGreekBook(std::string_view text);

// The variation units of a book's apparatus (txt/<nn>-<Bk>-APP.txt) as the
// readings file keys them: chapter -> verse -> [{base, with, alt: [{text, with}]}].
[[nodiscard]] nlohmann::ordered_json readApparatus(std::string_view text);
[[nodiscard]] int apparatusUnitCount(const nlohmann::ordered_json &units);

// The tagged book file: chapter -> verse -> [[form, strong, morph], ...],
// a word without number or code written as [form].
[[nodiscard]] nlohmann::ordered_json taggedBookJson(const OriginalBook &book);

// Strong's number -> each form of the numbered morpheme with its count.
using LemmaForms = std::map<std::string, std::map<std::string, int>>;
void addLemmaForms(const OriginalBook &book, LemmaForms &forms);

} // namespace lectorio::bible_import
