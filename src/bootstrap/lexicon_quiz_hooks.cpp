/*
 * Fills the reading paths' quiz port with the lexicon feature's functions, so that both build
 * their questions from the same code. Most entries are plain assignments; the card and the pool
 * need small adapters because their signatures differ.
 */
#include "bootstrap/lexicon_quiz_hooks.h"

#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/paths/application/path_lexicon_question.h"

namespace lectorio {
namespace {

QCoro::Task<QList<LexemeChip>> lexiconQuizDayChips()
{
    // Loads the whole pool but returns its chips alone.
    QCoro::Task<LexiconQuizPool> loading = loadLexiconQuizPool();
    const LexiconQuizPool pool = co_await std::move(loading);
    co_return pool.chips;
}

} // namespace

void attachLexiconQuizHooks()
{
    PathLexiconQuizPort &port = PathLexiconQuizPort::program();
    port.polishChip = polishQuizChip;
    port.meaning = lexemeQuizMeaning;
    // The port passes a plain string, so an empty title is turned into nullopt, meaning no title.
    port.card = [](const LexemeChip &chip, const QString &setTitle) {
        return lexiconQuizCard(chip, setTitle.isEmpty() ? std::nullopt : std::optional<QString>(setTitle));
    };
    port.pool = lexiconQuizDayChips;
    port.meaningExercise = buildLexemeMeaningExercise;
    port.originalExercise = buildLexemeOriginalExercise;
}

} // namespace lectorio
