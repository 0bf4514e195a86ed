/*
 * Cuts a book's chapter list into levels by position, finds the level of a chapter, and writes a
 * level's chapters as text. The cut counts entries rather than chapter numbers, so gaps in the
 * list do not leave a level short; ten chapters give levels of 4, 4 and 2.
 */
#include "features/paths/application/trivia_levels.h"

#include <QStringList>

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
    // The chapters the level holds, each run of neighbours as one span: the
    // bank's gaps are not named as if they were played.
    QStringList runs;
    for (qsizetype start = 0; start < level.size();) {
        qsizetype end = start;
        // Extends the run while the next number is exactly one higher, which relies on ascending
        // chapters. For 1, 2, 3, 6 the first run ends at index 2 and gives "1–3", and the second
        // gives "6".
        while (end + 1 < level.size() && level[end + 1] == level[end] + 1)
            ++end;
        runs.append(end == start ? QString::number(level[start])
                                 : QString::number(level[start]) + QChar(0x2013) + QString::number(level[end]));
        // The end is never before the start, so each pass moves on by at least one.
        start = end + 1;
    }
    return QStringLiteral("Chapters ") + runs.join(QStringLiteral(", "));
}

} // namespace lectorio
