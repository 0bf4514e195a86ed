/*
 * Turns a devotional step's route into a quiz the shared view can run. Each public function reads
 * its coordinates from the route at once and returns a member holding two texts and a build
 * closure; no round is built until the view calls that closure. The closure starts one of the
 * three coroutines, which awaits its round builder and flattens the result into questions pairing
 * the card to grade with the card to show and, where there is one, an exercise.
 */
#include "features/devotional/presentation/widgets/devotional_quiz_members.h"

#include "services/devotional/progress/devotional_route_coords.h"
#include "services/bible/bible_json_service.h"

namespace lectorio {
namespace {

// A missing key becomes an empty string, which toInt rejects just as it rejects text that is no
// number, so both give nullopt: "3" yields 3, while "" and "3a" yield nothing. A 0 in the route is
// kept as a real value.
std::optional<int> routeInt(const QString &route, const QString &key)
{
    bool ok = false;
    const int value = devotionalRouteValue(route, key).value_or(QString()).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// An empty "book" counts as absent, so the round builders get either a usable id or nullopt.
std::optional<QString> routeBook(const QString &route)
{
    const std::optional<QString> book = devotionalRouteValue(route, QStringLiteral("book"));
    return book && !book->isEmpty() ? book : std::nullopt;
}

// The round builders run past the lambdas that start them: everything by value.
QCoro::Task<QList<DevotionalQuizQuestion>> lexiconQuestions(std::optional<QString> book, std::optional<int> chapter,
                                                            qint64 daySeed, QString translationId,
                                                            std::optional<int> verse,
                                                            DevotionalLexiconQuizSources sources)
{
    const DevotionalLexiconQuizRound round =
        co_await buildDevotionalLexiconQuizRound(book, chapter, daySeed, translationId, verse, sources);
    QList<DevotionalQuizQuestion> questions;
    // The builder's card order is kept, since the view walks the list by index. The same card is
    // both graded and shown here.
    for (const ReviewCard &card : round.cards)
        questions << DevotionalQuizQuestion{card, card, round.exercises.value(card.id)};
    co_return questions;
}

QCoro::Task<QList<DevotionalQuizQuestion>> topicQuestions(std::optional<QString> book, std::optional<int> chapter,
                                                          QList<Topic> topics, QString translationId, qint64 daySeed,
                                                          BibleJsonService *text, DevotionalTopicQuizSources sources)
{
    // The loader captures the service pointer and its own copy of the translation id, and hands
    // the id on afresh for each verse it is asked for.
    const DevotionalVerseLoader verseText = [text, translationId](QString bookId, int chapterNumber, int verse) {
        return text->getVerse(std::move(bookId), chapterNumber, verse, translationId);
    };
    const DevotionalTopicQuizRound round =
        co_await buildDevotionalTopicQuizRound(daySeed, book, chapter, topics, verseText, sources);
    QList<DevotionalQuizQuestion> questions;
    for (const ReviewCard &card : round.cards) {
        // constFind tells a card without a prepared question from one whose entry exists. Without
        // an entry the card shows itself and carries no exercise; with one, the entry's card is
        // shown, but the grade still goes to the round's own card.
        const auto question = round.questions.constFind(card.id);
        if (question == round.questions.constEnd())
            questions << DevotionalQuizQuestion{card, card, std::nullopt};
        else
            questions << DevotionalQuizQuestion{card, question->card, question->exercise};
    }
    co_return questions;
}

QCoro::Task<QList<DevotionalQuizQuestion>> confessionQuestions(std::optional<QString> document, qint64 daySeed,
                                                               DevotionalConfessionLoader load, ReviewStore *review)
{
    const QList<ReviewCard> cards = co_await buildDevotionalConfessionQuizRound(document, daySeed, load, review);
    QList<DevotionalQuizQuestion> questions;
    // Confession cards carry no prepared exercise; each is shown as it is graded.
    for (const ReviewCard &card : cards)
        questions << DevotionalQuizQuestion{card, card, std::nullopt};
    co_return questions;
}

} // namespace

DevotionalQuizMember devotionalLexiconQuiz(const QString &route, QString translationId, qint64 daySeed,
                                           DevotionalLexiconQuizSources sources)
{
    const std::optional<QString> book = routeBook(route);
    const std::optional<int> chapter = routeInt(route, QStringLiteral("chapter"));
    const std::optional<int> verse = routeInt(route, QStringLiteral("verse"));
    // The closure copies the parsed values, so it doesn't depend on the caller's route string, and
    // calling it again starts a new round from the same seed.
    return {.emptyText = DevotionalQuizView::kLexiconEmpty, .praise = DevotionalQuizView::kLexiconPraise, .build = [=] {
                return lexiconQuestions(book, chapter, daySeed, translationId, verse, sources);
            }};
}

DevotionalQuizMember devotionalTopicQuiz(const QString &route, QList<Topic> topics, QString translationId,
                                         qint64 daySeed, BibleJsonService &text, DevotionalTopicQuizSources sources)
{
    // Capturing the reference by value would copy the service itself, so the closure takes a
    // pointer. The service must therefore outlive the member and any round still being built from
    // it.
    BibleJsonService *bible = &text;
    const std::optional<QString> book = routeBook(route);
    const std::optional<int> chapter = routeInt(route, QStringLiteral("chapter"));
    return {.emptyText = DevotionalQuizView::kTopicEmpty, .praise = DevotionalQuizView::kTopicPraise, .build = [=] {
                return topicQuestions(book, chapter, topics, translationId, daySeed, bible, sources);
            }};
}

DevotionalQuizMember devotionalConfessionQuiz(const QString &route, qint64 daySeed, DevotionalConfessionLoader load,
                                              ReviewStore *review)
{
    // The value is passed on as found, so an empty "doc" stays distinct from a missing one, unlike
    // the book above.
    const std::optional<QString> document = devotionalRouteValue(route, QStringLiteral("doc"));
    return {.emptyText = DevotionalQuizView::kConfessionEmpty,
            .praise = DevotionalQuizView::kConfessionPraise,
            .build = [=] { return confessionQuestions(document, daySeed, load, review); }};
}

} // namespace lectorio
