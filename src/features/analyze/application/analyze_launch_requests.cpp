/*
 * Turns the hub's passages into the requests and topic lists that the analyses start from. Cluster
 * requests translate the hub's link type first, whereas pair requests take a type already
 * translated. Topics come from the store, with duplicates dropped and the number capped.
 */
#include "features/analyze/application/analyze_launch_requests.h"

#include "services/study/bible_study_store.h"

namespace lectorio {

ReferenceType analyzeReferenceType(AnalyzeLinkType type)
{
    switch (type) {
    case AnalyzeLinkType::samePerson:
        return ReferenceType::samePerson;
    case AnalyzeLinkType::typology:
        return ReferenceType::typology;
    case AnalyzeLinkType::quotation:
        return ReferenceType::quotation;
    case AnalyzeLinkType::prophecy:
        return ReferenceType::fulfillment;
    case AnalyzeLinkType::thematic:
        return ReferenceType::related;
    }
    // A value outside the enumerators is treated like thematic.
    return ReferenceType::related;
}

MultiReferenceRequest synthesisRequestFor(const QList<PassageRef> &passages, AnalyzeLinkType type,
                                          const QString &translationId)
{
    MultiReferenceRequest request;
    // first() needs a non-empty list; without passages the caller gets a default request, in which
    // even the translation is not set.
    if (passages.isEmpty())
        return request;
    const PassageRef &source = passages.first();
    request.sourceLabel = source.label();
    request.sourceBookId = source.bookId;
    request.sourceChapter = source.chapter;
    request.sourceVerseStart = source.verseStart;
    request.sourceVerseEnd = source.lastVerse();
    request.translationId = translationId;
    // Skips the source: three passages give two references, and a single passage gives none.
    for (const PassageRef &passage : passages.mid(1))
        request.refs.push_back({.label = passage.label(),
                                .bookId = passage.bookId,
                                .chapter = passage.chapter,
                                .verseStart = passage.verseStart,
                                .verseEnd = passage.lastVerse(),
                                .type = analyzeReferenceType(type),
                                .text = {}});
    return request;
}

// The type goes through unchanged, so a caller holding a hub type has to run it through
// analyzeReferenceType beforehand.
ReferenceWeightRequest referenceRequestFor(const PassageRef &source, const PassageRef &target, ReferenceType type,
                                           const QString &targetText, const QString &translationId)
{
    return pairAnalysisRequest(type, pairPassageOf(source), pairPassageOf(target), targetText, translationId);
}

QList<Topic> topicAnalysisTopics(const BibleStudyStore &store, const QSet<QString> &attestedIds,
                                 const PassageRef &passage)
{
    QList<Topic> topics;
    QSet<QString> taken;
    // The set answers whether an id was met before, while the list keeps the order of first
    // meeting, which a QSet would lose.
    const auto take = [&](const Topic &topic) {
        if (!taken.contains(topic.id)) {
            taken.insert(topic.id);
            topics.push_back(topic);
        }
    };
    // Walks the store rather than the ids, since a QSet has no dependable order; an attested id
    // without a topic in the store is skipped.
    for (const Topic &topic : store.topics())
        if (attestedIds.contains(topic.id))
            take(topic);
    for (const BiblePassage &stored :
         store.getPassagesContainingVerse(passage.bookId, passage.chapter, passage.verseStart))
        for (const Topic &topic : store.getTopicsForPassage(stored.id))
            take(topic);
    // Cut only after both passes, so attested topics have precedence. Four attested plus five
    // more, one of them a repeat, make eight; the four and the first two others remain.
    return topics.mid(0, kTopicAnalysisLimit);
}

} // namespace lectorio
