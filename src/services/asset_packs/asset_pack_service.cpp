/*
 * Finds a pack's folder, answers whether the pack is installed and reads asset text. loadString
 * asks _packFile for the path, which goes through _root to the application-support folder, and
 * turns to loadBuiltIn when no readable file lies there. The root request and the installed
 * answers sit in one process-wide state, so code that writes or deletes a manifest must call
 * invalidate afterwards or isInstalled keeps its old answer.
 */
#include "services/asset_packs/asset_pack_service.h"

#include "services/asset_packs/asset_pack_paths.h"
#include "services/asset_packs/asset_size_limits.h"

#include "config/app_paths.h"
#include "utils/async.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <stdexcept>

namespace lectorio {
namespace {

const QString kAssetsPrefix = QStringLiteral("assets/");

struct AssetPackState {
    QHash<QString, bool> installed;
    std::optional<SharedTask<QString>> root;
};

AssetPackState &packState()
{
    static AssetPackState state;
    return state;
}

QCoro::Task<QString> askApplicationSupportFolder()
{
    const QString dir = appDataDir();
    if (dir.isEmpty())
        throw std::runtime_error("no application support directory");
    co_return dir;
}

// The existing file, when it (after links) still lies inside the folder.
bool isReadableInside(const QString &file, const QString &folder)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return false;
    // canonicalFilePath is empty for a folder that does not exist. isInsideFolder would turn an
    // empty folder into "/", which every absolute Unix path starts with, so the empty case is
    // refused first.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return !canonicalFolder.isEmpty() && isInsideFolder(info.canonicalFilePath(), canonicalFolder);
}

QString readUtf8(QFile &file, const QString &assetPath)
{
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Unable to load asset: " + assetPath.toStdString());
    // Checked before readAll so that an oversized file is not read into memory. A file of exactly
    // the limit passes: under "assets/topics/" 16777216 bytes are read and 16777217 throw.
    if (const qint64 limit = assetSizeLimit(assetPath); file.size() > limit)
        throw std::runtime_error("Unable to load asset: " + assetPath.toStdString() + " is " +
                                 std::to_string(file.size()) + " bytes, more than such a file can be (" +
                                 std::to_string(limit) + ")");
    return QString::fromUtf8(file.readAll());
}

} // namespace

QCoro::Task<std::optional<QString>> AssetPacks::_root()
{
    AssetPackState &state = packState();
    if (!state.root)
        state.root.emplace(askApplicationSupportFolder());
    // This call keeps its own copy because another waiter on the same request may reset state.root
    // while this one is suspended.
    const SharedTask<QString> pending = *state.root;
    try {
        co_return co_await pending.get();
    } catch (...) {
        packState().root.reset();
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> AssetPacks::packDirOrNull(AssetPack pack)
{
    const std::optional<QString> root = co_await _root();
    if (!root)
        co_return std::nullopt;
    co_return QDir(*root).filePath(QStringLiteral("asset_packs/") + pack.id);
}

QString AssetPacks::manifestFile(const QString &packDir) { return QDir(packDir).filePath(QStringLiteral("pack.json")); }

QCoro::Task<bool> AssetPacks::isInstalled(QString packId)
{
    if (const auto cached = packState().installed.constFind(packId); cached != packState().installed.constEnd())
        co_return *cached;
    const std::optional<AssetPack> pack = packById(packId);
    if (!pack)
        co_return false;
    const std::optional<QString> dir = co_await packDirOrNull(*pack);
    const bool installed = dir && QFileInfo::exists(manifestFile(*dir));
    packState().installed.insert(packId, installed);
    co_return installed;
}

void AssetPacks::invalidate(const QString &packId) { packState().installed.remove(packId); }

QCoro::Task<std::optional<QString>> AssetPacks::_packFile(QString assetPath)
{
    const std::optional<AssetPack> pack = packFor(assetPath);
    if (!pack || !isContainedAssetPath(assetPath))
        co_return std::nullopt;
    const std::optional<QString> dir = co_await packDirOrNull(*pack);
    if (!dir)
        co_return std::nullopt;
    const QString file = *dir + QLatin1Char('/') + assetPath;
    if (!isInsideFolder(file, *dir))
        co_return std::nullopt;
    co_return file;
}

QCoro::Task<QString> AssetPacks::loadString(QString assetPath)
{
    const std::optional<QString> file = co_await _packFile(assetPath);
    if (file) {
        // _packFile joined folder, "/" and asset path, so cutting the path's length leaves the
        // folder: "/d/asset_packs/p/assets/topics/a.json" less 20 characters is
        // "/d/asset_packs/p/", and cleanPath drops the last slash.
        const QString packDir = QDir::cleanPath(file->left(file->size() - assetPath.size()));
        // A file that is absent or links out of the pack falls through to the built-in asset; one
        // that is there but too large or cannot be opened throws from readUtf8 with no fall-back.
        if (isReadableInside(*file, packDir)) {
            QFile installed(*file);
            co_return readUtf8(installed, assetPath);
        }
    }
    co_return loadBuiltIn(assetPath);
}

QString AssetPacks::loadBuiltIn(const QString &path)
{
    // "assets/topics/a.json" becomes "topics/a.json"; a path without the prefix becomes empty and
    // is refused below.
    const QString relative = path.startsWith(kAssetsPrefix) ? path.mid(kAssetsPrefix.size()) : QString();
    const QString file = assetPath(relative);
    if (relative.isEmpty() || !isInsideFolder(file, assetsDir()))
        throw std::runtime_error("Unable to load asset: " + path.toStdString());
    QFile builtIn(file);
    return readUtf8(builtIn, path);
}

void AssetPacks::resetForTesting()
{
    packState().installed.clear();
    packState().root.reset();
}

} // namespace lectorio
