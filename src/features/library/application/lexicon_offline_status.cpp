/*
 * Sums up the catalogue's non-optional packs as one status: how many are ready offline, which are
 * missing, and whether one is downloading. of() takes the reading once; the size and text methods
 * work from that copy, so a new reading is needed after the store changes. Both texts test loaded
 * first, because an empty missing list means "all here" only after loading.
 */
#include "features/library/application/lexicon_offline_status.h"

#include "features/library/application/pack_progress_percent.h"
#include "shared/state/asset_pack_store.h"
#include "utils/download_size.h"

namespace lectorio {

QList<AssetPack> lexiconPacks()
{
    QList<AssetPack> packs;
    for (const AssetPack &pack : assetPackCatalogue())
        if (!pack.optional)
            packs.push_back(pack);
    return packs;
}

LexiconOfflineStatus LexiconOfflineStatus::of(const AssetPackStore &store)
{
    LexiconOfflineStatus status;
    status.loaded = store.loaded();
    for (const AssetPack &pack : lexiconPacks()) {
        if (store.isOfflineReady(pack.id)) {
            ++status.offlineCount;
            // Ready packs skip the failure test, so anyFailed speaks of missing packs alone.
            continue;
        }
        status.missing.push_back(pack);
        if (store.didFail(pack.id))
            status.anyFailed = true;
    }
    // The download of an optional pack does not count here, though progress is copied either way.
    status.downloading = store.downloading() && store.currentPack() && !store.currentPack()->optional;
    status.progress = store.progress();
    return status;
}

qint64 LexiconOfflineStatus::missingBytes() const
{
    // Adds the catalogue's stated sizes; with nothing missing the sum is 0.
    qint64 total = 0;
    for (const AssetPack &pack : missing)
        total += pack.sizeBytes;
    return total;
}

QString LexiconOfflineStatus::missingSize() const { return formatDownloadSize(missingBytes()); }

QString LexiconOfflineStatus::subtitle() const
{
    if (!loaded)
        return QStringLiteral("checking this device");
    if (downloading)
        return QStringLiteral("downloading for offline use");
    if (missing.isEmpty())
        return QStringLiteral("Greek & Hebrew on this device");
    if (anyFailed)
        return QStringLiteral("download didn't finish · tap to retry");
    if (offlineCount > 0)
        return QStringLiteral("data sets offline");
    return QStringLiteral("not on this device yet");
}

QString LexiconOfflineStatus::value() const
{
    if (!loaded)
        return QStringLiteral("—");
    if (downloading)
        return QString::number(packProgressPercent(progress)) + QLatin1Char('%');
    if (missing.isEmpty())
        return QStringLiteral("Offline");
    // Three ready packs read "3 of 4". The total is a constant while offlineCount comes from the
    // catalogue, so a change to the non-optional packs must be matched in kLexiconPackCount.
    if (offlineCount > 0)
        return QString::number(offlineCount) + QStringLiteral(" of ") + QString::number(kLexiconPackCount);
    return QStringLiteral("Online");
}

} // namespace lectorio
