/*
 * Works out from a card's route and its exercise what can back the answer: verse references, a
 * confession section or a lexicon link. References are settled first and independently of the
 * route's kind, so a confession card may carry both references and a section.
 */
#include "features/review/application/quiz_why_source.h"

#include <QUrl>
#include <QUrlQuery>

namespace lectorio {

bool QuizWhySource::hasSection() const
{
    return documentId && !documentId->isEmpty() && sectionId && !sectionId->isEmpty();
}

// The label only has to be present; unlike the link, it may be empty.
bool QuizWhySource::hasLink() const { return link && !link->isEmpty() && linkLabel; }

QuizWhySource QuizWhySource::fromCard(const ReviewCard &card, const SentenceExercise &exercise)
{
    const QString link = card.route;
    QuizWhySource source;
    source.refs = exercise.refs;
    if (source.refs.isEmpty())
        if (const std::optional<QuizVerseRef> ref = QuizVerseRef::parseBibleLink(link))
            source.refs.append(*ref);
    const QUrl url(link);
    const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A "/bible" route has one segment and ends here with just its reference. "/confessions/abc"
    // splits into "confessions" and "abc" and goes on.
    if (segments.size() < 2)
        return source;
    if (segments[0] == QLatin1String("confessions")) {
        source.documentId = segments[1];
        const QUrlQuery query(url);
        // Without this item sectionId stays unset, so hasSection is false although the document is
        // known.
        if (query.hasQueryItem(QStringLiteral("section")))
            source.sectionId = query.queryItemValue(QStringLiteral("section"), QUrl::FullyDecoded);
    } else if (segments[0] == QLatin1String("lexicon")) {
        const QString word = (card.hint.isEmpty() ? card.extra : card.hint).trimmed();
        source.linkLabel = word.isEmpty() ? QStringLiteral("Open in the Lexicon")
                                          : QStringLiteral("Open ") + word + QStringLiteral(" in the Lexicon");
        source.link = card.route;
    }
    return source;
}

} // namespace lectorio
