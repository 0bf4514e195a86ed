/*
 * Converts a reading position to and from JSON and builds its /bible route. Parsing starts from a
 * default-constructed value and passes its fields as fallbacks, so the header's defaults fill
 * whatever is absent. Writing uses the same five keys that parsing reads.
 */
#include "models/bible/reading_progress.h"

#include "utils/uri_encoding.h"

#include "utils/json_numbers.h"

namespace lectorio {

ReadingProgress ReadingProgress::fromJson(const Json &object)
{
    json::requireObject(object, "reading progress");
    ReadingProgress p;
    p.translationId = json::stringOr(object, "translationId", p.translationId);
    p.bookId = json::stringOr(object, "bookId", p.bookId);
    p.chapter = json::intFieldOr(object, "chapter", p.chapter);
    p.verse = json::optionalIntField(object, "verse");
    p.updatedAt = json::intOr(object, "updatedAt", 0);
    return p;
}

Json ReadingProgress::toJson() const
{
    Json j = Json::object();
    j["translationId"] = translationId;
    j["bookId"] = bookId;
    j["chapter"] = chapter;
    j["verse"] = verse;
    j["updatedAt"] = updatedAt;
    return j;
}

QString ReadingProgress::routeLocation() const
{
    QueryItems query{{QStringLiteral("book"), bookId}, {QStringLiteral("chapter"), QString::number(chapter)}};
    // A position without a verse adds no item at all rather than an empty one, so the query then
    // has three items: book, chapter and translation.
    if (verse)
        query.push_back({QStringLiteral("verse"), QString::number(*verse)});
    query.push_back({QStringLiteral("translation"), translationId});
    return QStringLiteral("/bible?") + encodeQuery(query);
}

} // namespace lectorio
