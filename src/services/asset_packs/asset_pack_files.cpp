// The file-level operations of AssetPacks: folders, manifests, removal and
// the listings of what is on the device.

#include "platform/regular_file.h"
#include "services/asset_packs/asset_pack_bundle_probe.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/asset_packs/asset_pack_writes.h"
#include "services/asset_packs/asset_size_limits.h"
#include "services/library/installed_content_files.h"
#include "utils/json.h"
#include "utils/state_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace lectorio {
namespace {

// The same folder name stands in packDirOrNull as "asset_packs/"; the two must change together, or
// remove would look in a folder that no pack is written to.
const QString kPacksFolder = QStringLiteral("asset_packs");

// The files of one pack folder as asset paths under prefix (links to
// folders are not followed).
QStringList packFilesUnder(QString packDir, QString prefix)
{
    const QDir dir(packDir);
    QStringList paths;
    QDirIterator it(packDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = dir.relativeFilePath(it.next());
        // The manifest is left out by its exact relative path, so only the one at the top of the
        // pack folder is skipped and a "pack.json" deeper down is still listed.
        if (relative.startsWith(prefix) && relative != QLatin1String("pack.json"))
            paths.push_back(relative);
    }
    return paths;
}

// Either prefix may be the longer one: a pack at "assets/topics/" meets "assets/" as well as
// "assets/topics/a", but not "assets/readings/". An empty prefix meets every pack.
bool prefixesMeet(const AssetPack &pack, const QString &prefix)
{
    return pack.assetPrefix.startsWith(prefix) || prefix.startsWith(pack.assetPrefix);
}

// What is no manifest-sized regular file counts as no manifest.
std::optional<qint64> manifestVersion(const QString &manifestPath)
{
    const std::optional<QByteArray> text = readRegularFile(manifestPath, kMaxPackManifestBytes);
    if (!text)
        return std::nullopt;
    try {
        const Json manifest = json::parseObject(*text);
        const auto version = manifest.find("version");
        // A version written as 2.0 or "2" is not an integer here and yields none instead of being
        // converted.
        if (version == manifest.end() || !version->is_number_integer())
            return std::nullopt;
        return version->get<qint64>();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The catalogue's required packs that are installed, or those that are not.
QCoro::Task<QList<AssetPack>> requiredPacks(bool installed)
{
    QList<AssetPack> packs;
    for (const AssetPack &pack : assetPackCatalogue()) {
        if (pack.optional)
            continue;
        const bool isInstalled = co_await AssetPacks::isInstalled(pack.id);
        if (isInstalled == installed)
            packs.push_back(pack);
    }
    co_return packs;
}

} // namespace

QCoro::Task<QString> AssetPacks::packDir(AssetPack pack)
{
    const std::optional<QString> dir = co_await packDirOrNull(pack);
    if (!dir)
        throw StateError(QStringLiteral("no application support directory for asset packs"));
    co_return *dir;
}

// _packFile only works out where the file would be, so existence is tested here. The manifest is
// not consulted: a file already stored counts even before its pack is complete.
QCoro::Task<std::optional<QString>> AssetPacks::installedFile(QString assetPath)
{
    const std::optional<QString> file = co_await _packFile(assetPath);
    if (file && QFileInfo(*file).isFile())
        co_return file;
    co_return std::nullopt;
}

// Reads the manifest from disk at each call and not through the isInstalled cache. A malformed
// manifest gives none here although isInstalled, which tests only that the file exists, can still
// answer true.
QCoro::Task<std::optional<qint64>> AssetPacks::installedVersion(QString packId)
{
    const std::optional<AssetPack> pack = packById(packId);
    if (!pack)
        co_return std::nullopt;
    const std::optional<QString> dir = co_await packDirOrNull(*pack);
    if (!dir)
        co_return std::nullopt;
    co_return manifestVersion(manifestFile(*dir));
}

// Call this only after the pack's files are stored, since the manifest's existence is what makes
// isInstalled true. If the write throws, the cached answer stays and no listener is told.
QCoro::Task<> AssetPacks::writeManifest(AssetPack pack, QStringList files, qint64 version)
{
    const QString dir = co_await packDir(pack);
    Json manifest;
    manifest["id"] = pack.id;
    manifest["version"] = version;
    manifest["files"] = files;
    QDir().mkpath(dir);
    writeThroughTmp(manifestFile(dir), json::dumpUtf8(manifest));
    // The cached answer goes first so that a listener asking isInstalled gets an answer from the
    // new manifest, not the old one.
    invalidate(pack.id);
    AssetPackChanges::instance().notifyListeners();
}

QCoro::Task<> AssetPacks::remove(QString packId)
{
    const std::optional<AssetPack> pack = packById(packId);
    if (!pack)
        co_return;
    const std::optional<QString> root = co_await _root();
    if (root) {
        const QString packsRoot = QDir(*root).filePath(kPacksFolder);
        const QString dir = QDir(packsRoot).filePath(pack->id);
        // exists follows links and is false for a link whose target is gone; the isSymLink test
        // lets such a link be removed too.
        if (QFileInfo::exists(dir) || QFileInfo(dir).isSymLink())
            removeInsideRoot(dir, packsRoot);
    }
    invalidate(pack->id);
    AssetPackChanges::instance().notifyListeners();
}

QCoro::Task<QList<AssetPack>> AssetPacks::missing()
{
    QList<AssetPack> packs;
    const QList<AssetPack> notInstalled = co_await requiredPacks(false);
    for (const AssetPack &pack : notInstalled) {
        const bool bundled = co_await AssetPackBundleProbe::isBundled(pack);
        if (!bundled)
            packs.push_back(pack);
    }
    co_return packs;
}

QCoro::Task<std::optional<qint64>> AssetPacks::installedBytes(QString packId)
{
    const std::optional<AssetPack> pack = packById(packId);
    if (!pack)
        co_return std::nullopt;
    // Without this gate a folder that holds files but no manifest yet would report a partial size.
    const bool installed = co_await isInstalled(packId);
    if (!installed)
        co_return std::nullopt;
    const std::optional<QString> dir = co_await packDirOrNull(*pack);
    if (!dir)
        co_return std::nullopt;
    // The folder walk runs on a pool thread, so the caller's thread is free meanwhile; the sizes
    // are read once this coroutine resumes.
    const QStringList files = co_await QtConcurrent::run(packFilesUnder, *dir, pack->assetPrefix);
    qint64 bytes = 0;
    for (const QString &file : files)
        bytes += QFileInfo(QDir(*dir).filePath(file)).size();
    co_return bytes;
}

QCoro::Task<QList<AssetPack>> AssetPacks::stale() { return requiredPacks(true); }

QCoro::Task<QStringList> AssetPacks::listFiles(QString prefix)
{
    QSet<QString> found;
    for (const AssetPack &pack : assetPackCatalogue()) {
        if (!prefixesMeet(pack, prefix))
            continue;
        const std::optional<QString> dir = co_await packDirOrNull(pack);
        if (!dir || !QFileInfo(*dir).isDir())
            continue;
        const QStringList files = co_await QtConcurrent::run(packFilesUnder, *dir, prefix);
        for (const QString &file : files)
            found.insert(file);
    }
    try {
        const QStringList builtIn = co_await AssetPackBundleProbe::builtInAssetsUnder(prefix);
        for (const QString &file : builtIn)
            found.insert(file);
    } catch (const std::exception &) {
        // Without a listing of the built-in assets the installed ones still count.
    }
    QStringList sorted(found.begin(), found.end());
    // The set has no stable order. Comparison is by character code, so "B.json" comes before
    // "a.json".
    std::sort(sorted.begin(), sorted.end());
    co_return sorted;
}

} // namespace lectorio
