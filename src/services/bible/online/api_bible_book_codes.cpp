#include "services/bible/online/api_bible_book_codes.h"

#include "services/bible/bible_book_table.h"

namespace lectorio {

std::optional<QString> usfmCodeForBookId(const QString &bookId)
{
    const auto position = bibleBookPosition(bookId.toLower());
    if (!position)
        return std::nullopt;
    return QString::fromLatin1(bibleBookTable()[std::size_t(*position)].usfm);
}

} // namespace lectorio
