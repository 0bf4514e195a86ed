/*
 * Condenses the pack store's answers about the plates pack into a plain value, then into one short
 * text for display.
 */
#include "features/library/application/illustrations_offline_status.h"

#include "features/library/application/pack_progress_percent.h"
#include "shared/state/asset_pack_store.h"

namespace lectorio {

IllustrationsOfflineStatus IllustrationsOfflineStatus::of(const AssetPackStore &store)
{
    const QString plates = QString::fromLatin1(kPlatesPackId);
    IllustrationsOfflineStatus status;
    status.loaded = store.loaded();
    status.offline = store.isOfflineReady(plates);
    // The store's progress belongs to whichever pack is downloading, so value() uses it only when
    // that pack is the plates.
    status.downloading = store.downloading() && store.currentPack() && store.currentPack()->id == plates;
    status.progress = store.progress();
    // A remembered failure is dropped once the pack is ready offline.
    status.failed = !status.offline && store.didFail(plates);
    status.downloadable = store.canDownload();
    return status;
}

QString IllustrationsOfflineStatus::value() const
{
    // The order matters: before loading, the other fields do not yet count, and a running download
    // hides the offline state.
    if (!loaded)
        return QStringLiteral("—");
    if (downloading)
        return QString::number(packProgressPercent(progress)) + QLatin1Char('%');
    if (offline)
        return QStringLiteral("Offline");
    return downloadable ? QStringLiteral("Online") : QStringLiteral("None");
}

} // namespace lectorio
