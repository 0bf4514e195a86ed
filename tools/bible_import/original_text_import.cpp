/*
 * Reads the Hebrew Bible and the Greek New Testament from their npm packages into lists of books
 * in canon order, then writes the outputs from those lists. The Hebrew is carried in two
 * numberings: the King James one feeds the tagged pack, the counts, the lemma forms and the
 * printed figures, the package's own feeds the downloadable text. The Greek has one numbering for
 * both uses. Both texts are read in full before the first write, but the apparatus and the lexeme
 * index are read later, so an exception there leaves the earlier outputs on disk.
 */
#include "original_text_import.h"

#include "import_files.h"
#include "original_text_books.h"
#include "osis_book_names.h"
#include "study_source_verses.h"

#include "services/bible/bible_book_table.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace lectorio::bible_import {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Raised with each change of the pack's files, so installed copies update.
constexpr int kTaggedPackVersion = 4;
constexpr int kFirstGreekFileNumber = 61; // txt/61-Mt.txt is Matthew

// One book in one numbering. The position is the zero-based index into the book table, from which
// the id, the name and the testament are looked up.
struct ImportedBook {
    int position = 0;
    OriginalBook verses;
};

struct Figures {
    long long words = 0;
    int verses = 0;
};

void writeJsonFile(const fs::path &path, const Json &value) { writeImportFile(path, value.dump()); }

// The position must be a valid index into the table, as the loops over the book counts give it.
const BibleBookEntry &entryAt(int position) { return bibleBookTable()[std::size_t(position)]; }

// The reading files a translation download fetches: its book list, a file
// per book and an empty layout side-car (the sources mark no paragraphs).
void writeReadingText(const fs::path &dir, const char *id, const char *name, const std::vector<ImportedBook> &books)
{
    Json index{{"id", id}, {"translation", name}, {"books", Json::array()}};
    for (const ImportedBook &book : books) {
        const BibleBookEntry &entry = entryAt(book.position);
        Json chapters = Json::array();
        for (const OriginalVerse &verse : book.verses) {
            // A chapter opens when the number differs from that of the last one, which relies on
            // the verses coming in order: 1:1, 1:2, 2:1 give two chapters. The empty test must
            // come first, as back() needs an element.
            if (chapters.empty() || chapters.back()["number"] != verse.chapter)
                chapters.push_back(Json{{"number", verse.chapter}, {"verses", Json::array()}});
            chapters.back()["verses"].push_back(Json{{"number", verse.verse}, {"text", verse.text}});
        }
        // Taken before the chapters are moved into the book's file; the index entry below still
        // needs the count.
        const int chapterCount = int(chapters.size());
        writeJsonFile(dir / "books" / (std::string(entry.id) + ".json"),
                      Json{{"id", entry.id}, {"name", entry.name}, {"translation", id}, {"chapters", std::move(chapters)}});
        // The order is one-based, so position 0 is written as 1.
        index["books"].push_back(Json{{"id", entry.id},
                                      {"name", entry.name},
                                      {"abbreviation", entry.abbreviation},
                                      {"testament", book.position < kOldTestamentBookCount ? "OT" : "NT"},
                                      {"order", book.position + 1},
                                      {"chapterCount", chapterCount}});
    }
    writeJsonFile(dir / "paragraphs.json", Json{{"format", "bible-paragraphs-v1"}, {"complete", true},
                                                {"books", Json::object()}, {"poetry", Json::object()},
                                                {"lines", Json::object()}, {"smallCaps", Json::object()}});
    // Comes after the loop, which fills the book list while it writes the files the list names.
    writeJsonFile(dir / "index.json", index);
}

// Words without a Strong's number count too, and verses are counted in whichever numbering the
// books carry.
Figures countOf(const std::vector<ImportedBook> &books)
{
    Figures figures;
    for (const ImportedBook &book : books) {
        figures.verses += int(book.verses.size());
        for (const OriginalVerse &verse : book.verses)
            figures.words += (long long)verse.words.size();
    }
    return figures;
}

// Finds a file by its number alone, so the book abbreviation in its name need not be known. Text
// and apparatus share number and extension, and only the "-APP.txt" ending tells them apart: 61
// without apparatus takes 61-Mt.txt and passes over 61-Mt-APP.txt. The dash in the prefix keeps 6
// from matching 61. Throws when nothing matches.
fs::path greekTextFile(const fs::path &txt, int number, bool apparatus)
{
    const std::string prefix = std::to_string(number) + "-";
    for (const fs::directory_entry &file : fs::directory_iterator(txt)) {
        const std::string name = file.path().filename().string();
        const bool isApparatus = name.ends_with("-APP.txt");
        if (name.starts_with(prefix) && name.ends_with(".txt") && isApparatus == apparatus)
            return file.path();
    }
    throw std::runtime_error("no " + std::string(apparatus ? "apparatus" : "text") + " file numbered " +
                             std::to_string(number) + " in " + txt.string());
}

std::vector<ImportedBook> readGreekNewTestament(const fs::path &txt)
{
    std::vector<ImportedBook> books;
    for (int position = kOldTestamentBookCount; position < kBibleBookCount; ++position) {
        // File numbers follow the canon order, so the first New Testament position gives 61 + 0
        // and the one after it 62.
        const int number = kFirstGreekFileNumber + position - kOldTestamentBookCount;
        OriginalBook book = readGreekBook(readImportFile(greekTextFile(txt, number, false)));
        // A file that yields no verses stops the import here, before an empty book can reach the
        // pack or the translation.
        if (book.empty())
            throw std::runtime_error(std::string("no verses in the Greek book ") + entryAt(position).name);
        books.push_back({position, std::move(book)});
    }
    return books;
}

// <assets>/readings/<book>.json for each book whose apparatus has units.
int writeReadings(const fs::path &txt, const fs::path &assets)
{
    int units = 0;
    for (int position = kOldTestamentBookCount; position < kBibleBookCount; ++position) {
        const int number = kFirstGreekFileNumber + position - kOldTestamentBookCount;
        const Json bookUnits = readApparatus(readImportFile(greekTextFile(txt, number, true)));
        // A book without units gets no readings file, though its apparatus file must still exist,
        // since the lookup above throws without it.
        if (bookUnits.empty())
            continue;
        units += apparatusUnitCount(bookUnits);
        writeJsonFile(assets / "readings" / (std::string(entryAt(position).id) + ".json"),
                      Json{{"source", "sblgntapp"}, {"units", bookUnits}});
    }
    return units;
}

// Writes a file per book and returns the paths relative to the pack directory. The same string
// places the file and goes into the list, so the two can't drift apart.
Json taggedPack(const fs::path &packDir, const std::vector<ImportedBook> &books, const char *corpus)
{
    Json files = Json::array();
    for (const ImportedBook &book : books) {
        const std::string path = std::string("assets/tagged_text/") + corpus + "_" + entryAt(book.position).id + ".json";
        writeJsonFile(packDir / path, taggedBookJson(book.verses));
        files.push_back(path);
    }
    return files;
}

// How often each number occurs in the testament, every word counted as the
// term cards count it: the canon the insights score a book against.
Json corpusCounts(const std::vector<ImportedBook> &books)
{
    std::map<std::string, long long> lemmas;
    long long words = 0;
    for (const ImportedBook &book : books)
        for (const OriginalVerse &verse : book.verses) {
            // Words without a number are counted here but not below, so the occurrences can add up
            // to less than this total.
            words += (long long)verse.words.size();
            for (const OriginalWord &word : verse.words)
                if (!word.strong.empty())
                    ++lemmas[word.strong];
        }
    // The ordered JSON keeps insertion order and the map is sorted, so the keys come out sorted
    // and the same input gives the same file.
    Json counts = Json::object();
    for (const auto &[strong, count] : lemmas)
        counts[strong] = count;
    return Json{{"words", words}, {"lemmas", std::move(counts)}};
}

// Fills each Hebrew lemma's "f" with its forms, most frequent first.
int addHebrewForms(const fs::path &indexPath, const std::vector<ImportedBook> &books)
{
    // Gathered over all books first, so that each form's count covers the whole testament and not
    // a single book.
    LemmaForms forms;
    for (const ImportedBook &book : books)
        addLemmaForms(book.verses, forms);
    Json index = Json::parse(readImportFile(indexPath));
    // A reference into the index, so the changes below reach the file written at the end. at()
    // throws when a key is missing, where [] would add an empty one.
    Json &lemmas = index.at("corpora").at("TAHOT").at("lemmas");
    int filled = 0;
    for (auto &[strong, record] : lemmas.items()) {
        const auto found = forms.find(strong);
        if (found == forms.end())
            continue;
        // Copied out of the map, which is sorted by form and can't be reordered by count.
        std::vector<std::pair<std::string, int>> ordered(found->second.begin(), found->second.end());
        // Stable, so forms with equal counts stay in the map's order: a 3, b 3, c 5 become c, a,
        // b.
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
        Json list = Json::array();
        for (const auto &[form, count] : ordered)
            list.push_back(Json::array({form, count}));
        // Replaces a list left by an earlier run instead of adding to it, so the import can be
        // repeated on its own output.
        record["f"] = std::move(list);
        ++filled;
    }
    writeJsonFile(indexPath, index);
    return filled;
}

} // namespace

// Calls kjvNumbers once for each Old Testament position, in ascending order, and returns the books
// in that order.
std::vector<HebrewBook> readHebrewBible(const fs::path &npm,
                                        const std::function<EnglishNumbers(int position)> &kjvNumbers)
{
    const fs::path wlc = npm / "node_modules" / "morphhb" / "wlc";
    const std::string verseMap = readImportFile(wlc / "VerseMap.xml");
    std::vector<HebrewBook> books;
    for (int position = 0; position < kOldTestamentBookCount; ++position) {
        // This name both locates the book's file and selects its entries in the verse map.
        const char *osis = kOsisNames[position];
        OriginalBook book = readHebrewBook(readImportFile(wlc / (std::string(osis) + ".xml")));
        if (book.empty())
            throw std::runtime_error(std::string("no verses in the Hebrew book ") + osis);
        OriginalBook kjv = inKjvVersification(book, verseMap, osis, kjvNumbers(position));
        // The book is moved only now, after the King James version has been built from it.
        books.push_back({position, std::move(book), std::move(kjv)});
    }
    return books;
}

void importOriginalTexts(const fs::path &npm, const fs::path &content, const fs::path &assets)
{
    const fs::path modules = npm / "node_modules";
    std::vector<ImportedBook> hebrew;
    std::vector<ImportedBook> hebrewText; // as the package numbers it
    // Each book is split into its two numberings by moving them out; the returned list lives until
    // the loop ends and isn't used again.
    for (HebrewBook &book : readHebrewBible(npm, [&assets](int position) {
             return englishNumbersOf(readImportFile(assets / "bible" / "sources" / "kjv" /
                                                    studySourceFileName(position, kKjvSourceSuffix)));
         })) {
        hebrew.push_back({book.position, std::move(book.kjv)});
        hebrewText.push_back({book.position, std::move(book.own)});
    }
    const fs::path greekText = modules / "sblgnt" / "txt";
    const std::vector<ImportedBook> greek = readGreekNewTestament(greekText);

    const fs::path packDir = content / "asset-packs" / "tagged-corpus";
    Json files = taggedPack(packDir, hebrew, "TAHOT");
    for (Json &path : taggedPack(packDir, greek, "TAGNT"))
        files.push_back(std::move(path));
    const std::string counts = "assets/tagged_text/lemma_counts.json";
    // Keyed by the same corpus names that begin the tagged files' names.
    writeJsonFile(packDir / counts, Json{{"TAHOT", corpusCounts(hebrew)}, {"TAGNT", corpusCounts(greek)}});
    files.push_back(counts);
    // The file list is moved here, so every path must have been added before this point.
    writeJsonFile(packDir / "files.json", Json{{"version", kTaggedPackVersion}, {"files", std::move(files)}});

    writeReadingText(content / "bibles" / "translations" / "wlc", "wlc", "Westminster Leningrad Codex", hebrewText);
    writeReadingText(content / "bibles" / "translations" / "sblgnt", "sblgnt", "SBL Greek New Testament", greek);
    const int units = writeReadings(greekText, assets);
    const int lemmas = addHebrewForms(assets / "lexicons" / "lexeme_index.json", hebrew);

    // The Hebrew verses are counted in the King James numbering, so the figure can differ from the
    // number of verses in the downloadable text.
    const Figures ot = countOf(hebrew);
    const Figures nt = countOf(greek);
    std::printf("[bible_import] original texts: Hebrew %lld words in %d verses (%d lemmas with forms); "
                "Greek %lld words in %d verses; %d variation units\n",
                ot.words, ot.verses, lemmas, nt.words, nt.verses, units);
}

} // namespace lectorio::bible_import
