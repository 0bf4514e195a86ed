#include "services/bible/licensed/licensed_bible_source.h"

#include "config/app_paths.h"
#include "services/bible/translation_ids.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace lectorio {

QString LicensedBibleSource::bookPath(const QString &translationId, const QString &bookId)
{
    requireSafePathId(translationId, "translation id");
    requireSafePathId(bookId, "book id");
    return QDir(appDataDir()).filePath(QStringLiteral("licensed-bibles/") + translationId.toLower()
                                       + QStringLiteral("/books/") + bookId + QStringLiteral(".json"));
}

QString LicensedBibleSource::bookJson(const QString &translationId, const QString &bookId)
{
    QFile file(bookPath(translationId, bookId));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("licensed book not installed: " + translationId.toLower().toStdString() + "/"
                                 + bookId.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace lectorio
