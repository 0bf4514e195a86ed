/*
 * Builds a path's full question list, and separately works out which kinds of question each path
 * can ask. buildPathQuestions looks up the catechism cards itself, draws the proof verses once and
 * hands them to the topic, lexicon and confession builders, which run as coroutines side by side.
 * Each of those goes through guardPathQuestion, so a failed load costs one question and not the
 * whole path. pathKindsAsked uses the same loaders and key helpers but decides from verse overlap
 * and available cards, without building any question.
 */
#include "features/paths/application/path_questions.h"

#include "data/default_topics.h"
#include "features/confessions/application/confession_quiz_cards.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "services/confessions/confession_library_service.h"
#include "utils/async.h"
#include "utils/seeded_random.h"

#include <QDebug>
#include <algorithm>
#include <QHash>
#include <QSet>

namespace lectorio {
namespace {

// Must produce the same text as the ids confessionQuizCards gives its cards, since the lookups in
// this code join sections to cards by this string alone.
QString pathCatechismCardId(const QString &documentId, const QString &sectionId)
{
    return QStringLiteral("catechism:") + documentId + QLatin1Char(':') + sectionId;
}

// Lets a section find its card by id; if two cards shared an id, the later one would replace the
// earlier.
QHash<QString, ReviewCard> pathCardsById(const ConfessionDocument &document)
{
    QHash<QString, ReviewCard> cards;
    for (const ReviewCard &card : confessionQuizCards(document))
        cards.insert(card.id, card);
    return cards;
}

// Has to keep the format of PathVerse::key, for example "john.3.16", because topic verses and
// proof verses are matched by comparing these strings.
QString pathTopicVerseKey(const TopicVerseRef &ref)
{
    return ref.bookId + QLatin1Char('.') + QString::number(ref.chapter) + QLatin1Char('.') + QString::number(ref.verse);
}

// Every topic of the quiz, so a path's verses are looked for in all of them and not in a slice.
QCoro::Task<TopicQuizPool> loadPathTopicPool(quint64 seed, QList<Topic> topics)
{
    QCoro::Task<TopicQuizPool> loading = loadTopicQuizPool(seed, topics.isEmpty() ? defaultTopics() : topics,
                                                           int(topicQuizBackboneIds().size()));
    co_return co_await std::move(loading);
}

QSet<QString> proofVerseKeys(const QList<PathVerse> &verses)
{
    QSet<QString> keys;
    for (const PathVerse &verse : verses)
        keys.insert(verse.key());
    return keys;
}

QCoro::Task<ConfessionDocument> loadPathConfession(const PathDocumentLoader &loadDocument, const QString &confessionId)
{
    // Both parameters are references, so the caller has to keep the loader and the id alive until
    // the returned task finishes; the callers here hold them in their own coroutine frames and
    // await it there.
    QCoro::Task<ConfessionDocument> loading = loadDocument ? loadDocument(confessionId)
                                                           : ConfessionLibraryService::instance().loadDocument(confessionId);
    co_return co_await std::move(loading);
}

} // namespace

// An exception inside the builder surfaces at the co_await, so awaiting within the try turns any
// failure into a logged warning and an empty result. The argument named what only labels that
// warning.
QCoro::Task<std::optional<PathQuestion>> guardPathQuestion(QCoro::Task<std::optional<PathQuestion>> building,
                                                           QString what)
{
    std::optional<PathQuestion> question;
    try {
        question = co_await std::move(building);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[Paths] no %1 question:").arg(what)
                             << describeException(std::current_exception());
        question.reset();
    }
    co_return question;
}

QCoro::Task<std::optional<PathQuestion>> buildPathConfessionQuestion(StudyPath path, QString confessionId, int runs,
                                                                     QList<PathVerse> verses,
                                                                     PathDocumentLoader loadDocument)
{
    // When the path walks this very document, its sections are already the catechism questions, so
    // a question from it would repeat the same material.
    if (confessionId == path.setId)
        co_return std::nullopt;
    QCoro::Task<ConfessionDocument> loading = loadPathConfession(loadDocument, confessionId);
    const ConfessionDocument confession = co_await std::move(loading);
    const QHash<QString, ReviewCard> cards = pathCardsById(confession);
    const QList<ConfessionSection> sections = confession.sections();
    QList<ConfessionSection> candidates;
    // Sections sharing at least one proof verse with the path are preferred, which ties the
    // question to what the path teaches.
    for (const ConfessionSection &section : sections) {
        const bool cites = std::any_of(section.proofTexts.cbegin(), section.proofTexts.cend(),
                                       [&verses](const ConfessionProofText &proof) {
                                           return std::any_of(verses.cbegin(), verses.cend(), [&proof](const PathVerse &v) {
                                               return proof.matchesVerse(v.bookId, v.chapter, v.verse);
                                           });
                                       });
        if (cites)
            candidates.append(section);
    }
    // With no shared verse the whole document becomes eligible, unlike the topic question, which
    // is dropped in that case. This fallback depends on citations only, not on whether the citing
    // sections have cards.
    if (candidates.isEmpty())
        candidates = sections;
    SeededRandom random(pathSeed(path.id(), QStringLiteral("confession#") + QString::number(runs)));
    seededShuffle(candidates, random);
    // A section may have no quiz card, so the shuffled candidates are tried in turn until one has;
    // if none does, there is no question.
    for (const ConfessionSection &section : candidates) {
        const auto card = cards.constFind(pathCatechismCardId(confessionId, section.id));
        if (card != cards.constEnd())
            co_return PathQuestion{.kind = PathQuestionKind::confession, .card = *card, .exercise = std::nullopt,
                                   .link = {}};
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<PathQuestion>> buildPathTopicQuestion(StudyPath path, int runs, QList<Topic> topics,
                                                                TopicVerseTextLookup verseText, QList<PathVerse> verses)
{
    // One seed drives the loading of the pool, the pick among matching items and the building of
    // the question, so a repeat of the same run starts all three from the same value.
    const quint64 seed = pathSeed(path.id(), QStringLiteral("topic#") + QString::number(runs));
    QCoro::Task<TopicQuizPool> loading = loadPathTopicPool(seed, std::move(topics));
    const TopicQuizPool pool = co_await std::move(loading);
    // A set of keys makes each topic item a single lookup instead of a scan over all proof verses.
    const QSet<QString> proofKeys = proofVerseKeys(verses);
    QList<TopicQuizItem> matching;
    for (const TopicQuizItem &item : topicQuizItems(pool))
        if (proofKeys.contains(pathTopicVerseKey(item.ref)))
            matching.append(item);
    // A topic none of whose verses the path cites would be a question about something else.
    if (matching.isEmpty())
        co_return std::nullopt;
    SeededRandom random(seed);
    const TopicQuizItem item = matching[qsizetype(random.nextBelow(matching.size()))];
    QCoro::Task<TopicQuizQuestion> building = buildTopicQuizQuestion(item, pool, seed, std::move(verseText));
    TopicQuizQuestion question = co_await std::move(building);
    co_return PathQuestion{.kind = PathQuestionKind::topic, .card = std::move(question.card),
                           .exercise = std::move(question.exercise), .link = {}};
}

QCoro::Task<QHash<QString, QList<PathQuestionKind>>> pathKindsAsked(QList<StudyPath> paths, QString confessionId,
                                                                    QList<Topic> topics, PathDocumentLoader loadDocument)
{
    QSet<QString> topicKeys;
    // A failed topic load leaves topicKeys empty, so no path is given a topic question while the
    // other kinds are still worked out.
    try {
        QCoro::Task<TopicQuizPool> loading = loadPathTopicPool(0, std::move(topics));
        const TopicQuizPool pool = co_await std::move(loading);
        for (const TopicQuizItem &item : topicQuizItems(pool))
            topicKeys.insert(pathTopicVerseKey(item.ref));
    } catch (...) {
        qWarning().noquote() << "[Paths] no topics to ask from:" << describeException(std::current_exception());
    }
    // Stays false if the document fails to load or yields no cards, and then no path lists a
    // confession question.
    bool confessionAsks = false;
    try {
        QCoro::Task<ConfessionDocument> loading = loadPathConfession(loadDocument, confessionId);
        const ConfessionDocument confession = co_await std::move(loading);
        confessionAsks = !pathCardsById(confession).isEmpty();
    } catch (...) {
        qWarning().noquote() << "[Paths] no confession to ask from:" << describeException(std::current_exception());
    }
    QHash<QString, QList<PathQuestionKind>> kinds;
    for (const StudyPath &path : paths) {
        // Run 0 serves for every path because the verses go straight into a set, where their
        // shuffled order has no effect.
        const QSet<QString> proofKeys = proofVerseKeys(pathProofVerses(path, 0));
        QList<PathQuestionKind> asked{PathQuestionKind::catechism};
        if (proofKeys.intersects(topicKeys))
            asked.append(PathQuestionKind::topic);
        // Only the presence of proof verses is tested, so a kind listed here can still be absent
        // from the built path if its builder returns none or fails.
        if (!proofKeys.isEmpty())
            asked.append(PathQuestionKind::lexicon);
        if (confessionAsks && confessionId != path.setId)
            asked.append(PathQuestionKind::confession);
        kinds.insert(path.id(), asked);
    }
    co_return kinds;
}

// The parameters are taken by value because the coroutine can suspend, and a reference to a
// caller's temporary could be gone when it resumes.
QCoro::Task<QList<PathQuestion>> buildPathQuestions(StudyPath path, ConfessionDocument document, int runs,
                                                    PathQuestionSources sources)
{
    const QHash<QString, ReviewCard> cards = pathCardsById(document);
    QList<PathQuestion> base;
    for (const ConfessionSection &section : path.sections) {
        // Sections without a card are passed over, so base can be shorter than path.sections but
        // keeps its order.
        const auto card = cards.constFind(pathCatechismCardId(document.meta.id, section.id));
        if (card != cards.constEnd())
            base.append({.kind = PathQuestionKind::catechism, .card = *card, .exercise = std::nullopt, .link = {}});
    }
    // Drawn once, so the three extra questions and the closing board all work from the same verses
    // in the same order.
    const QList<PathVerse> verses = pathProofVerses(path, runs);
    // Started together: the slowest of the three bounds the build.
    const SharedTask<std::optional<PathQuestion>> topic(guardPathQuestion(
            buildPathTopicQuestion(path, runs, sources.topics, sources.verseText, verses), QStringLiteral("topic")));
    const SharedTask<std::optional<PathQuestion>> lexicon(guardPathQuestion(
            buildPathLexiconQuestion(path, runs, sources.translationId, verses, sources.lexicon, sources.align),
            QStringLiteral("lexicon")));
    const SharedTask<std::optional<PathQuestion>> confession(guardPathQuestion(
            buildPathConfessionQuestion(path, sources.confessionId, runs, verses, sources.loadDocument),
            QStringLiteral("confession")));
    // Results are collected in the fixed order topic, lexicon, confession, whichever finishes
    // first, and an empty result still takes its slot. With four catechism questions and no
    // lexicon question the path runs q1, topic, q2, q3, confession, q4, then the board if there is
    // one.
    QList<std::optional<PathQuestion>> extras;
    for (const SharedTask<std::optional<PathQuestion>> *extra : {&topic, &lexicon, &confession}) {
        QCoro::Task<std::optional<PathQuestion>> waiting = extra->get();
        extras.append(co_await std::move(waiting));
    }
    const std::optional<PathQuestion> analysis =
            sources.analysisBoard ? buildPathAnalysisQuestion(path, runs, verses) : std::nullopt;
    co_return interleavePathQuestions(base, extras, analysis);
}

} // namespace lectorio
