/*
 * Answers which assets ship with the application from one listing of the assets folder. The folder
 * is walked on a pool thread, and the task doing so is kept in pendingManifest(), where later
 * callers join it instead of walking again. A finished listing stays for the run, so files added
 * afterwards are not seen; a failed one is dropped.
 */
#include "services/asset_packs/asset_pack_bundle_probe.h"

#include "config/app_paths.h"
#include "utils/async.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <optional>
#include <stdexcept>

namespace lectorio {
namespace {

using AssetManifest = QSet<QString>;

// Every file under the assets folder as its asset path ("assets/…"); none
// when the folder is missing (exceptions do not cross the future).
std::optional<AssetManifest> listBuiltInAssets(QString root)
{
    const QDir dir(root);
    if (!dir.exists())
        return std::nullopt;
    AssetManifest paths;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    // Paths are rebuilt relative to the root, so "<root>/plates/index.json" becomes
    // "assets/plates/index.json", the form the pack catalogue uses.
    while (it.hasNext())
        paths.insert(QStringLiteral("assets/") + dir.relativeFilePath(it.next()));
    return paths;
}

QCoro::Task<AssetManifest> loadAssetManifest()
{
    std::optional<AssetManifest> listed = co_await QtConcurrent::run(listBuiltInAssets, assetsDir());
    if (!listed)
        throw std::runtime_error("the application's assets cannot be listed");
    co_return std::move(*listed);
}

std::optional<SharedTask<AssetManifest>> &pendingManifest()
{
    static std::optional<SharedTask<AssetManifest>> pending;
    return pending;
}

// The shared listing; a failed one is dropped so the next call lists again.
QCoro::Task<AssetManifest> sharedAssetManifest()
{
    if (!pendingManifest())
        pendingManifest().emplace(loadAssetManifest());
    // A copy is held across the await because a reset, by a failure or by a test, may empty the
    // shared slot meanwhile.
    const SharedTask<AssetManifest> load = *pendingManifest();
    try {
        co_return co_await load.get();
    } catch (...) {
        pendingManifest().reset();
        throw;
    }
}

} // namespace

QCoro::Task<bool> AssetPackBundleProbe::isBundled(AssetPack pack)
{
    try {
        const AssetManifest manifest = co_await sharedAssetManifest();
        // The sentinel alone decides; the pack's other files are not looked for.
        co_return manifest.contains(pack.sentinelAsset);
    } catch (...) {
        // A failed listing reads as "not bundled" here, whereas builtInAssetsUnder() lets the
        // error through.
        co_return false;
    }
}

QCoro::Task<QStringList> AssetPackBundleProbe::builtInAssetsUnder(QString prefix)
{
    const AssetManifest manifest = co_await sharedAssetManifest();
    QStringList paths;
    for (const QString &path : manifest)
        if (path.startsWith(prefix))
            paths.push_back(path);
    co_return paths;
}

void AssetPackBundleProbe::resetForTesting() { pendingManifest().reset(); }

} // namespace lectorio
