#pragma once

#include "models/catalog/hymnal_catalog_entry.h"
#include "services/library/keyed_installs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The hymnal catalogue of the backend and the installs from it.
class HymnCollectionCatalogService final {
public:
    // Caches the sheet music of hymns; the number cached or already current,
    // or none when it could not run. The hymns feature supplies it.
    using ScorePrefetch =
        std::function<QCoro::Task<std::optional<int>>(QStringList hymnIds, std::function<void(double)> onProgress)>;

    [[nodiscard]] static HymnCollectionCatalogService &instance();

    // Every row of hymnal_catalog by sort order then name, both descending
    // with nulls last. Fails when the backend is not configured.
    QCoro::Task<QList<HymnalCatalogEntry>> fetchCatalog();

    // Data to documents/hymnals/<id>/index.compact.json (progress 0..0.3),
    // the cover beside it, the manifest entry, then the scores (0.3..1.0).
    // One install per id at a time.
    QCoro::Task<> downloadAndInstall(HymnalCatalogEntry entry, std::function<void(double)> onProgress = {});

    // Sets "hymnal_scores_cached.<id>.v<version>" once the prefetch gives a count.
    QCoro::Task<> cacheScores(QString hymnalId, int version, std::function<void(double)> onProgress = {});

    // Re-installs, one after another, the installed hymnals the catalogue
    // holds in a newer version, then back-fills the scores; only with a
    // configured backend, an installed hymnal and a catalogue that reads.
    // A failed reinstall is logged and the next one follows.
    QCoro::Task<> refreshOutdatedInstalls();
    // On Wi-Fi, caches the scores of every installed hymnal version whose
    // flag is not set, one after another; a failure goes on to the next.
    QCoro::Task<> backfillScores();

    [[nodiscard]] static QString _scoresKey(const QString &hymnalId, int version);
    static void setScorePrefetch(ScorePrefetch prefetch);

private:
    HymnCollectionCatalogService() = default;
    static QCoro::Task<> _downloadAndInstall(HymnalCatalogEntry entry, std::function<void(double)> onProgress);

    KeyedInstalls<void> _installs;
};

} // namespace lectorio
