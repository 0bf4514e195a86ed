/*
 * Saves hymns for use without the server: the catalogue row is read, each recording and the score
 * are fetched into a folder named by the hymn id, and a record of the files goes into
 * DownloadedHymnsStore. Calls to download() for one hymn share a single task through _running;
 * _runShared wraps the work of _downloadUnshared and clears the shared entry and the published
 * progress however it ends. Files are written before the record that names them, and deleteHymn()
 * removes the folder before the record.
 */
#include "features/hymns/application/hymn_download_service.h"

#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_downloads_running.h"
#include "features/hymns/application/hymn_instruments.h"
#include "features/hymns/application/hymn_score_requests.h"
#include "services/backend/backend_error.h"
#include "services/bible/translation_ids.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/catalog_file_store.h"
#include "services/downloads/documents_folder.h"
#include "services/downloads/unavailable_reason.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace lectorio {

namespace {

// The audio columns here must cover the column of every kHymnInstruments entry, because
// _downloadUnshared looks the addresses up in the row by those names. A column read later but not
// requested here would be treated as absent.
const QString kHymnDownloadRowColumns = QStringLiteral(
    "version, title, first_line, author, meter, kind, psalm_number, lyrics, hymnal_tradition, audio_url_choir, "
    "audio_url_piano, audio_url_organ, audio_url_piano_choir, audio_url_organ_choir, score_svg_url, score_map_url");

std::optional<int> hymnRowInteger(const Json &row, const char *column)
{
    // A missing column, a null, a text or a fraction such as 3.5 gives none; get<int>() is reached
    // only for a JSON integer.
    const auto found = row.find(column);
    if (found == row.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<int>();
}

// QFileInfo gives 0 for a file that does not exist, so such a file adds nothing to a sum.
qint64 hymnFileSize(const QString &path) { return QFileInfo(path).size(); }

} // namespace

const QString HymnDownloadService::kFolderName = QStringLiteral("hymn_downloads");

HymnDownloadService &HymnDownloadService::instance()
{
    // Built on the first call and shared from then on, so all callers see the same _running and
    // can join each other's downloads.
    static HymnDownloadService service;
    return service;
}

QCoro::Task<QString> HymnDownloadService::_documentsDir()
{
    const std::optional<QString> documents = currentDocumentsDir();
    if (!documents)
        throw std::runtime_error("No Documents folder on this platform");
    co_return *documents;
}

QCoro::Task<QString> HymnDownloadService::_dirFor(QString hymnId)
{
    // The id becomes a folder name below, so it is checked before any path is built from it.
    // mkpath also creates hymn_downloads itself when this is the first hymn saved.
    requireSafePathId(hymnId, "hymn id");
    const QString documents = co_await _documentsDir();
    const QString folder = documents + QLatin1Char('/') + kFolderName + QLatin1Char('/') + hymnId;
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(folder).toStdString());
    co_return folder;
}

QCoro::Task<> HymnDownloadService::saveScore(QString hymnId, QString mapJson, QString svg)
{
    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    co_await store.initialize();
    // Tested before _dirFor, which creates the folder, so a hymn that is not saved does not get an
    // empty one.
    if (!store.byId(hymnId))
        co_return;
    try {
        const QString folder = co_await _dirFor(hymnId);
        // Read again after the wait: the hymn may have been removed or replaced meanwhile.
        const std::optional<DownloadedHymn> record = store.byId(hymnId);
        if (!record)
            co_return;
        // The sizes counted below are those of the UTF-8 bytes on disk, not QString lengths: "é"
        // is one QString unit but two bytes.
        const QByteArray svgBytes = svg.toUtf8();
        const QByteArray mapBytes = mapJson.toUtf8();
        const QString svgPath = folder + QStringLiteral("/score.svg");
        const QString mapPath = folder + QStringLiteral("/score.map.json");
        // No wait from here to the put: two saves of one hymn never interleave.
        writeFileReplacing(svgPath, svgBytes);
        writeFileReplacing(mapPath, mapBytes);
        // A first score of 40,000 and 2,000 bytes adds 42,000. A later one adds 0, because the
        // hymn's size already counts a score and would otherwise grow with each save.
        const bool hadScore = record->scoreSvgPath && record->scoreMapPath;
        const qint64 added = hadScore ? 0 : svgBytes.size() + mapBytes.size();
        co_await store.put(record->withScore(added, mapPath, svgPath));
    } catch (...) {
        // A failure inside the try ends here as a log line and the caller sees a normal finish.
        // One from initialize() above still reaches the caller.
        qWarning().noquote() << "[HymnDownloads] score not saved:" << describeException(std::current_exception());
    }
}

DownloadedHymn HymnDownloadService::_recordFrom(const QString &hymnId, const Json &row, const QStringList &traditions,
                                               qint64 downloadedAtMs)
{
    // Only what the catalogue row knows is filled in. Instruments, score paths and the size stay
    // at their defaults until _downloadUnshared has the files.
    DownloadedHymn record;
    record.id = hymnId;
    record.title = scoreRowString(row, "title").value_or(QStringLiteral("(untitled)"));
    record.author = scoreRowString(row, "author");
    record.firstLine = scoreRowString(row, "first_line");
    record.lyrics = scoreRowString(row, "lyrics");
    record.meter = scoreRowString(row, "meter");
    record.kind = scoreRowString(row, "kind").value_or(QStringLiteral("hymn"));
    record.psalmNumber = hymnRowInteger(row, "psalm_number");
    record.traditions = traditions;
    // The caller's traditions win, and the row's own is used only when the caller gave none. An
    // empty text or "unknown" counts as no tradition, so the list then stays empty.
    if (record.traditions.isEmpty()) {
        const QString tradition = scoreRowString(row, "hymnal_tradition").value_or(QString());
        if (!tradition.isEmpty() && tradition != QLatin1String("unknown"))
            record.traditions = {tradition};
    }
    record.version = hymnRowInteger(row, "version").value_or(1);
    record.downloadedAtMs = downloadedAtMs;
    return record;
}

QCoro::Task<qint64> HymnDownloadService::_fetch(QString url, QString file)
{
    // The exception is logged with the file's name and passed on unchanged, since
    // _downloadUnshared inspects it to tell a recording the server lacks from other failures.
    try {
        QCoro::Task<qint64> fetching = BinaryDownloadClient::download(url, file, kRecordingCap, 0, {}, kSilenceLimit);
        co_return co_await std::move(fetching);
    } catch (...) {
        qInfo().noquote() << "[HymnDownloads] not fetched:" << file << describeException(std::current_exception());
        throw;
    }
}

namespace {

// A score file's body when one of two tries answers a text `isScore` takes.
QCoro::Task<std::optional<QByteArray>> fetchScoreFile(QString url, bool (*isScore)(const QString &))
{
    // An exception and a body that isScore rejects both use up a try. If the first answer is an
    // error page and the second a real score, the second is returned; after two bad answers the
    // result is none, not an exception.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            QCoro::Task<QByteArray> reading = BinaryDownloadClient::readBytes(url, {}, kScoreFileCap);
            const QByteArray body = co_await std::move(reading);
            if (isScore(QString::fromUtf8(body)))
                co_return body;
            qInfo().noquote() << "[HymnDownloads] not a score file:" << url;
        } catch (...) {
            qInfo().noquote() << "[HymnDownloads] score not fetched:" << url << describeException(std::current_exception());
        }
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<std::pair<QString, QString>>>
HymnDownloadService::_fetchScore(std::optional<QString> svgUrl, std::optional<QString> mapUrl, QString folder)
{
    // A score is usable only as a pair, so one missing or unacceptable address means neither file
    // is requested.
    if (!svgUrl || !mapUrl || !isFetchableScoreUrl(*svgUrl) || !isFetchableScoreUrl(*mapUrl))
        co_return std::nullopt;
    const std::pair<QString, QString> paths{folder + QStringLiteral("/score.svg"), folder + QStringLiteral("/score.map.json")};
    QCoro::Task<std::optional<QByteArray>> svgFetch = fetchScoreFile(*svgUrl, &isSvgDocument);
    const std::optional<QByteArray> svg = co_await std::move(svgFetch);
    std::optional<QByteArray> map;
    // The map is requested only once the drawing has arrived. Nothing is written until both bodies
    // are held, so a failed map fetch leaves the earlier drawing beside the map it belongs to.
    if (svg) {
        QCoro::Task<std::optional<QByteArray>> mapFetch = fetchScoreFile(*mapUrl, &isScoreMapText);
        map = co_await std::move(mapFetch);
    }
    if (svg && map) {
        try {
            writeFileReplacing(paths.first, *svg);
            writeFileReplacing(paths.second, *map);
            co_return paths;
        } catch (...) {
            qWarning().noquote() << "[HymnDownloads] score not written:" << describeException(std::current_exception());
        }
    }
    // Reached when a fetch or a write failed. A pair left by an earlier download is still given,
    // but one file without the other counts as no score.
    if (QFileInfo::exists(paths.first) && QFileInfo::exists(paths.second))
        co_return paths;
    co_return std::nullopt;
}

QCoro::Task<std::optional<DownloadedHymn>> HymnDownloadService::download(QString hymnId, qint64 downloadedAtMs,
                                                                         QStringList traditions, Progress onProgress)
{
    // A joining call gets the running download's result; its own time, traditions and progress
    // callback are not used.
    if (const auto running = _running.constFind(hymnId); running != _running.constEnd()) {
        // This copy of the pointer keeps the shared task alive while it is awaited, even after
        // _runShared has taken the entry out of _running.
        const auto shared = *running;
        QCoro::Task<std::optional<DownloadedHymn>> joined = shared->get();
        co_return co_await std::move(joined);
    }
    // Reported before the run starts: one that ends at once reports its end after this.
    HymnDownloadsRunning::instance().report(hymnId, 0.0);
    // Each step goes to HymnDownloadsRunning first and then to the first caller's callback, which
    // may be empty.
    Progress reporting = [hymnId, onProgress = std::move(onProgress)](double fraction) {
        HymnDownloadsRunning::instance().report(hymnId, fraction);
        if (onProgress)
            onProgress(fraction);
    };
    // A QCoro task starts running at once, so _runShared can finish within this statement, before
    // the hymn is in _running. Its remove() then finds nothing, and inserting afterwards would
    // leave a finished entry that every later download() of this hymn would join.
    auto shared = std::make_shared<SharedTask<std::optional<DownloadedHymn>>>(
        _runShared(this, hymnId, downloadedAtMs, std::move(traditions), std::move(reporting)));
    // A download that ended at once has nothing for a later call to join.
    if (!shared->isSettled())
        _running.insert(hymnId, shared);
    QCoro::Task<std::optional<DownloadedHymn>> awaiting = shared->get();
    co_return co_await std::move(awaiting);
}

QCoro::Task<std::optional<DownloadedHymn>> HymnDownloadService::_runShared(HymnDownloadService *self, QString hymnId,
                                                                           qint64 downloadedAtMs, QStringList traditions,
                                                                           Progress onProgress)
{
    // Result and error are both held until the clean-up below has run, so success and failure take
    // the same path through it.
    std::optional<DownloadedHymn> record;
    std::exception_ptr error;
    try {
        QCoro::Task<std::optional<DownloadedHymn>> running =
            _downloadUnshared(hymnId, downloadedAtMs, std::move(traditions), std::move(onProgress));
        record = co_await std::move(running);
    } catch (...) {
        error = std::current_exception();
    }
    // Both are cleared before the task settles. A caller resumed by the outcome can therefore
    // start a new download at once instead of joining this finished one.
    self->_running.remove(hymnId);
    HymnDownloadsRunning::instance().report(hymnId, std::nullopt);
    if (error)
        std::rethrow_exception(error);
    co_return record;
}

QCoro::Task<std::optional<DownloadedHymn>> HymnDownloadService::_downloadUnshared(QString hymnId, qint64 downloadedAtMs,
                                                                                  QStringList traditions,
                                                                                  Progress onProgress)
{
    // Each way a download ends with nothing reaches the caller, which says why.
    if (!SupabaseConfig::isConfigured())
        throw BackendError(0, QStringLiteral("No account server is set up."), QStringLiteral("no_server"));
    std::optional<Json> row;
    try {
        QCoro::Task<std::optional<Json>> reading = readScoreRow(hymnId, kHymnDownloadRowColumns);
        row = co_await std::move(reading);
    } catch (...) {
        qInfo().noquote() << "[HymnDownloads] row not read:" << describeException(std::current_exception());
        throw;
    }
    // An absent row becomes an exception, unlike a row without usable recordings, which ends with
    // none further down.
    if (!row)
        throw HttpStatusException(404, QStringLiteral("The server has no hymn %1.").arg(hymnId));
    QCoro::Task<QString> making = _dirFor(hymnId);
    const QString folder = co_await std::move(making);

    // Filled in the order of kHymnInstruments, which the record keeps, so the first recording
    // present remains the default. Instruments without an address, or with one isFetchableScoreUrl
    // refuses, are left out and do not count as failures.
    QList<QPair<QString, QString>> wanted;
    for (const HymnInstrument &instrument : kHymnInstruments) {
        const std::optional<QString> url = scoreRowText(*row, instrument.column);
        if (url && isFetchableScoreUrl(*url))
            wanted.append({QString::fromLatin1(instrument.name), *url});
    }
    // Recordings are what makes a hymn worth a record here: one that has only a score or text is
    // not stored.
    if (wanted.isEmpty())
        co_return std::nullopt;

    DownloadedHymn record = _recordFrom(hymnId, *row, traditions, downloadedAtMs);
    qint64 size = 0;
    // A failed recording does not stop the loop; the remaining ones are still tried and the
    // verdict waits until after the score.
    std::exception_ptr firstFailure;
    const auto report = [&onProgress](double fraction) {
        if (onProgress)
            onProgress(fraction);
    };
    for (qsizetype k = 0; k < wanted.size(); ++k) {
        const auto &[name, url] = wanted.at(k);
        const QString file = folder + QLatin1Char('/') + hymnInstrumentFileName(name);
        // A file from an earlier try is taken as it is and its size counted, which lets a repeated
        // download fetch only what is lacking.
        if (QFileInfo::exists(file)) {
            record.instruments.append({name, file});
            size += hymnFileSize(file);
        } else {
            try {
                QCoro::Task<qint64> fetching = _fetch(url, file);
                size += co_await std::move(fetching);
                record.instruments.append({name, file});
            } catch (...) {
                if (!firstFailure)
                    firstFailure = std::current_exception();
            }
        }
        // The extra one in the divisor is the score's step: three recordings report 0.25, 0.5 and
        // 0.75, and the score brings 1.0. A failed recording moves the fraction on as well.
        report(double(k + 1) / double(wanted.size() + 1));
    }

    // A missing score does not fail the download; the record then simply has no score paths.
    QCoro::Task<std::optional<std::pair<QString, QString>>> scoreFetch =
        _fetchScore(scoreRowText(*row, "score_svg_url"), scoreRowText(*row, "score_map_url"), folder);
    if (const std::optional<std::pair<QString, QString>> score = co_await std::move(scoreFetch)) {
        record.scoreSvgPath = score->first;
        record.scoreMapPath = score->second;
        // Measured on disk rather than from the fetched bodies, so the sum also holds when
        // _fetchScore gave back an earlier pair.
        size += hymnFileSize(score->first) + hymnFileSize(score->second);
    }
    // This says that fetching is over, not that the hymn is saved: the checks and the store still
    // follow, and either may throw.
    report(1.0);

    // A recording the server lacks leaves the hymn with the others; one that did not come for any
    // other reason fails the download, the recordings fetched kept for the next try to go on from.
    if (firstFailure && (record.instruments.isEmpty() ||
                         unavailableReasonOf(firstFailure) != UnavailableReason::notOnThisServer))
        throw DownloadShortfall(QStringLiteral("hymn"), QStringLiteral("recordings"), int(record.instruments.size()),
                                int(wanted.size()), firstFailure);
    if (record.instruments.isEmpty())
        co_return std::nullopt;
    // Covers the recordings kept from earlier tries, those fetched now and the score.
    record.sizeBytes = size;
    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    // The store is initialised before the put, as in saveScore() and deleteHymn(). The record goes
    // in last, when its files are on disk.
    co_await store.initialize();
    QCoro::Task<> storing = store.put(record);
    co_await std::move(storing);
    co_return record;
}

QCoro::Task<> HymnDownloadService::deleteHymn(QString hymnId)
{
    // Checked before the id reaches a recursive removal, where one such as ".." would name a
    // folder above the hymn's own.
    requireSafePathId(hymnId, "hymn id");
    // Without a Documents folder there are no files to remove, and the record is still taken out
    // below.
    if (const std::optional<QString> documents = currentDocumentsDir()) {
        QDir folder(*documents + QLatin1Char('/') + kFolderName + QLatin1Char('/') + hymnId);
        // Throwing here leaves the record in place, so the hymn stays listed and its deletion can
        // be tried again.
        if (folder.exists() && !folder.removeRecursively())
            throw std::runtime_error(QStringLiteral("cannot remove %1").arg(folder.path()).toStdString());
    }
    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    co_await store.initialize();
    QCoro::Task<> removing = store.remove(hymnId);
    co_await std::move(removing);
}

} // namespace lectorio
