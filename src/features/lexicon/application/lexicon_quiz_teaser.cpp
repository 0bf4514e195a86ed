/*
 * Chooses the day's sample question in two layers: an asynchronous loader behind a process-wide
 * daily cache, and a synchronous builder that works on a pool already loaded. The moment is fixed
 * once at the start and handed to the cache, the pool, the ladder and the seed, so all of them
 * work from the same day.
 */
#include "features/lexicon/application/lexicon_quiz_teaser.h"

#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/review/application/daily_teaser.h"

#include <QSet>

namespace lectorio {
namespace {

DailyTeaserCache &todaysLexiconQuizTeaser()
{
    static DailyTeaserCache cache;
    return cache;
}

// Takes the time by value, so the coroutine's own copy outlives the suspension while the pool
// loads.
QCoro::Task<std::optional<QuizTeaser>> buildTodaysLexiconQuizTeaser(QDateTime now)
{
    QCoro::Task<LexiconQuizPool> loading = loadLexiconQuizPool({.now = now});
    const LexiconQuizPool pool = co_await std::move(loading);
    co_return buildLexiconQuizTeaser(pool, now);
}

} // namespace

QCoro::Task<std::optional<QuizTeaser>> loadLexiconQuizTeaser(std::optional<QDateTime> now)
{
    const QDateTime at = now.value_or(QDateTime::currentDateTime());
    DailyTeaserCache::Builder build = [at] { return buildTodaysLexiconQuizTeaser(at); };
    QCoro::Task<std::optional<QuizTeaser>> teaser = todaysLexiconQuizTeaser().get(at, std::move(build));
    co_return co_await std::move(teaser);
}

std::optional<QuizTeaser> buildLexiconQuizTeaser(const LexiconQuizPool &pool, const QDateTime &now)
{
    QSet<QString> ladder;
    // Both sides of the match are normalised, so a number written differently in the pool still
    // counts.
    for (const QString &corpus : {LexemeIndex::kGreek, LexemeIndex::kHebrew})
        for (const QString &strong : ladderWindow(pool.lexemeIndex, corpus, now))
            ladder.insert(LexiconExplorerService::normalizeStrong(strong));
    QList<LexemeChip> candidates;
    for (const LexemeChip &chip : pool.chips)
        if (ladder.contains(LexiconExplorerService::normalizeStrong(chip.strong)))
            candidates.append(chip);
    // The whole pool steps in only when it holds no ladder word at all.
    if (candidates.isEmpty())
        candidates = pool.chips;
    return pickDailyTeaser(candidates, now, [&](const LexemeChip &chip, qint64) -> std::optional<QuizTeaser> {
        const ReviewCard card = lexiconQuizCard(chip);
        // The wrong answers may come from the whole pool, not just the candidates.
        std::optional<SentenceExercise> exercise =
            buildLexemeMeaningExercise(chip, pool.chips, pool.siblingsOf(chip), lexiconQuizSeed(card.id, now));
        if (!exercise)
            return std::nullopt;
        return QuizTeaser{.id = card.id,
                          .exercise = std::move(*exercise),
                          .kicker = QStringLiteral("TODAY'S WORD · ") +
                                    (chip.isHebrew() ? QStringLiteral("HEBREW") : QStringLiteral("GREEK"))};
    });
}

} // namespace lectorio
