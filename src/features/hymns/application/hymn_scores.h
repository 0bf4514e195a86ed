#pragma once

// Where a hymn's sheet music comes from: its download folder, the backend
// catalogue through the disk cache, that cache offline, or the built-in
// sample; with the maps of the 12 hymns used last kept in memory.

#include "services/hymns/playback/hymn_score_map.h"
#include "utils/json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

struct HymnScore {
    std::optional<QString> lyrics;
    std::optional<HymnScoreMap> map;
    std::optional<QString> svg;
};

struct HymnScoreTexts {
    std::optional<QString> lyrics;
    std::optional<QString> mapJson;
    std::optional<QString> svg;
};

class HymnScores final {
public:
    HymnScores() = delete;

    static const QString kSampleHymnId;
    static constexpr int kRecentMapLimit = 12;
    static constexpr int kPrefetchBatch = 40;
    static constexpr int kPrefetchParallel = 4;

    // The map alone: from memory, the download folder, the catalogue or the cache.
    static QCoro::Task<std::optional<HymnScoreMap>> loadHymnScoreMap(QString hymnId);
    // Lyrics, map and SVG read afresh; remembers the map it found.
    static QCoro::Task<HymnScore> loadHymnScore(QString hymnId);
    // The catalogue's map text, else the cached one; never writes the cache.
    static QCoro::Task<std::optional<QString>> fetchOrCachedHymnMap(QString hymnId);
    static QCoro::Task<HymnScoreTexts> fetchOrCachedHymnScore(QString hymnId, bool downloaded);
    // Caches the scores of the hymns in batches of 40, four at a time; the
    // number whose cached score is current afterwards, or none offline.
    static QCoro::Task<std::optional<int>> prefetchHymnScores(QStringList hymnIds,
                                                              std::function<void(double)> onProgress = {});

    // Oldest first.
    [[nodiscard]] static QStringList _recentIds();
    static void _rememberMap(const QString &hymnId, const HymnScoreMap &map);
    [[nodiscard]] static std::optional<QString> _nonEmpty(const std::optional<QString> &text);
    static void resetForTesting();

private:
    static QCoro::Task<HymnScore> _loadHymnScore(QString hymnId);
    static QCoro::Task<std::optional<QString>> _installedLyrics(QString hymnId);
    static QCoro::Task<bool> _cacheRow(Json row);
    static QList<QPair<QString, HymnScoreMap>> &_recentMaps();
};

} // namespace lectorio
