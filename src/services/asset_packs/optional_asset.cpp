/*
 * Checks presence first and reads second: only a path that optionalAssetShipped finds reaches
 * AssetPacks::loadString, whose failures pass through to the caller.
 */
#include "services/asset_packs/optional_asset.h"

#include "config/app_paths.h"
#include "services/asset_packs/asset_pack_service.h"

#include <QFileInfo>

namespace lectorio {
namespace {

const QString kAssetsPrefix = QStringLiteral("assets/");

bool builtInFileExists(const QString &assetPathText)
{
    // Only paths under the prefix can be built in: "assets/a/b.json" is looked up as
    // assetPath("a/b.json"). A folder at that place does not count.
    return assetPathText.startsWith(kAssetsPrefix) && QFileInfo(assetPath(assetPathText.mid(kAssetsPrefix.size()))).isFile();
}

} // namespace

QCoro::Task<bool> optionalAssetShipped(QString assetPath)
{
    const std::optional<QString> installed = co_await AssetPacks::installedFile(assetPath);
    co_return installed || builtInFileExists(assetPath);
}

QCoro::Task<std::optional<QString>> loadOptionalAsset(QString assetPath)
{
    // Awaited in a statement of its own: GCC 12 leaks the task awaited inside a condition.
    const bool shipped = co_await optionalAssetShipped(assetPath);
    if (!shipped)
        co_return std::nullopt;
    co_return co_await AssetPacks::loadString(assetPath);
}

} // namespace lectorio
