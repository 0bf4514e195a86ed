/*
 * Sends a finished PNG out of the program, either as a file in a private cache folder or as a
 * picture in the device's gallery. Both ways name it by the same slug of the reference, so
 * exporting one reference again to the cache replaces the earlier file.
 */
#include "features/share_card/application/share_card_export.h"

#include "platform/file_replacement.h"
#include "platform/picture_gallery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace lectorio {

QString shareCardSlug(const QString &reference)
{
    QString slug;
    bool pendingHyphen = false;
    for (const QChar c : reference.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            // A hyphen is written when the next kept character arrives, not when the gap is met,
            // so a trailing gap leaves none, and the empty check drops a leading one. In "John
            // 3:16" the space and the colon each wait for the digit after them. Accented letters
            // count as gaps.
            if (pendingHyphen && !slug.isEmpty())
                slug += QLatin1Char('-');
            pendingHyphen = false;
            slug += c;
        } else {
            pendingHyphen = true;
        }
    }
    return slug.isEmpty() ? QStringLiteral("verse") : slug;
}

namespace {

std::optional<QString> privateShareCardFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        return std::nullopt;
    const QString folder = cache + QStringLiteral("/share-cards");
    // The order matters: mkpath also succeeds on an existing folder, even through a link, and
    // setPermissions would follow that link, so the link test comes between them. An existing
    // folder is narrowed to its owner as well.
    if (!QDir().mkpath(folder) || QFileInfo(folder).isSymLink()
        || !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return std::nullopt;
    return folder;
}

} // namespace

std::optional<ShareCardFile> shareCardTempFile(const QByteArray &png, const QString &reference)
{
    const std::optional<QString> folder = privateShareCardFolder();
    if (!folder)
        return std::nullopt;
    const QString path = *folder + QStringLiteral("/lectorio-") + shareCardSlug(reference) + QStringLiteral(".png");
    // Empty data is refused before the existing file is touched.
    if (png.isEmpty() || !replaceFileContents(path, png))
        return std::nullopt;
    return ShareCardFile{.path = path};
}

std::optional<QString> saveCardToGallery(const QByteArray &png, const QString &reference)
{
    PictureGallery &gallery = PictureGallery::current();
    // Asked first so that a device without a library gets its own message rather than the general
    // failure.
    if (!gallery.hasLibrary())
        return QStringLiteral("This device can't save to a photo library");
    if (!gallery.addPng(png, QStringLiteral("lectorio-") + shareCardSlug(reference)))
        return QStringLiteral("Couldn't save the image");
    return std::nullopt;
}

} // namespace lectorio
