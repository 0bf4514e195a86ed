/*
 * Translates between book ids and USFM codes, both ways from the same book table. One direction
 * uses the book's position as index, the other a hash built on first use.
 */
#include "services/bible/online/api_bible_book_codes.h"

#include "services/bible/bible_book_table.h"

#include <QHash>

namespace lectorio {

std::optional<QString> usfmCodeForBookId(const QString &bookId)
{
    const auto position = bibleBookPosition(bookId.toLower());
    if (!position)
        return std::nullopt;
    return QString::fromLatin1(bibleBookTable()[std::size_t(*position)].usfm);
}

std::optional<QString> bookIdForUsfmCode(const QString &code)
{
    static const QHash<QString, QString> ids = [] {
        QHash<QString, QString> table;
        for (const BibleBookEntry &book : bibleBookTable())
            table.insert(QString::fromLatin1(book.usfm), QString::fromLatin1(book.id));
        return table;
    }();
    // Case counts here, so the code must be written as in the table.
    const auto found = ids.constFind(code);
    if (found == ids.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace lectorio
