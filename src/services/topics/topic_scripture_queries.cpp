/*
 * Fetches verse rows for a topic, and topic ids for a verse, from either the backend table or the
 * built-in files, falling back from one to the other. The two topic reads share their helpers but
 * try the sources in opposite orders, and both hand raw rows to parseTopicScriptureRows. The verse
 * read asks the book index first and goes online only without one. Backend and index errors are
 * caught next to the read that raised them, so callers see them as empty results. No state is kept
 * here between calls.
 */
#include "services/topics/topic_scripture_queries.h"

#include "services/topics/topic_backend_reads.h"
#include "services/topics/topic_offline_assets.h"
#include "services/topics/topic_scripture_rows.h"
#include "utils/async.h"

namespace lectorio {
namespace {

// Also the mark of a full page in fetchPagedRows: an answer with fewer rows ends the reading, so
// this must not exceed what the backend returns for one request.
constexpr int kScripturePageRows = 1000;
constexpr int kScriptureMaxPages = 5;
constexpr int kScriptureCandidateRows = 60;
const QString kScriptureColumns = QStringLiteral("book_id,chapter,verse,source,letter_count,author_count,confession_count");

// Each page is a separate request, so the rows need the same order every time. Sorting by book,
// chapter, verse and source settles the order even between rows of one verse; with a looser order
// a row could turn up on two pages or on none.
QCoro::Task<Json> readTopicSourcePage(QString topicId, int first, int last)
{
    QCoro::Task<Json> read = executeTopicQuery(topicTable(QStringLiteral("topic_verse_sources"))
                                                   .select(kScriptureColumns)
                                                   .eq(QStringLiteral("topic_id"), topicId)
                                                   .order(QStringLiteral("book_id"))
                                                   .order(QStringLiteral("chapter"))
                                                   .order(QStringLiteral("verse"))
                                                   .order(QStringLiteral("source"))
                                                   .range(first, last));
    co_return co_await std::move(read);
}

QCoro::Task<Json> onlineTopicSourceRows(QString topicId)
{
    try {
        QCoro::Task<Json> read =
            fetchPagedRows([topicId](int first, int last) { return readTopicSourcePage(topicId, first, last); });
        co_return co_await std::move(read);
    } catch (const std::exception &error) {
        // A failure on any page lands here and drops the pages already read, so the caller gets
        // the complete paged result or an empty array, never a part of it.
        qWarning("TopicScriptureQueries: scriptureSources failed: %s", error.what());
    }
    co_return Json::array();
}

// Source names sort as text, which puts "confessional" before "corpus-citation" before "llm", so
// the row limit cuts the weakest source first. The limit counts rows, not verses: a verse with two
// sources uses up two of the 60.
QCoro::Task<Json> onlineTopicCandidateRows(QString topicId)
{
    try {
        QCoro::Task<Json> read = executeTopicQuery(topicTable(QStringLiteral("topic_verse_sources"))
                                                       .select(kScriptureColumns)
                                                       .eq(QStringLiteral("topic_id"), topicId)
                                                       .order(QStringLiteral("source"))
                                                       .order(QStringLiteral("confession_count"), false)
                                                       .order(QStringLiteral("letter_count"), false)
                                                       .limit(kScriptureCandidateRows));
        co_return co_await std::move(read);
    } catch (const std::exception &error) {
        qWarning("TopicScriptureQueries: candidates failed: %s", error.what());
    }
    co_return Json::array();
}

// A value that is no array counts as having no rows, just like an empty one; both send the caller
// to its other source.
bool hasRows(const Json &rows) { return rows.is_array() && !rows.empty(); }

} // namespace

// The reader is taken by value so that the coroutine holds its own copy while it waits for a page.
QCoro::Task<Json> fetchPagedRows(TopicPageReader readPage)
{
    Json all = Json::array();
    for (int page = 0; page < kScriptureMaxPages; ++page) {
        // Both ends are included, hence the minus one: page 0 asks for 0 to 999, page 1 for 1000
        // to 1999.
        const int first = page * kScripturePageRows;
        QCoro::Task<Json> read = readPage(first, first + kScripturePageRows - 1);
        const Json rows = co_await std::move(read);
        for (const Json &row : rows)
            all.push_back(row);
        // With 2300 rows the third page brings 300 and ends the loop. With exactly 2000 the third
        // page comes back empty and ends it. Five full pages stop at the loop's limit without a
        // log line.
        if (int(rows.size()) < kScripturePageRows)
            break;
    }
    co_return all;
}

QCoro::Task<Json> bundledScriptureRows(QString topicId)
{
    QCoro::Task<std::optional<Json>> read = offlineTopicDetail(topicId);
    const std::optional<Json> detail = co_await std::move(read);
    if (!detail)
        co_return Json::array();
    const auto scripture = detail->find("scripture");
    if (scripture == detail->end() || !scripture->is_array())
        co_return Json::array();
    // Returns a copy, since the array found belongs to the local detail object.
    co_return *scripture;
}

QCoro::Task<std::optional<BookInsightsIndex>> bundledBookIndex(QString bookId)
{
    try {
        QCoro::Task<std::optional<BookInsightsIndex>> load = loadBookInsightsIndex(bookId);
        // The outer optional is empty when time ran out, the inner one when the load finished
        // without an index. Only the first is treated as a failure.
        QCoro::Task<std::optional<std::optional<BookInsightsIndex>>> limited = withTimeout(std::move(load), kTopicQueryTimeLimit);
        std::optional<std::optional<BookInsightsIndex>> index = co_await std::move(limited);
        // Caught just below, so a timeout is logged like a failed load. The text states the limit
        // by hand and has to change along with kTopicQueryTimeLimit.
        if (!index)
            throw std::runtime_error("timed out after 8 s");
        // An index without links is reported as none, without a warning, which lets callers go on
        // to the backend.
        if (*index && !(*index)->isEmpty())
            co_return std::move(*index);
    } catch (const std::exception &error) {
        qWarning("TopicScriptureQueries: book index for %s failed: %s", qPrintable(bookId), error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<TopicScriptureSources> TopicScriptureQueries::scriptureSourcesForTopic(QString topicId)
{
    Json rows = Json::array();
    QCoro::Task<bool> onlineCheck = topicQueriesOnline();
    if (co_await std::move(onlineCheck)) {
        QCoro::Task<Json> online = onlineTopicSourceRows(topicId);
        rows = co_await std::move(online);
    }
    // Reached when offline, after a failed read and for a topic without rows online. The test
    // looks at the raw rows, before parsing skips any.
    if (!hasRows(rows)) {
        QCoro::Task<Json> bundled = bundledScriptureRows(topicId);
        rows = co_await std::move(bundled);
    }
    co_return parseTopicScriptureRows(rows);
}

QCoro::Task<TopicScriptureSources> TopicScriptureQueries::scriptureCandidatesForTopic(QString topicId)
{
    // Built-in rows come first here, so a topic that has them needs no online check and no
    // request.
    QCoro::Task<Json> bundled = bundledScriptureRows(topicId);
    Json rows = co_await std::move(bundled);
    if (!hasRows(rows)) {
        QCoro::Task<bool> onlineCheck = topicQueriesOnline();
        if (co_await std::move(onlineCheck)) {
            QCoro::Task<Json> online = onlineTopicCandidateRows(topicId);
            rows = co_await std::move(online);
        }
    }
    co_return parseTopicScriptureRows(rows);
}

QCoro::Task<QSet<QString>> TopicScriptureQueries::authoritativeTopicIdsForVerse(QString bookId, int chapter, int verse)
{
    QSet<QString> topicIds;
    QCoro::Task<std::optional<BookInsightsIndex>> indexLoad = bundledBookIndex(bookId);
    const std::optional<BookInsightsIndex> index = co_await std::move(indexLoad);
    // An index that was found settles the answer: a verse without links in it gives an empty set
    // and no request is made.
    if (index) {
        for (const VerseTopicLink &link : index->linksFor(chapter, verse))
            if (link.provenance() != TopicProvenance::inferred)
                topicIds.insert(link.topicId);
        co_return topicIds;
    }
    QCoro::Task<bool> onlineCheck = topicQueriesOnline();
    if (!co_await std::move(onlineCheck))
        co_return topicIds;
    try {
        QCoro::Task<Json> read = executeTopicQuery(
            topicTable(QStringLiteral("topic_verse_sources"))
                .select(QStringLiteral("topic_id"))
                .eq(QStringLiteral("book_id"), bookId)
                .eq(QStringLiteral("chapter"), chapter)
                .eq(QStringLiteral("verse"), verse)
                .in(QStringLiteral("source"), {QStringLiteral("confessional"), QStringLiteral("corpus-citation")}));
        const Json rows = co_await std::move(read);
        // Filled apart from topicIds so that a row without a readable topic_id, which throws,
        // discards the ids gathered before it. A topic with both kinds of source comes in two rows
        // and is kept once by the set.
        QSet<QString> found;
        for (const Json &row : rows)
            found.insert(json::requireString(row, "topic_id"));
        co_return found;
    } catch (const std::exception &error) {
        qWarning("TopicScriptureQueries: authoritativeTopicIds failed: %s", error.what());
    }
    co_return topicIds;
}

} // namespace lectorio
