/*
 * Fetches cross references by verse, chapter or whole book from a Supabase table and keeps the
 * answers in a cache. Both lookups follow the same path: check that the backend can be used, try
 * the cache, query, store, return. They share that cache through keys whose form differs by scope.
 * Failures are logged and come back as an empty list, so callers cannot tell them from a passage
 * without references.
 */
#include "services/bible/cross_reference_service.h"

#include "services/backend/backend_client.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {
namespace {

const QString kCrossReferences = QStringLiteral("cross_references");

// Both conditions are needed before client() is used to build a query.
bool crossReferencesReachable()
{
    return SupabaseConfig::isConfigured() && SupabaseService::instance().isInitialized();
}

QList<CrossReference> crossReferencesOf(const Json &rows)
{
    QList<CrossReference> out;
    for (const Json &row : rows)
        out.push_back(CrossReference::fromRow(row));
    return out;
}

// The part shared by all queries: the table and the source book. The builder calls change the
// query in place, which is why their results can be ignored here and in the callers.
TableQuery crossReferenceQuery(const QString &bookId)
{
    TableQuery query = SupabaseService::instance().client().from(kCrossReferences);
    query.select().eq(QStringLiteral("source_book"), bookId);
    return query;
}

// One query for a verse or a chapter, in the backend's order by votes.
QCoro::Task<QList<CrossReference>> fetchCrossReferences(QString bookId, std::optional<int> chapter,
                                                        std::optional<int> verse)
{
    TableQuery query = crossReferenceQuery(bookId);
    if (chapter)
        query.eq(QStringLiteral("source_chapter"), *chapter);
    if (verse)
        query.eq(QStringLiteral("source_verse"), *verse);
    query.order(QStringLiteral("votes"), false);
    co_return crossReferencesOf(co_await query.execute());
}

// A whole book, page by page until a short page. Offsets need one stable
// order, so ties in votes are broken by the source and target columns.
QCoro::Task<QList<CrossReference>> fetchBookCrossReferences(QString bookId)
{
    QList<CrossReference> all;
    // Rows are gathered in a local list, so an error on a later page discards the earlier ones and
    // a partial book never reaches the cache.
    for (int from = 0;; from += CrossReferenceService::kBookPageSize) {
        TableQuery query = crossReferenceQuery(bookId);
        query.order(QStringLiteral("votes"), false);
        for (const char *column : {"source_chapter", "source_verse", "target_book", "target_chapter",
                                   "target_verse_start", "target_verse_end"})
            query.order(QString::fromLatin1(column));
        // Both ends of the range are included, hence the minus one: with a page size of 100 the
        // pages would be 0 to 99, then 100 to 199.
        query.range(from, from + CrossReferenceService::kBookPageSize - 1);
        const Json rows = co_await query.execute();
        all.append(crossReferencesOf(rows));
        // An empty page counts as short too. A book whose rows fill its last page exactly costs
        // one more query, which returns nothing and ends the loop.
        if (rows.size() < std::size_t(CrossReferenceService::kBookPageSize))
            co_return all;
    }
}

// Gives "john.3.16" for a verse, "john.3.*" for a chapter and "john.*" for a book, so the scopes
// cannot collide in the cache. Without a chapter the verse is ignored.
QString crossReferenceKey(const QString &bookId, std::optional<int> chapter, std::optional<int> verse)
{
    if (!chapter)
        return bookId + QStringLiteral(".*");
    return bookId + QLatin1Char('.') + QString::number(*chapter) + QLatin1Char('.')
           + (verse ? QString::number(*verse) : QStringLiteral("*"));
}

} // namespace

CrossReferenceService &CrossReferenceService::instance()
{
    static CrossReferenceService service;
    return service;
}

QCoro::Task<QList<CrossReference>> CrossReferenceService::lookup(QString bookId, int chapter, int verse)
{
    // Comes before the cache, so even stored answers are withheld while the backend is not ready.
    // Nothing is stored here, and a later call can still succeed.
    if (!crossReferencesReachable())
        co_return {};
    const QString key = crossReferenceKey(bookId, chapter, verse);
    if (const auto cached = _cache.constFind(key); cached != _cache.constEnd())
        co_return QList<CrossReference>(*cached); // a copy: co_return would move out of the cache
    try {
        QList<CrossReference> found = co_await fetchCrossReferences(bookId, chapter, verse);
        // Reached only when the query succeeded. An empty answer is stored as well, so a verse
        // without references is not asked for again, while a failed query is retried on the next
        // call.
        _cache.insert(key, found);
        co_return found;
    } catch (...) {
        qWarning().noquote() << "[CrossReferenceService] lookup failed:" << describeException(std::current_exception());
        co_return {};
    }
}

// As lookup, but for a whole chapter, or for the whole book when no chapter is given.
QCoro::Task<QList<CrossReference>> CrossReferenceService::lookupRange(QString bookId, std::optional<int> chapter)
{
    if (!crossReferencesReachable())
        co_return {};
    const QString key = crossReferenceKey(bookId, chapter, std::nullopt);
    if (const auto cached = _cache.constFind(key); cached != _cache.constEnd())
        co_return QList<CrossReference>(*cached); // a copy: co_return would move out of the cache
    try {
        QList<CrossReference> found;
        // A chapter is fetched with a single query; only a whole book goes through the paged read.
        if (chapter)
            found = co_await fetchCrossReferences(bookId, chapter, std::nullopt);
        else
            found = co_await fetchBookCrossReferences(bookId);
        _cache.insert(key, found);
        co_return found;
    } catch (...) {
        qWarning().noquote() << "[CrossReferenceService] lookupRange failed:"
                             << describeException(std::current_exception());
        co_return {};
    }
}

} // namespace lectorio
