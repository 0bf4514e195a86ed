/*
 * Finds out whether a recording can play and puts the obstacle into words for the listener.
 * startRecording() checks in a fixed order, output device, track address, source, then the player
 * itself, and the first check to fail decides the refusal. recordingSourceBlock() looks at the
 * source, refusalOfFailedStart() sorts what the player reports, and recordingRefusalMessage()
 * words the result. The player is held weakly and may be gone after a wait.
 */
#include "services/hymns/playback/recording_refusal.h"

#include "platform/audio_queue_player.h"
#include "services/downloads/binary_download_client.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/playback_failure_message.h"

#include <QFileInfo>
#include <QUrl>

namespace lectorio {

namespace {

bool isRemote(const QString &source)
{
    return source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://"));
}

// A local path, or the path of a file: address; none for anything else.
std::optional<QString> localPath(const QString &source)
{
    if (source.startsWith(QLatin1String("file:")))
        return QUrl(source).toLocalFile();
    if (source.startsWith(QLatin1Char('/')))
        return source;
    return std::nullopt;
}

} // namespace

RecordingBlock recordingBlockOf(UnavailableReason reason)
{
    switch (reason) {
    case UnavailableReason::noAccountServer:
        return RecordingBlock::noAccountServer;
    case UnavailableReason::notOnThisServer:
        return RecordingBlock::notOnServer;
    case UnavailableReason::refusedByProxy:
        return RecordingBlock::refusedByProxy;
    // Neither case brought a full answer, so both share the result after the switch.
    case UnavailableReason::noConnection:
    case UnavailableReason::stoppedMidway:
        break;
    }
    return RecordingBlock::noServer;
}

// Takes the source by value, since a reference could dangle once the coroutine is suspended.
QCoro::Task<std::optional<RecordingBlock>> recordingSourceBlock(QString source)
{
    if (isRemote(source)) {
        int status = 0;
        try {
            QCoro::Task<int> asking = BinaryDownloadClient::headStatus(source);
            status = co_await std::move(asking);
        } catch (...) {
            co_return RecordingBlock::noServer;
        }
        // Redirects count as found. Of the other answers, 503 gives noServer and 404 gives
        // notOnServer.
        if (status >= 200 && status <= 399)
            co_return std::nullopt;
        co_return status >= 500 ? RecordingBlock::noServer : RecordingBlock::notOnServer;
    }
    // An address that is neither remote nor local, such as qrc:/a.mp3, yields no path and is left
    // for the player to judge.
    if (const std::optional<QString> path = localPath(source); path && !QFileInfo(*path).isFile())
        co_return RecordingBlock::notDownloaded;
    co_return std::nullopt;
}

RecordingRefusal refusalOfFailedStart(const QString &startFailure)
{
    // The player reports a missing output as plain text, so it is told from other failures by
    // comparing with the shared constant.
    if (startFailure == QLatin1String(kNoAudioOutputDevice))
        return {.block = RecordingBlock::noAudioDevice};
    return {.block = RecordingBlock::unreadable, .cause = startFailure};
}

QCoro::Task<std::optional<RecordingRefusal>> startRecording(QPointer<HymnAudioPlaybackStore> player, HymnTrack track)
{
    // Without an output nothing plays, whatever the recording.
    if (player && !player->player().hasOutputDevice())
        co_return RecordingRefusal{.block = RecordingBlock::noAudioDevice};
    if (track.audioUri.isEmpty())
        co_return RecordingRefusal{.block = RecordingBlock::notOnServer};
    QCoro::Task<std::optional<RecordingBlock>> looking = recordingSourceBlock(track.audioUri);
    const std::optional<RecordingBlock> block = co_await std::move(looking);
    if (block)
        co_return RecordingRefusal{.block = *block};
    // The store may have been destroyed during the wait above, which turns the QPointer null; then
    // there is no start to refuse.
    if (!player)
        co_return std::nullopt;
    QCoro::Task<bool> starting = player->playTrack(std::move(track));
    const bool started = co_await std::move(starting);
    // A false result becomes a refusal only while the player still exists, because the reason is
    // read from it.
    if (started || !player)
        co_return std::nullopt;
    co_return refusalOfFailedStart(player->startFailure());
}

QString recordingRefusalMessage(const QString &subject, const RecordingRefusal &refusal)
{
    switch (refusal.block) {
    case RecordingBlock::noAudioDevice:
        return playbackFailureMessage(subject, QString::fromLatin1(kNoAudioOutputDevice));
    case RecordingBlock::notOnServer:
        return QStringLiteral("Audio for ") + subject + QStringLiteral(" isn't available yet.");
    case RecordingBlock::noServer:
        return playbackFailureMessage(subject, QStringLiteral("the server can't be reached"));
    case RecordingBlock::noAccountServer:
        return playbackFailureMessage(subject, QStringLiteral("this copy has no account server to play it from"));
    case RecordingBlock::refusedByProxy:
        return playbackFailureMessage(subject, QStringLiteral("the network's proxy refused the request"));
    case RecordingBlock::notDownloaded:
        return playbackFailureMessage(subject, QStringLiteral("it isn't downloaded on this device"));
    case RecordingBlock::unreadable:
        break;
    }
    // With an empty cause this comes out as just "Couldn't play this letter."
    return playbackFailureMessage(subject, refusal.cause);
}

} // namespace lectorio
