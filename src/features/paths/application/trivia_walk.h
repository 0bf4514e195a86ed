#pragma once

// The walk through the bank that finds the next chapter to play, and the
// six trivia achievements.

#include "features/paths/application/trivia_bank.h"
#include "features/paths/application/trivia_progress.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

class TriviaProgressStore;

// The book's first chapter in the index without a finished round; none when all have one.
[[nodiscard]] std::optional<int> triviaBookCurrentChapter(const QString &bookId, const TriviaIndex &index,
                                                          const TriviaProgressStore &progress);
// The first canon book with a chapter still to play, and that chapter.
[[nodiscard]] std::optional<QPair<QString, int>> triviaNextChapter(const QStringList &canonBookIds,
                                                                   const TriviaIndex &index,
                                                                   const TriviaProgressStore &progress);

struct TriviaAchievement final {
    QString title;
    QString detail;
    bool unlocked = false;
};

[[nodiscard]] QList<TriviaAchievement> triviaAchievements(int booksFinished, int chaptersFinished,
                                                          const TriviaStats &stats);

} // namespace lectorio
