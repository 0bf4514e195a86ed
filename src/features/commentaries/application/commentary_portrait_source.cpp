/*
 * Sorts a portrait path into asset, web address or local file, and falls back to the placeholder
 * for the rest. A matching prefix decides the branch, so a rejected asset path or address is not
 * tried as a file.
 */
#include "features/commentaries/application/commentary_portrait_source.h"

#include "config/app_paths.h"
#include "services/asset_packs/asset_pack_paths.h"
#include "services/downloads/documents_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace lectorio {
namespace {

// The file with its links resolved lies inside one of the program's folders.
bool isOwnFile(const QString &path)
{
    // The canonical path has links and ".." resolved and is empty when the file does not exist, so
    // a missing file is refused here.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        return false;
    QStringList roots{appDataDir()};
    if (const std::optional<QString> documents = currentDocumentsDir())
        roots.append(*documents);
    for (const QString &root : roots) {
        // The folder is resolved as well, since a root reached through a link would not match the
        // file's resolved path.
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        if (!canonicalRoot.isEmpty() && isInsideFolder(resolved, canonicalRoot))
            return true;
    }
    return false;
}

} // namespace

CommentaryPortraitSource commentaryPortraitSource(const QString &path)
{
    using Kind = CommentaryPortraitSource::Kind;
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.startsWith(QLatin1String("assets/")))
        return isContainedAssetPath(trimmed) ? CommentaryPortraitSource{Kind::asset, trimmed} : CommentaryPortraitSource{};
    if (trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"))) {
        const QUrl url(trimmed);
        return url.isValid() && !url.host().isEmpty() ? CommentaryPortraitSource{Kind::network, trimmed}
                                                      : CommentaryPortraitSource{};
    }
    const QString local = QDir::fromNativeSeparators(trimmed);
    // Network shares (\\host\share, //host/share) are never read.
    if (local.startsWith(QLatin1String("//")) || !QDir::isAbsolutePath(local) || !isOwnFile(local))
        return {};
    return {Kind::file, QFileInfo(local).canonicalFilePath()};
}

} // namespace lectorio
