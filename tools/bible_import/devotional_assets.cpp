/*
 * Builds the devotional JSON assets from the canon file and a pool of curated verses: a key verse
 * for each chapter, a daily plan and three weekly plans. The canon is read once into a vector, and
 * the plan helpers pass around pointers into it, so it must stay alive and unchanged until the
 * last plan is built. The daily plan steps through chapter lists by day number. The weekly plans
 * describe their tracks and columns in a WeeklyPlanSpec, which weeklyPlan fills with the runs that
 * splitIntoRuns cuts.
 */
#include "devotional_assets.h"

#include "import_files.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lectorio::bible_import {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kPlanDays = 365;
constexpr int kPlanWeeks = 52;

struct CanonBookInfo {
    std::string id;
    std::string name;
    int chapters = 0;
};

// One chapter, counted from 1; book points into the canon vector and does not own it.
struct ChapterRef {
    const CanonBookInfo *book = nullptr;
    int chapter = 0;
};

// A run of chapters of one book: one cell of a weekly plan.
struct ChapterRun {
    const CanonBookInfo *book = nullptr;
    // first and last are both included, so a run of one chapter has them equal.
    int first = 0;
    int last = 0;
};

// Throws on malformed JSON as well as on a file that cannot be opened.
Json readJsonFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return Json::parse(in);
}

// Into place through a ".part" file, so a failed run leaves no half asset.
void writeGeneratedAsset(const fs::path &path, const Json &value)
{
    writeImportFile(path, value.dump(1));
}

std::vector<CanonBookInfo> readCanon(const fs::path &out)
{
    std::vector<CanonBookInfo> books;
    const Json canon = readJsonFile(out / "bible" / "bible-index.json");
    for (const Json &book : canon.at("books"))
        books.push_back({book.at("id").get<std::string>(), book.at("name").get<std::string>(),
                         book.at("chapterCount").get<int>()});
    // Stops a short or overlong canon before any asset is written from it. Only the count is
    // checked here; a missing id comes to light in booksBetween or bookNamed.
    if (books.size() != 66)
        throw std::runtime_error("the canon file lists " + std::to_string(books.size()) + " books, not 66");
    return books;
}

// Returns a reference into canon, so callers may keep its address as long as the vector lives.
const CanonBookInfo &bookNamed(const std::vector<CanonBookInfo> &canon, const std::string &id)
{
    for (const CanonBookInfo &book : canon)
        if (book.id == id)
            return book;
    throw std::runtime_error("no book " + id + " in the canon");
}

// The books from `first` to `last` (both included), in canon order.
std::vector<const CanonBookInfo *> booksBetween(const std::vector<CanonBookInfo> &canon, const std::string &first,
                                                const std::string &last)
{
    std::vector<const CanonBookInfo *> books;
    bool inside = false;
    for (const CanonBookInfo &book : canon) {
        // The start is tested before the end in the same pass, so equal ids ("psalms" to "psalms")
        // give that one book.
        inside = inside || book.id == first;
        if (inside)
            books.push_back(&book);
        if (inside && book.id == last)
            return books;
    }
    // Reached when either id is missing or the last book stands before the first.
    throw std::runtime_error("no book run " + first + " to " + last);
}

std::vector<ChapterRef> chaptersOf(const std::vector<const CanonBookInfo *> &books)
{
    std::vector<ChapterRef> chapters;
    for (const CanonBookInfo *book : books)
        for (int c = 1; c <= book->chapters; ++c)
            chapters.push_back({book, c});
    return chapters;
}

// The end is written only when it lies after the start: 16 and 16 give "3:16", 16 and 18 give
// "3:16-18".
std::string verseCitation(const CanonBookInfo &book, int chapter, int verseStart, int verseEnd)
{
    std::string citation = book.name + " " + std::to_string(chapter) + ":" + std::to_string(verseStart);
    if (verseEnd > verseStart)
        citation += "-" + std::to_string(verseEnd);
    return citation;
}

std::string runCitation(const ChapterRun &run)
{
    std::string citation = run.book->name + " " + std::to_string(run.first);
    if (run.last > run.first)
        citation += "-" + std::to_string(run.last);
    return citation;
}

// One entry per chapter: the first curated verse of that chapter, else verse 1.
Json chapterKeyVerses(const std::vector<CanonBookInfo> &canon, const Json &curated)
{
    std::map<std::pair<std::string, int>, std::pair<int, int>> picked;
    // emplace leaves an existing key alone, which is what makes the first curated verse of a
    // chapter win over later ones.
    for (const Json &entry : curated.at("entries"))
        picked.emplace(std::pair{entry.at("bookId").get<std::string>(), entry.at("chapter").get<int>()},
                       std::pair{entry.at("verseStart").get<int>(), entry.at("verseEnd").get<int>()});
    Json entries = Json::array();
    for (const CanonBookInfo &book : canon) {
        for (int c = 1; c <= book.chapters; ++c) {
            // The loop follows the canon, so each chapter gets an entry, in canon order, and a
            // curated verse for a chapter outside the canon is ignored.
            const auto found = picked.find({book.id, c});
            const auto [start, end] = found != picked.end() ? found->second : std::pair{1, 1};
            entries.push_back(Json{{"bookId", book.id}, {"chapter", c}, {"verseStart", start}, {"verseEnd", end},
                                   {"citation", verseCitation(book, c, start, end)}});
        }
    }
    return Json{{"entries", std::move(entries)}};
}

// Four tracks of one chapter a day; each starts its list again at its end.
Json oneYearPlan(const std::vector<CanonBookInfo> &canon)
{
    const std::vector<std::vector<ChapterRef>> tracks{
        chaptersOf(booksBetween(canon, "genesis", "2-kings")),
        chaptersOf(booksBetween(canon, "1-chronicles", "psalms")),
        chaptersOf(booksBetween(canon, "proverbs", "malachi")),
        chaptersOf(booksBetween(canon, "matthew", "revelation")),
    };
    // A longer track could not be read to its end within the year, so it is refused rather than
    // cut short.
    for (const auto &track : tracks)
        if (track.size() > std::size_t(kPlanDays))
            throw std::runtime_error("a one-year track holds more than 365 chapters");
    Json days = Json::array();
    for (int day = 0; day < kPlanDays; ++day) {
        Json readings = Json::array();
        for (const auto &track : tracks) {
            // The remainder starts a finished track again. A New Testament track of 260 chapters
            // reaches index 260 on day 261, and 260 % 260 is 0, so that day reads Matthew 1.
            const ChapterRef &ref = track[std::size_t(day) % track.size()];
            readings.push_back(Json{{"bookId", ref.book->id}, {"chapter", ref.chapter},
                                    {"citation", ref.book->name + " " + std::to_string(ref.chapter)}});
        }
        days.push_back(std::move(readings));
    }
    return Json{{"days", std::move(days)}};
}

// `cells` runs over the books, none crossing a book: every book gets one,
// each further run goes to the book with the most chapters per run.
std::vector<ChapterRun> splitIntoRuns(const std::vector<const CanonBookInfo *> &books, std::size_t cells)
{
    std::vector<ChapterRun> runs;
    std::size_t chapterTotal = 0;
    for (const CanonBookInfo *book : books)
        chapterTotal += std::size_t(book->chapters);
    if (chapterTotal < cells) {
        // Fewer chapters than cells: one chapter a cell, the books read again.
        const std::vector<ChapterRef> chapters = chaptersOf(books);
        // With the 31 chapters of Proverbs in 52 cells, cell index 31 is chapter 1 again and the
        // last, index 51, is chapter 21.
        for (std::size_t i = 0; i < cells; ++i) {
            const ChapterRef &ref = chapters[i % chapters.size()];
            runs.push_back({ref.book, ref.chapter, ref.chapter});
        }
        return runs;
    }
    // Each book needs a cell of its own because no run crosses a book; this also keeps the
    // subtraction below from wrapping around.
    if (books.size() > cells)
        throw std::runtime_error("more books than cells in a weekly track");
    // share[i] is the number of runs that book i is cut into.
    std::vector<int> share(books.size(), 1);
    for (std::size_t extra = cells - books.size(); extra > 0; --extra) {
        std::size_t best = books.size();
        for (std::size_t i = 0; i < books.size(); ++i) {
            // A book never gets more runs than chapters, so no run comes out empty. As there are
            // at least as many chapters as cells, some book still has room while extra runs
            // remain.
            if (share[i] >= books[i]->chapters)
                continue;
            // The strict comparison gives a tie to the earlier book. Books of 50 and 10 chapters
            // in 4 cells: the two extra runs both go to the first, as 50 and then 25 chapters per
            // run exceed 10, so the shares are 3 and 1.
            if (best == books.size()
                || double(books[i]->chapters) / share[i] > double(books[best]->chapters) / share[best])
                best = i;
        }
        ++share[best];
    }
    for (std::size_t i = 0; i < books.size(); ++i) {
        const int n = books[i]->chapters;
        // Integer division spreads the remainder, and each run starts right after the one before:
        // 50 chapters in 3 runs give 1-16, 17-33 and 34-50.
        for (int k = 0; k < share[i]; ++k)
            runs.push_back({books[i], k * n / share[i] + 1, (k + 1) * n / share[i]});
    }
    return runs;
}

struct WeeklyColumn {
    int weekday = 0; // 1 Monday … 7 Sunday
    // Index into WeeklyPlanSpec::tracks; several columns may name the same track and then share
    // its chapters.
    std::size_t track = 0;
};

struct WeeklyPlanSpec {
    // The books need not be neighbours in the canon; they are read in the order given here.
    std::vector<std::vector<const CanonBookInfo *>> tracks;
    std::vector<WeeklyColumn> columns;
    std::vector<std::string> labels; // one per column, or none
};

// Every track fills its columns week by week, in column order.
Json weeklyPlan(const WeeklyPlanSpec &spec)
{
    std::vector<std::vector<ChapterRun>> runs;
    for (std::size_t t = 0; t < spec.tracks.size(); ++t) {
        // A track needs one run for each of its columns in each week: two columns make 2 * 52 =
        // 104. A track that no column names asks for 0 cells, which splitIntoRuns refuses.
        std::size_t columns = 0;
        for (const WeeklyColumn &column : spec.columns)
            columns += column.track == t ? 1 : 0;
        runs.push_back(splitIntoRuns(spec.tracks[t], columns * kPlanWeeks));
    }
    // The next unread run of each track. Columns of one track take turns at it, so a week's first
    // column gets run 0 and its second run 1. The counts above match, so the last week uses up the
    // last run.
    std::vector<std::size_t> next(spec.tracks.size(), 0);
    Json weeks = Json::array();
    for (int week = 0; week < kPlanWeeks; ++week) {
        Json cells = Json::array();
        for (const WeeklyColumn &column : spec.columns) {
            const ChapterRun &run = runs[column.track][next[column.track]++];
            cells.push_back(Json{{"bookId", run.book->id}, {"chapter", run.first}, {"end", run.last},
                                 {"citation", runCitation(run)}});
        }
        weeks.push_back(std::move(cells));
    }
    Json weekdays = Json::array();
    for (const WeeklyColumn &column : spec.columns)
        weekdays.push_back(column.weekday);
    Json plan{{"weekdays", std::move(weekdays)}};
    // The key is left out when a plan has no labels. ordered_json keeps the order in which keys
    // are added, so the weeks come last in the file.
    if (!spec.labels.empty())
        plan["trackLabels"] = spec.labels;
    plan["weeks"] = std::move(weeks);
    return plan;
}

Json genreWeeklyPlan(const std::vector<CanonBookInfo> &canon)
{
    const auto books = [&canon](const char *first, const char *last) { return booksBetween(canon, first, last); };
    WeeklyPlanSpec spec;
    // The fourth track is listed book by book because Psalms, which has a track of its own, stands
    // between Job and Proverbs in the canon.
    spec.tracks = {books("genesis", "deuteronomy"),
                   books("joshua", "esther"),
                   books("psalms", "psalms"),
                   {&bookNamed(canon, "job"), &bookNamed(canon, "proverbs"), &bookNamed(canon, "ecclesiastes"),
                    &bookNamed(canon, "song-of-solomon")},
                   books("isaiah", "malachi"),
                   books("matthew", "acts"),
                   books("romans", "revelation")};
    // Gives each track one column, on weekdays 1 to 7 in track order; the labels below must follow
    // the same order.
    for (std::size_t t = 0; t < spec.tracks.size(); ++t)
        spec.columns.push_back({int(t) + 1, t});
    spec.labels = {"Law", "History", "Psalms", "Wisdom", "Prophets", "Gospels & Acts", "Letters"};
    return weeklyPlan(spec);
}

Json newTestamentYearPlan(const std::vector<CanonBookInfo> &canon)
{
    WeeklyPlanSpec spec;
    spec.tracks = {booksBetween(canon, "matthew", "revelation")};
    // Five columns over 52 weeks make 260 cells, as many as the New Testament has chapters, so
    // each cell holds one chapter.
    for (int weekday = 1; weekday <= 5; ++weekday)
        spec.columns.push_back({weekday, 0});
    return weeklyPlan(spec);
}

Json psalmsProverbsPlan(const std::vector<CanonBookInfo> &canon)
{
    WeeklyPlanSpec spec;
    spec.tracks = {booksBetween(canon, "psalms", "psalms"), booksBetween(canon, "proverbs", "proverbs")};
    // Psalms on weekdays 1 and 4, Proverbs on 6. The 150 psalms fall into 104 runs of one or two,
    // while Proverbs has fewer chapters than its 52 cells and starts again.
    spec.columns = {{1, 0}, {4, 0}, {6, 1}};
    spec.labels = {"Psalms", "Psalms", "Proverbs"};
    return weeklyPlan(spec);
}

} // namespace

// Needs bible/bible-index.json to be present under out already. Both inputs are read before the
// first write, but each plan is built just before its own, so a plan that throws leaves the assets
// before it written.
void writeDevotionalAssets(const fs::path &curatedPool, const fs::path &out)
{
    const std::vector<CanonBookInfo> canon = readCanon(out);
    const Json curated = readJsonFile(curatedPool);
    const fs::path dir = out / "devotional";
    // Kept in a variable because the closing message counts its entries.
    const Json keyVerses = chapterKeyVerses(canon, curated);
    writeGeneratedAsset(dir / "chapter_key_verses.json", keyVerses);
    writeGeneratedAsset(dir / "mcheyne_plan.json", oneYearPlan(canon));
    writeGeneratedAsset(dir / "genre_weekly_plan.json", genreWeeklyPlan(canon));
    writeGeneratedAsset(dir / "nt_year_plan.json", newTestamentYearPlan(canon));
    writeGeneratedAsset(dir / "psalms_proverbs_plan.json", psalmsProverbsPlan(canon));
    std::printf("[bible_import] devotional: %zu key verses, a 365-day plan and three weekly plans\n",
                keyVerses["entries"].size());
}

} // namespace lectorio::bible_import
