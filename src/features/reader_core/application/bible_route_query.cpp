/*
 * Turns a route's query, plus what the screen already knows, into one BibleRouteReading and keeps
 * no state of its own. The place is settled in order: translation, then book, chapter and verse,
 * then renumbering, then the anchor hook. The route key and drawer key are built last, so they
 * name the place that results rather than the one asked for. The next call has to get them back as
 * the previous keys to tell a new location from a rebuild.
 */
#include "features/reader_core/application/bible_route_query.h"

#include "services/bible/versification.h"

namespace lectorio {
namespace {

std::optional<int> routeQueryInt(const QueryItems &query, const QString &key)
{
    const auto value = lastQueryValue(query, key);
    return value ? parseInteger(*value) : std::nullopt;
}

BibleChapterRef requestedChapter(const QueryItems &query, const BibleRouteContext &context)
{
    if (const auto book = lastQueryValue(query, QStringLiteral("book")))
        return {*book, routeQueryInt(query, QStringLiteral("chapter")).value_or(1)};
    // A bare "/bible" stays where the reader is, else where it was last.
    if (context.loaded)
        return *context.loaded;
    if (context.stored)
        return *context.stored;
    return {QStringLiteral("genesis"), 1};
}

// A place named without a translation is one another text names (a
// cross-reference, a commentary, a citation), in the common numbering; the
// reader's own locations name their translation. It opens where the reading
// translation holds it: Malachi 4:1 at the Hebrew's 3:19.
void placeInReadingNumbering(BibleRouteReading &reading)
{
    if (!Versification::numbersOtherwise(reading.translationId))
        return;
    // A chapter without a verse is looked up by its verse 1.
    const int verse = reading.verse.value_or(1);
    const HeldVerses held = Versification::spanOfCommon(reading.translationId, reading.bookId, reading.chapter, verse, verse);
    // When that verse stays in the same chapter, the whole chapter opens and no verse is set.
    // Otherwise the verse is filled in: Malachi 4 alone becomes chapter 3, verse 19 in the Hebrew
    // numbering.
    if (!reading.verse && held.chapter == reading.chapter)
        return;
    reading.chapter = held.chapter;
    reading.verse = held.firstVerse;
}

} // namespace

BibleRouteReading readBibleRoute(const QueryItems &query, const BibleRouteContext &context)
{
    BibleRouteReading reading;
    const auto translation = lastQueryValue(query, QStringLiteral("translation"));
    reading.translationFromQuery = translation.has_value();
    reading.translationId = translation.value_or(context.storeTranslationId);

    const BibleChapterRef chapter = requestedChapter(query, context);
    reading.bookId = chapter.bookId;
    reading.chapter = chapter.chapter;
    reading.verse = routeQueryInt(query, QStringLiteral("verse"));
    // Without "book" the place came from the loaded or stored location, which is not in the common
    // numbering, so converting it would shift it wrongly.
    if (!reading.translationFromQuery && lastQueryValue(query, QStringLiteral("book")))
        placeInReadingNumbering(reading);
    if (context.anchorAcrossTranslationSwitch) {
        const BibleRouteAnchor anchor = context.anchorAcrossTranslationSwitch(reading.bookId, reading.chapter, query,
                                                                              reading.verse, reading.translationId);
        reading.chapter = anchor.chapter;
        reading.verse = anchor.verse;
    }
    reading.flashToken = lastQueryValue(query, QStringLiteral("flash"));

    reading.routeKey = reading.bookId + QLatin1Char('|') + QString::number(reading.chapter) + QLatin1Char('|')
                       + (reading.verse ? QString::number(*reading.verse) : QString());
    // The first build has no previous key and so reports no change.
    reading.routeChanged = context.previousRouteKey && *context.previousRouteKey != reading.routeKey;

    reading.drawerKey = context.previousDrawerKey;
    const auto tab = lastQueryValue(query, QStringLiteral("tab"));
    const QString drawerKey = reading.routeKey + QLatin1Char('|') + tab.value_or(QString());
    // The tab is part of the key, so a rebuild with the same query does not open the drawer again,
    // while another tab on the same verse does.
    if (lastQueryValue(query, QStringLiteral("drawer")) == QStringLiteral("open") && reading.verse
        && context.previousDrawerKey != drawerKey) {
        reading.drawerKey = drawerKey;
        reading.openDrawer = true;
        reading.drawerTab = tab;
    }
    return reading;
}

} // namespace lectorio
