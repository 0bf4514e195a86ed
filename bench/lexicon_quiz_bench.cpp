// The vocabulary quiz over the built indexes, once they are loaded: today's
// pool (the day's theme sets, the ladder words and the recent words resolved
// and polished), and a round's questions, per card.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/lexicon/application/lexicon_quiz_verse.h"
#include "platform/preference_store.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace lectorio;

namespace {

// A preference store of its own for the recent words, and the indexes loaded.
struct QuizBenchEnv {
    // The store is opened in the temporary folder and made the shared instance before the first
    // pool load, so that the load works with an empty store of its own. A pool that is absent,
    // smaller than one round or without its finder index stops the run here.
    QuizBenchEnv()
    {
        preferences = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
        PreferenceStore::setInstance(preferences.get());
        const std::optional<LexiconQuizPool> warm = bench::runBenchTask(loadLexiconQuizPool());
        if (!warm || warm->chips.size() < kLexiconQuizRoundSize || !warm->finderIndex)
            throw std::runtime_error("the built lexicon indexes are missing (build the assets first)");
        pool = *warm;
    }
    // The body runs before the members are destroyed, so the shared pointer is cleared while the
    // store still exists.
    ~QuizBenchEnv() { PreferenceStore::setInstance(nullptr); }

    // Members go in reverse order: the store closes its file before this folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> preferences;
    LexiconQuizPool pool;
};

QuizBenchEnv &quizBenchEnv()
{
    // Built on the first call, so whichever benchmark comes first loads the indexes, and both
    // share the one pool.
    static QuizBenchEnv env;
    return env;
}

void BM_QuizDayPool(benchmark::State &state)
{
    // Called only for its effect: the loading happens here, ahead of the clock.
    quizBenchEnv();
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<LexiconQuizPool> pool = bench::runBenchTask(loadLexiconQuizPool());
        total += double(clock.nsecsElapsed()) / 1e6;
        ++runs;
        if (!pool || pool->chips.isEmpty())
            state.SkipWithError("no pool");
        benchmark::DoNotOptimize(pool);
    }
    bench::reportFigure("quiz day pool", total / runs, "ms");
}
BENCHMARK(BM_QuizDayPool)->Iterations(lectorio::bench::runs(10))->Unit(benchmark::kMillisecond);

void BM_QuizExerciseBuild(benchmark::State &state)
{
    const LexiconQuizPool &pool = quizBenchEnv().pool;
    QList<ReviewCard> cards;
    QHash<QString, LexemeChip> chips;
    // The chips are keyed by card id, because a picked round holds cards only and each exercise
    // needs its chip back.
    for (const LexemeChip &chip : pool.chips) {
        cards.append(lexiconQuizCard(chip));
        chips.insert(cards.constLast().id, chip);
    }
    double total = 0;
    int built = 0;
    quint64 seed = 1;
    for (auto _ : state) {
        // The seed grows by one per pass (1, 2, 3, …), and the picking stays outside the timed
        // part.
        const QList<ReviewCard> round = pickLexiconQuizRound(cards, {}, seed++);
        QElapsedTimer clock;
        clock.start();
        for (const ReviewCard &card : round) {
            benchmark::DoNotOptimize(bench::runBenchTask(buildLexiconQuizExercise(
                chips.value(card.id), pool.finderIndex, pool, lexiconQuizSeed(card.id), QStringLiteral("kjv"))));
            ++built;
        }
        total += double(clock.nsecsElapsed()) / 1e6;
    }
    // The mean is per exercise, not per round: 40 ms over 20 exercises gives 2 ms.
    bench::reportFigure("quiz exercise build", total / built, "ms");
}
BENCHMARK(BM_QuizExerciseBuild)->Iterations(lectorio::bench::runs(10))->Unit(benchmark::kMillisecond);

} // namespace
