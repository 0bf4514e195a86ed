/*
 * Finds, downloads and deletes the spoken recordings of confession documents, with the device
 * folder and the public bucket laid out alike. A download passes through three layers: download()
 * joins a run already going for the same document, _runShared() does the bookkeeping around one
 * run, and _download() fetches the files in turn. A record reaches the store only after every file
 * is present, and resolveQueue() looks for local files only when that record exists. _running and
 * _failures are shared by document id: a run clears the old failure when it starts and takes
 * itself out of _running when it ends.
 */
#include "services/confessions/downloads/confession_audio_download_service.h"

#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "services/downloads/binary_download_client.h"
#include "services/library/installed_content_files.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"
#include "utils/path_segment.h"
#include "utils/uri_encoding.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace lectorio {
namespace {

// Ids become folder and file names by plain joining, so one unsuitable id rules out the whole
// document before anything is written. An empty section list passes here; _download() turns that
// case away itself.
bool allSegmentsSafe(const ConfessionDocument &document, const QList<ConfessionSection> &sections)
{
    if (!isSafeFileSegment(document.meta.id))
        return false;
    return std::all_of(sections.cbegin(), sections.cend(),
                       [](const ConfessionSection &section) { return isSafeFileSegment(section.id); });
}

// Mirrors objectPath() below the document's folder, but with the raw section id: section "s1"
// gives "/s1.mp3", or "/modern/s1.mp3" for the modern wording. Both wordings can therefore lie
// side by side.
QString localRecordingPath(const QString &folder, const QString &sectionId, bool modern)
{
    return folder + (modern ? QStringLiteral("/modern/") : QStringLiteral("/")) + sectionId + QStringLiteral(".mp3");
}

} // namespace

const QString ConfessionAudioDownloadService::kBucket = QStringLiteral("confession-audio");
// Files are looked up under this name on every call, so recordings already downloaded would no
// longer be found if it changed.
const QString ConfessionAudioDownloadService::kFolder = QStringLiteral("confession_audio_downloads");

ConfessionAudioDownloadService &ConfessionAudioDownloadService::instance()
{
    static ConfessionAudioDownloadService service;
    return service;
}

// Joins the ids as they come. publicAddress() encodes them beforehand, which keeps the slashes
// added here as real separators.
QString ConfessionAudioDownloadService::objectPath(const QString &documentId, const QString &sectionId, bool modern)
{
    return documentId + (modern ? QStringLiteral("/modern/") : QStringLiteral("/")) + sectionId + QStringLiteral(".mp3");
}

QString ConfessionAudioDownloadService::publicAddress(const QString &documentId, const QString &sectionId, bool modern)
{
    QString base = SupabaseConfig::url().toString();
    // The fixed part that follows begins with a slash, so a base ending in one or more would
    // otherwise give a doubled one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Each id encoded whole, so an id holding "/" stays one segment.
    return base + QStringLiteral("/storage/v1/object/public/") + encodeUnreserved(kBucket) + QLatin1Char('/')
         + objectPath(encodeUnreserved(documentId), encodeUnreserved(sectionId), modern);
}

// The id is joined unchecked, so callers test it with isSafeFileSegment() first. Finding the root
// can throw, which is why the calls in this file sit inside try blocks.
QString ConfessionAudioDownloadService::documentFolder(const QString &documentId)
{
    return installedContentRoot(kFolder) + QLatin1Char('/') + documentId;
}

QCoro::Task<std::optional<QString>> ConfessionAudioDownloadService::localPathIfExists(QString documentId,
                                                                                     QString sectionId, bool modern)
{
    if (!isSafeFileSegment(documentId) || !isSafeFileSegment(sectionId))
        co_return std::nullopt;
    // A missing documents folder is logged and treated like a missing file, so resolveQueue()
    // falls back to the public address instead of failing.
    try {
        QString path = localRecordingPath(documentFolder(documentId), sectionId, modern);
        if (QFileInfo(path).isFile())
            co_return path;
    } catch (const std::exception &error) {
        qWarning("[ConfessionAudio] no documents folder: %s", error.what());
    }
    co_return std::nullopt;
}

// One wording is chosen for the whole queue, then each section is settled on its own: the local
// file if it is there, otherwise its public address. A queue can thus mix both kinds, in section
// order. A document without sections gives an empty queue with modern left false.
QCoro::Task<ConfessionAudioQueue> ConfessionAudioDownloadService::resolveQueue(ConfessionDocument document,
                                                                               bool preferModern)
{
    const QString documentId = document.meta.id;
    const QList<ConfessionSection> sections = document.sections();
    DownloadedConfessionAudioStore &store = DownloadedConfessionAudioStore::instance();
    co_await store.initialize();
    const std::optional<DownloadedConfessionAudio> record = store.byId(documentId);
    ConfessionAudioQueue queue;
    if (preferModern && !sections.isEmpty()) {
        // A record with the modern wording answers without a request. Otherwise the first
        // section's modern recording stands for all of them, and the isEmpty() test above keeps
        // front() valid.
        if (record && record->hasModern)
            queue.modern = true;
        else
            queue.modern = co_await _objectExists(publicAddress(documentId, sections.front().id, true));
    }
    queue.urls.reserve(sections.size());
    for (const ConfessionSection &section : sections) {
        if (record) {
            if (std::optional<QString> local = co_await localPathIfExists(documentId, section.id, queue.modern)) {
                queue.urls.push_back(std::move(*local));
                continue;
            }
        }
        queue.urls.push_back(publicAddress(documentId, section.id, queue.modern));
    }
    co_return queue;
}

QCoro::Task<std::optional<DownloadedConfessionAudio>>
ConfessionAudioDownloadService::download(ConfessionDocument document, qint64 downloadedAtMs, Progress onProgress)
{
    const QString documentId = document.meta.id;
    if (const auto running = _running.constFind(documentId); running != _running.constEnd()) {
        // The copied pointer keeps the shared task alive while this call waits, since _runShared()
        // removes the map's entry when the run ends. A joining call's own document, time and
        // progress callback are not used.
        const auto shared = *running;
        co_return co_await shared->get();
    }
    // A QCoro task starts running as soon as it is called, so _runShared() may already have
    // removed its id from _running before this line is done. Inserting a settled run afterwards
    // would leave an entry that nothing removes.
    auto shared = std::make_shared<SharedTask<std::optional<DownloadedConfessionAudio>>>(
        _runShared(this, std::move(document), downloadedAtMs, std::move(onProgress)));
    // A download that ended at once has nothing for a later call to join.
    if (!shared->isSettled())
        _running.insert(documentId, shared);
    co_return co_await shared->get();
}

QCoro::Task<std::optional<DownloadedConfessionAudio>>
ConfessionAudioDownloadService::_runShared(ConfessionAudioDownloadService *self, ConfessionDocument document,
                                           qint64 downloadedAtMs, Progress onProgress)
{
    const QString documentId = document.meta.id;
    std::optional<DownloadedConfessionAudio> record;
    // The exception is held back so that the entry in _running is removed on failure too;
    // otherwise isDownloading() would stay true and later calls would join the failed run.
    std::exception_ptr error;
    self->_failures.remove(documentId);
    try {
        record = co_await _download(std::move(document), downloadedAtMs, std::move(onProgress));
    } catch (...) {
        error = std::current_exception();
    }
    self->_running.remove(documentId);
    if (error)
        std::rethrow_exception(error);
    co_return record;
}

// Ends without a record in several ways, but only a failed fetch leaves an entry in _failures.
// After the other early returns lastFailure() is empty, because _runShared() cleared it at the
// start.
QCoro::Task<std::optional<DownloadedConfessionAudio>>
ConfessionAudioDownloadService::_download(ConfessionDocument document, qint64 downloadedAtMs, Progress onProgress)
{
    if (!SupabaseConfig::isConfigured())
        co_return std::nullopt;
    const QList<ConfessionSection> sections = document.sections();
    if (sections.isEmpty() || !allSegmentsSafe(document, sections))
        co_return std::nullopt;
    const QString documentId = document.meta.id;
    bool modern = false;
    // The server is asked only if some section has a modern text. A yes for the first section
    // makes the modern recording of every section required below.
    if (std::any_of(sections.cbegin(), sections.cend(), [](const ConfessionSection &s) { return s.hasModernText(); }))
        modern = co_await _objectExists(publicAddress(documentId, sections.front().id, true));
    QString folder;
    try {
        folder = documentFolder(documentId);
    } catch (const std::exception &error) {
        qWarning("[ConfessionAudio] no documents folder: %s", error.what());
        co_return std::nullopt;
    }
    // mkpath() creates missing parents, so making "modern" also makes the document folder that
    // holds the other wording.
    if (!QDir().mkpath(modern ? folder + QStringLiteral("/modern") : folder)) {
        qWarning("[ConfessionAudio] folder not made: %s", qPrintable(folder));
        co_return std::nullopt;
    }
    // Progress counts files, not bytes. Ten sections with a modern wording make 20 files, so after
    // the third one the callback gets 3 / 20 = 0.15. Files already present and files that failed
    // count as well, so the fraction reaches 1.0 either way.
    const int total = int(sections.size()) * (modern ? 2 : 1);
    int done = 0;
    std::exception_ptr firstFailure;
    qint64 bytes = 0;
    for (const ConfessionSection &section : sections) {
        for (const bool wording : {false, true}) {
            if (wording && !modern)
                continue;
            const QString file = localRecordingPath(folder, section.id, wording);
            const QFileInfo existing(file);
            // A file already on disk adds its size and is not fetched again, so a new call after a
            // failure only requests what is still missing.
            if (existing.isFile()) {
                bytes += existing.size();
            } else {
                try {
                    bytes += co_await _fetch(publicAddress(documentId, section.id, wording), file);
                } catch (...) {
                    // A failed recording does not stop the loop; the remaining ones are still
                    // tried and stay on disk for the next call.
                    if (!firstFailure)
                        firstFailure = std::current_exception();
                }
            }
            ++done;
            if (onProgress)
                onProgress(double(done) / double(total));
        }
    }
    // The first recording that did not come says why.
    if (firstFailure) {
        instance()._failures.insert(documentId, firstFailure);
        co_return std::nullopt;
    }
    DownloadedConfessionAudio record{.id = documentId,
                                     .title = document.meta.title,
                                     .hasModern = modern,
                                     .sizeBytes = bytes,
                                     .downloadedAtMs = downloadedAtMs};
    // The record is written last, once every file is in place, because other code takes its
    // presence to mean the narration is downloaded.
    co_await DownloadedConfessionAudioStore::instance().put(record);
    co_return record;
}

QCoro::Task<bool> ConfessionAudioDownloadService::_objectExists(QString address)
{
    co_return co_await BinaryDownloadClient::exists(std::move(address));
}

QCoro::Task<qint64> ConfessionAudioDownloadService::_fetch(QString address, QString file)
{
    try {
        // The address is passed without a move because the log line below needs it after a
        // failure. The rethrow lets _download() remember the cause.
        co_return co_await BinaryDownloadClient::download(address, file, kRecordingCap);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[ConfessionAudio] recording not fetched: %1: %2")
                                    .arg(address, describeException(std::current_exception()));
        throw;
    }
}

// An unsuitable id skips the disk step, yet its record is still removed. The same holds when the
// documents folder cannot be found: the problem is logged and the record goes anyway.
QCoro::Task<> ConfessionAudioDownloadService::deleteAudio(QString documentId)
{
    if (isSafeFileSegment(documentId)) {
        try {
            const QString root = installedContentRoot(kFolder);
            if (QFileInfo::exists(root + QLatin1Char('/') + documentId))
                removeInsideRoot(root + QLatin1Char('/') + documentId, root);
        } catch (const std::exception &error) {
            qWarning("[ConfessionAudio] no documents folder: %s", error.what());
        }
    }
    co_await DownloadedConfessionAudioStore::instance().remove(documentId);
}

} // namespace lectorio
