/*
 * Reads the shipped commentary list and keeps the entries whose index file is found under the
 * assets folder. Each entry's data path goes through builtInCommentaryFile, which answers with a
 * cleaned path below the assets root or with nothing. An entry without an index is dropped alone,
 * but an error while reading the list drops them all.
 */
#include "services/library/bundled_commentaries.h"

#include "config/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lectorio {

std::optional<QString> builtInCommentaryFile(const QString &dataPath)
{
    QString relative = dataPath;
    if (relative.startsWith(QLatin1String("assets/")))
        relative.remove(0, 7);
    const QString root = QDir::cleanPath(assetsDir());
    const QString file = QDir::cleanPath(assetPath(relative));
    // Both paths are cleaned first, so ".." steps are resolved before the prefix is compared. The
    // added slash keeps out a sibling folder whose name merely begins with the root's name.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || !file.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    return file;
}

QList<CommentaryManifestEntry> bundledCommentaries()
{
    QFile list(assetPath(QStringLiteral("commentaries/bundled.json")));
    if (!list.open(QIODevice::ReadOnly)) {
        qWarning("[BundledCommentaries] no list at %s", qPrintable(list.fileName()));
        return {};
    }
    QList<CommentaryManifestEntry> bundled;
    try {
        const Json entries = json::parse(list.readAll());
        if (!entries.is_array())
            throw JsonError(std::string("the list is not an array"));
        for (const Json &element : entries) {
            CommentaryManifestEntry entry = CommentaryManifestEntry::fromJson(element);
            const auto file = builtInCommentaryFile(entry.dataPath);
            const QFileInfo index(file.value_or(QString()));
            if (!file || !index.isFile()) {
                qWarning("[BundledCommentaries] %s left out: no index at %s", qPrintable(entry.id),
                         qPrintable(file.value_or(entry.dataPath)));
                continue;
            }
            entry.isBundled = true;
            entry.fileSizeBytes = index.size();
            bundled.push_back(std::move(entry));
        }
    } catch (const std::exception &error) {
        // An entry that fromJson rejects also ends here, and the entries gathered before it are
        // dropped.
        qWarning("[BundledCommentaries] unreadable list %s: %s", qPrintable(list.fileName()), error.what());
        return {};
    }
    return bundled;
}

} // namespace lectorio
