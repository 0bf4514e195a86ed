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

} // namespace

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
