#pragma once

// The journal's sermon audio in the private bucket "journal-audio": one
// object per entry under the signed-in user's id, signed addresses for
// playback, and playing an entry's recording in the app-wide player.

#include "features/journal/domain/journal_entry.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class AudioRecorder;
class HymnAudioPlaybackStore;
struct HymnTrack;

struct PickedAudio {
    // None when the file could not be read or was too large to read.
    std::optional<QByteArray> bytes;
    QString fileName;
    bool tooLarge = false;
    // Why there are no bytes, for the user.
    QString refusal;
};

class JournalAudioService final {
public:
    [[nodiscard]] static JournalAudioService &instance();

    // Upserts the bytes to "<uid>/<entry id>.m4a", typed by what the bytes
    // are, and completes with that path. Signed out: StateError "Sign in to upload audio.".
    QCoro::Task<QString> uploadAudioBytes(QByteArray bytes, QString entryId);
    // Signed for 12 hours and reused for 11; `forget` drops a cached address.
    QCoro::Task<QUrl> signedPlaybackUrl(QString objectPath);
    void forgetSignedUrl(const QString &objectPath);
    QCoro::Task<> removeRecording(QString objectPath);

    // Records into "journal_<id>.m4a" in the temporary folder; completes with
    // the file's path once recording runs, throws when it cannot start.
    QCoro::Task<QString> startRecording(QString recordingId);
    // The recorded file, none when nothing was recorded.
    QCoro::Task<std::optional<QString>> stopRecording();
    // Drops a running recording and its file; nothing otherwise.
    void cancelRecording();
    // Whether an input exists and the format can be encoded here.
    [[nodiscard]] bool recordingSupported();
    // The desktop asks no permission of its own.
    [[nodiscard]] bool hasPermission() const { return true; }
    // The file's bytes; none when it cannot be read.
    [[nodiscard]] static std::optional<QByteArray> readFile(const QString &path);

    // Tests record with their own recorder (null: the platform's again).
    void setRecorderForTesting(std::unique_ptr<AudioRecorder> recorder);
    // Tests move time on.
    void setClockForTesting(std::function<std::chrono::system_clock::time_point()> now);

private:
    JournalAudioService();
    AudioRecorder &recorder();

    struct SignedAddress {
        QUrl url;
        std::chrono::system_clock::time_point reuseUntil;
    };
    QHash<QString, SignedAddress> _signed;
    std::function<std::chrono::system_clock::time_point()> _now;
    std::unique_ptr<AudioRecorder> _recorder;
};

// "journal:" + the entry's id.
[[nodiscard]] QString journalTrackId(const QString &entryId);
// The app-wide player's track of the entry's recording at a signed address.
[[nodiscard]] HymnTrack journalTrack(const JournalEntry &entry, const QUrl &address);

// True when the entry's recording plays at `position`; never throws.
QCoro::Task<bool> playJournalRecording(HymnAudioPlaybackStore &player, JournalEntry entry,
                                       std::chrono::milliseconds position);

} // namespace lectorio
