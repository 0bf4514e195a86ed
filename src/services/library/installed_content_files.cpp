#include "services/library/installed_content_files.h"

#include "services/downloads/documents_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace lectorio {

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
