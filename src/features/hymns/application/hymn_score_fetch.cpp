/*
 * Gets a hymn's score from the catalogue when online and falls back to the disk cache when offline
 * or when a request fails. A full lookup reads the catalogue row first, because its two addresses
 * decide whether the cached files are current; a missing or outdated pair is downloaded, cached
 * and returned. Prefetching makes the same check for many hymns in batches, and what it stores is
 * what the lookups later find in the cache.
 */
#include "features/hymns/application/hymn_scores.h"

#include "features/hymns/application/hymn_download_service.h"
#include "features/hymns/application/hymn_score_cache.h"
#include "features/hymns/application/hymn_score_requests.h"
#include "services/topics/topic_backend_reads.h"
#include "utils/async.h"

#include <QDebug>

#include <algorithm>

namespace lectorio {

// A map fetched here is returned without being cached, since a cache entry needs the SVG and the
// map together. A row without a map address also falls through to the cached copy.
QCoro::Task<std::optional<QString>> HymnScores::fetchOrCachedHymnMap(QString hymnId)
{
    if (co_await topicQueriesOnline()) {
        try {
            const std::optional<Json> row = co_await readScoreRow(hymnId, QStringLiteral("score_map_url"));
            const std::optional<QString> mapUrl = row ? scoreRowText(*row, "score_map_url") : std::nullopt;
            if (mapUrl)
                if (std::optional<QString> text = co_await fetchScoreText(*mapUrl))
                    co_return text;
        } catch (...) {
            qInfo().noquote() << "[HymnScores] catalogue map of" << hymnId
                              << "unavailable:" << describeException(std::current_exception());
        }
    }
    const std::optional<HymnScoreCacheEntry> cached = co_await HymnScoreCache::instance().read(hymnId);
    if (!cached)
        co_return std::nullopt;
    co_return cached->mapJson;
}

QCoro::Task<HymnScoreTexts> HymnScores::fetchOrCachedHymnScore(QString hymnId, bool downloaded)
{
    const HymnScoreCache &cache = HymnScoreCache::instance();
    std::optional<QString> rowLyrics;
    if (co_await topicQueriesOnline()) {
        try {
            const std::optional<Json> row =
                co_await readScoreRow(hymnId, QStringLiteral("score_svg_url, score_map_url, lyrics"));
            // scoreRowString keeps an empty text, so empty catalogue lyrics replace cached ones
            // below; the addresses go through scoreRowText, where empty means none.
            if (row)
                rowLyrics = scoreRowString(*row, "lyrics");
            const std::optional<QString> svgUrl = row ? scoreRowText(*row, "score_svg_url") : std::nullopt;
            const std::optional<QString> mapUrl = row ? scoreRowText(*row, "score_map_url") : std::nullopt;
            // The catalogue says this hymn has no score: whatever the cache holds is not it.
            if (!svgUrl || !mapUrl)
                co_return HymnScoreTexts{.lyrics = rowLyrics};
            // With both addresses unchanged the download is skipped and the cache read below
            // answers. A failed download ends there too, with the older score if there is one.
            if (!co_await cache.isCurrent(hymnId, *svgUrl, *mapUrl)) {
                if (const auto bodies = co_await fetchScorePair(*svgUrl, *mapUrl)) {
                    const QString svg = bodies->first;
                    const QString mapJson = bodies->second;
                    // The result is not needed: the texts in hand are returned even if the disk
                    // write failed.
                    co_await cache.write(hymnId, rowLyrics, mapJson, svg, *svgUrl, *mapUrl);
                    if (downloaded)
                        co_await HymnDownloadService::instance().saveScore(hymnId, mapJson, svg);
                    co_return HymnScoreTexts{.lyrics = rowLyrics, .mapJson = mapJson, .svg = svg};
                }
            }
        } catch (...) {
            qInfo().noquote() << "[HymnScores] catalogue score of" << hymnId
                              << "unavailable:" << describeException(std::current_exception());
        }
    }
    const std::optional<HymnScoreCacheEntry> cached = co_await cache.read(hymnId);
    HymnScoreTexts texts;
    if (cached) {
        texts.mapJson = cached->mapJson;
        texts.svg = cached->svg;
    }
    texts.lyrics = rowLyrics ? rowLyrics : (cached ? cached->lyrics : std::nullopt);
    co_return texts;
}

QCoro::Task<std::optional<int>> HymnScores::prefetchHymnScores(QStringList hymnIds,
                                                               std::function<void(double)> onProgress)
{
    // None means offline and is kept apart from 0, an online run that found or stored no score.
    if (!co_await topicQueriesOnline())
        co_return std::nullopt;
    if (hymnIds.isEmpty())
        co_return 0;
    int total = 0;
    qsizetype done = 0;
    for (qsizetype from = 0; from < hymnIds.size(); from += kPrefetchBatch) {
        const QStringList batch = hymnIds.mid(from, kPrefetchBatch);
        // Stays an empty array if the read throws: the batch adds nothing to total, but the run
        // goes on and its ids still count as done.
        Json rows = Json::array();
        try {
            rows = co_await readScoreRows(batch, QStringLiteral("id, score_svg_url, score_map_url, lyrics"));
        } catch (...) {
            qInfo().noquote() << "[HymnScores] prefetch batch unavailable:"
                              << describeException(std::current_exception());
        }
        const std::size_t parallel = kPrefetchParallel;
        for (std::size_t group = 0; group < rows.size(); group += parallel) {
            QList<SharedTask<bool>> running;
            // QCoro tasks start when created, so the whole group runs side by side; the loop below
            // only collects results, and the next group waits for the slowest row. With groups of
            // 4, for instance, 10 rows would run as 4, 4 and 2.
            for (std::size_t i = group; i < std::min(rows.size(), group + parallel); ++i)
                running.push_back(SharedTask<bool>(_cacheRow(rows[i])));
            for (const SharedTask<bool> &task : running)
                if (co_await task.get())
                    ++total;
        }
        // Counts the ids asked for, not the rows returned, so progress reaches 1.0 even when some
        // hymns have no row.
        done += batch.size();
        if (onProgress)
            onProgress(double(done) / double(hymnIds.size()));
    }
    co_return total;
}

// True means the score is in the cache, whether just written or already current, so the prefetch
// total counts both. Errors are caught here, so one bad row does not end the whole run.
QCoro::Task<bool> HymnScores::_cacheRow(Json row)
{
    try {
        if (!row.is_object())
            co_return false;
        const std::optional<QString> hymnId = scoreRowText(row, "id");
        const std::optional<QString> svgUrl = scoreRowText(row, "score_svg_url");
        const std::optional<QString> mapUrl = scoreRowText(row, "score_map_url");
        if (!hymnId || !svgUrl || !mapUrl)
            co_return false;
        const HymnScoreCache &cache = HymnScoreCache::instance();
        if (co_await cache.isCurrent(*hymnId, *svgUrl, *mapUrl))
            co_return true;
        const auto bodies = co_await fetchScorePair(*svgUrl, *mapUrl);
        if (!bodies)
            co_return false;
        co_return co_await cache.write(*hymnId, scoreRowString(row, "lyrics"), bodies->second, bodies->first, *svgUrl,
                                       *mapUrl);
    } catch (...) {
        qInfo().noquote() << "[HymnScores] prefetch of a row failed:" << describeException(std::current_exception());
    }
    co_return false;
}

} // namespace lectorio
