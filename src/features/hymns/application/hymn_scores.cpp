/*
 * Resolves a hymn's sheet music by trying its sources in turn, and keeps recently parsed maps in
 * one static list shared by both loaders. loadHymnScoreMap answers from that list before it
 * touches disk or network, while loadHymnScore reads the sources each time and then refreshes the
 * list. Load failures are logged and end up as empty fields instead of exceptions, so callers test
 * the optionals. The downloads store is initialized before each lookup in it.
 */
#include "features/hymns/application/hymn_scores.h"

#include "config/app_paths.h"
#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_score_cache.h"
#include "models/hymns/hymn_library.h"
#include "services/hymns/hymn_data_service.h"
#include "utils/async.h"

#include <QDebug>
#include <QFile>

#include <stdexcept>

namespace lectorio {
namespace {

// Throws when the file cannot be opened; the loaders call it inside their try blocks, which turn
// the throw into a log line.
QString scoreFileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    return QString::fromUtf8(file.readAll());
}

bool bothScorePathsExist(const DownloadedHymn &hymn)
{
    return hymn.scoreSvgPath && hymn.scoreMapPath && QFile::exists(*hymn.scoreSvgPath) &&
           QFile::exists(*hymn.scoreMapPath);
}

} // namespace

const QString HymnScores::kSampleHymnId = QStringLiteral("tis_midnight-olive_brow");

// The function-local static is built on first use, and the reference lets callers change the one
// shared list.
QList<QPair<QString, HymnScoreMap>> &HymnScores::_recentMaps()
{
    static QList<QPair<QString, HymnScoreMap>> maps;
    return maps;
}

QStringList HymnScores::_recentIds()
{
    QStringList ids;
    for (const auto &[id, map] : _recentMaps())
        ids.push_back(id);
    return ids;
}

void HymnScores::_rememberMap(const QString &hymnId, const HymnScoreMap &map)
{
    auto &maps = _recentMaps();
    // Dropping an existing entry first keeps ids unique and moves a repeated id to the newest end.
    // With 12 maps held, a new id makes 13 and the front one goes.
    maps.removeIf([&hymnId](const QPair<QString, HymnScoreMap> &entry) { return entry.first == hymnId; });
    maps.push_back({hymnId, map});
    while (maps.size() > kRecentMapLimit)
        maps.removeFirst();
}

void HymnScores::resetForTesting() { _recentMaps().clear(); }

// Blank text counts as missing, but other text comes back untrimmed: "  " gives none, " a " stays
// " a ".
std::optional<QString> HymnScores::_nonEmpty(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text;
}

QCoro::Task<std::optional<HymnScoreMap>> HymnScores::loadHymnScoreMap(QString hymnId)
{
    // A hit returns without reordering the list, so eviction follows when maps were last loaded,
    // not when they were last read.
    for (const auto &[id, map] : _recentMaps())
        if (id == hymnId)
            co_return map;
    std::optional<HymnScoreMap> map;
    try {
        DownloadedHymnsStore &downloads = DownloadedHymnsStore::instance();
        co_await downloads.initialize();
        const std::optional<DownloadedHymn> saved = downloads.byId(hymnId);
        if (saved && saved->scoreMapPath && QFile::exists(*saved->scoreMapPath))
            map = _parseScoreMap(scoreFileText(*saved->scoreMapPath));
        // Also reached when the saved file was read but yielded no map.
        if (!map)
            map = _parseScoreMap(co_await fetchOrCachedHymnMap(hymnId));
    } catch (...) {
        qWarning().noquote() << "[HymnScores] map of" << hymnId
                             << "not loaded:" << describeException(std::current_exception());
        co_return std::nullopt;
    }
    if (map)
        _rememberMap(hymnId, *map);
    co_return map;
}

QCoro::Task<HymnScore> HymnScores::loadHymnScore(QString hymnId)
{
    HymnScore score = co_await _loadHymnScore(hymnId);
    if (score.map)
        _rememberMap(hymnId, *score.map);
    co_return score;
}

QCoro::Task<HymnScore> HymnScores::_loadHymnScore(QString hymnId)
{
    // Filled step by step outside the try, so whatever was set before a throw is still returned;
    // saved lyrics, for example, outlive a failed fetch.
    HymnScore score;
    try {
        DownloadedHymnsStore &downloads = DownloadedHymnsStore::instance();
        co_await downloads.initialize();
        const std::optional<DownloadedHymn> saved = downloads.byId(hymnId);
        if (saved) {
            score.lyrics = saved->lyrics;
            // Both files must be present, so that drawing and map come from the same source; if
            // one is missing, both are fetched.
            if (bothScorePathsExist(*saved)) {
                score.svg = scoreFileText(*saved->scoreSvgPath);
                score.map = _parseScoreMap(scoreFileText(*saved->scoreMapPath));
            }
        }
        if (!score.svg) {
            const HymnScoreTexts fetched = co_await fetchOrCachedHymnScore(hymnId, saved.has_value());
            score.svg = fetched.svg;
            score.map = _parseScoreMap(fetched.mapJson);
            // Blank fetched lyrics must not overwrite the ones saved with the download.
            if (_nonEmpty(fetched.lyrics))
                score.lyrics = fetched.lyrics;
        }
        if (!score.svg && hymnId == kSampleHymnId) {
            score.svg = scoreFileText(assetPath(QStringLiteral("hymns/sample/tismid.svg")));
            score.map = _parseScoreMap(scoreFileText(assetPath(QStringLiteral("hymns/sample/tismid.scoremap.json"))));
        }
    } catch (...) {
        qWarning().noquote() << "[HymnScores] score of" << hymnId
                             << "not fully loaded:" << describeException(std::current_exception());
    }
    // Runs after a caught failure too, and sits outside the handler because co_await is not
    // allowed inside a catch block.
    if (!_nonEmpty(score.lyrics))
        score.lyrics = co_await _installedLyrics(hymnId);
    co_return score;
}

QCoro::Task<std::optional<QString>> HymnScores::_installedLyrics(QString hymnId)
{
    try {
        const HymnLibrary library = co_await HymnDataService::instance().load();
        // The first matching id settles the answer, even when its lyrics are blank.
        for (const Hymn &hymn : library.hymns)
            if (hymn.id == hymnId)
                co_return _nonEmpty(hymn.lyrics);
    } catch (...) {
        qInfo().noquote() << "[HymnScores] installed lyrics unavailable:"
                          << describeException(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace lectorio
