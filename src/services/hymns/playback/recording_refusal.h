#pragma once

// The one place that decides why a recording cannot play, and the words every
// audio surface shows for it.

#include "services/downloads/unavailable_reason.h"
#include "services/hymns/playback/hymn_track.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;

enum class RecordingBlock {
    noAudioDevice,
    // The server answered that it has no such recording (a 404, say).
    notOnServer,
    // No server answered, or it failed to.
    noServer,
    // This copy has no account server to ask at all.
    noAccountServer,
    // A proxy on the way refused the request.
    refusedByProxy,
    // A recording meant to be on this device is not there.
    notDownloaded,
    // The player could not open what it was given; `cause` says how.
    unreadable,
};

struct RecordingRefusal {
    RecordingBlock block = RecordingBlock::unreadable;
    QString cause;

    friend bool operator==(const RecordingRefusal &, const RecordingRefusal &) = default;
};

// The block a request's failure reason comes to.
[[nodiscard]] RecordingBlock recordingBlockOf(UnavailableReason reason);

// Whether the recording at `source` can be had: a remote address is asked with
// a HEAD request, a local one looked for on disk. None when it can.
[[nodiscard]] QCoro::Task<std::optional<RecordingBlock>> recordingSourceBlock(QString source);

// Asks the player for an audio output, looks at the track's first recording,
// then hands the track to the player.
// None once the player took it (or a later track overtook it).
[[nodiscard]] QCoro::Task<std::optional<RecordingRefusal>> startRecording(QPointer<HymnAudioPlaybackStore> player,
                                                                          HymnTrack track);

// Why the player's last failed start failed, as the player put it.
[[nodiscard]] RecordingRefusal refusalOfFailedStart(const QString &startFailure);

// What the listener reads, `subject` naming the recording ("this letter").
[[nodiscard]] QString recordingRefusalMessage(const QString &subject, const RecordingRefusal &refusal);

} // namespace lectorio
