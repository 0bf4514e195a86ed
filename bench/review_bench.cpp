// The review store over a deck of 5,000 cards: one grade up to the moment its
// state is in memory and its write is queued, the decode of the stored
// object, and one sentence exercise.

#include "bench_figures.h"
#include "features/review/application/review_states.h"
#include "features/review/application/review_store.h"
#include "features/review/application/sentence_exercise.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>

using namespace lectorio;

namespace {

// Generates a deck of review states, then times grading, decoding and exercise building
// separately. The deck text comes from encodeReviewStates, so the decode benchmark can check the
// number of cards it gets back against the number put in. Grading and decoding report the median
// of single passes, while the sentence exercise reports a mean over its whole loop.
constexpr int kReviewDeckSize = 5000;

// Ids run from G0000 to G4999 without repeats, so no card replaces another. Card 7 gets 3 as its
// first value (1 + 7 % 5), day 08 (1 + 7 % 28) and a timestamp 7 above the base.
QString reviewDeckText()
{
    ReviewStates states;
    for (int i = 0; i < kReviewDeckSize; ++i)
        states.put(QStringLiteral("lexicon:G%1").arg(i, 4, 10, QLatin1Char('0')),
                   LeitnerState{1 + i % 5, QStringLiteral("2026-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                1772616600000 + i});
    return encodeReviewStates(states);
}

double elapsedMs(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

void BM_ReviewGrade(benchmark::State &state)
{
    QTemporaryDir dir;
    auto prefs = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
    // The deck must be stored before initialize runs, for the store to have it to load.
    prefs->setString(UserSession::key(ReviewStore::kKey), reviewDeckText());
    ReviewStore store(prefs.get());
    QCoro::waitFor(store.initialize());
    std::vector<double> times;
    int card = 0;
    for (auto _ : state) {
        const QString id = QStringLiteral("lexicon:G%1").arg(card++ % kReviewDeckSize, 4, 10, QLatin1Char('0'));
        const auto started = std::chrono::steady_clock::now();
        // card was already raised where the id was made: the first grade passes 1 % 3 != 0, true,
        // and the third 3 % 3 != 0, false, so one grade in three is false.
        auto grading = store.grade(id, card % 3 != 0);
        const auto queued = std::chrono::steady_clock::now();
        state.PauseTiming();
        // Each grade is finished before the next starts, but outside the measured span.
        QCoro::waitFor(std::move(grading));
        state.ResumeTiming();
        times.push_back(elapsedMs(queued - started));
    }
    bench::reportFigure("review grade 5000 cards", bench::median(times), "ms");
}
BENCHMARK(BM_ReviewGrade)->Iterations(lectorio::bench::runs(200));

void BM_ReviewDecode(benchmark::State &state)
{
    const QString text = reviewDeckText();
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        DecodedReviewStates decoded = decodeReviewStates(text);
        benchmark::DoNotOptimize(decoded);
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
        // Checked after the time is taken, so a short decode is reported without adding to the
        // sample.
        if (decoded.states.size() != kReviewDeckSize)
            state.SkipWithError("the deck did not decode whole");
    }
    bench::reportFigure("review decode 5000 cards", bench::median(times), "ms");
}
BENCHMARK(BM_ReviewDecode)->Iterations(lectorio::bench::runs(50));

void BM_SentenceExercise(benchmark::State &state)
{
    const QString text = QStringLiteral("Grace and peace be multiplied unto you through the knowledge of God, and of Jesus "
                                        "our Lord, According as his divine power hath given unto us all things.");
    // Raised on every pass, so no two passes build the exercise from the same key.
    int day = 753000;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildSentenceExercise(text, QStringLiteral("topic:grace:2-peter.1.2#%1").arg(day++)));
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
    bench::reportFigure("sentence exercise", us / double(state.iterations()), "us");
}
BENCHMARK(BM_SentenceExercise);

} // namespace
