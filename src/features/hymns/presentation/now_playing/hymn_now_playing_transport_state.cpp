/*
 * Turns the playback store into a snapshot of plain values plus three callbacks, and names the
 * artwork file that may be shown. The values are copied at the moment of the call, so a caller
 * takes a new snapshot when the store changes, while the callbacks go to the live store each time.
 */
#include "features/hymns/presentation/now_playing/hymn_now_playing_transport_state.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/now_playing_labels.h"
#include "utils/async.h"

#include <QFileInfo>
#include <QUrl>

namespace lectorio {

HymnTransportState transportStateOf(QPointer<HymnAudioPlaybackStore> player)
{
    // With no player left this gives the default state: no track, zero times and empty callbacks,
    // so a control must test a callback before calling it.
    if (!player)
        return {};
    return {.track = player->currentTrack(),
            .playing = player->isPlaying(),
            .position = player->position(),
            .duration = player->duration(),
            .togglePlayPause =
                [player] {
                    // Tested again at the tap, because the state can outlive the player.
                    if (player)
                        startDetached(player->togglePlayPause());
                },
            .seek =
                [player](std::chrono::milliseconds at) {
                    if (player)
                        startDetached(player->seek(at));
                },
            .selectInstrument =
                [player](QString name) {
                    if (player)
                        startDetached(player->selectInstrument(std::move(name)));
                }};
}

std::optional<QString> nowPlayingArtworkFile(const HymnAudioPlaybackStore &player)
{
    const std::optional<HymnTrack> &track = player.currentTrack();
    const std::optional<QUrl> &resolved = player.resolvedArtwork();
    if (!track || !track->artwork || !isLoadableArtworkReference(*track->artwork) || !resolved ||
        !resolved->isLocalFile() || !QFileInfo(resolved->toLocalFile()).isFile())
        return std::nullopt;
    return resolved->toLocalFile();
}

} // namespace lectorio
