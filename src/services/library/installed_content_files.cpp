#include "services/library/installed_content_files.h"

#include "services/downloads/documents_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace lectorio {
namespace {

// A link goes by where it lies, not where it points: the link alone goes,
// its target stays.
bool removeLinkInsideRoot(const QFileInfo &link, const QString &canonicalRoot)
{
    const QString parent = QFileInfo(link.absolutePath()).canonicalFilePath();
    const QString location = parent + QLatin1Char('/') + link.fileName();
    if (canonicalRoot.isEmpty() || parent.isEmpty() || link.fileName().isEmpty()
        || !location.startsWith(canonicalRoot + QLatin1Char('/')))
        return false;
    // A link to a folder on Windows goes with rmdir.
    return QFile::remove(location) || QDir().rmdir(location);
}

// Removes what an install cut short left below folder: ".part" files, and
// folders left with nothing or only their ".keep". Links are not followed.
// True when folder itself is left empty.
bool sweepFolder(const QString &folder)
{
    QDir dir(folder);
    bool empty = true;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink()) {
            empty = false;
        } else if (entry.isDir()) {
            if (sweepFolder(entry.filePath()))
                dir.rmdir(entry.fileName());
            else
                empty = false;
        } else if (entry.fileName().endsWith(QLatin1String(".part"))) {
            QFile::remove(entry.filePath());
        } else if (entry.fileName() != QLatin1String(".keep")) {
            empty = false;
        }
    }
    if (empty)
        QFile::remove(dir.filePath(QStringLiteral(".keep")));
    return empty;
}

} // namespace

void removeUnfinishedInstalls(const QString &folder)
{
    try {
        sweepFolder(installedContentRoot(folder));
    } catch (const std::exception &error) {
        qWarning("[InstalledContent] %s not swept: %s", qPrintable(folder), error.what());
    }
}

QString installedContentRoot(const QString &folder)
{
    const auto documents = currentDocumentsDir();
    if (!documents)
        throw std::runtime_error("no documents folder for installed content");
    return *documents + QLatin1Char('/') + folder;
}

bool removeInsideRoot(const QString &path, const QString &root)
{
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QFileInfo target(path);
    if (target.isSymLink())
        return removeLinkInsideRoot(target, canonicalRoot);
    const QString canonical = target.canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonical.isEmpty() || !canonical.startsWith(canonicalRoot + QLatin1Char('/')))
        return false;
    if (QFileInfo(canonical).isDir())
        return QDir(canonical).removeRecursively();
    return QFile::remove(canonical);
}

void makeItemFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("cannot create " + folder).toStdString());
    QFile keep(folder + QStringLiteral("/.keep"));
    if (!keep.exists() && !keep.open(QIODevice::WriteOnly))
        throw std::runtime_error(("cannot create " + keep.fileName()).toStdString());
}

} // namespace lectorio
