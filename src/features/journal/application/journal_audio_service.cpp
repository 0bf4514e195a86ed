/*
 * Records, uploads, signs and plays the audio of journal entries. A recording goes to a temporary
 * file, its bytes are uploaded under the user's id, and playback asks for a signed address of the
 * stored object and hands it to the player as a track. One shared service holds the recorder and a
 * cache of signed addresses by object path; uploading to a path or removing it drops its cached
 * address. Playing tries a cached address first and signs once more when the track does not become
 * current.
 */
#include "features/journal/application/journal_audio_service.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_track.h"
#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_storage.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"
#include "utils/state_error.h"

#include "platform/audio_recorder.h"
#include "platform/desktop/media_audio_recorder.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>

namespace lectorio {
namespace {

const QString kJournalAudioBucket = QStringLiteral("journal-audio");
// 43,200 seconds are 12 hours. Reuse ends after 11, so an address from the cache still has about
// an hour left when it is handed out.
constexpr int kSignedSeconds = 43'200;
constexpr auto kSignedReuse = std::chrono::hours(11);

// What the bytes are, not what the name says: an upload may be MP3, WAV or MPEG-4.
QString journalAudioContentType(const QByteArray &bytes)
{
    const QString type = QMimeDatabase().mimeTypeForData(bytes).name();
    // Video types pass too, because an MPEG-4 container may be recognised as video even when it
    // holds only sound. Anything else, such as unrecognised or empty data, is sent as audio/mp4.
    return type.startsWith(QLatin1String("audio/")) || type.startsWith(QLatin1String("video/"))
               ? type
               : QStringLiteral("audio/mp4");
}

} // namespace

JournalAudioService::JournalAudioService() : _now([] { return std::chrono::system_clock::now(); }) {}

// Made on first use: the media backend starts only when someone records.
AudioRecorder &JournalAudioService::recorder()
{
    if (!_recorder)
        _recorder = createMediaAudioRecorder();
    return *_recorder;
}

QCoro::Task<QString> JournalAudioService::startRecording(QString recordingId)
{
    const QString path = QDir::temp().filePath(QStringLiteral("journal_") + recordingId + QStringLiteral(".m4a"));
    QCoro::Task<> starting = recorder().start(path);
    // A failed start throws here, so the path is returned only once the recorder has started.
    co_await std::move(starting);
    co_return path;
}

void JournalAudioService::setRecorderForTesting(std::unique_ptr<AudioRecorder> recorder) { _recorder = std::move(recorder); }

QCoro::Task<std::optional<QString>> JournalAudioService::stopRecording()
{
    QCoro::Task<std::optional<QString>> stopping = recorder().stop();
    co_return co_await std::move(stopping);
}

void JournalAudioService::cancelRecording() { recorder().cancel(); }

// Asking creates the recorder if there is none yet.
bool JournalAudioService::recordingSupported() { return recorder().canRecord(); }

std::optional<QByteArray> JournalAudioService::readFile(const QString &path)
{
    QFile file(path);
    // An empty file that opens gives an empty array, not nullopt.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

JournalAudioService &JournalAudioService::instance()
{
    static JournalAudioService service;
    return service;
}

void JournalAudioService::setClockForTesting(std::function<std::chrono::system_clock::time_point()> now)
{
    _now = now ? std::move(now) : [] { return std::chrono::system_clock::now(); };
    // The cached times were stamped by the previous clock and mean nothing to the new one.
    _signed.clear();
}

QCoro::Task<QString> JournalAudioService::uploadAudioBytes(QByteArray bytes, QString entryId)
{
    const QString userId = SupabaseService::instance().client().auth().currentUserId();
    // Thrown inside the coroutine, so the caller meets it when awaiting the task.
    if (userId.isEmpty())
        throw StateError(QStringLiteral("Sign in to upload audio."));
    const QString path = userId + QLatin1Char('/') + entryId + QStringLiteral(".m4a");
    // Must be read before the bytes are moved into the upload below.
    const QString type = journalAudioContentType(bytes);
    // Built before the wait: g++ 12 destroys a temporary argument of an awaited call twice.
    QCoro::Task<> uploading = SupabaseService::instance().client().storage().upload(kJournalAudioBucket, path, std::move(bytes),
                                                                                     type, true, QStringLiteral("3600"));
    co_await std::move(uploading);
    // The path stays the same when an entry's audio is replaced, so the next playback signs
    // afresh. A failed upload throws above and leaves the cache as it was.
    _signed.remove(path);
    co_return path;
}

QCoro::Task<QUrl> JournalAudioService::signedPlaybackUrl(QString objectPath)
{
    if (const auto cached = _signed.constFind(objectPath); cached != _signed.constEnd() && _now() < cached->reuseUntil)
        co_return cached->url;
    // Taken before the wait, so a slow answer shortens the reuse instead of stretching it past the
    // expiry. Asked at 10:00 and answered at 10:01, the address is reused until 21:00.
    const auto signedAt = _now();
    QCoro::Task<QUrl> signing =
        SupabaseService::instance().client().storage().createSignedUrl(kJournalAudioBucket, objectPath, kSignedSeconds);
    const QUrl url = co_await std::move(signing);
    _signed.insert(objectPath, SignedAddress{url, signedAt + kSignedReuse});
    co_return url;
}

void JournalAudioService::forgetSignedUrl(const QString &objectPath) { _signed.remove(objectPath); }

QCoro::Task<> JournalAudioService::removeRecording(QString objectPath)
{
    // Dropped before the request, so it is gone even if the removal fails; that costs at most one
    // more signing.
    _signed.remove(objectPath);
    QCoro::Task<> removing = SupabaseService::instance().client().storage().remove(kJournalAudioBucket, objectPath);
    co_await std::move(removing);
}

QString journalTrackId(const QString &entryId) { return QStringLiteral("journal:") + entryId; }

HymnTrack journalTrack(const JournalEntry &entry, const QUrl &address)
{
    HymnTrack track;
    track.id = journalTrackId(entry.id);
    track.title = entry.title;
    track.audioUri = address.toString();
    track.author = QStringLiteral("Journal recording");
    track.kind = QStringLiteral("journal");
    return track;
}

namespace {

// Holds the entry by reference across its waits, so the caller must keep it alive until the task
// completes.
QCoro::Task<bool> playJournalRecordingOnce(HymnAudioPlaybackStore &player, const JournalEntry &entry,
                                           std::chrono::milliseconds position)
{
    const QString trackId = journalTrackId(entry.id);
    if (player.isCurrentTrack(trackId)) {
        co_await player.seek(position);
        // The toggle would pause a track that is already playing, so it is called only when
        // playback stands still.
        if (!player.isPlaying())
            co_await player.togglePlayPause();
        co_return true;
    }
    const std::optional<QString> path = entry.audioObjectPath();
    if (!path)
        co_return false;
    JournalAudioService &audio = JournalAudioService::instance();
    // Success is judged by which track is current, not by what `playTrack` returns. The loop ends
    // as soon as the entry's track is current, or after two attempts.
    for (int attempt = 0; attempt < 2 && !player.isCurrentTrack(trackId); ++attempt) {
        // A second attempt signs again: the cached address may have expired early.
        if (attempt > 0)
            audio.forgetSignedUrl(*path);
        QCoro::Task<QUrl> signing = audio.signedPlaybackUrl(*path);
        const QUrl address = co_await std::move(signing);
        QCoro::Task<bool> playing = player.playTrack(journalTrack(entry, address));
        co_await std::move(playing);
    }
    // Checked before seeking, so the position is never applied to another track.
    if (!player.isCurrentTrack(trackId))
        co_return false;
    co_await player.seek(position);
    co_return true;
}

} // namespace

// Takes the entry by value, so the copy lives in this coroutine's frame while the inner one refers
// to it. Failures in signing or playing are logged and reported as false.
QCoro::Task<bool> playJournalRecording(HymnAudioPlaybackStore &player, JournalEntry entry,
                                       std::chrono::milliseconds position)
{
    try {
        co_return co_await playJournalRecordingOnce(player, entry, position);
    } catch (...) {
        logUncaught(std::current_exception());
        co_return false;
    }
}

} // namespace lectorio
