/*
 * Copies what the stores report into plain row states, then derives status text, control and
 * tooltip from those states without asking a store again. The two of() functions do the reading,
 * so the other functions give the same answer for the same arguments. Each of these is a ladder in
 * which the first match returns, which makes the order of the tests the priority between
 * conditions that hold together. Status and control have separate ladders, so a new condition
 * needs a place in both.
 */
#include "features/library/application/catalog_row_status.h"

#include "services/bible/downloads/bible_download_store.h"
#include "services/downloads/unavailable_reason.h"
#include "services/session/supabase_config.h"
#include "features/library/application/pack_progress_percent.h"
#include "shared/state/asset_pack_store.h"
#include "utils/download_size.h"

#include <cmath>

namespace lectorio {

TranslationRowState TranslationRowState::of(const BibleDownloadStore &store, const QString &id)
{
    return {.downloaded = store.isDownloaded(id),
            .progress = store.progressFor(id),
            .error = store.errorFor(id),
            .availability = translationAvailability(id, &store)};
}

QString translationRowStatus(const BibleTranslation &translation, const TranslationRowState &state)
{
    if (state.progress) {
        // Zero shows no figure; 0.426 shows as 43%.
        if (*state.progress > 0)
            return QStringLiteral("Downloading… ") + QString::number(std::lround(*state.progress * 100)) + QLatin1Char('%');
        return QStringLiteral("Downloading…");
    }
    // An error is shown even for a downloaded text, whose control is nevertheless remove.
    if (state.error)
        return *state.error;
    const bool edition = isEditionOnlyTranslation(translation.id);
    if (state.downloaded)
        return edition ? QStringLiteral("Available offline · comparison only") : QStringLiteral("Available offline");
    // Asked only after the downloaded test, so a stored copy still reads as available offline when
    // the text is no longer offered.
    if (!isReadable(state.availability))
        return unavailableReason(state.availability);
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
    // Comes before the error test: a text that cannot be had gets no retry, even after a failed
    // download.
    if (!isReadable(state.availability))
        return TranslationRowControl::unavailable;
    if (state.error)
        return TranslationRowControl::retry;
    return TranslationRowControl::download;
}

QString translationRowTip(const TranslationRowState &state)
{
    // Switching on the control itself keeps the tip in step with the button shown.
    switch (translationRowControl(state)) {
    case TranslationRowControl::spinner: return {};
    case TranslationRowControl::remove: return QStringLiteral("Remove offline copy");
    // Dereferencing is valid here because retry is returned only when an error is set.
    case TranslationRowControl::retry: return *state.error + QStringLiteral(" Tap to retry.");
    case TranslationRowControl::unavailable: return unavailableReason(state.availability);
    case TranslationRowControl::download: break;
    }
    return QStringLiteral("Download for offline");
}

AssetPackRowState AssetPackRowState::of(const AssetPackStore &store, const QString &packId)
{
    AssetPackRowState state;
    state.read = store.answered();
    state.builtIn = store.isBundled(packId);
    state.installed = store.isInstalled(packId);
    // currentPack() can be empty, so it is tested before its id is read.
    state.downloadingThis = store.downloading() && store.currentPack() && store.currentPack()->id == packId;
    // A failure the store still remembers does not count once the pack is installed or built in.
    state.failed = !state.installed && !state.builtIn && store.didFail(packId);
    state.storeBusy = store.downloading();
    state.progress = store.progress();
    state.accountServer = SupabaseConfig::isConfigured();
    // The details are read for a failed pack only; otherwise the file counts stay 0 and the reason
    // stays empty.
    if (state.failed) {
        state.failure = store.failureReasonOf(packId);
        if (const std::optional<DownloadShortfall> shortfall = store.shortfallOf(packId)) {
            state.arrivedFiles = shortfall->arrived();
            state.files = shortfall->total();
        }
    }
    // An installed pack never falls back to the offer's size: if its own size is unknown, bytes
    // stays empty and the status line uses the catalogue's.
    if (state.installed)
        state.bytes = store.installedBytesOf(packId);
    else if (const std::optional<AssetPackOffer> offer = store.offerOf(packId))
        state.bytes = offer->bytes;
    state.offerUnavailable = store.offerUnavailableOf(packId);
    return state;
}

QString assetPackRowStatus(const AssetPack &pack, const AssetPackRowState &state)
{
    if (!state.read)
        return QStringLiteral("Checking this device…");
    if (state.downloadingThis) {
        const int percent = packProgressPercent(state.progress);
        return percent > 0 ? QStringLiteral("Downloading… ") + QString::number(percent) + QLatin1Char('%')
                           : QStringLiteral("Downloading…");
    }
    if (state.builtIn)
        return QStringLiteral("Built into this version of the app");
    // A pack installed by other means than this store's reading keeps its stated size.
    if (state.installed)
        return QStringLiteral("Available offline · ") + formatDownloadSize(state.bytes.value_or(pack.sizeBytes));
    // Tested after built-in and installed, since those packs need no server.
    if (!state.accountServer)
        return unavailableLabel(UnavailableReason::noAccountServer);
    // Files that arrived outrank the failure reason: 3 of 12 gives "Stopped midway · 3 of 12 files
    // arrived · tap to retry". With none arrived, the reason is shown if known.
    if (state.failed && state.arrivedFiles > 0)
        return QStringLiteral("Stopped midway · %1 of %2 files arrived · tap to retry")
            .arg(state.arrivedFiles)
            .arg(state.files);
    if (state.failed && state.failure)
        return unavailableLabel(*state.failure) + QStringLiteral(" · tap to retry");
    if (state.failed)
        return QStringLiteral("Couldn't finish the download · tap to retry");
    if (state.offerUnavailable)
        return unavailableLabel(*state.offerUnavailable);
    // The size is the server's word for what it offers, not the catalogue's.
    if (state.bytes)
        return QStringLiteral("Streams online · download ") + formatDownloadSize(*state.bytes)
               + QStringLiteral(" to use offline");
    return QStringLiteral("Streams online · download to use offline");
}

AssetPackRowControl assetPackRowControl(const AssetPackRowState &state, bool busy)
{
    // Before the device is read, no download is offered of a pack that may be here.
    if (state.downloadingThis || busy || !state.read)
        return AssetPackRowControl::spinner;
    if (state.installed)
        return AssetPackRowControl::remove;
    if (state.builtIn)
        return AssetPackRowControl::builtIn;
    // Only this one reason takes the button away. With another reason the status line may explain
    // it, but retry or download stays. An empty optional compares unequal, so a pack without a
    // reason passes.
    if (!state.accountServer || state.offerUnavailable == UnavailableReason::notOnThisServer)
        return AssetPackRowControl::unavailable;
    if (state.failed)
        return AssetPackRowControl::retry;
    return AssetPackRowControl::download;
}

} // namespace lectorio
