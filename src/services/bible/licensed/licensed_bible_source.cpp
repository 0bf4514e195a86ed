/*
 * Finds and reads the book files of licensed translations in the application-data folder. bookJson
 * builds its path through bookPath, and isInstalled looks into the same folder, so a change of
 * layout must be made in both.
 */
#include "services/bible/licensed/licensed_bible_source.h"

#include "config/app_paths.h"
#include "platform/regular_file.h"
#include "services/bible/bible_file_bound.h"
#include "services/bible/translation_ids.h"

#include <QDir>

#include <stdexcept>

namespace lectorio {

QString LicensedBibleSource::bookPath(const QString &translationId, const QString &bookId)
{
    // Both ids become path segments, so they are checked before joining. The translation id is
    // lower-cased, the book id is used as given and must match the file name.
    requireSafePathId(translationId, "translation id");
    requireSafePathId(bookId, "book id");
    return QDir(appDataDir()).filePath(QStringLiteral("licensed-bibles/") + translationId.toLower()
                                       + QStringLiteral("/books/") + bookId + QStringLiteral(".json"));
}

bool LicensedBibleSource::isInstalled(const QString &translationId)
{
    // An unusable id is simply not installed here, while bookPath insists on a valid one.
    if (!isSafePathId(translationId))
        return false;
    const QDir books(
        QDir(appDataDir())
            .filePath(QStringLiteral("licensed-bibles/") + translationId.toLower() + QStringLiteral("/books")));
    return !books.entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty();
}

QString LicensedBibleSource::bookJson(const QString &translationId, const QString &bookId)
{
    // Tells a missing file from one that exists but cannot be used, so the two errors read
    // differently.
    const RegularFileRead file = readRegularFileOrWhyNot(bookPath(translationId, bookId), kMaxBibleFileBytes);
    if (file.absent)
        throw std::runtime_error("licensed book not installed: " + translationId.toLower().toStdString() + "/"
                                 + bookId.toStdString());
    if (!file.bytes)
        throw std::runtime_error("licensed book unreadable: " + file.problem.toStdString());
    return QString::fromUtf8(*file.bytes);
}

} // namespace lectorio
