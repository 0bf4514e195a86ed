// Converts installed SWORD Bible modules into the program's built-in
// translation assets: <out>/bible/translations/<id>/index.json,
// books/<bookId>.json and the paragraph side-car paragraphs.json, plus the
// canon file <out>/bible/bible-index.json, the Strong's-tagged study
// sources <out>/bible/sources/<id>/<NN>-<CODE>eng-….usfm, one verse a line,
// their prepared figures <out>/word_study/strong_index_<id>.json, and the
// Strong's dictionaries <out>/lexicons/greek-backup.json and hebrew-backup.json,
// from the KJV's tags the lexeme index <out>/lexicons/lexeme_index.json, and
// from all of them the lexicon finder index finder_index.json and the root
// families root_families.json (rules in docs/lexicon-data.md). The Hebrew
// Bible of the npm packages gives each English verse its Hebrew, and the KJV's
// hand-made ties the ties of a text whose module ties were made by machine.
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
#include "import_files.h"
#include "insights_writer.h"
#include "lexeme_index_writer.h"
#include "letter_fixture.h"
#include "original_text_import.h"
#include "osis_book_names.h"
#include "osis_verse_renderer.h"
#include "root_family_writer.h"
#include "strong_index_writer.h"
#include "original_ties.h"
#include "strongs_dictionaries.h"
#include "study_source_verses.h"
#include "tagged_word_groups.h"
#include "topic_import.h"
#include "verse_ties.h"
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
#include <optional>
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
    // The module's ties were made by machine: they give small words the
    // number of a word beside them ("so" for ἵνα), and tie each verse's words
    // to the Hebrew verse of the same number, wherever the Hebrew numbers its
    // verses otherwise (a psalm's title counted as verse 1, Malachi 4 as 3:19-24).
    bool tiesMadeByMachine = false;
};

// The KJV comes first: its ties, made by hand verse by verse, cut the verses
// the Hebrew divides and teach the ties of the others.
const std::vector<Translation> kTranslations = {
    {"kjv", "King James Version", {"engKJV2006eb", "KJV"}, "KJV", lectorio::bible_import::kKjvSourceSuffix, true},
    {"web", "World English Bible", {"engWEB2015eb", "WEB"}, "WEB", "eng-web", false, true},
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

// One verse of a study source.
struct SourceLine {
    int chapter = 0;
    int verse = 0;
    std::string usfm; // the verse's text with its markers
};

struct Book {
    int position = 0;   // in the book table, from 0
    char testament = 0; // where the module keeps it
    char moduleBook = 0;
    Json chapters = Json::array();
    BookMarks marks;
    std::string usfmHead;
    std::vector<SourceLine> lines;

    // The study source: its head, then one line per chapter mark and per verse.
    [[nodiscard]] std::string usfm() const
    {
        std::string text = usfmHead;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == 0 || lines[i].chapter != lines[i - 1].chapter)
                text += "\\c " + std::to_string(lines[i].chapter) + "\n";
            text += "\\v " + std::to_string(lines[i].verse) + " " + lines[i].usfm + "\n";
        }
        return text;
    }
    // Strong's number -> tagged word groups.
    [[nodiscard]] std::map<std::string, int> taggedWords() const
    {
        std::map<std::string, int> groups;
        for (const SourceLine &line : lines)
            for (const std::string &strong : lectorio::bible_import::taggedWordGroupsOf(line.usfm))
                ++groups[strong];
        return groups;
    }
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

std::unique_ptr<sword::VerseKey> verseKeyOf(sword::SWModule &module)
{
    std::unique_ptr<sword::VerseKey> key(dynamic_cast<sword::VerseKey *>(module.createKey()));
    if (!key)
        throw std::runtime_error(std::string(module.getName()) + " is not a Bible text module");
    key->setIntros(false);
    return key;
}

// The verse the key stands on; ties, when given, replace the module's own.
lectorio::bible_import::RenderedVerse renderAt(sword::SWModule &module, sword::VerseKey &key,
                                               const Translation &translation,
                                               const std::vector<std::string> *ties = nullptr)
{
    module.setKey(key);
    return renderVerse(module.getRawEntry(), {.verse = key.getVerse(),
                                              .usfm = true,
                                              .addedWordsHaveNoSource = translation.addedWordsHaveNoSource,
                                              .ties = ties});
}

// Reads every verse of the 66 books the module holds, in canonical order.
std::vector<Book> readBooks(sword::SWModule &module, const Translation &translation)
{
    std::map<std::string, int> positionByOsis;
    for (int i = 0; i < lectorio::kBibleBookCount; ++i)
        positionByOsis[kOsisNames[i]] = i;

    const std::unique_ptr<sword::VerseKey> key = verseKeyOf(module);
    std::map<int, Book> books;
    for (int testament = 1; testament <= 2; ++testament) {
        key->setTestament(char(testament));
        for (int b = 1; b <= key->getBookMax(); ++b) {
            key->setBook(char(b));
            const auto found = positionByOsis.find(key->getOSISBookName());
            if (found == positionByOsis.end())
                continue; // a book outside the 66 (deuterocanon)
            Book book{.position = found->second, .testament = char(testament), .moduleBook = char(b)};
            const lectorio::BibleBookEntry &entry = lectorio::bibleBookTable()[std::size_t(book.position)];
            book.usfmHead = std::string("\\id ") + entry.usfm + " " + translation.name + "\n\\h " + entry.name + "\n";
            for (int c = 1; c <= key->getChapterMax(); ++c) {
                key->setChapter(c);
                Json verses = Json::array();
                for (int v = 1; v <= key->getVerseMax(); ++v) {
                    key->setVerse(v);
                    const auto rendered = renderAt(module, *key, translation);
                    // Empty slots are the versification's, not the translation's.
                    if (rendered.text.empty())
                        continue;
                    book.lines.push_back({c, v, rendered.usfm});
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

void writeText(const fs::path &path, std::string_view text)
{
    lectorio::bible_import::writeImportFile(path, std::string(text));
}

void writeJson(const fs::path &path, const Json &value) { writeText(path, value.dump()); }

std::string sourceFileName(int position, const Translation &translation)
{
    return lectorio::bible_import::studySourceFileName(position, translation.sourceFileSuffix);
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
                          book.position >= lectorio::kOldTestamentBookCount, book.taggedWords()});
    return lectorio::bible_import::lexemeIndexOf(tagged, strongIndex);
}

// What one translation's import leaves for the lexicon files.
struct ImportedTranslation {
    Json index;
    Json strongIndex;
    Json lexemeIndex; // the KJV's only
};

sword::SWModule &moduleOf(sword::SWMgr &manager, const Translation &translation)
{
    sword::SWModule *module = findModule(manager, translation);
    if (!module)
        throw std::runtime_error(std::string("SWORD module for ") + translation.id + " (" +
                                 translation.moduleNames.front() + ") is not installed");
    return *module;
}

std::vector<Book> readTranslation(sword::SWModule &module, const Translation &translation)
{
    std::vector<Book> books = readBooks(module, translation);
    if (books.empty())
        throw std::runtime_error(std::string("module ") + module.getName() + " holds none of the 66 books");
    return books;
}

using Place = std::pair<int, int>;
using lectorio::bible_import::OriginalOfVerse;
using lectorio::bible_import::OriginalTies;
using lectorio::bible_import::TiedWord;

// The KJV's study source of each book, by its position.
OriginalTies originalTiesFrom(const std::vector<Book> &kjv, const fs::path &npm)
{
    std::map<int, const Book *> byPosition;
    for (const Book &book : kjv)
        byPosition[book.position] = &book;
    return OriginalTies::read(npm, [&byPosition](int position) {
        const auto found = byPosition.find(position);
        return found == byPosition.end() ? std::string() : found->second->usfm();
    });
}

// Ties again every verse of a text whose module ties were made by machine: a
// verse the module ties to the Hebrew verse of the same number where that is
// another verse is tied to the Hebrew of its own from scratch, the text's
// other Old Testament verses teaching the words the KJV does not use; in the
// others the ties the KJV's refute are dropped and the words left are tied
// to the original's words left.
void retieVerses(std::vector<Book> &books, sword::SWModule &module, const Translation &translation,
                 const OriginalTies &originals)
{
    const auto renumbered = [&originals](const Book &book, const Place &place) {
        const OriginalOfVerse *verse = originals.verseAt(book.position, place);
        return book.position < lectorio::kOldTestamentBookCount && (!verse || verse->renumbered);
    };
    std::vector<std::map<Place, std::vector<TiedWord>>> words(books.size());
    lectorio::bible_import::TieCounts own;
    for (std::size_t b = 0; b < books.size(); ++b) {
        words[b] = lectorio::bible_import::tiedWordsOf(books[b].usfm());
        if (books[b].position >= lectorio::kOldTestamentBookCount)
            continue;
        for (const auto &[place, verseWords] : words[b])
            if (!renumbered(books[b], place))
                own.add(verseWords, originals.verseAt(books[b].position, place)->original.numbers);
    }
    const std::unique_ptr<sword::VerseKey> key = verseKeyOf(module);
    int retied = 0;
    int checked = 0;
    for (std::size_t b = 0; b < books.size(); ++b) {
        Book &book = books[b];
        for (SourceLine &line : book.lines) {
            const Place place{line.chapter, line.verse};
            const std::vector<TiedWord> &verseWords = words[b].at(place);
            const OriginalOfVerse *original = originals.verseAt(book.position, place);
            const lectorio::bible_import::TieEvidence evidence{originals.kjv(book.position), own,
                                                               originals.kjvWordsAt(book.position, place)};
            std::vector<std::string> ties;
            if (renumbered(book, place)) {
                ties = lectorio::bible_import::tiesOf(
                    verseWords, original ? original->original : lectorio::bible_import::VerseOriginal{}, evidence);
                ++retied;
            } else if (original) {
                ties = lectorio::bible_import::checkedTiesOf(verseWords, original->original, evidence);
                ++checked;
            } else {
                continue;
            }
            key->setTestament(book.testament);
            key->setBook(book.moduleBook);
            key->setChapter(line.chapter);
            key->setVerse(line.verse);
            line.usfm = renderAt(module, *key, translation, &ties).usfm;
        }
    }
    std::printf("[bible_import] %s: %d verses tied again to the Hebrew of their own number, %d checked against the "
                "KJV's ties\n",
                translation.id, retied, checked);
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

ImportedTranslation writeTranslation(const std::vector<Book> &books, const Translation &translation,
                                     const std::string &moduleName, const fs::path &out)
{
    auto [index, verseCount] =
        writeTranslationText(books, translation, out / "bible" / "translations" / translation.id);
    const fs::path sources = out / "bible" / "sources" / translation.id;
    std::vector<lectorio::bible_import::StudySourceBook> studyBooks;
    std::map<std::string, int> groups;
    for (const Book &book : books) {
        std::string usfm = book.usfm();
        writeText(sources / sourceFileName(book.position, translation), usfm);
        studyBooks.push_back({book.position < lectorio::kOldTestamentBookCount ? "OT" : "NT", std::move(usfm)});
        for (const auto &[strong, count] : book.taggedWords())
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
    const nlohmann::json families = lectorio::bible_import::rootFamiliesOf(dictionaries.greek, dictionaries.hebrew, lexemeIndex,
                                                                           sources.strongIndexes.at("kjv"));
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
        sword::SWModule &module = moduleOf(manager, translation);
        const std::vector<Book> books = readTranslation(module, translation);
        const int verses = writeTranslationText(books, translation, out / translation.id).second;
        std::printf("[bible_import] %s: %zu books, %d verses from %s\n", translation.id, books.size(), verses,
                    module.getName());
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
    if (argc != 4) {
        std::fprintf(
            stderr,
            "usage: %s <sword-path> <assets-out> <npm-dir>\n       %s --devotional <curated-pool> <assets-out>\n"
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
        std::optional<OriginalTies> originals;
        for (const Translation &translation : kTranslations) {
            sword::SWModule &module = moduleOf(manager, translation);
            std::vector<Book> books = readTranslation(module, translation);
            if (translation.tiesMadeByMachine) {
                if (!originals)
                    throw std::runtime_error(std::string(translation.id) + " is tied again after the KJV");
                retieVerses(books, module, translation, *originals);
            }
            if (!originals)
                originals = originalTiesFrom(books, argv[3]);
            imported.push_back(writeTranslation(books, translation, module.getName(), out));
        }
        writeCanon(imported.front().index, out);
        const auto dictionaries = lectorio::bible_import::importStrongsDictionaries(manager, out);
        writeLexiconIndexes(dictionaries, imported, out);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "[bible_import] failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
