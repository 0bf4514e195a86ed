// Converts installed SWORD Bible modules into the program's built-in
// translation assets: <out>/bible/translations/<id>/index.json,
// books/<bookId>.json and the paragraph side-car paragraphs.json, plus the
// canon file <out>/bible/bible-index.json, the Strong's-tagged study
// sources <out>/bible/sources/<id>/<NN>-<CODE>eng-….usfm, one verse a line,
// their prepared figures <out>/word_study/strong_index_<id>.json, and the
// Strong's dictionaries <out>/lexicons/greek-backup.json and hebrew-backup.json,
// from the KJV's tags the lexeme index <out>/lexicons/lexeme_index.json, and
// from all of them the lexicon finder index finder_index.json and the root
// families root_families.json (rules in docs/lexicon-data.md).
// With --downloadable-translations, the reading files of the translations
// offered for download (the Reina-Valera 1909), each under <out>/<id>.
// With --devotional it writes the generated devotional assets from that
// canon file instead; with
// --commentary-mhcc, the built-in Concise Commentary (--commentary-scofield
// and --commentary-tdavid, Scofield's notes and the Treasury of David); with --topics, the
// topic assets from Nave's Topical Bible (topic_import.h); with --letters, the
// letter collection test data from the imported KJV (letter_fixture.h); with
// --insights, the insights dashboard's book files (insights_writer.h).

#include "commentary_import.h"
#include "devotional_assets.h"
#include "finder_index_writer.h"
#include "insights_writer.h"
#include "lexeme_index_writer.h"
#include "letter_fixture.h"
#include "original_text_import.h"
#include "osis_book_names.h"
#include "osis_verse_renderer.h"
#include "root_family_writer.h"
#include "strong_index_writer.h"
#include "strongs_dictionaries.h"
#include "tagged_word_groups.h"
#include "topic_import.h"
#include "services/bible/bible_book_table.h"

#include <nlohmann/json.hpp>

#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using lectorio::bible_import::kOsisNames;
using lectorio::bible_import::renderVerse;

namespace {

struct Translation {
    const char *id;
    const char *name;
    std::vector<const char *> moduleNames; // tried in order, then the modules' abbreviations
    const char *abbreviation;
    const char *sourceFileSuffix; // of its study-source files: "<NN>-<CODE><suffix>.usfm"
    bool addedWordsHaveNoSource;  // the module marks the translators' additions
};

const std::vector<Translation> kTranslations = {
    {"kjv", "King James Version", {"engKJV2006eb", "KJV"}, "KJV", "eng-kjv2006", true},
    {"web", "World English Bible", {"engWEB2015eb", "WEB"}, "WEB", "eng-web", false},
};

// Offered for download rather than built in: only their reading files.
const std::vector<Translation> kDownloadableTranslations = {
    {"rv1909", "Reina-Valera 1909", {"spaRV1909eb", "RV1909"}, "RV1909", "spa-rv1909", false},
};

// The layout marks of one book, keyed as the side-car keys them: chapter,
// then verse, as decimal text. Only what the module marks is kept.
struct BookMarks {
    Json paragraphs = Json::object(); // chapter -> [verse]
    Json poetry = Json::object();     // chapter -> [verse]
    Json lines = Json::object();      // chapter -> verse -> [[word, level]]
    Json smallCaps = Json::object();  // chapter -> verse -> [[word, start, end]]

    void add(int chapter, int verse, const lectorio::bible_import::RenderedVerse &rendered)
    {
        const std::string c = std::to_string(chapter);
        const std::string v = std::to_string(verse);
        if (rendered.paragraphStart)
            paragraphs[c].push_back(verse);
        if (!rendered.lines.empty()) {
            poetry[c].push_back(verse);
            Json &list = lines[c][v] = Json::array();
            for (const auto &line : rendered.lines)
                list.push_back(Json::array({line.wordIndex, line.level}));
        }
        if (!rendered.smallCaps.empty()) {
            Json &list = smallCaps[c][v] = Json::array();
            for (const auto &run : rendered.smallCaps)
                list.push_back(Json::array({run.word, run.start, run.end}));
        }
    }
};

struct Book {
    int position = 0; // in the book table, from 0
    std::map<std::string, int> taggedWords; // Strong's number -> tagged word groups
    Json chapters = Json::array();
    BookMarks marks;
    std::string usfm; // the study source: one line per chapter mark and per verse
};

sword::SWModule *findModule(sword::SWMgr &manager, const Translation &translation)
{
    for (const char *name : translation.moduleNames)
        if (sword::SWModule *module = manager.getModule(name))
            return module;
    for (const auto &[name, module] : manager.Modules) {
        const char *abbreviation = module->getConfigEntry("Abbreviation");
        if (abbreviation && std::string(abbreviation) == translation.abbreviation)
            return module;
    }
    return nullptr;
}

// Reads every verse of the 66 books the module holds, in canonical order.
std::vector<Book> readBooks(sword::SWModule &module, const Translation &translation)
{
    std::map<std::string, int> positionByOsis;
    for (int i = 0; i < lectorio::kBibleBookCount; ++i)
        positionByOsis[kOsisNames[i]] = i;

    std::unique_ptr<sword::VerseKey> key(dynamic_cast<sword::VerseKey *>(module.createKey()));
    if (!key)
        throw std::runtime_error(std::string(module.getName()) + " is not a Bible text module");
    key->setIntros(false);

    std::map<int, Book> books;
    for (int testament = 1; testament <= 2; ++testament) {
        key->setTestament(char(testament));
        for (int b = 1; b <= key->getBookMax(); ++b) {
            key->setBook(char(b));
            const auto found = positionByOsis.find(key->getOSISBookName());
            if (found == positionByOsis.end())
                continue; // a book outside the 66 (deuterocanon)
            Book book{.position = found->second};
            const lectorio::BibleBookEntry &entry = lectorio::bibleBookTable()[std::size_t(book.position)];
            book.usfm = std::string("\\id ") + entry.usfm + " " + translation.name + "\n\\h " + entry.name + "\n";
            for (int c = 1; c <= key->getChapterMax(); ++c) {
                key->setChapter(c);
                Json verses = Json::array();
                for (int v = 1; v <= key->getVerseMax(); ++v) {
                    key->setVerse(v);
                    module.setKey(*key);
                    const auto rendered =
                        renderVerse(module.getRawEntry(), {.verse = v, .usfm = true,
                                                           .addedWordsHaveNoSource = translation.addedWordsHaveNoSource});
                    // Empty slots are the versification's, not the translation's.
                    if (rendered.text.empty())
                        continue;
                    if (verses.empty())
                        book.usfm += "\\c " + std::to_string(c) + "\n";
                    book.usfm += "\\v " + std::to_string(v) + " " + rendered.usfm + "\n";
                    for (const std::string &strong : lectorio::bible_import::taggedWordGroupsOf(rendered.usfm))
                        ++book.taggedWords[strong];
                    verses.push_back(Json{{"number", v}, {"text", rendered.text}});
                    book.marks.add(c, v, rendered);
                }
                if (!verses.empty())
                    book.chapters.push_back(Json{{"number", c}, {"verses", std::move(verses)}});
            }
            if (!book.chapters.empty())
                books[book.position] = std::move(book);
        }
    }
    std::vector<Book> ordered;
    for (auto &[position, book] : books)
        ordered.push_back(std::move(book));
    return ordered;
}

// Writes through a temporary file so that a failed run leaves no half file.
void writeText(const fs::path &path, std::string_view text)
{
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

void writeJson(const fs::path &path, const Json &value) { writeText(path, value.dump()); }

// A study-source file is numbered as the tagged Bibles number their books:
// Genesis 02 to Malachi 40, Matthew 70 to Revelation 96.
std::string sourceFileName(int position, const Translation &translation)
{
    const int number = position < lectorio::kOldTestamentBookCount ? position + 2 : position + 31;
    return (number < 10 ? "0" : "") + std::to_string(number) + "-" + std::string(lectorio::bibleBookTable()[std::size_t(position)].usfm) +
           translation.sourceFileSuffix + ".usfm";
}

// The side-car "bible-paragraphs-v1": a book the module marks nothing in has
// no entries. The lines are complete: every line the module marks is here.
Json paragraphSidecar(const std::vector<Book> &books)
{
    Json sidecar = {{"format", "bible-paragraphs-v1"}, {"complete", true}, {"books", Json::object()},
                    {"poetry", Json::object()}, {"lines", Json::object()}, {"smallCaps", Json::object()}};
    for (const Book &book : books) {
        const char *id = lectorio::bibleBookTable()[std::size_t(book.position)].id;
        if (!book.marks.paragraphs.empty())
            sidecar["books"][id] = book.marks.paragraphs;
        if (!book.marks.poetry.empty())
            sidecar["poetry"][id] = book.marks.poetry;
        if (!book.marks.lines.empty())
            sidecar["lines"][id] = book.marks.lines;
        if (!book.marks.smallCaps.empty())
            sidecar["smallCaps"][id] = book.marks.smallCaps;
    }
    return sidecar;
}

// The corpus figures of the lexicon, from the KJV's Strong's tags.
Json lexemeIndexFrom(const std::vector<Book> &books, const Json &strongIndex)
{
    std::vector<lectorio::bible_import::LexemeIndexBook> tagged;
    for (const Book &book : books)
        tagged.push_back({lectorio::bibleBookTable()[std::size_t(book.position)].id,
                          book.position >= lectorio::kOldTestamentBookCount, book.taggedWords});
    return lectorio::bible_import::lexemeIndexOf(tagged, strongIndex);
}

// What one translation's import leaves for the lexicon files.
struct ImportedTranslation {
    Json index;
    Json strongIndex;
    Json lexemeIndex; // the KJV's only
};

std::vector<Book> readTranslation(sword::SWMgr &manager, const Translation &translation, std::string &moduleName)
{
    sword::SWModule *module = findModule(manager, translation);
    if (!module)
        throw std::runtime_error(std::string("SWORD module for ") + translation.id + " (" +
                                 translation.moduleNames.front() + ") is not installed");
    std::vector<Book> books = readBooks(*module, translation);
    if (books.empty())
        throw std::runtime_error(std::string("module ") + module->getName() + " holds none of the 66 books");
    moduleName = module->getName();
    return books;
}

// A translation's reading files under dir: its book list "index.json" (written
// last), one file per book under "books/" and the side-car "paragraphs.json".
// Gives the book list and the number of verses.
std::pair<Json, int> writeTranslationText(const std::vector<Book> &books, const Translation &translation,
                                          const fs::path &dir)
{
    Json index = {{"id", translation.id}, {"translation", translation.name}, {"books", Json::array()}};
    int verseCount = 0;
    for (const Book &book : books) {
        const lectorio::BibleBookEntry &entry = lectorio::bibleBookTable()[std::size_t(book.position)];
        for (const auto &chapter : book.chapters)
            verseCount += int(chapter["verses"].size());
        writeJson(dir / "books" / (std::string(entry.id) + ".json"),
                  Json{{"id", entry.id}, {"name", entry.name}, {"translation", translation.id}, {"chapters", book.chapters}});
        index["books"].push_back(Json{
            {"id", entry.id},
            {"name", entry.name},
            {"abbreviation", entry.abbreviation},
            {"testament", book.position < lectorio::kOldTestamentBookCount ? "OT" : "NT"},
            {"order", book.position + 1},
            {"chapterCount", int(book.chapters.size())},
        });
    }
    writeJson(dir / "paragraphs.json", paragraphSidecar(books));
    writeJson(dir / "index.json", index);
    return {std::move(index), verseCount};
}

ImportedTranslation importTranslation(sword::SWMgr &manager, const Translation &translation, const fs::path &out)
{
    std::string moduleName;
    const std::vector<Book> books = readTranslation(manager, translation, moduleName);
    auto [index, verseCount] = writeTranslationText(books, translation, out / "bible" / "translations" / translation.id);
    const fs::path sources = out / "bible" / "sources" / translation.id;
    for (const Book &book : books)
        writeText(sources / sourceFileName(book.position, translation), book.usfm);
    std::vector<lectorio::bible_import::StudySourceBook> studyBooks;
    std::map<std::string, int> groups;
    for (const Book &book : books) {
        studyBooks.push_back({book.position < lectorio::kOldTestamentBookCount ? "OT" : "NT", book.usfm});
        for (const auto &[strong, count] : book.taggedWords)
            groups[strong] += count;
    }
    Json strongIndex = lectorio::bible_import::strongIndexOf(studyBooks, groups);
    writeJson(out / "word_study" / (std::string("strong_index_") + translation.id + ".json"), strongIndex);
    Json lexemeIndex;
    if (std::string_view(translation.id) == "kjv") {
        lexemeIndex = lexemeIndexFrom(books, strongIndex);
        writeJson(out / "lexicons" / "lexeme_index.json", lexemeIndex);
    }
    std::printf("[bible_import] %s: %zu books, %d verses from %s\n", translation.id, books.size(), verseCount,
                moduleName.c_str());
    return {std::move(index), std::move(strongIndex), std::move(lexemeIndex)};
}

// The canon file: every book of the table, with the chapter counts of the
// first translation.
void writeCanon(const Json &index, const fs::path &out)
{
    if (index["books"].size() != std::size_t(lectorio::kBibleBookCount))
        throw std::runtime_error("the canon needs all 66 books, the first translation has " +
                                 std::to_string(index["books"].size()));
    Json books = Json::array();
    for (const auto &book : index["books"])
        books.push_back(Json{{"id", book["id"]}, {"name", book["name"]}, {"chapterCount", book["chapterCount"]}});
    writeJson(out / "bible" / "bible-index.json", Json{{"books", std::move(books)}});
}

// The finder index and the root families, from the dictionaries and the
// translations' Strong's figures.
void writeLexiconIndexes(const lectorio::bible_import::StrongsDictionaries &dictionaries,
                         const std::vector<ImportedTranslation> &imported, const fs::path &out)
{
    const Json &lexemeIndex = imported.front().lexemeIndex;
    lectorio::bible_import::FinderSources sources{dictionaries.greek, dictionaries.hebrew, lexemeIndex, {}};
    for (std::size_t i = 0; i < kTranslations.size(); ++i)
        sources.strongIndexes[kTranslations[i].id] = &imported[i].strongIndex;
    writeText(out / "lexicons" / "finder_index.json", lectorio::bible_import::finderIndexOf(sources).dump());
    const nlohmann::json families = lectorio::bible_import::rootFamiliesOf(dictionaries.greek, dictionaries.hebrew, lexemeIndex);
    writeText(out / "lexicons" / "root_families.json", families.dump());
    std::printf("[bible_import] lexicon finder index and %zu root families\n", families["families"].size());
}

// The downloadable translations' reading files, each under out/<id>.
void importDownloadableTranslations(const fs::path &swordPath, const fs::path &out)
{
    if (!fs::is_directory(swordPath / "mods.d"))
        throw std::runtime_error("no SWORD library at " + swordPath.string() + " (mods.d missing)");
    sword::SWMgr manager(swordPath.c_str(), true, nullptr, false, false);
    for (const Translation &translation : kDownloadableTranslations) {
        std::string moduleName;
        const std::vector<Book> books = readTranslation(manager, translation, moduleName);
        const int verses = writeTranslationText(books, translation, out / translation.id).second;
        std::printf("[bible_import] %s: %zu books, %d verses from %s\n", translation.id, books.size(), verses,
                    moduleName.c_str());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "--downloadable-translations") {
        try {
            importDownloadableTranslations(argv[2], argv[3]);
            return 0;
        } catch (const std::exception &error) {
            std::fprintf(stderr, "[bible_import] failed: %s\n", error.what());
            return 1;
        }
    }
    if (argc == 5 && std::string(argv[1]) == "--original-texts") {
        try {
            lectorio::bible_import::importOriginalTexts(argv[2], argv[3], argv[4]);
            return 0;
        } catch (const std::exception &error) {
            std::fprintf(stderr, "[bible_import] failed: %s\n", error.what());
            return 1;
        }
    }
    if (argc == 5 && std::string(argv[1]) == "--commentary-mhcc") {
        try {
            lectorio::bible_import::importConciseCommentary(argv[2], argv[3], argv[4]);
            return 0;
        } catch (const std::exception &error) {
            std::fprintf(stderr, "[bible_import] failed: %s\n", error.what());
            return 1;
        }
    }
    if (argc == 4 && (std::string(argv[1]) == "--commentary-scofield" || std::string(argv[1]) == "--commentary-tdavid")) {
        try {
            if (std::string(argv[1]) == "--commentary-scofield")
                lectorio::bible_import::importScofieldNotes(argv[2], argv[3]);
            else
                lectorio::bible_import::importTreasuryOfDavid(argv[2], argv[3]);
            return 0;
        } catch (const std::exception &error) {
            std::fprintf(stderr, "[bible_import] failed: %s\n", error.what());
            return 1;
        }
    }
    if (argc == 5 && std::string(argv[1]) == "--topics") {
        try {
            lectorio::bible_import::importTopics(argv[2], argv[3], argv[4]);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "[bible_import] topics failed: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    if (argc >= 3 && std::string(argv[1]) == "--insights") {
        try {
            std::vector<fs::path> commentaries(argv + 3, argv + argc);
            lectorio::bible_import::writeInsightAssets(argv[2], commentaries);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "[bible_import] insights failed: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--letters") {
        try {
            lectorio::bible_import::writeApostolicLetters(argv[2], argv[3]);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "[bible_import] letters failed: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--devotional") {
        try {
            lectorio::bible_import::writeDevotionalAssets(argv[2], argv[3]);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "[bible_import] devotional assets failed: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: %s <sword-path> <assets-out>\n       %s --devotional <curated-pool> <assets-out>\n"
                     "       %s --downloadable-translations <sword-path> <out>\n"
                     "       %s --commentary-mhcc <sword-path> <work-dir> <out>\n"
                     "       %s --commentary-scofield|--commentary-tdavid <sword-path> <out>\n"
                     "       %s --topics <sword-path> <proof-texts> <assets-out>\n"
                     "       %s --letters <assets-out> <out>\n"
                     "       %s --insights <assets-out> [<compact-commentary>...]\n"
                     "       %s --original-texts <npm-dir> <content-out> <assets-out>\n",
                     argv[0], argv[0], argv[0], argv[0], argv[0], argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    try {
        const fs::path swordPath = argv[1];
        if (!fs::is_directory(swordPath / "mods.d"))
            throw std::runtime_error("no SWORD library at " + swordPath.string() + " (mods.d missing)");
        // augmentHome false: only the given library, never a user's own modules.
        sword::SWMgr manager(swordPath.c_str(), true, nullptr, false, false);
        const fs::path out = argv[2];
        std::vector<ImportedTranslation> imported;
        for (const Translation &translation : kTranslations)
            imported.push_back(importTranslation(manager, translation, out));
        writeCanon(imported.front().index, out);
        const auto dictionaries = lectorio::bible_import::importStrongsDictionaries(manager, out);
        writeLexiconIndexes(dictionaries, imported, out);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "[bible_import] failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
