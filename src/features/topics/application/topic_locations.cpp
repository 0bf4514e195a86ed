/*
 * Builds the in-app location strings that lead from a topic to its related screens. Ids placed in
 * a path or after a fixed query name go through encodeUriComponent, while queries assembled from
 * pairs go through encodeQuery, so a "/", "?" or "&" inside an id can't alter the location's
 * structure.
 */
#include "features/topics/application/topic_locations.h"

#include "services/bible/reader/verse_landing_flash_query.h"
#include "utils/uri_encoding.h"

namespace lectorio {

QString topicDetailLocation(const QString &topicId) { return QStringLiteral("/topics/") + encodeUriComponent(topicId); }

QString topicQuizLocation(const std::optional<QString> &topicId)
{
    // Only an absent id gives the plain quiz; an empty string still produces a topic parameter.
    if (!topicId)
        return QStringLiteral("/topics/quiz");
    return QStringLiteral("/topics/quiz?") + encodeQuery({{QStringLiteral("topic"), *topicId}});
}

QString topicLetterLocation(const QString &letterId) { return QStringLiteral("/letters/") + encodeUriComponent(letterId); }

QString topicHymnPlayLocation(const QString &hymnId)
{
    return QStringLiteral("/now-playing?play=") + encodeUriComponent(hymnId);
}

QString topicBookInsightsLocation(const QString &bookId, const QString &topicId)
{
    return QStringLiteral("/insights/") + encodeUriComponent(bookId) + QLatin1Char('?')
           + encodeQuery({{QStringLiteral("topic"), topicId}});
}

QString topicStudyLocation(const QString &passageId)
{
    return QStringLiteral("/diagram/") + encodeUriComponent(passageId) + QStringLiteral("?mode=topic-weight");
}

QString topicVerseLocation(const QString &bookId, int chapter, int verse)
{
    // The flash part is appended without a separator here, so verseLandingFlashQuery() has to
    // bring its own "&". It differs on each call, so two locations for the same verse should not
    // be compared as equal.
    return QStringLiteral("/bible?") + encodeQuery({{QStringLiteral("book"), bookId},
                                                    {QStringLiteral("chapter"), QString::number(chapter)},
                                                    {QStringLiteral("verse"), QString::number(verse)}})
           + verseLandingFlashQuery();
}

} // namespace lectorio
