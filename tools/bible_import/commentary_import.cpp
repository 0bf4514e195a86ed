/*
 * Turns three commentary modules of a SWORD library into JSON indexes keyed by book, chapter and
 * verse, where a remark has its text as "t" and its work as "w". Two of the imports share
 * distinctEntries, which walks the verses and merges those linked to one entry; the Treasury
 * import reads one entry per psalm and has splitTreasuryPsalm cut it up. Each import then adds a
 * "meta" block, writes the file and prints its counts.
 */
#include "commentary_import.h"

#include "commentary_remarks.h"
#include "import_files.h"

#include "services/bible/bible_book_table.h"

#include <nlohmann/json.hpp>

#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace lectorio::bible_import {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char *kModule = "MHCC";
constexpr const char *kConfig = "mhcc.conf";
constexpr const char *kModuleData = "modules/comments/zcom/mhcc";

// The packaged config names the "zCom4" driver, which libsword 1.9 lacks;
// the data itself is plain zCom. The copy names that driver instead.
void preparePrivateLibrary(const fs::path &swordPath, const fs::path &workDir)
{
    // Read in full before workDir is emptied, so a missing module throws while the previous copy
    // still stands.
    const fs::path config = swordPath / "mods.d" / kConfig;
    std::ifstream in(config);
    if (!in)
        throw std::runtime_error("SWORD module MHCC is not installed (" + config.string() + " missing)");
    std::ostringstream copy;
    // rfind at position 0 is a prefix test: a line that starts with "ModDrv=" is replaced, the
    // others are copied as they are.
    for (std::string line; std::getline(in, line);)
        copy << (line.rfind("ModDrv=", 0) == 0 ? std::string("ModDrv=zCom") : line) << '\n';

    // Deletes everything in workDir, so it must be a directory kept for this copy alone and must
    // not contain swordPath.
    fs::remove_all(workDir);
    fs::create_directories(workDir / "mods.d");
    {
        std::ofstream out(workDir / "mods.d" / kConfig, std::ios::binary | std::ios::trunc);
        out << copy.str();
        // The flush brings a failed write to light here; the stream's destructor would drop it
        // silently.
        if (!out.flush())
            throw std::runtime_error("cannot write " + (workDir / "mods.d" / kConfig).string());
    }
    fs::create_directories(workDir / kModuleData);
    fs::copy(swordPath / kModuleData, workDir / kModuleData, fs::copy_options::recursive);
}

// Null means the map has no such book, and distinctEntries then skips the book.
const char *bookNameForOsis(const char *osis, const std::map<std::string, const char *> &names)
{
    const auto found = names.find(osis);
    return found == names.end() ? nullptr : found->second;
}

// Book names as the built-in translations' index spells them, by OSIS name.
std::map<std::string, const char *> bookNamesOf(sword::SWModule &module)
{
    std::map<std::string, const char *> names;
    std::unique_ptr<sword::VerseKey> key(dynamic_cast<sword::VerseKey *>(module.createKey()));
    if (!key)
        throw std::runtime_error(std::string(module.getName()) + " is not keyed by verse");
    // Counts on across both testaments: the n-th book of the module gets the n-th name of the
    // table, so both must list their books in the same order. Books past kBibleBookCount get no
    // name.
    int position = 0;
    for (int testament = 1; testament <= 2; ++testament) {
        key->setTestament(char(testament));
        for (int b = 1; b <= key->getBookMax() && position < kBibleBookCount; ++b) {
            key->setBook(char(b));
            names[key->getOSISBookName()] = bibleBookTable()[std::size_t(position++)].name;
        }
    }
    return names;
}

// The remark last written, while the verses after it link to the same entry.
struct OpenRun {
    // book, chapter and verse lead to the remark in the JSON and stay fixed; only the end moves as
    // further verses join.
    std::string book;
    int chapter = 0;
    int verse = 0;
    int endChapter = 0;
    int endVerse = 0;
};

// Marks the remark with the last verse of its run when the run is longer than its first verse.
void closeRun(Json &entries, std::optional<OpenRun> &run)
{
    // back() is the remark of this run, since a run is opened only right after a push at that
    // verse. A run from 3:1 to 3:21 gets "e" with c 3 and v 21; a run of one verse gets none.
    if (run && (run->endChapter != run->chapter || run->endVerse != run->verse))
        entries[run->book][std::to_string(run->chapter)][std::to_string(run->verse)].back()["e"] =
            Json{{"c", run->endChapter}, {"v", run->endVerse}};
    run.reset();
}

// What a verse without an entry of its own is: a verse the work says nothing
// on, or, in a work that comments section by section, the rest of the section
// whose entry came before it in the chapter.
enum class VerseGaps { uncommented, joinTheRunBefore };

// Every distinct entry once, at the first verse of the run of verses linked
// to it, with the run's last verse as "e" when it covers more than one.
Json distinctEntries(sword::SWModule &module, const char *work, VerseGaps gaps, int &remarks)
{
    // Comes first because it throws when the module is not keyed by verse, which the cast below
    // relies on.
    const std::map<std::string, const char *> names = bookNamesOf(module);
    std::unique_ptr<sword::VerseKey> key(dynamic_cast<sword::VerseKey *>(module.createKey()));
    key->setIntros(false);
    Json entries = Json::object();
    // The raw entry last seen. It outlives empty verses, chapters and books, so an entry is
    // written once even when a gap lies between the verses linked to it.
    std::string previous;
    std::optional<OpenRun> run;
    for (int testament = 1; testament <= 2; ++testament) {
        key->setTestament(char(testament));
        for (int b = 1; b <= key->getBookMax(); ++b) {
            key->setBook(char(b));
            // A run must not cross into another book: its end is stored as chapter and verse only.
            closeRun(entries, run);
            const char *book = bookNameForOsis(key->getOSISBookName(), names);
            if (!book)
                continue;
            for (int c = 1; c <= key->getChapterMax(); ++c) {
                key->setChapter(c);
                for (int v = 1; v <= key->getVerseMax(); ++v) {
                    key->setVerse(v);
                    module.setKey(*key);
                    std::string raw = module.getRawEntry();
                    if (raw.empty()) {
                        // A gap joins only in the chapter where the run now ends. With a run on
                        // John 3:1-8, the empty verses 3:9 to 3:21 move its end to 21, while an
                        // empty 4:1 would leave it alone.
                        if (gaps == VerseGaps::joinTheRunBefore && run && run->endChapter == c)
                            run->endVerse = v;
                        continue;
                    }
                    // The same entry lengthens the run, even over a chapter end. There is no run
                    // if the entry came out blank or the book has changed; the verse is then
                    // passed over.
                    if (raw == previous) {
                        if (run) {
                            run->endChapter = c;
                            run->endVerse = v;
                        }
                        continue;
                    }
                    closeRun(entries, run);
                    previous = std::move(raw);
                    // These two rules look for tags, so they must work before stripText removes
                    // them. previous keeps the untouched raw text, because the next verses are
                    // compared with that.
                    const std::string kept = withHeadingsAndRowsOnLines(withoutLinkOnlyParagraphs(previous));
                    const std::string text = plainRemark(module.stripText(kept.c_str(), int(kept.size())));
                    // An entry with no words left opens no run. The earlier run is closed by now,
                    // so the verses that follow cannot lengthen it by mistake.
                    if (text.empty())
                        continue;
                    entries[book][std::to_string(c)][std::to_string(v)].push_back(Json{{"t", text}, {"w", work}});
                    run = OpenRun{book, c, v, c, v};
                    ++remarks;
                }
            }
        }
    }
    // The last run has no later entry or book to close it.
    closeRun(entries, run);
    return entries;
}

void writeIndex(const Json &index, const fs::path &outFile)
{
    // dump() without an indent puts the JSON on one line; it throws if a string is not valid
    // UTF-8.
    writeImportFile(outFile, index.dump());
}

// The manager owns the module, so the reference holds only while the manager lives.
sword::SWModule &packagedModule(sword::SWMgr &manager, const char *name)
{
    sword::SWModule *module = manager.getModule(name);
    if (!module)
        throw std::runtime_error(std::string("SWORD module ") + name + " is not installed");
    return *module;
}

std::string descriptionOf(sword::SWModule &module, const char *fallback)
{
    const char *description = module.getConfigEntry("Description");
    return description ? description : fallback;
}

} // namespace

void importConciseCommentary(const fs::path &swordPath, const fs::path &workDir, const fs::path &outFile)
{
    preparePrivateLibrary(swordPath, workDir);
    // The last argument turns off augmentHome, so modules in the user's home directory are not
    // mixed in with the copy.
    sword::SWMgr manager(workDir.c_str(), true, nullptr, false, false);
    sword::SWModule *module = manager.getModule(kModule);
    if (!module)
        throw std::runtime_error("libsword cannot open the MHCC copy in " + workDir.string());
    int remarks = 0;
    // Its sections cover every verse; the module links some of a section's
    // verses only (John 3:1-8 holds the remark on 3:1-21, 3:9-21 are empty).
    Json entries = distinctEntries(*module, "Concise Commentary", VerseGaps::joinTheRunBefore, remarks);
    // Built after distinctEntries has filled remarks. entries is moved from here, so the book
    // count below is read from index.
    const Json index = {
        {"meta",
         {{"id", "mhcc"},
          {"author", "Matthew Henry"},
          {"category", "Puritans"},
          {"source", descriptionOf(*module, "Concise Commentary on the Whole Bible")}}},
        {"entries", std::move(entries)},
    };
    writeIndex(index, outFile);
    std::printf("[bible_import] mhcc: %zu books, %d remarks\n", index["entries"].size(), remarks);
}

void importScofieldNotes(const fs::path &swordPath, const fs::path &outFile)
{
    sword::SWMgr manager(swordPath.c_str(), true, nullptr, false, false);
    sword::SWModule &module = packagedModule(manager, "Scofield");
    int remarks = 0;
    // An empty verse does not lengthen the run before it here; only a later verse linked to the
    // same note does.
    Json entries = distinctEntries(module, "Scofield Reference Notes", VerseGaps::uncommented, remarks);
    const Json index = {
        {"meta",
         {{"id", "scofield"},
          {"author", "C. I. Scofield"},
          {"category", "Western Theology"},
          {"source", descriptionOf(module, "Scofield Reference Notes")},
          {"period", "1917"}}},
        {"entries", std::move(entries)},
    };
    writeIndex(index, outFile);
    std::printf("[bible_import] scofield: %zu books, %d remarks\n", index["entries"].size(), remarks);
}

void importTreasuryOfDavid(const fs::path &swordPath, const fs::path &outFile)
{
    sword::SWMgr manager(swordPath.c_str(), true, nullptr, false, false);
    sword::SWModule &module = packagedModule(manager, "TDavid");
    std::unique_ptr<sword::VerseKey> key(dynamic_cast<sword::VerseKey *>(module.createKey()));
    if (!key)
        throw std::runtime_error("TDavid is not keyed by verse");
    key->setIntros(false);
    key->setText("Psalms 1:1");
    const int chapters = key->getChapterMax();
    Json psalms = Json::object();
    int remarks = 0;
    std::vector<int> leftOut;
    std::string previous;
    for (int c = 1; c <= chapters; ++c) {
        key->setChapter(c);
        // The whole psalm is taken from the entry at its first verse; the other verses are not
        // read.
        key->setVerse(1);
        module.setKey(*key);
        std::string raw = module.getRawEntry();
        if (raw.empty() || raw == previous)
            continue;
        previous = std::move(raw);
        const std::optional<std::vector<TreasuryRemark>> split = splitTreasuryPsalm(module.stripText(), c);
        // Only psalms whose split fails are listed; one with an empty or repeated entry was passed
        // over above without a message.
        if (!split) {
            leftOut.push_back(c);
            continue;
        }
        for (const TreasuryRemark &remark : *split) {
            // A verse holds an array, since it can have several remarks: verse 1 may get the
            // introduction and then the exposition.
            psalms[std::to_string(c)][std::to_string(remark.verse)].push_back(Json{{"t", remark.text}, {"w", remark.work}});
            ++remarks;
        }
    }
    const Json index = {
        {"meta",
         {{"id", "tdavid"},
          {"author", "C. H. Spurgeon"},
          {"category", "Puritans"},
          {"source", descriptionOf(module, "The Treasury of David")},
          {"period", "1869\u20131885"}}},
        {"entries", {{"Psalms", std::move(psalms)}}},
    };
    writeIndex(index, outFile);
    std::printf("[bible_import] tdavid: %zu psalms, %d remarks\n", index["entries"]["Psalms"].size(), remarks);
    if (!leftOut.empty()) {
        std::printf("[bible_import] tdavid: left out (no overview or not one exposition heading): Psalm");
        for (const int psalm : leftOut)
            std::printf(" %d", psalm);
        std::printf("\n");
    }
}

} // namespace lectorio::bible_import
