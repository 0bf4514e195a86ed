/*
 * Downloads packs from public storage into their local folders. download() reads the pack's file
 * list, checks its length and paths, then fetches the files one after another under a shared byte
 * budget and writes the manifest last. Files already on disk are kept, so a broken download
 * resumes where it stopped. downloadMissing() runs this for each missing or outdated pack and
 * collects those that failed.
 */
#include "services/asset_packs/asset_pack_downloader.h"

#include "services/downloads/unavailable_reason.h"

#include "services/asset_packs/asset_pack_paths.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/asset_packs/asset_pack_writes.h"
#include "services/backend/backend_storage.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/unavailable_reason.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/state_error.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace lectorio {
namespace {

constexpr std::chrono::seconds kFileLimit{60};
constexpr std::chrono::seconds kPlateTextLimit{15};
const QString kAssetPackBucket = QStringLiteral("asset-packs");
const QString kFileList = QStringLiteral("files.json");
// The largest real pack lists 67 files; a list far longer is no pack of ours.
constexpr qsizetype kMaxPackFiles = 4096;
// Far above the longest real path (under 100 characters), within what a file system takes.
constexpr qsizetype kMaxPackPathLength = 1024;

QString packFetchFailure(int status, const AssetPack &pack, const QString &path)
{
    return QStringLiteral("asset pack fetch failed (%1) %2/%3").arg(status).arg(pack.id, path);
}

// The bytes all of a pack's files may reach together: the stated size with its margin.
qint64 packBound(const AssetPack &pack) { return downloadBound(pack.sizeBytes, kJsonContentCap); }

// The body `reading` fetches of one file of the pack's bucket folder, status
// 200 only, within limit.
QCoro::Task<QByteArray> awaitPackFetch(AssetPack pack, QString path, std::chrono::milliseconds limit,
                                       QCoro::Task<QByteArray> reading)
{
    std::optional<QByteArray> body;
    try {
        // An empty result means the time limit passed; it becomes a NetworkFailure below.
        body = co_await withTimeout(std::move(reading), limit);
    } catch (const HttpStatusException &error) {
        // Thrown anew to name the pack and file, while the status and the proxy flag are carried
        // over for callers that act on them.
        throw HttpStatusException(error.status(), packFetchFailure(error.status(), pack, path), error.byProxy());
    }
    if (!body)
        throw NetworkFailure(QStringLiteral("asset pack fetch timed out ") + pack.id + QLatin1Char('/') + path);
    co_return std::move(*body);
}

// One file of the pack, no larger than `maxBytes` (by default, the whole pack's bound).
QCoro::Task<QByteArray> fetchPackFile(AssetPack pack, QString path, std::chrono::milliseconds limit,
                                      std::optional<qint64> maxBytes = std::nullopt)
{
    const QString url = AssetPackDownloader::publicUrl(pack, path);
    co_return co_await awaitPackFetch(pack, path, limit,
                                      BinaryDownloadClient::readBytes(url, {}, maxBytes.value_or(packBound(pack))));
}

AssetPackDownloader::FileList readFileList(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // Malformed bytes are refused here because a plain conversion would quietly replace them and
    // so alter a path.
    if (decoder.hasError())
        throw JsonError(QStringLiteral("malformed UTF-8"));
    const Json list = json::parseObject(text);
    AssetPackDownloader::FileList out;
    if (const std::optional<double> version = json::optionalNumber(list, "version")) {
        // A fraction is cut off, so 3.9 counts as version 3. The range is tested on the double,
        // before the conversion, because converting a value that does not fit is undefined.
        const double whole = std::trunc(*version);
        if (whole < double(std::numeric_limits<int>::min()) || whole > double(std::numeric_limits<int>::max()))
            throw JsonError(QStringLiteral("files.json: version out of range"));
        out.version = qint64(whole);
    }
    out.files = json::requireStringList(list, "files");
    for (const QString &path : std::as_const(out.files))
        if (path.size() > kMaxPackPathLength)
            throw JsonError(QStringLiteral("a listed path is longer than %1 characters").arg(kMaxPackPathLength));
    // A size that is negative or huge is ignored rather than refused. It does not affect the
    // download's limit, which comes from the catalogue's size and not from the published list.
    if (const std::optional<double> bytes = json::optionalNumber(list, "bytes"); bytes && *bytes >= 0 && *bytes < 1e15)
        out.bytes = qint64(*bytes);
    out.description = json::optionalString(list, "description").value_or(QString()).trimmed();
    return out;
}

// Every listed path is checked before the first file is fetched, so a list
// naming a path outside the pack writes nothing at all.
void requireWritablePaths(const AssetPack &pack, const QStringList &files, const QString &dir)
{
    for (const QString &path : files)
        if (!isWritablePackPath(pack, path, dir))
            throw StateError(QStringLiteral("asset pack ") + pack.id + QStringLiteral(" lists a path outside the pack: ")
                             + path);
}

StateError packTooLarge(const AssetPack &pack)
{
    return StateError(QStringLiteral("asset pack ") + pack.id + QStringLiteral(" is larger than its stated size"));
}

// Throws when the list names more files than a pack has.
void requireSaneFileCount(const AssetPack &pack, const QStringList &files)
{
    if (files.size() > kMaxPackFiles)
        throw StateError(QStringLiteral("asset pack ") + pack.id + QStringLiteral(" lists %1 files").arg(files.size()));
}

// Removes what this attempt wrote: a list past the pack's bound keeps nothing of it.
void removeWritten(const QStringList &written)
{
    for (const QString &file : written)
        QFile::remove(file);
}

StateError unreadableList(const AssetPack &pack, const std::exception &error)
{
    return StateError(QStringLiteral("asset pack %1/%2 cannot be read: %3")
                          .arg(pack.id, kFileList, QString::fromUtf8(error.what())));
}

void reportPackProgress(const AssetPackDownloader::Progress &progress, double fraction)
{
    if (progress)
        progress(fraction);
}

} // namespace

AssetPackDownloader &AssetPackDownloader::instance()
{
    static AssetPackDownloader downloader;
    return downloader;
}

QString AssetPackDownloader::publicUrl(const AssetPack &pack, const QString &assetPath)
{
    QString base = SupabaseConfig::url().toString();
    // Removes every trailing slash, so the join below has exactly one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/storage/v1/object/public/")
           + BackendStorage::objectPath(kAssetPackBucket, pack.id + QLatin1Char('/') + assetPath);
}

// Reads one text file of the illustrations pack straight from storage, without writing it to disk,
// and waits a shorter time than a pack download does.
QCoro::Task<QString> AssetPackDownloader::fetchString(QString assetPath)
{
    // Depends on the catalogue having a pack with the id "plates"; renaming it there means
    // renaming it here.
    const AssetPack plates = *packById(QStringLiteral("plates"));
    if (!isContainedAssetPath(assetPath))
        throw StateError(QStringLiteral("asset pack path outside the pack: ") + assetPath);
    const QByteArray bytes = co_await fetchPackFile(plates, assetPath, kPlateTextLimit);
    co_return QString::fromUtf8(bytes);
}

// Fetches and parses the pack's list. An oversized or malformed list becomes a StateError naming
// the pack, while network and status errors pass through unchanged, so callers can tell a bad list
// from a bad connection.
QCoro::Task<AssetPackDownloader::FileList> AssetPackDownloader::_files(AssetPack pack)
{
    FileList list;
    try {
        const QByteArray bytes = co_await awaitPackFetch(
            pack, kFileList, kFileLimit, BinaryDownloadClient::readJson(publicUrl(pack, kFileList), packBound(pack)));
        list = readFileList(bytes);
    } catch (const DownloadTooLarge &error) {
        throw unreadableList(pack, error);
    } catch (const JsonError &error) {
        throw unreadableList(pack, error);
    }
    requireSaneFileCount(pack, list.files);
    co_return list;
}

void AssetPackDownloader::_writeValidated(const QString &file, const QString &assetPath, const QByteArray &bytes)
{
    // Validation runs before the write, so bytes it rejects by throwing never reach the final
    // path. download() relies on that, since it takes any file found there as complete.
    validatePackFile(assetPath, bytes);
    writeThroughTmp(file, bytes);
}

// Every normal return gives true; failure is reported only by an exception.
QCoro::Task<bool> AssetPackDownloader::download(AssetPack pack, Progress progress)
{
    FileList list;
    const bool installed = co_await AssetPacks::isInstalled(pack.id);
    if (installed) {
        std::optional<FileList> remote;
        try {
            remote = co_await _files(pack);
        } catch (...) {
            // Offline starts keep the installed pack.
        }
        const std::optional<qint64> current = co_await AssetPacks::installedVersion(pack.id);
        // A pack with no recorded version counts as version 0. With version 3 installed, a list of
        // version 3 or lower ends here and version 4 goes on to download.
        if (!remote || remote->version <= current.value_or(0)) {
            reportPackProgress(progress, 1.0);
            co_return true;
        }
        list = std::move(*remote);
    } else {
        // With nothing installed to fall back on, a list that cannot be fetched fails the whole
        // download.
        list = co_await _files(pack);
    }
    // Without this check the loop would do nothing and a manifest for a pack without files would
    // be written.
    if (list.files.isEmpty())
        throw StateError(QStringLiteral("asset pack ") + pack.id + QStringLiteral(" published an empty file list"));

    const QString dir = co_await AssetPacks::packDir(pack);
    requireWritablePaths(pack, list.files, dir);
    const qsizetype count = list.files.size();
    // Every listed file counts, kept or fetched: together they stay within the pack's bound.
    qint64 budget = packBound(pack);
    QStringList written;
    for (qsizetype i = 0; i < count; ++i) {
        const QString &path = list.files.at(i);
        const QString file = dir + QLatin1Char('/') + path;
        // What an earlier attempt or version stored stays as it is.
        if (const QFileInfo kept(file); kept.exists()) {
            // Suppose the bound were 100 bytes: a kept file of 30 leaves 70 as the most the next
            // fetch may bring.
            budget -= kept.size();
        } else {
            QByteArray bytes;
            try {
                // The limit is what remains of the budget, not the whole bound, so many files of
                // modest size cannot exceed it together.
                bytes = co_await fetchPackFile(pack, path, kFileLimit, budget);
            } catch (const DownloadTooLarge &) {
                removeWritten(written);
                throw packTooLarge(pack);
            } catch (...) {
                // The files before it are whole and stay for the next try, which fetches only the rest.
                throw DownloadShortfall(pack.title, QStringLiteral("files"), int(i), int(count),
                                        std::current_exception());
            }
            // From here on an error leaves as it was thrown, not as a DownloadShortfall, and the
            // files written so far stay.
            budget -= bytes.size();
            if (!QDir().mkpath(QFileInfo(file).absolutePath()))
                throw std::runtime_error(("cannot create the folder of " + file).toStdString());
            _writeValidated(file, path, bytes);
            written.append(file);
        }
        // Mainly for kept files, which are counted without a limit; it also stops a negative
        // budget from becoming the next fetch's limit. Only files written in this attempt are
        // removed, not those found on disk.
        if (budget < 0) {
            removeWritten(written);
            throw packTooLarge(pack);
        }
        // Dividing by count + 1 leaves the last step for the manifest: four files report 0.2, 0.4,
        // 0.6 and 0.8, and 1.0 follows once it is written.
        reportPackProgress(progress, double(i + 1) / double(count + 1));
    }
    // Comes after the loop, so a manifest never names a file that has not been stored.
    co_await AssetPacks::writeManifest(pack, list.files, list.version);
    reportPackProgress(progress, 1.0);
    co_return true;
}

// Works through the missing packs first, then the outdated ones. One failure does not stop the
// rest; an empty result means that every pack succeeded or there was nothing to do.
QCoro::Task<QList<AssetPack>> AssetPackDownloader::downloadMissing(OverallProgress progress)
{
    QList<AssetPack> work = co_await AssetPacks::missing();
    const QList<AssetPack> stale = co_await AssetPacks::stale();
    work += stale;
    QList<AssetPack> failed;
    const qsizetype n = work.size();
    for (qsizetype k = 0; k < n; ++k) {
        const AssetPack pack = work.at(k);
        // Built before the await: this compiler mishandles lambda temporaries there.
        const Progress onPackProgress = [progress, pack, k, n](double fraction) {
            // Each pack gets an equal share whatever its size: the second of four at one half
            // reports (1 + 0.5) / 4 = 0.375.
            if (progress)
                progress((double(k) + fraction) / double(n), pack);
        };
        try {
            auto running = download(pack, onPackProgress);
            (void)co_await std::move(running);
        } catch (...) {
            // The cause is only logged; the caller learns which packs failed, not why.
            qWarning().noquote() << "[AssetPackDownloader] download of" << pack.id
                                 << "failed:" << describeException(std::current_exception());
            failed.push_back(pack);
        }
    }
    co_return failed;
}

} // namespace lectorio
