/*
 * Supplies the shared quiz round screen with a deck of lexicon words, a question for each card
 * and, when a round memory is given, a way to resume a round. The load step fills one shared state
 * with the pool and a chip per card id; the question step looks its card up there, so a question
 * has content only after the deck has loaded. Pool and exercise hooks left empty get the lexicon's
 * own loaders before the state takes the hooks over.
 */
#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"

#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_quiz_round_memory.h"
#include "features/lexicon/application/lexicon_quiz_verse.h"
#include "features/review/application/review_store.h"
#include "services/bible/reader/translation_store.h"
#include "shared/app/app_services.h"

#include <QHash>

#include <memory>

namespace lectorio {
namespace {

// The pool the deck came from and its words by card, for the round's questions.
struct LexiconQuizDeckState {
    LexiconQuizScreenHooks hooks;
    LexiconQuizPool pool;
    QHash<QString, LexemeChip> chips;
};

// The parameters are taken by value because a coroutine keeps its own copies of them, so the state
// stays alive across the await even if the caller has gone.
QCoro::Task<QuizRoundDeck> loadLexiconQuizDeck(std::optional<QString> setId,
                                               std::shared_ptr<LexiconQuizDeckState> state)
{
    QCoro::Task<LexiconQuizPool> loading = state->hooks.pool(std::move(setId));
    state->pool = co_await std::move(loading);
    QuizRoundDeck deck;
    for (const LexemeChip &chip : std::as_const(state->pool.chips)) {
        const auto set = state->pool.setByStrong.constFind(chip.strong);
        // A word that belongs to no set in the pool gets a card without a set title.
        const ReviewCard card = lexiconQuizCard(
            chip, set == state->pool.setByStrong.constEnd() ? std::nullopt : std::optional<QString>(set->set.title));
        deck.cards.append(card);
        state->chips.insert(card.id, chip);
    }
    deck.title = state->pool.title.value_or(LexiconQuizScreen::kDailyTitle);
    co_return deck;
}

QCoro::Task<QuizRoundQuestion> lexiconQuizQuestion(std::shared_ptr<LexiconQuizDeckState> state, ReviewCard card,
                                                   QString translation)
{
    // An unknown card id, or a card asked for before the deck has loaded, gives a question without
    // an exercise instead of failing.
    const auto chip = state->chips.constFind(card.id);
    if (chip == state->chips.constEnd())
        co_return QuizRoundQuestion{};
    // The seed is computed from the card id alone. Chip and pool are passed by value, so the
    // iterator into the hash is no longer needed once the await suspends.
    QCoro::Task<std::optional<SentenceExercise>> building =
        state->hooks.exercise(*chip, state->pool, lexiconQuizSeed(card.id), std::move(translation));
    std::optional<SentenceExercise> exercise = co_await std::move(building);
    co_return QuizRoundQuestion{.exercise = std::move(exercise)};
}

// The quiz's key in the round memory: its set, or the daily words, in its translation.
QString lexiconQuizRoundKey(const std::optional<QString> &setId, const QString &translation)
{
    // For example, set "grace" in translation "web" gives "grace|web", and no set gives
    // "daily|web".
    return setId.value_or(QStringLiteral("daily")) + QLatin1Char('|') + translation;
}

QuizRoundSetup lexiconQuizSetup(std::optional<QString> setId, LexiconQuizScreenHooks hooks)
{
    if (!hooks.pool)
        hooks.pool = [](std::optional<QString> id) { return loadLexiconQuizPool({.setId = std::move(id)}); };
    if (!hooks.exercise)
        hooks.exercise = [](LexemeChip chip, LexiconQuizPool pool, quint64 seed, QString translationId) {
            // The index is copied out first because the pool is moved in the call below, and the
            // order in which arguments are evaluated is not fixed.
            LexiconFinderIndexPtr finder = pool.finderIndex;
            return buildLexiconQuizExercise(std::move(chip), std::move(finder), std::move(pool), seed,
                                            std::move(translationId));
        };
    auto state = std::make_shared<LexiconQuizDeckState>();
    state->hooks = std::move(hooks);
    // The hooks have been moved into the state by now, so everything from here on must read them
    // through it.
    QuizRoundSetup setup{
        .prefix = QStringLiteral("LexiconQuiz"),
        .featureKey = QStringLiteral("lexicon_quiz"),
        .failedMessage = LexiconQuizScreen::kFailed,
        .emptyMessage = LexiconQuizScreen::kEmpty,
        .titleUnderHeader = true,
        .marksLastQuestion = true,
        .telemetry = state->hooks.telemetry,
        .load = [setId, state] { return loadLexiconQuizDeck(setId, state); },
        .pickRound = [](const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &)> &isDue,
                        quint64 seed) { return pickLexiconQuizRound(cards, isDue, seed); },
        .question = [state](ReviewCard card,
                            QString translation) { return lexiconQuizQuestion(state, std::move(card), translation); },
        .freshSeed = state->hooks.freshSeed};
    // Without a round memory both functions stay unset. The memory is captured as a plain pointer
    // and must outlive the screen. Saving and reading use the same key, so a round kept in one
    // translation is not offered in another.
    if (LexiconQuizRoundMemory *rounds = state->hooks.rounds) {
        setup.keptRound = [rounds, setId](const QString &translation) {
            return rounds->round(lexiconQuizRoundKey(setId, translation));
        };
        setup.keepRound = [rounds, setId](const QString &translation, const QuizRoundState &round) {
            rounds->keep(lexiconQuizRoundKey(setId, translation), round);
        };
    }
    return setup;
}

} // namespace

LexiconQuizScreen::LexiconQuizScreen(Router &router, ReviewStore &review, TranslationStore *translations,
                                     std::optional<QString> setId, Hooks hooks, QWidget *parent)
    : QuizRoundScreen(router, review, translations, lexiconQuizSetup(std::move(setId), std::move(hooks)), parent)
{
}

QWidget *buildLexiconQuizScreen(const std::optional<QString> &setId, Router &router, AppServices &services)
{
    LexiconQuizScreen::Hooks hooks;
    // The round memory belongs to the feature store and not to the screen, which is how a later
    // screen of the same quiz finds the round again.
    hooks.rounds = &services.featureStore<LexiconProviders>().quizRounds();
    return new LexiconQuizScreen(router, services.featureStore<ReviewStore>(), &services.translationStore(), setId,
                                 std::move(hooks));
}

} // namespace lectorio
