#include "features/paths/application/trivia_levels.h"

namespace lectorio {

QList<TriviaLevelChapters> triviaLevels(const QList<int> &chapters)
{
    QList<TriviaLevelChapters> levels;
    for (qsizetype start = 0; start < chapters.size(); start += kTriviaLevelSize)
        levels.append(chapters.mid(start, kTriviaLevelSize));
    return levels;
}

int triviaLevelOf(const QList<TriviaLevelChapters> &levels, std::optional<int> chapter)
{
    if (!chapter)
        return -1;
    for (qsizetype i = 0; i < levels.size(); ++i)
        if (levels[i].contains(*chapter))
            return int(i);
    return -1;
}

QString triviaLevelRange(const TriviaLevelChapters &level)
{
    if (level.isEmpty())
        return {};
    if (level.size() == 1)
        return QStringLiteral("Chapter ") + QString::number(level.first());
    return QStringLiteral("Chapters ") + QString::number(level.first()) + QChar(0x2013) + QString::number(level.last());
}

} // namespace lectorio
