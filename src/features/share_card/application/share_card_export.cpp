#include "features/share_card/application/share_card_export.h"

#include "platform/picture_gallery.h"

#include <QDir>
#include <QSaveFile>

namespace lectorio {

QString shareCardSlug(const QString &reference)
{
    QString slug;
    bool pendingHyphen = false;
    for (const QChar c : reference.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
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

std::optional<ShareCardFile> shareCardTempFile(const QByteArray &png, const QString &reference)
{
    const QString path =
        QDir(QDir::tempPath()).filePath(QStringLiteral("lectorio-") + shareCardSlug(reference) + QStringLiteral(".png"));
    QSaveFile file(path);
    if (png.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return std::nullopt;
    return ShareCardFile{.path = path};
}

std::optional<QString> saveCardToGallery(const QByteArray &png, const QString &reference)
{
    PictureGallery &gallery = PictureGallery::current();
    if (!gallery.hasLibrary())
        return QStringLiteral("This device can't save to a photo library");
    if (!gallery.addPng(png, QStringLiteral("lectorio-") + shareCardSlug(reference)))
        return QStringLiteral("Couldn't save the image");
    return std::nullopt;
}

} // namespace lectorio
