/*
 * Supplies the shared quiz round screen with a topic quiz's deck, round choice and questions. The
 * setup creates one shared state and hands it to its callbacks: the load fills the pool and the
 * items by card, and a question later finds its card there, so a deck has to be loaded before a
 * question can be built. The constructor passes this setup to its base and adds nothing of its
 * own.
 */
#include "features/topics/presentation/screens/topic_quiz_screen.h"

#include "features/topics/application/topic_quiz_questions.h"
#include "services/bible/bible_json_service.h"
#include "services/study/bible_study_store.h"

#include <QHash>
#include <QPointer>

#include <memory>

namespace lectorio {
namespace {

// The pool the deck came from and its items by card, for the round's questions.
struct TopicQuizDeckState {
    TopicQuizScreen::Hooks hooks;
    TopicQuizPool pool;
    QHash<QString, TopicQuizItem> items;
};

// The arguments are taken by value because a coroutine's frame outlives the call that started it.
// The store is read before the first suspension; if it is gone by then, the pool is loaded with an
// empty topic list.
QCoro::Task<QuizRoundDeck> loadTopicQuizDeck(QPointer<BibleStudyStore> study, std::optional<QString> topicId,
                                             std::shared_ptr<TopicQuizDeckState> state)
{
    QList<Topic> topics;
    if (study)
        topics = study->topics();
    const quint64 seed = state->hooks.freshSeed();
    QCoro::Task<TopicQuizPool> loading = loadTopicQuizPool(seed, std::move(topics), 10, topicId);
    state->pool = co_await std::move(loading);
    QuizRoundDeck deck;
    QList<QString> order;
    for (TopicQuizItem &item : topicQuizItems(state->pool)) {
        // The id is looked up before the insert, so a repeated card keeps its first place while
        // its later item wins: ids a, b, a give a deck of a, b, with a taken from the third item.
        if (!state->items.contains(item.card.id))
            order.append(item.card.id);
        state->items.insert(item.card.id, std::move(item));
    }
    for (const QString &id : order)
        deck.cards.append(state->items.value(id).card);
    deck.title = state->pool.topicName.value_or(TopicQuizScreen::kDefaultTitle);
    co_return deck;
}

QCoro::Task<QuizRoundQuestion> topicQuizQuestion(std::shared_ptr<TopicQuizDeckState> state, ReviewCard card,
                                                 QString translation)
{
    // A card that the loaded deck does not hold gets an empty question.
    const auto item = state->items.constFind(card.id);
    if (item == state->items.constEnd())
        co_return QuizRoundQuestion{};
    auto lookup = state->hooks.verseText;
    // The translation is bound here, so the question builder asks for a verse by its reference
    // alone.
    TopicVerseTextLookup verseText = [lookup, translation](TopicVerseRef ref) { return lookup(ref, translation); };
    QCoro::Task<TopicQuizQuestion> building =
        buildTopicQuizQuestion(*item, state->pool, topicQuizSeed(card.id), std::move(verseText));
    TopicQuizQuestion question = co_await std::move(building);
    co_return QuizRoundQuestion{.shown = std::move(question.card), .exercise = std::move(question.exercise)};
}

QuizRoundSetup topicQuizSetup(BibleStudyStore &study, BibleJsonService &text, std::optional<QString> topicId,
                              TopicQuizScreen::Hooks hooks)
{
    // Both defaults are set before the hooks move into the shared state, since the callbacks call
    // them without checking for an empty function.
    if (!hooks.freshSeed)
        hooks.freshSeed = freshQuizSeed;
    // The default holds the Bible service by reference, so that service has to outlive every
    // callback of the round.
    if (!hooks.verseText)
        hooks.verseText = [&text](TopicVerseRef ref, QString translationId) {
            return text.getVerse(ref.bookId, ref.chapter, ref.verse, translationId);
        };
    auto state = std::make_shared<TopicQuizDeckState>();
    state->hooks = std::move(hooks);
    QPointer<BibleStudyStore> store(&study);
    return {.prefix = QStringLiteral("TopicQuiz"),
            .featureKey = QStringLiteral("topic_quiz"),
            .failedMessage = TopicQuizScreen::kFailed,
            .emptyMessage = topicId ? TopicQuizScreen::kTooFew : TopicQuizScreen::kNoBackbone,
            .load = [store, topicId, state] { return loadTopicQuizDeck(store, topicId, state); },
            .pickRound = [](const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &)> &isDue,
                            quint64 seed) { return pickTopicQuizRound(cards, isDue, seed); },
            .question = [state](ReviewCard card,
                                QString translation) { return topicQuizQuestion(state, std::move(card), translation); },
            // The load draws the pool's seed from the same source, before the first round's.
            .freshSeed = [state] { return state->hooks.freshSeed(); }};
}

} // namespace

TopicQuizScreen::TopicQuizScreen(Router &router, BibleStudyStore &study, BibleJsonService &text, ReviewStore &review,
                                 TranslationStore &translations, std::optional<QString> topicId, Hooks hooks,
                                 QWidget *parent)
    : QuizRoundScreen(router, review, &translations, topicQuizSetup(study, text, std::move(topicId), std::move(hooks)),
                      parent)
{
}

} // namespace lectorio
