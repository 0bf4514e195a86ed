/*
 * Finds the next chapter to play by walking the books in canon order and their chapters in
 * ascending order, and works out the achievements from totals passed in. Nothing is remembered
 * between calls; each one reads the progress store afresh.
 */
#include "features/paths/application/trivia_walk.h"

#include "features/paths/application/trivia_progress_store.h"

namespace lectorio {

std::optional<int> triviaBookCurrentChapter(const QString &bookId, const TriviaIndex &index,
                                            const TriviaProgressStore &progress)
{
    const QMap<int, int> chapters = index.chaptersOf(bookId);
    // With chapters 1 and 3 finished, chapter 2 is returned, so a gap comes before later chapters.
    // A book with no chapters in the index gives nullopt, just as a finished one does.
    for (auto it = chapters.cbegin(); it != chapters.cend(); ++it)
        if (progress.resultFor(bookId, it.key()).runs < 1)
            return it.key();
    return std::nullopt;
}

std::optional<QPair<QString, int>> triviaNextChapter(const QStringList &canonBookIds, const TriviaIndex &index,
                                                     const TriviaProgressStore &progress)
{
    // Starts from the first book each time, whatever was played last.
    for (const QString &book : canonBookIds)
        if (const std::optional<int> chapter = triviaBookCurrentChapter(book, index, progress))
            return QPair<QString, int>(book, *chapter);
    return std::nullopt;
}

QList<TriviaAchievement> triviaAchievements(int booksFinished, int chaptersFinished, const TriviaStats &stats)
{
    // Each limit is one below the number in the text: 19 in a row stays locked, 20 unlocks.
    return {
        {QStringLiteral("First chapter"), QStringLiteral("Finish a chapter quiz"), chaptersFinished > 0},
        {QStringLiteral("Ten chapters"), QStringLiteral("Finish ten chapter quizzes"), chaptersFinished > 9},
        {QStringLiteral("A whole book"), QStringLiteral("Finish every chapter of a book"), booksFinished > 0},
        {QStringLiteral("Medium run"), QStringLiteral("20 Medium questions in a row"), stats.bestMediumRun > 19},
        {QStringLiteral("Hard run"), QStringLiteral("10 Hard questions in a row"), stats.bestHardRun > 9},
        {QStringLiteral("Hundred answered"), QStringLiteral("Answer 100 questions"), stats.answered > 99},
    };
}

} // namespace lectorio
