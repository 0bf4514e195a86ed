#include "utils/book_name_format.h"

#include <QStringList>

namespace lectorio {

QString formatBookName(const QString &bookId)
{
    if (bookId.isEmpty())
        return bookId;
    QStringList parts = bookId.split(QLatin1Char('-'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString &part = parts[i];
        if (part.isEmpty() || part.front().isDigit())
            continue;
        if (i > 0 && part == QLatin1String("of"))
            continue;
        part = part.left(1).toUpper() + part.mid(1).toLower();
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace lectorio
