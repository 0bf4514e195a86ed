/*
 * Fetches the narration of a letter body, one MP3 per paragraph, and lists what to play. Both jobs
 * start from _clips, which fixes the names and the playing order, so local files and public
 * addresses match one to one. A download passes from download, which joins calls for the same
 * body, through _runShared, which tidies up, to _downloadUnshared, which runs the clips in a pool.
 * The store gets a record only when the whole set is present, and resolveQueue looks for local
 * files only if that record exists.
 */
#include "services/letters/downloads/letter_audio_download_service.h"

#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/audio/mp3_answer.h"
#include "services/backend/backend_storage.h"
#include "services/downloads/binary_download_client.h"
#include "services/library/installed_content_files.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"
#include "utils/path_segment.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace lectorio {
namespace {

constexpr int kClipsInFlight = 6;

// Shared by the clip tasks of one download. Only the first failure is kept, to be reported for the
// whole body.
struct ClipRun {
    int finished = 0;
    int total = 0;
    LetterAudioDownloadService::Progress onProgress;
    std::exception_ptr firstFailure;
};

// A clip already on disk is never fetched again, unless it is no audio: an
// error page kept before answers were checked is fetched afresh.
QCoro::Task<std::optional<qint64>> fetchLetterClip(QString url, QString target, std::shared_ptr<ClipRun> run)
{
    std::optional<qint64> bytes;
    const QFileInfo existing(target);
    if (existing.isFile() && fileLooksLikeMp3(target)) {
        bytes = existing.size();
    } else {
        // A failed clip returns no size instead of throwing, so the rest still run and their files
        // are there for the next attempt.
        try {
            bytes = co_await BinaryDownloadClient::download(url, target, kNarrationClipCap, 1, requireMp3Answer);
        } catch (...) {
            qWarning().noquote() << QStringLiteral("[LetterAudio] clip not fetched: %1: %2")
                                        .arg(url, describeException(std::current_exception()));
            if (!run->firstFailure)
                run->firstFailure = std::current_exception();
        }
    }
    // Failed clips count as finished too: with 4 clips, the first to end reports 0.25 whatever its
    // outcome. total is never 0, as an empty clip list ends the download earlier.
    ++run->finished;
    if (run->onProgress)
        run->onProgress(double(run->finished) / double(run->total));
    co_return bytes;
}

} // namespace

const QString LetterAudioDownloadService::kBucket = QStringLiteral("letter-audio");
const QString LetterAudioDownloadService::kFolder = QStringLiteral("letter_audio_downloads");

QString LetterClip::file() const { return path.section(QLatin1Char('/'), -1); }

LetterAudioDownloadService &LetterAudioDownloadService::instance()
{
    static LetterAudioDownloadService service;
    return service;
}

// Paragraphs are numbered from 1: body "b1", section "s2" with two paragraphs gives "b1/s2.1.mp3"
// and "b1/s2.2.mp3". Ids become path parts, so one unfit id empties the whole list; skipping just
// that section would let a partial narration be recorded as complete.
QList<LetterClip> LetterAudioDownloadService::_clips(const LetterBody &body)
{
    QList<LetterClip> clips;
    if (!isSafeFileSegment(body.id))
        return clips;
    for (const LetterSection &section : body.sections) {
        if (!isSafeFileSegment(section.id))
            return {};
        for (qsizetype n = 1; n <= section.paragraphs.size(); ++n)
            clips.push_back(LetterClip{body.id + QLatin1Char('/') + section.id + QLatin1Char('.')
                                       + QString::number(n) + QStringLiteral(".mp3")});
    }
    return clips;
}

QString LetterAudioDownloadService::publicAddress(const LetterClip &clip)
{
    QString base = SupabaseConfig::url().toString();
    // Trailing slashes go because the path added below begins with one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/storage/v1/object/public/") + BackendStorage::objectPath(kBucket, clip.path);
}

// Throws when there is no root folder, as its callers expect, and does not check bodyId; they come
// here after _clips has accepted it.
QString LetterAudioDownloadService::bodyFolder(const QString &bodyId)
{
    return installedContentRoot(kFolder) + QLatin1Char('/') + bodyId;
}

QCoro::Task<QStringList> LetterAudioDownloadService::resolveQueue(LetterBody body)
{
    QStringList sources;
    const QList<LetterClip> clips = _clips(body);
    if (clips.isEmpty())
        co_return sources;
    DownloadedLetterAudioStore &store = DownloadedLetterAudioStore::instance();
    co_await store.initialize();
    QString folder;
    // Files left by an incomplete download are ignored here, because no record was stored for
    // them.
    if (store.isDownloaded(body.id)) {
        try {
            folder = bodyFolder(body.id);
        } catch (const std::exception &error) {
            qWarning("[LetterAudio] no documents folder: %s", error.what());
        }
    }
    sources.reserve(clips.size());
    for (const LetterClip &clip : clips) {
        if (!folder.isEmpty()) {
            QString local = folder + QLatin1Char('/') + clip.file();
            // Decided clip by clip: if one file of a recorded body has gone, that entry streams
            // from its public address and the others stay local.
            if (QFileInfo(local).isFile()) {
                sources.push_back(std::move(local));
                continue;
            }
        }
        sources.push_back(QUrl(publicAddress(clip)).toString(QUrl::FullyEncoded));
    }
    co_return sources;
}

QCoro::Task<std::optional<DownloadedLetterAudio>> LetterAudioDownloadService::download(LetterBody body, qint64 nowMs,
                                                                                       Progress onProgress)
{
    const QString bodyId = body.id;
    // A call that joins a running download gets its result; its own nowMs and onProgress are not
    // used.
    if (const auto running = _running.constFind(bodyId); running != _running.constEnd()) {
        const auto shared = *running;
        co_return co_await shared->get();
    }
    auto shared = std::make_shared<SharedTask<std::optional<DownloadedLetterAudio>>>(
        _runShared(this, bodyId, std::move(body), nowMs, std::move(onProgress)));
    // A download that ended at once has nothing for a later call to wait for.
    if (!shared->isSettled())
        _running.insert(bodyId, shared);
    co_return co_await shared->get();
}

QCoro::Task<std::optional<DownloadedLetterAudio>>
LetterAudioDownloadService::_runShared(LetterAudioDownloadService *self, QString bodyId, LetterBody body, qint64 nowMs,
                                       Progress onProgress)
{
    std::optional<DownloadedLetterAudio> record;
    std::exception_ptr error;
    // A new attempt clears the body's earlier failure, so an entry in _failures belongs to the
    // latest attempt.
    self->_failures.remove(bodyId);
    try {
        record = co_await _downloadUnshared(std::move(body), nowMs, std::move(onProgress));
    } catch (...) {
        // Held until the running entry is removed, so a failed download does not block the next
        // one; then thrown on to the waiting callers.
        error = std::current_exception();
    }
    self->_running.remove(bodyId);
    if (error)
        std::rethrow_exception(error);
    co_return record;
}

QCoro::Task<std::optional<DownloadedLetterAudio>>
LetterAudioDownloadService::_downloadUnshared(LetterBody body, qint64 nowMs, Progress onProgress)
{
    if (!SupabaseConfig::isConfigured())
        co_return std::nullopt;
    const QList<LetterClip> clips = _clips(body);
    if (clips.isEmpty())
        co_return std::nullopt;
    DownloadedLetterAudioStore &store = DownloadedLetterAudioStore::instance();
    co_await store.initialize();
    QString folder;
    try {
        folder = bodyFolder(body.id);
    } catch (const std::exception &error) {
        qWarning("[LetterAudio] no documents folder: %s", error.what());
        co_return std::nullopt;
    }
    if (!QDir().mkpath(folder)) {
        qWarning("[LetterAudio] folder not made: %s", qPrintable(folder));
        co_return std::nullopt;
    }
    auto run = std::make_shared<ClipRun>(ClipRun{.finished = 0, .total = int(clips.size()), .onProgress = std::move(onProgress)});
    QList<std::function<QCoro::Task<std::optional<qint64>>()>> tasks;
    tasks.reserve(clips.size());
    for (const LetterClip &clip : clips) {
        const QString url = publicAddress(clip);
        const QString target = folder + QLatin1Char('/') + clip.file();
        // Captures by value, since the pool may start a clip after this loop's variables are gone.
        tasks.push_back([url, target, run] { return fetchLetterClip(url, target, run); });
    }
    const QList<std::optional<qint64>> results = co_await BinaryDownloadClient::runPooled(std::move(tasks), kClipsInFlight);
    qint64 total = 0;
    for (const std::optional<qint64> &bytes : results) {
        // One missing clip means no record. The sizes include clips that were already on disk, so
        // the total covers the whole narration.
        if (!bytes) {
            if (run->firstFailure)
                instance()._failures.insert(body.id, run->firstFailure);
            co_return std::nullopt;
        }
        total += *bytes;
    }
    DownloadedLetterAudio record{.id = body.id, .clipCount = clips.size(), .sizeBytes = total, .downloadedAtMs = nowMs};
    co_await store.put(record);
    co_return record;
}

QCoro::Task<> LetterAudioDownloadService::deleteAudio(QString bodyId)
{
    // An id unfit for a path touches no files, but its record is still removed below.
    if (isSafeFileSegment(bodyId)) {
        try {
            const QString root = installedContentRoot(kFolder);
            // Nothing to delete is normal here, for instance when the folder has already gone.
            if (QFileInfo::exists(root + QLatin1Char('/') + bodyId))
                removeInsideRoot(root + QLatin1Char('/') + bodyId, root);
        } catch (const std::exception &error) {
            qWarning("[LetterAudio] no documents folder: %s", error.what());
        }
    }
    co_await DownloadedLetterAudioStore::instance().remove(bodyId);
}

} // namespace lectorio
