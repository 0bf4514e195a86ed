#include "services/asset_packs/optional_asset.h"

#include "config/app_paths.h"
#include "services/asset_packs/asset_pack_service.h"

#include <QFileInfo>

namespace lectorio {
namespace {

const QString kAssetsPrefix = QStringLiteral("assets/");

bool builtInFileExists(const QString &assetPathText)
{
    return assetPathText.startsWith(kAssetsPrefix) && QFileInfo(assetPath(assetPathText.mid(kAssetsPrefix.size()))).isFile();
}

} // namespace

QCoro::Task<std::optional<QString>> loadOptionalAsset(QString assetPath)
{
    const std::optional<QString> installed = co_await AssetPacks::installedFile(assetPath);
    if (!installed && !builtInFileExists(assetPath))
        co_return std::nullopt;
    co_return co_await AssetPacks::loadString(assetPath);
}

} // namespace lectorio
