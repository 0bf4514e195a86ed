/*
 * Reads Scripture coordinates from a route's query in layers: devotionalRouteValue finds one
 * value, devotionalBookChapterOf combines two of them, and devotionalVerseCoordsOf adds the verse.
 * A part that is missing or not an integer empties the whole result instead of leaving a partly
 * filled one. devotionalScriptureFocusOf looks at the verse alone, so it also works for a route
 * without a book.
 */
#include "services/devotional/progress/devotional_route_coords.h"

#include "utils/uri_encoding.h"

#include <QUrl>

namespace lectorio {

std::optional<QString> devotionalRouteValue(const QString &route, const QString &key)
{
    if (route.isEmpty() || !QUrl(route).isValid())
        return std::nullopt;
    // The fragment goes first, so that a "?" or a key behind "#" is not read as query:
    // "/bible?book=john#a&chapter=3" has no chapter.
    const QString withoutFragment = route.section(QLatin1Char('#'), 0, 0);
    const qsizetype mark = withoutFragment.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return std::nullopt;
    // When a key is repeated, the first match in decodeQuery's order wins.
    for (const auto &[name, value] : decodeQuery(QStringView(withoutFragment).mid(mark + 1)))
        if (name == key)
            return value;
    return std::nullopt;
}

std::optional<DevotionalBookChapter> devotionalBookChapterOf(const QString &route)
{
    const std::optional<QString> book = devotionalRouteValue(route, QStringLiteral("book"));
    const std::optional<QString> chapter = devotionalRouteValue(route, QStringLiteral("chapter"));
    if (!book || book->isEmpty() || !chapter)
        return std::nullopt;
    const std::optional<int> number = parseInteger(*chapter);
    if (!number)
        return std::nullopt;
    return DevotionalBookChapter{*book, *number};
}

std::optional<DevotionalVerseCoords> devotionalVerseCoordsOf(const QString &route)
{
    const std::optional<DevotionalBookChapter> chapter = devotionalBookChapterOf(route);
    const std::optional<QString> verse = devotionalRouteValue(route, QStringLiteral("verse"));
    if (!chapter || !verse)
        return std::nullopt;
    const std::optional<int> number = parseInteger(*verse);
    if (!number)
        return std::nullopt;
    return DevotionalVerseCoords{chapter->bookId, chapter->chapter, *number};
}

DevotionalFocusRange devotionalScriptureFocusOf(const QString &route)
{
    const std::optional<QString> verse = devotionalRouteValue(route, QStringLiteral("verse"));
    if (!verse || verse->isEmpty())
        return {};
    return focusRangeFromRoute(*verse);
}

} // namespace lectorio
