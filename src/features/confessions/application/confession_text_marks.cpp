/*
 * Prepares text for display around a search term, either split into marked and plain runs or cut
 * to an excerpt. The two functions work independently, but both trim the term and compare in lower
 * case.
 */
#include "features/confessions/application/confession_text_marks.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {
namespace {

constexpr qsizetype kExcerptLength = 180;
constexpr qsizetype kExcerptLead = 40;
constexpr qsizetype kExcerptShiftFrom = 61;

} // namespace

QList<ConfessionTextRun> confessionMarkRuns(const QString &text, const QString &term)
{
    const QString needle = term.trimmed().toLower();
    if (needle.isEmpty())
        return {};
    const QString lower = text.toLower();
    // Positions found in the lowered copy are used to cut the original, so the lengths must agree
    // or the runs would start at the wrong characters.
    if (lower.size() != text.size() || !lower.contains(needle))
        return {};
    QList<ConfessionTextRun> runs;
    qsizetype position = 0;
    for (qsizetype found = lower.indexOf(needle, position); found >= 0; found = lower.indexOf(needle, position)) {
        if (found > position)
            runs.append({text.mid(position, found - position), false});
        runs.append({text.mid(found, needle.size()), true});
        position = found + needle.size();
    }
    // Appended even when empty: "sin" marked in "sin" gives a marked run and then an empty plain
    // one. Joined in order, the runs give back the whole text.
    runs.append({text.mid(position), false});
    return runs;
}

QString confessionExcerpt(const QString &source, const QString &query)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = QString(source).replace(blanks, QStringLiteral(" ")).trimmed();
    if (text.size() <= kExcerptLength)
        return text;
    qsizetype start = 0;
    const QString needle = query.trimmed().toLower();
    if (!needle.isEmpty()) {
        const qsizetype found = text.toLower().indexOf(needle);
        // A match at 200 starts the window at 160; one at 60 leaves it at 0, where it is already
        // in view.
        if (found >= kExcerptShiftFrom)
            start = std::clamp<qsizetype>(found - kExcerptLead, 0, text.size());
    }
    // The start is not moved back near the end of the text, so a match at 290 of 300 characters
    // gives only the 50 from 250 on.
    const qsizetype end = std::min(start + kExcerptLength, text.size());
    QString excerpt = text.mid(start, end - start).trimmed();
    if (start > 0)
        excerpt.prepend(QStringLiteral("…"));
    if (end < text.size())
        excerpt.append(QStringLiteral("…"));
    return excerpt;
}

} // namespace lectorio
