/*
 * Saves pictures as PNG files in a folder, which is created when access is asked about or a
 * picture is added. Both permission steps give the folder check's result without suspending.
 */
#include "platform/picture_gallery.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace lectorio {

namespace {

// Borrowed, not owned: a test must reset it before its gallery goes.
PictureGallery *gPictureGalleryOverride = nullptr;

} // namespace

PictureGallery &PictureGallery::current()
{
    static FolderPictureGallery pictures;
    return gPictureGalleryOverride ? *gPictureGalleryOverride : pictures;
}

void PictureGallery::setCurrentForTesting(PictureGallery *gallery) { gPictureGalleryOverride = gallery; }

FolderPictureGallery::FolderPictureGallery()
    : FolderPictureGallery(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
{
}

FolderPictureGallery::FolderPictureGallery(QString folder) : _folder(std::move(folder)) {}

bool FolderPictureGallery::hasLibrary() { return !_folder.isEmpty() && QDir().mkpath(_folder); }

QCoro::Task<bool> FolderPictureGallery::hasAccess() { co_return hasLibrary(); }

QCoro::Task<bool> FolderPictureGallery::requestAccess() { co_return hasLibrary(); }

QString FolderPictureGallery::freePathFor(const QString &name) const
{
    const QDir dir(_folder);
    QString path = dir.filePath(name + QStringLiteral(".png"));
    // With "card.png" and "card (2).png" present, the loop stops at "card (3).png". The name is
    // not reserved, it is merely free at this moment.
    for (int copy = 2; QFile::exists(path); ++copy)
        path = dir.filePath(QStringLiteral("%1 (%2).png").arg(name).arg(copy));
    return path;
}

bool FolderPictureGallery::addPng(const QByteArray &bytes, const QString &name)
{
    if (bytes.isEmpty() || !hasLibrary())
        return false;
    // QSaveFile writes to a temporary and gives it the final name on commit, so a short write
    // leaves no partial picture there.
    QSaveFile file(freePathFor(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString FolderPictureGallery::placeName() const
{
    const QString home = QDir::homePath();
    const QString folder = QDir::cleanPath(_folder);
    if (folder == home)
        return QStringLiteral("~");
    // The slash keeps "/home/me2" from counting as inside "/home/me". The cut is made before it,
    // so "/home/me/Pictures" becomes "~/Pictures".
    if (folder.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + QDir::toNativeSeparators(folder.mid(home.size()));
    return QDir::toNativeSeparators(folder);
}

} // namespace lectorio
