/*
 * Counts a deck's due and learned cards and formats the short texts shown with them. The counts
 * rest on the Leitner due check; the other functions depend on their arguments alone.
 */
#include "features/review/application/quiz_progress.h"

#include "features/review/application/leitner.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

const QChar kEllipsis(0x2026);

const QRegularExpression &teaserTrailingCut()
{
    // The Unicode option makes \s match spaces such as the no-break space too.
    static const QRegularExpression pattern(QStringLiteral("[\\s,;:]+$"), QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString teaserBeforeWindow(const QString &before, int limit)
{
    if (before.size() <= limit)
        return before;
    // Keeps the end of the text, nearest the blank. With 100 characters and a limit of 80 the
    // search starts at 20; a space at 25 moves the start to 26. Without a space the cut falls
    // inside a word.
    qsizetype start = before.size() - limit;
    if (const qsizetype space = before.indexOf(QLatin1Char(' '), start); space >= 0)
        start = space + 1;
    return kEllipsis + before.mid(start);
}

QString teaserAfterWindow(const QString &after, int limit)
{
    if (limit >= after.size())
        return after;
    qsizetype cut = std::max(limit, 0);
    // A space exactly at the limit counts, so a word ending there stays whole. One at index 0 is
    // passed over, as cutting there would leave nothing. " the king, and his" with limit 12 cuts
    // at 10, then loses the comma: " the king…".
    if (const qsizetype space = after.lastIndexOf(QLatin1Char(' '), cut); space > 0)
        cut = space;
    QString out = after.left(cut);
    out.remove(teaserTrailingCut());
    return out + kEllipsis;
}

} // namespace

QuizProgress quizProgress(const QList<std::optional<LeitnerState>> &states, const QDateTime &now)
{
    QuizProgress progress;
    for (const std::optional<LeitnerState> &state : states) {
        if (!state)
            continue;
        // Learned is tested first, so a learned card whose day has come is not counted as due as
        // well.
        if (state->isLearned())
            ++progress.learned;
        else if (Leitner::isDue(state, now))
            ++progress.due;
    }
    return progress;
}

QuizProgress quizProgress(const QList<LeitnerState> &states, const QDateTime &now)
{
    QList<std::optional<LeitnerState>> present(states.cbegin(), states.cend());
    return quizProgress(present, now);
}

QString groupedCount(qint64 value)
{
    // The magnitude as unsigned, so that the lowest value has one too.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: for 1234567, before
        // index 1 (six left) and index 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

// 8 questions give 2.67, so 3 minutes; 1 gives 0.33, which rounds to 0 and is raised to 1.
int quizRoundMinutes(int questions) { return std::max(1, int(std::lround(questions / 3.0))); }

TeaserWindow teaserWindow(const SentenceExercise &exercise, int beforeLimit, int afterLimit)
{
    return {teaserBeforeWindow(exercise.before, beforeLimit), teaserAfterWindow(exercise.after, afterLimit)};
}

// Due cards take precedence: 3 due and 12 learned give "3 due".
std::optional<QString> quizTeaserBadgeText(int due, int learned)
{
    if (due > 0)
        return QString::number(due) + QStringLiteral(" due");
    if (learned >= 1)
        return QString::number(learned) + QStringLiteral(" learned");
    return std::nullopt;
}

} // namespace lectorio
