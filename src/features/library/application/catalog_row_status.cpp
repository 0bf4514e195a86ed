#include "features/library/application/catalog_row_status.h"

#include "services/bible/downloads/bible_download_store.h"
#include "features/library/application/pack_progress_percent.h"
#include "shared/state/asset_pack_store.h"
#include "utils/download_size.h"

#include <cmath>

namespace lectorio {

TranslationRowState TranslationRowState::of(const BibleDownloadStore &store, const QString &id)
{
    return {.downloaded = store.isDownloaded(id), .progress = store.progressFor(id), .error = store.errorFor(id)};
}

QString translationRowStatus(const BibleTranslation &translation, const TranslationRowState &state)
{
    if (state.progress) {
        if (*state.progress > 0)
            return QStringLiteral("Downloading… ") + QString::number(std::lround(*state.progress * 100)) + QLatin1Char('%');
        return QStringLiteral("Downloading…");
    }
    if (state.error)
        return *state.error;
    const bool edition = isEditionOnlyTranslation(translation.id);
    if (state.downloaded)
        return edition ? QStringLiteral("Available offline · comparison only") : QStringLiteral("Available offline");
    QString text = edition ? QStringLiteral("Edition text · download to compare offline")
                           : QStringLiteral("Streams online · download to read offline");
    if (!translation.standardVersification)
        text += QStringLiteral(" · own versification");
    return text;
}

TranslationRowControl translationRowControl(const TranslationRowState &state)
{
    if (state.progress)
        return TranslationRowControl::spinner;
    if (state.downloaded)
        return TranslationRowControl::remove;
    if (state.error)
        return TranslationRowControl::retry;
    return TranslationRowControl::download;
}

QString translationRowTip(const TranslationRowState &state)
{
    switch (translationRowControl(state)) {
    case TranslationRowControl::spinner: return {};
    case TranslationRowControl::remove: return QStringLiteral("Remove offline copy");
    case TranslationRowControl::retry: return *state.error + QStringLiteral(" Tap to retry.");
    case TranslationRowControl::download: break;
    }
    return QStringLiteral("Download for offline");
}

AssetPackRowState AssetPackRowState::of(const AssetPackStore &store, const QString &packId)
{
    AssetPackRowState state;
    state.builtIn = store.isBundled(packId);
    state.installed = store.isInstalled(packId);
    state.downloadingThis = store.downloading() && store.currentPack() && store.currentPack()->id == packId;
    state.failed = !state.installed && !state.builtIn && store.didFail(packId);
    state.storeBusy = store.downloading();
    state.progress = store.progress();
    return state;
}

QString assetPackRowStatus(const AssetPack &pack, const AssetPackRowState &state)
{
    const QString size = formatDownloadSize(pack.sizeBytes);
    if (state.downloadingThis) {
        const int percent = packProgressPercent(state.progress);
        return percent > 0 ? QStringLiteral("Downloading… ") + QString::number(percent) + QLatin1Char('%')
                           : QStringLiteral("Downloading…");
    }
    if (state.builtIn)
        return QStringLiteral("Built into this version of the app");
    if (state.installed)
        return QStringLiteral("Available offline · ") + size;
    if (state.failed)
        return QStringLiteral("Couldn't finish the download · tap to retry");
    return QStringLiteral("Streams online · download ") + size + QStringLiteral(" to use offline");
}

AssetPackRowControl assetPackRowControl(const AssetPackRowState &state, bool busy)
{
    if (state.downloadingThis || busy)
        return AssetPackRowControl::spinner;
    if (state.installed)
        return AssetPackRowControl::remove;
    if (state.builtIn)
        return AssetPackRowControl::builtIn;
    if (state.failed)
        return AssetPackRowControl::retry;
    return AssetPackRowControl::download;
}

} // namespace lectorio
