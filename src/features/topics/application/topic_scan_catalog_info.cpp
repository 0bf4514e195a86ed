/*
 * Counts approved catalogue items per tradition by paging through two backend tables, and sums
 * those counts for a chosen scope. load answers from the kept info if there is one; otherwise
 * callers wait on one shared task, which stores its result when it succeeds. A generation number
 * ties each load to the state it started from, so a reset cuts off loads still running.
 */
#include "features/topics/application/topic_scan_catalog_info.h"

#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"

#include <QDebug>

#include <stdexcept>

namespace lectorio {
namespace {

constexpr int kCatalogTallyPage = 1000;

} // namespace

// With counts of 5 for one tradition, 3 for another and 2 under the empty key, no traditions gives
// 10 and the first alone gives 5. An unknown tradition adds 0, and one listed twice is added
// twice.
int TopicScanCatalogInfo::_inScope(const QHash<QString, int> &counts, const QStringList &traditions)
{
    int total = 0;
    if (traditions.isEmpty()) {
        for (const int count : counts)
            total += count;
        return total;
    }
    for (const QString &tradition : traditions)
        total += counts.value(tradition);
    return total;
}

int TopicScanCatalogInfo::lettersInScope(const QStringList &traditions) const
{
    return _inScope(letterTraditionCounts, traditions);
}

int TopicScanCatalogInfo::hymnsInScope(const QStringList &traditions) const
{
    return _inScope(hymnTraditionCounts, traditions);
}

TopicScanCatalogInfoLoader &TopicScanCatalogInfoLoader::instance()
{
    static TopicScanCatalogInfoLoader loader;
    return loader;
}

void TopicScanCatalogInfoLoader::resetForTesting()
{
    _info.reset();
    _pending.reset();
    // A load still running carries the old number, so it can no longer write into the loader.
    ++_generation;
}

void TopicScanCatalogInfoLoader::seedForTesting(TopicScanCatalogInfo info)
{
    // Resetting first keeps an unfinished load from overwriting the seeded counts.
    resetForTesting();
    _info = std::move(info);
}

QCoro::Task<TopicScanCatalogInfo> TopicScanCatalogInfoLoader::load()
{
    if (_info)
        co_return *_info;
    if (!_pending)
        _pending = std::make_shared<SharedTask<TopicScanCatalogInfo>>(_loadAndKeep(this, _generation));
    // This copy keeps the shared task alive while the caller waits, even if the loader's own
    // pointer is cleared meanwhile.
    const std::shared_ptr<SharedTask<TopicScanCatalogInfo>> pending = _pending;
    QCoro::Task<TopicScanCatalogInfo> shared = pending->get();
    co_return co_await std::move(shared);
}

// The loader is process-wide, so `self` outlives every load.
QCoro::Task<TopicScanCatalogInfo> TopicScanCatalogInfoLoader::_loadAndKeep(TopicScanCatalogInfoLoader *self, int generation)
{
    std::optional<TopicScanCatalogInfo> info;
    try {
        QCoro::Task<TopicScanCatalogInfo> loading = _load();
        info = co_await std::move(loading);
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("TopicScanCatalogInfoLoader: load failed: ") + QString::fromUtf8(error.what());
    }
    // After a reset, the result still goes to those who awaited it, but the loader's state is left
    // alone.
    if (self->_generation == generation) {
        self->_pending.reset();
        if (info)
            self->_info = info;
    }
    co_return info.value_or(TopicScanCatalogInfo{});
}

// Throws on a failed read; without a configured backend, nothing is counted.
QCoro::Task<TopicScanCatalogInfo> TopicScanCatalogInfoLoader::_load()
{
    if (!SupabaseService::isReady())
        throw std::runtime_error("the backend is not configured");
    // Both tallies start before either is awaited, so their requests overlap.
    SharedTask<QHash<QString, int>> letters(_tallyTraditions(QStringLiteral("letters_catalog"), QStringLiteral("tradition")));
    SharedTask<QHash<QString, int>> hymns(_tallyTraditions(QStringLiteral("hymn_catalog"), QStringLiteral("hymnal_tradition")));
    TopicScanCatalogInfo info;
    QCoro::Task<QHash<QString, int>> letterCounts = letters.get();
    info.letterTraditionCounts = co_await std::move(letterCounts);
    QCoro::Task<QHash<QString, int>> hymnCounts = hymns.get();
    info.hymnTraditionCounts = co_await std::move(hymnCounts);
    // Set only after both tallies are in; if one throws, no half-filled info gets out.
    info.counted = true;
    co_return info;
}

QCoro::Task<QHash<QString, int>> TopicScanCatalogInfoLoader::_tallyTraditions(QString table, QString column)
{
    QHash<QString, int> counts;
    BackendClient &client = SupabaseService::instance().client();
    // The range includes both ends. 2500 rows are read as 0-999, 1000-1999 and 2000-2999, and the
    // third page, with 500 rows, ends the loop; exactly 2000 rows take a third, empty page. The
    // order by id gives the pages a stable sequence to cut from.
    for (int from = 0;; from += kCatalogTallyPage) {
        QCoro::Task<Json> page = client.from(table)
                                     .select(QStringLiteral("id,") + column)
                                     .eq(QStringLiteral("status"), QStringLiteral("approved"))
                                     .order(QStringLiteral("id"), false, NullsOrder::Last)
                                     .range(from, from + kCatalogTallyPage - 1)
                                     .execute();
        const Json rows = co_await std::move(page);
        for (const Json &row : rows) {
            // A row that is not an object, or whose tradition is missing or not text, still
            // counts, under the empty key.
            const auto value = row.is_object() ? row.find(column.toStdString()) : row.end();
            counts[value != row.end() && value->is_string() ? json::toQString(*value) : QString()] += 1;
        }
        if (rows.size() < std::size_t(kCatalogTallyPage))
            break;
    }
    co_return counts;
}

} // namespace lectorio
