/*
 * Turns one tap into a chain of fallbacks run as coroutines: toggle the player when the hymn is
 * already its current track, else ask the launcher to play it, and on a refusal try the sheet
 * reader before showing a message. The refusal's block goes with it, into the reader's route, and
 * the whole refusal into the message. The context widget, router and player are held as QPointer,
 * because they can be destroyed while a co_await is pending.
 */
#include "features/hymns/presentation/widgets/hymn_play_or_toggle.h"

#include "features/hymns/application/hymn_playback_launcher.h"
#include "features/hymns/application/hymn_reader_entry.h"
#include "features/hymns/application/hymn_scores.h"
#include "services/bible/translation_ids.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <QDebug>
#include <QWidget>

namespace lectorio {

QCoro::Task<bool> openHymnReaderInstead(QPointer<Router> router, QString hymnId, bool replace,
                                        std::optional<QString> title, std::optional<RecordingBlock> audioMissing)
{
    HymnScore score;
    // An id that cannot name a folder has no saved or cached score to load.
    if (isSafePathId(hymnId)) {
        QCoro::Task<HymnScore> loading = HymnScores::loadHymnScore(hymnId);
        score = co_await std::move(loading);
    }
    // The router is tested after the wait, since it may have gone while the score was loading. An
    // id turned away above arrives here with a default-built score.
    if (!hymnHasSomethingToRead(score) || !router)
        co_return false;
    const QString route = hymnReaderRoute(hymnId, title, audioMissing);
    if (replace)
        router->replace(route);
    else
        router->push(route);
    co_return true;
}

void showHymnAudioUnavailable(QWidget *context, const RecordingRefusal &why)
{
    startDetached(showSnackBar(context, recordingRefusalMessage(QStringLiteral("this hymn"), why)));
}

QCoro::Task<> playOrToggleHymn(QPointer<QWidget> context, QPointer<Router> router, Hymn hymn,
                               QPointer<HymnAudioPlaybackStore> player, QStringList traditions)
{
    if (!player)
        co_return;
    if (player->isCurrentTrack(hymn.id)) {
        QCoro::Task<> toggling = player->togglePlayPause();
        co_await std::move(toggling);
        co_return;
    }
    // A card's button goes with the card when the list is rebuilt while the
    // hymn starts; its window still hears why nothing plays.
    const QPointer<QWidget> window = context ? context->window() : nullptr;
    // Empty after the call means the hymn is playing and nothing more is due; a value holds the
    // reason it is not.
    std::optional<RecordingRefusal> refused;
    try {
        QCoro::Task<std::optional<RecordingRefusal>> playing = HymnPlaybackLauncher::play(hymn, player, traditions);
        refused = co_await std::move(playing);
    } catch (...) {
        // A saved-file or catalogue failure reads as no audio.
        qWarning().noquote() << "[HymnLauncher]" << hymn.id
                             << "not played:" << describeException(std::current_exception());
        refused = RecordingRefusal{.block = RecordingBlock::notOnServer};
    }
    if (!refused || !window)
        co_return;
    QCoro::Task<bool> reading = openHymnReaderInstead(router, hymn.id, false, hymn.title, refused->block);
    const bool opened = co_await std::move(reading);
    // Loading the score was another wait, so the window is tested again. The card is the preferred
    // context for the message while it still exists.
    if (!opened && window)
        showHymnAudioUnavailable(context ? context.get() : window.get(), *refused);
}

} // namespace lectorio
