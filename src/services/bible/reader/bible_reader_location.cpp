/*
 * Builds the reader address of a verse from its position and the open options, and works out the
 * book id of a saved passage.
 */
#include "services/bible/reader/bible_reader_location.h"

#include "services/bible/reader/verse_landing_flash_query.h"
#include "services/bible/bible_reference_parser.h"
#include "utils/uri_encoding.h"

namespace lectorio {

QString bibleVerseLocation(const QString &bookId, int chapter, int verse, const BibleOpenOptions &options)
{
    QueryItems query{{QStringLiteral("book"), bookId},
                     {QStringLiteral("chapter"), QString::number(chapter)},
                     {QStringLiteral("verse"), QString::number(verse)}};
    // Absent options add no item, so the query never carries an empty translation or tab.
    if (options.translationId)
        query.append({QStringLiteral("translation"), *options.translationId});
    if (options.openDrawer)
        query.append({QStringLiteral("drawer"), QStringLiteral("open")});
    if (options.drawerTab)
        query.append({QStringLiteral("tab"), *options.drawerTab});
    QString location = QStringLiteral("/bible?") + encodeQuery(query);
    // Added after encoding and with no separator put in here, so the token has to bring its own.
    if (options.flash)
        location += verseLandingFlashQuery();
    return location;
}

QString passageBookId(const BiblePassage &passage)
{
    const QString &name = passage.reference.book;
    // A name the parser does not recognise still yields an id, so callers cannot take the result
    // as a known book.
    if (const auto bookId = BibleReferenceParser::bookIdFromName(name))
        return *bookId;
    return name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

} // namespace lectorio
