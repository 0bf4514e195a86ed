#include "services/asset_packs/asset_pack_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace lectorio {
namespace {

// The deepest folder of path that exists, links resolved; empty when none does.
QString canonicalExistingAncestor(const QString &path)
{
    QString current = QFileInfo(path).absolutePath();
    for (;;) {
        const QFileInfo info(current);
        if (info.exists())
            return info.canonicalFilePath();
        const QString parent = info.absolutePath();
        if (parent == current)
            return {};
        current = parent;
    }
}

} // namespace

bool isContainedAssetPath(const QString &assetPath)
{
    if (assetPath.isEmpty() || assetPath.startsWith(QLatin1Char('/')) || assetPath.contains(QLatin1Char('\\'))
        || assetPath.contains(QLatin1Char(':')) || assetPath.contains(QChar(u'\0')))
        return false;
    for (const QString &segment : assetPath.split(QLatin1Char('/')))
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    return true;
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(root);
}

bool isWritablePackPath(const AssetPack &pack, const QString &assetPath, const QString &packDir)
{
    if (!isContainedAssetPath(assetPath) || !assetPath.startsWith(pack.assetPrefix))
        return false;
    const QString file = packDir + QLatin1Char('/') + assetPath;
    if (!isInsideFolder(file, packDir))
        return false;
    // A folder of the pack that is a link must not carry the file elsewhere.
    // No pack folder yet: nothing below it can be a link.
    if (!QFileInfo::exists(packDir))
        return true;
    const QString canonicalRoot = QFileInfo(packDir).canonicalFilePath();
    const QString ancestor = canonicalExistingAncestor(file);
    return !ancestor.isEmpty() && (ancestor == canonicalRoot || isInsideFolder(ancestor, canonicalRoot));
}

} // namespace lectorio
