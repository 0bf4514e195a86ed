/*
 * Builds a list of BibleBookMeta from the constant book table, once, and hands out a reference to
 * that one list.
 */
#include "services/bible/bible_canonical_books.h"

#include "services/bible/bible_book_table.h"

#include <QStringList>

namespace lectorio {

namespace {

// "song-of-solomon" -> "Song Of Solomon", "1-samuel" -> "1 Samuel".
QString nameFromId(const QString &id)
{
    QStringList parts = id.split(QLatin1Char('-'));
    // A leading digit is unchanged by toUpper(); the empty check keeps part[0] valid for ids with
    // doubled or outer hyphens.
    for (QString &part : parts)
        if (!part.isEmpty())
            part[0] = part[0].toUpper();
    return parts.join(QLatin1Char(' '));
}

QList<BibleBookMeta> buildCanonicalBooks()
{
    QList<BibleBookMeta> books;
    books.reserve(kBibleBookCount);
    int order = 0;
    for (const BibleBookEntry &entry : bibleBookTable()) {
        // Order counts from 1, unlike bibleBookPosition(): "malachi" is 39 and stays "OT",
        // "matthew" is 40 and becomes "NT".
        ++order;
        const QString id = QString::fromLatin1(entry.id);
        books.push_back(BibleBookMeta{
            .id = id,
            .name = nameFromId(id),
            .abbreviation = bibleBookAbbreviation(id).value_or(QString()),
            .testament = order > kOldTestamentBookCount ? QStringLiteral("NT") : QStringLiteral("OT"),
            .order = order,
            .chapterCount = 0,
        });
    }
    return books;
}

} // namespace

const QList<BibleBookMeta> &kCanonicalBooks()
{
    static const QList<BibleBookMeta> books = buildCanonicalBooks();
    return books;
}

} // namespace lectorio
