#include "commentary_import.h"

#include "services/bible/bible_book_table.h"

#include <nlohmann/json.hpp>

#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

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
    const fs::path config = swordPath / "mods.d" / kConfig;
    std::ifstream in(config);
    if (!in)
        throw std::runtime_error("SWORD module MHCC is not installed (" + config.string() + " missing)");
    std::ostringstream copy;
    for (std::string line; std::getline(in, line);)
        copy << (line.rfind("ModDrv=", 0) == 0 ? std::string("ModDrv=zCom") : line) << '\n';

    fs::remove_all(workDir);
    fs::create_directories(workDir / "mods.d");
    {
        std::ofstream out(workDir / "mods.d" / kConfig, std::ios::binary | std::ios::trunc);
        out << copy.str();
        if (!out.flush())
            throw std::runtime_error("cannot write " + (workDir / "mods.d" / kConfig).string());
    }
    fs::create_directories(workDir / kModuleData);
    fs::copy(swordPath / kModuleData, workDir / kModuleData, fs::copy_options::recursive);
}

// The module's plain rendering with each line trimmed and its blank runs
// folded; empty lines go.
std::string plainRemark(const char *stripped)
{
    std::istringstream lines(stripped ? stripped : "");
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::string folded;
        bool blank = false;
        for (const char ch : line) {
            if (ch == ' ' || ch == '\t' || ch == '\r') {
                blank = true;
                continue;
            }
            if (blank && !folded.empty())
                folded.push_back(' ');
            blank = false;
            folded.push_back(ch);
        }
        if (folded.empty())
            continue;
        if (!out.empty())
            out.push_back('\n');
        out += folded;
    }
    return out;
}

const char *bookNameForOsis(const char *osis, const std::map<std::string, const char *> &names)
{
    const auto found = names.find(osis);
    return found == names.end() ? nullptr : found->second;
}

} // namespace

void importConciseCommentary(const fs::path &swordPath, const fs::path &workDir, const fs::path &outFile)
{
    preparePrivateLibrary(swordPath, workDir);
    sword::SWMgr manager(workDir.c_str(), true, nullptr, false, false);
    sword::SWModule *module = manager.getModule(kModule);
    if (!module)
        throw std::runtime_error("libsword cannot open the MHCC copy in " + workDir.string());

    // Book names as the built-in translations' index spells them.
    std::map<std::string, const char *> names;
    {
        std::unique_ptr<sword::VerseKey> key(dynamic_cast<sword::VerseKey *>(module->createKey()));
        int position = 0;
        for (int testament = 1; testament <= 2; ++testament) {
            key->setTestament(char(testament));
            for (int b = 1; b <= key->getBookMax() && position < kBibleBookCount; ++b) {
                key->setBook(char(b));
                names[key->getOSISBookName()] = bibleBookTable()[std::size_t(position++)].name;
            }
        }
    }

    std::unique_ptr<sword::VerseKey> key(dynamic_cast<sword::VerseKey *>(module->createKey()));
    if (!key)
        throw std::runtime_error("MHCC is not keyed by verse");
    key->setIntros(false);
    Json entries = Json::object();
    std::string previous;
    int remarks = 0;
    for (int testament = 1; testament <= 2; ++testament) {
        key->setTestament(char(testament));
        for (int b = 1; b <= key->getBookMax(); ++b) {
            key->setBook(char(b));
            const char *book = bookNameForOsis(key->getOSISBookName(), names);
            if (!book)
                continue;
            for (int c = 1; c <= key->getChapterMax(); ++c) {
                key->setChapter(c);
                for (int v = 1; v <= key->getVerseMax(); ++v) {
                    key->setVerse(v);
                    module->setKey(*key);
                    std::string raw = module->getRawEntry();
                    // Verses linked to one remark give the same entry: it is
                    // written once, at the first verse of the run.
                    if (raw.empty() || raw == previous)
                        continue;
                    previous = std::move(raw);
                    const std::string text = plainRemark(module->stripText());
                    if (text.empty())
                        continue;
                    entries[book][std::to_string(c)][std::to_string(v)].push_back(
                        Json{{"t", text}, {"w", "Concise Commentary"}});
                    ++remarks;
                }
            }
        }
    }
    const char *description = module->getConfigEntry("Description");
    const Json index = {
        {"meta",
         {{"id", "mhcc"},
          {"author", "Matthew Henry"},
          {"category", "Puritans"},
          {"source", description ? description : "Concise Commentary on the Whole Bible"}}},
        {"entries", std::move(entries)},
    };

    fs::create_directories(outFile.parent_path());
    const fs::path temporary = outFile.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << index.dump();
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, outFile);
    std::printf("[bible_import] mhcc: %zu books, %d remarks\n", index["entries"].size(), remarks);
}

} // namespace lectorio::bible_import
