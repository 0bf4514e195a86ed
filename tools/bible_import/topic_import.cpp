/*
 * Joins two sources of Bible references, a topical index in a SWORD module and a JSON file of
 * proof texts, into one asset file per topic plus a cloud over all of them. importTopics first
 * loads the KJV's verses, because both sources are checked against them, then the proof texts and
 * the index entries. For each built-in topic it writes the rows and keeps a CloudTopic, and the
 * cloud is written last since it compares all topics. A verse is held throughout as a TopicVerse
 * whose book is a position in the book table.
 */
#include "topic_import.h"

#include "data/default_topics.h"
#include "import_files.h"
#include "services/bible/bible_book_table.h"
#include "topic_cloud_writer.h"
#include "topic_verse_rows.h"

#include <nlohmann/json.hpp>

#include <swmgr.h>
#include <swmodule.h>

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

namespace lectorio::bible_import {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string readTopicInput(const fs::path &path) { return readImportFile(path); }

void writeTopicFile(const fs::path &path, const Json &value) { writeImportFile(path, value.dump()); }

// The verses of the KJV as the Bible import wrote them.
std::set<TopicVerse> kjvVerses(const fs::path &out)
{
    std::set<TopicVerse> verses;
    // The loop index becomes the verse's book, so the KJV set uses the same numbering as
    // citedVersesOf and bookPositionOf and can be searched directly.
    for (int book = 0; book < lectorio::kBibleBookCount; ++book) {
        const char *id = lectorio::bibleBookTable()[std::size_t(book)].id;
        const Json file = Json::parse(readTopicInput(out / "bible" / "translations" / "kjv" / "books" / (std::string(id) + ".json")));
        for (const Json &chapter : file.at("chapters"))
            for (const Json &verse : chapter.at("verses"))
                verses.insert({book, chapter.at("number").get<int>(), verse.at("number").get<int>()});
    }
    return verses;
}

// The reverse of the table lookup in scriptureRow. An unknown id throws, so a misspelt book in the
// proof texts stops the import instead of losing a row.
int bookPositionOf(const std::string &id)
{
    for (int book = 0; book < lectorio::kBibleBookCount; ++book)
        if (id == lectorio::bibleBookTable()[std::size_t(book)].id)
            return book;
    throw std::runtime_error("unknown book id " + id);
}

struct ProofText {
    TopicVerse verse;
    int confessions = 0;
};

// Each row is an array of book id, chapter, verse and number of confessions, read by position.
// Rows keep the file's order within their topic.
std::map<std::string, std::vector<ProofText>> proofTextsOf(const fs::path &path, const std::set<TopicVerse> &kjv)
{
    std::map<std::string, std::vector<ProofText>> byTopic;
    const Json file = Json::parse(readTopicInput(path));
    for (const auto &[topicId, rows] : file.at("topics").items()) {
        for (const Json &row : rows) {
            const ProofText proof{{bookPositionOf(row.at(0).get<std::string>()), row.at(1).get<int>(), row.at(2).get<int>()},
                                  row.at(3).get<int>()};
            // Stricter than the treatment of index citations, which importTopics skips when the
            // KJV has no such verse: here a wrong verse ends the import.
            if (!kjv.count(proof.verse))
                throw std::runtime_error("proof text of " + topicId + " is not a KJV verse: " + row.dump());
            byTopic[topicId].push_back(proof);
        }
    }
    return byTopic;
}

// Heading -> the entries under it (a heading may hold more than one).
std::map<std::string, std::vector<std::string>> naveEntries(const fs::path &swordPath)
{
    // The last argument keeps SWORD from adding modules of the user's home directory, so the
    // entries come from the given path. The manager owns the module, so everything needed is
    // copied into strings before it goes out of scope.
    sword::SWMgr manager(swordPath.c_str(), true, nullptr, false, false);
    sword::SWModule *module = manager.getModule("Nave");
    if (!module)
        throw std::runtime_error("SWORD module Nave is not installed");
    std::map<std::string, std::vector<std::string>> entries;
    // Stepping past the last entry sets the module's error, which popError reports and clears,
    // ending the loop. The raw entry is taken because citedVersesOf looks for osisRef attributes,
    // which rendered text need not keep.
    for ((*module) = sword::TOP; !module->popError(); (*module)++)
        entries[module->getKeyText()].push_back(module->getRawEntry());
    if (entries.empty())
        throw std::runtime_error("module Nave holds no entry");
    return entries;
}

// Both sources share this row shape: an index citation passes 1 author and 0 confessions, a proof
// text 0 authors and its own confession count.
Json scriptureRow(const TopicVerse &verse, const char *source, int authors, int confessions)
{
    return Json{{"book_id", lectorio::bibleBookTable()[std::size_t(verse.book)].id},
                {"chapter", verse.chapter},
                {"verse", verse.verse},
                {"source", source},
                {"letter_count", 0},
                {"author_count", authors},
                {"confession_count", confessions}};
}

} // namespace

void importTopics(const fs::path &swordPath, const fs::path &proofTexts, const fs::path &out)
{
    const std::set<TopicVerse> kjv = kjvVerses(out);
    const auto proofs = proofTextsOf(proofTexts, kjv);
    const auto entries = naveEntries(swordPath);
    // headingsForTopic returns nothing outside this set, so the `entries.at(heading)` below cannot
    // throw.
    std::set<std::string> headings;
    for (const auto &[heading, texts] : entries)
        headings.insert(heading);

    std::vector<CloudTopic> cloudTopics;
    int written = 0;
    std::size_t naveRows = 0;
    for (const lectorio::Topic &topic : lectorio::defaultTopics()) {
        const std::string id = topic.id.toStdString();
        CloudTopic cloud{id, topic.name.toStdString(), {}, {}};
        // Spans all headings and entries of the topic and then its proof texts, so that
        // cloud.verses stays distinct as topicCloudOf requires.
        std::set<TopicVerse> seen;
        Json rows = Json::array();
        for (const std::string &heading : headingsForTopic(id, cloud.name, headings)) {
            for (const std::string &text : entries.at(heading)) {
                for (const TopicVerse &verse : citedVersesOf(text)) {
                    // A verse cited under two headings gets one row, at its first place.
                    if (!kjv.count(verse) || !seen.insert(verse).second)
                        continue;
                    rows.push_back(scriptureRow(verse, "corpus-citation", 1, 0));
                    cloud.verses.push_back(verse);
                    cloud.cited.insert(verse);
                }
            }
        }
        // Taken before the proof texts are added, so the printed total counts index citations
        // alone.
        naveRows += rows.size();
        if (const auto proof = proofs.find(id); proof != proofs.end()) {
            for (const ProofText &text : proof->second) {
                // A proof text gets its own row even where the index already cites the verse, but
                // enters cloud.verses once. With 3 index citations and 2 proof texts, one of them
                // on a cited verse, the file has 5 rows and the cloud topic 4 verses.
                rows.push_back(scriptureRow(text.verse, "confessional", 0, text.confessions));
                if (seen.insert(text.verse).second)
                    cloud.verses.push_back(text.verse);
                cloud.cited.insert(text.verse);
            }
        }
        // A topic without rows gets neither a detail file nor a place in the cloud.
        if (rows.empty())
            continue;
        writeTopicFile(out / "topics" / "detail" / (id + ".json"), Json{{"scripture", rows}});
        cloudTopics.push_back(std::move(cloud));
        ++written;
    }
    // The objects are spelled out because a default Json value would be written as null.
    writeTopicFile(out / "topics" / "counts.json", Json{{"letterCounts", Json::object()},
                                                        {"hymnCounts", Json::object()},
                                                        {"letterTopicIds", Json::object()},
                                                        {"hymnTopicIds", Json::object()}});
    // Kept in table order, since the cloud's example verses name their book by its position in
    // this list.
    std::vector<std::pair<std::string, std::string>> books;
    for (const lectorio::BibleBookEntry &book : lectorio::bibleBookTable())
        books.emplace_back(book.id, book.name);
    writeTopicFile(out / "topics" / "topic_cloud.json", topicCloudOf(cloudTopics, books));
    std::printf("[bible_import] topics: %d detail files, %zu cited verse rows\n", written, naveRows);
}

} // namespace lectorio::bible_import
