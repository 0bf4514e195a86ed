/*
 * Turns the topic files round into links by book, chapter and verse, reduces each commentary index
 * to note counts per verse, and writes one insight file per canon book and one file on the
 * commentators. writeInsightAssets reads and parses all inputs before it writes the first file, so
 * one that is missing or unreadable throws while the earlier output is still whole. Input order
 * reaches the output: topic files are sorted by path, and the caller's order of commentaries sets
 * their places in the summaries.
 */
#include "insights_writer.h"

#include "import_files.h"

#include "services/bible/bible_book_table.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lectorio::bible_import {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// chapter -> verse -> ...
template <typename T> using VerseMap = std::map<int, std::map<int, T>>;

Json readInsightInput(const fs::path &path) { return Json::parse(readImportFile(path)); }

void writeInsightFile(const fs::path &path, const Json &value) { writeImportFile(path, value.dump()); }

const char *insightSourceCode(const std::string &source)
{
    if (source == "confessional")
        return "c";
    if (source == "corpus-citation")
        return "r";
    // Every other source, an unknown one included, counts as "l" and is no error.
    return "l";
}

// The century an author wrote in, by commentary id.
int commentaryCentury(const std::string &id)
{
    if (id == "mhcc")
        return 18;
    if (id == "tdavid")
        return 19;
    if (id == "scofield")
        return 20;
    // An id not listed above gets 0, which is written out like a century: as the key "0" in
    // "byVerse" and as the commentator's "century".
    return 0;
}

// The canon id of a compact index's book name.
std::optional<std::string> canonIdOfName(const std::string &name)
{
    // The one name that differs from the book table. All others must match it exactly, upper and
    // lower case included.
    const std::string folded = name == "Song of Songs" ? std::string("Song of Solomon") : name;
    for (const lectorio::BibleBookEntry &book : lectorio::bibleBookTable())
        if (folded == book.name)
            return std::string(book.id);
    return std::nullopt;
}

struct Commentary {
    std::string id;
    Json meta;
    // book id -> chapter -> verse -> notes
    std::map<std::string, VerseMap<int>> notes;
};

Commentary commentaryOf(const fs::path &path)
{
    const Json index = readInsightInput(path);
    Commentary commentary{index.at("meta").at("id").get<std::string>(), index.at("meta"), {}};
    for (const auto &[name, chapters] : index.at("entries").items()) {
        const std::optional<std::string> book = canonIdOfName(name);
        // Notes under a name the table does not know are dropped and appear in no total.
        if (!book)
            continue;
        for (const auto &[chapter, verses] : chapters.items())
            for (const auto &[verse, entries] : verses.items())
                commentary.notes[*book][std::stoi(chapter)][std::stoi(verse)] += int(entries.size());
    }
    return commentary;
}

Json commentarySummary(const std::string &bookId, const std::vector<Commentary> &commentaries)
{
    Json byAuthor = Json::array();
    // For each verse, one bit per commentary with notes on this book; bit n belongs to entry n of
    // "byAuthor". The places are given anew for each book: if the second of three commentaries has
    // nothing here, the third gets bit 1, and a verse noted by the first and third has the mask 3.
    VerseMap<long long> bits;
    VerseMap<std::map<int, int>> centuries;
    int notes = 0;
    for (const Commentary &commentary : commentaries) {
        const auto book = commentary.notes.find(bookId);
        // The mask has 64 bits, so further commentaries are left out of the book's list and totals
        // as well, which keeps bits and list in step.
        if (book == commentary.notes.end() || byAuthor.size() >= 64)
            continue;
        // Read before the entry is pushed below, so that it equals the index the entry will have.
        const int bit = int(byAuthor.size());
        int total = 0;
        for (const auto &[chapter, verses] : book->second) {
            for (const auto &[verse, count] : verses) {
                total += count;
                bits[chapter][verse] |= 1LL << bit;
                // Counts commentaries, not notes: two of the same century on a verse give 2,
                // however many notes each has.
                centuries[chapter][verse][commentaryCentury(commentary.id)] += 1;
            }
        }
        Json entry = Json::array();
        entry.push_back(commentary.id);
        entry.push_back(total);
        byAuthor.push_back(entry);
        notes += total;
    }
    Json authorBits = Json::object();
    for (const auto &[chapter, verses] : bits)
        for (const auto &[verse, mask] : verses)
            authorBits[std::to_string(chapter)][std::to_string(verse)] = mask;
    Json byVerse = Json::object();
    for (const auto &[chapter, verses] : centuries)
        for (const auto &[verse, counts] : verses)
            for (const auto &[century, count] : counts)
                byVerse[std::to_string(chapter)][std::to_string(verse)][std::to_string(century)] = count;
    // "total" is the number of commentaries on the book, "notes" the sum of their notes.
    return Json{{"byAuthor", byAuthor},
                {"authorBits", authorBits},
                {"byVerse", byVerse},
                {"total", byAuthor.size()},
                {"notes", notes}};
}

} // namespace

void writeInsightAssets(const fs::path &assets, const std::vector<fs::path> &commentaryFiles)
{
    // book id -> chapter -> verse -> [topic id, code], in topic-file order.
    std::map<std::string, VerseMap<Json>> links;
    std::vector<fs::path> details;
    for (const fs::directory_entry &entry : fs::directory_iterator(assets / "topics" / "detail"))
        if (entry.path().extension() == ".json")
            details.push_back(entry.path());
    // A directory is listed in no fixed order; sorting keeps each verse's links in the same order
    // on every run.
    std::sort(details.begin(), details.end());
    std::size_t linkCount = 0;
    for (const fs::path &detail : details) {
        const std::string topicId = detail.stem().string();
        const Json file = readInsightInput(detail);
        for (const Json &row : file.at("scripture")) {
            // The first row for a verse creates a null value here, made an array below.
            Json &verse = links[row.at("book_id").get<std::string>()][row.at("chapter").get<int>()][row.at("verse").get<int>()];
            if (verse.is_null())
                verse = Json::array();
            // A topic that names a verse first as "corpus-citation" and later as "confessional"
            // keeps the code "r" and counts as one link.
            const char *code = insightSourceCode(row.at("source").get<std::string>());
            // One link per topic and verse: the first row's source.
            if (std::none_of(verse.begin(), verse.end(), [&topicId](const Json &link) { return link[0] == topicId; })) {
                Json link = Json::array();
                link.push_back(topicId);
                link.push_back(code);
                verse.push_back(link);
                ++linkCount;
            }
        }
    }
    std::vector<Commentary> commentaries;
    for (const fs::path &file : commentaryFiles)
        commentaries.push_back(commentaryOf(file));

    // Goes by the table and not by the links, so a book without links or notes still gets its
    // file, with empty objects.
    for (const lectorio::BibleBookEntry &book : lectorio::bibleBookTable()) {
        Json topics = Json::object();
        for (const auto &[chapter, verses] : links[book.id])
            for (const auto &[verse, verseLinks] : verses)
                topics[std::to_string(chapter)][std::to_string(verse)] = verseLinks;
        writeInsightFile(assets / "insights" / (std::string(book.id) + ".json"),
                         Json{{"topics", topics}, {"commentary", commentarySummary(book.id, commentaries)}});
    }

    Json authors = Json::object();
    for (const Commentary &commentary : commentaries) {
        Json books = Json::object();
        int entries = 0;
        // Walking the table puts "books" in canon order, which the ordered JSON keeps; books
        // without notes are left out.
        for (const lectorio::BibleBookEntry &book : lectorio::bibleBookTable()) {
            const auto found = commentary.notes.find(book.id);
            if (found == commentary.notes.end())
                continue;
            int count = 0;
            for (const auto &[chapter, verses] : found->second)
                for (const auto &[verse, notes] : verses)
                    count += notes;
            books[book.id] = count;
            entries += count;
        }
        // value() falls back when the key is absent: to the id for the name, to empty text for the
        // category.
        authors[commentary.id] = Json{{"name", commentary.meta.value("author", commentary.id)},
                                      {"category", commentary.meta.value("category", std::string())},
                                      {"century", commentaryCentury(commentary.id)},
                                      {"books", books},
                                      {"entries", entries}};
    }
    writeInsightFile(assets / "insights" / "commentators.json", Json{{"authors", authors}});
    std::printf("[bible_import] insights: %d books, %zu topic links, %zu commentaries\n", lectorio::kBibleBookCount,
                linkCount, commentaries.size());
}

} // namespace lectorio::bible_import
