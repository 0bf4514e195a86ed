/*
 * Reads each query value of the location separately, so a missing one leaves only its own field at
 * its fallback.
 */
#include "features/synthesis/application/devotional_synthesis_route.h"

#include "features/devotional/application/devotional_links.h"
#include "services/devotional/progress/devotional_route_coords.h"
#include "utils/uri_encoding.h"

namespace lectorio {
namespace {

std::optional<int> integerOf(const std::optional<QString> &value)
{
    return value ? parseInteger(*value) : std::nullopt;
}

} // namespace

DevotionalSynthesisRoute devotionalSynthesisRouteOf(const QString &location)
{
    std::optional<QString> book = devotionalRouteValue(location, QStringLiteral("book"));
    // An empty "book=" counts as missing. The screen tests only whether the optional holds a
    // value, so an empty string kept here would be sent on to the loader.
    if (book && book->isEmpty())
        book.reset();
    return {.book = std::move(book),
            .chapter = integerOf(devotionalRouteValue(location, QStringLiteral("chapter"))),
            .verse = leadingVerseOf(devotionalRouteValue(location, QStringLiteral("verse"))),
            .level = integerOf(devotionalRouteValue(location, QStringLiteral("level"))).value_or(1),
            .hard = devotionalRouteValue(location, QStringLiteral("hard")) == QStringLiteral("1")};
}

} // namespace lectorio
