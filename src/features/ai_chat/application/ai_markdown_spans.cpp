/*
 * Splits reply text into lines, gives each line a style and perhaps a list prefix, and cuts it
 * into styled runs. The outer function picks the first of heading, bullet and number that fits a
 * line and hands the rest of the line to the inline function, which looks for emphasis alone. Both
 * read one set of compiled patterns, built on first use and never changed.
 */
#include "features/ai_chat/application/ai_markdown_spans.h"

#include "utils/ecma_white_space.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

constexpr int kBoldWeight = 700;

struct MarkdownPatterns {
    QRegularExpression heading;
    QRegularExpression bullet;
    QRegularExpression numbered;
    QRegularExpression emphasis{QStringLiteral("\\*\\*(.+?)\\*\\*|\\*(.+?)\\*|_(.+?)_")};

    MarkdownPatterns()
    {
        const QString s = ecmaWhiteSpaceClass();
        // At least one blank must follow the marks, so "#### x" is no heading: after three hashes
        // the pattern meets a fourth.
        heading.setPattern(QStringLiteral("^%1*(#{1,3})%1+(.*)\\z").arg(s));
        // The blank after the mark keeps a line that starts with "**bold**" from being read as a
        // bullet.
        bullet.setPattern(QStringLiteral("^%1*[-*]%1+(.*)\\z").arg(s));
        numbered.setPattern(QStringLiteral("^%1*([0-9]+)\\.%1+(.*)\\z").arg(s));
    }
};

const MarkdownPatterns &markdownPatterns()
{
    static const MarkdownPatterns patterns;
    return patterns;
}

double headingSize(qsizetype hashes)
{
    return hashes == 1 ? 18 : hashes == 2 ? 16 : 15;
}

} // namespace

QList<AiMarkdownRun> aiMarkdownInline(const QString &line, const AiTextStyle &style)
{
    QList<AiMarkdownRun> runs;
    AiTextStyle bold = style;
    bold.weight = kBoldWeight;
    AiTextStyle italic = style;
    italic.italic = true;
    qsizetype at = 0;
    QRegularExpressionMatchIterator matches = markdownPatterns().emphasis.globalMatch(line);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart(0) > at)
            runs.push_back({line.mid(at, match.capturedStart(0) - at), style});
        // A group that took no part in the match starts at -1, which tells the three alternatives
        // apart; "a **b** c" gives "a ", a bold "b" and " c".
        if (match.capturedStart(1) >= 0)
            runs.push_back({match.captured(1), bold});
        else
            runs.push_back({match.capturedStart(2) >= 0 ? match.captured(2) : match.captured(3), italic});
        at = match.capturedEnd(0);
    }
    if (at < line.size())
        runs.push_back({line.mid(at), style});
    return runs;
}

QList<AiMarkdownRun> aiMarkdownSpans(const QString &text, const AiTextStyle &base)
{
    const MarkdownPatterns &p = markdownPatterns();
    QList<AiMarkdownRun> runs;
    bool blankPending = false;
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty()) {
            blankPending = true;
            continue;
        }
        // The separator goes before a line, not after it, and only once something has been
        // written, so blank lines at either end leave no trace.
        if (!runs.isEmpty())
            runs.push_back({blankPending ? QStringLiteral("\n\n") : QStringLiteral("\n"), std::nullopt});
        QString lineText = line;
        AiTextStyle lineStyle = base;
        if (const QRegularExpressionMatch heading = p.heading.match(line); heading.hasMatch()) {
            lineText = heading.captured(2);
            lineStyle.size = headingSize(heading.capturedLength(1));
            lineStyle.weight = kBoldWeight;
        } else if (const QRegularExpressionMatch bullet = p.bullet.match(line); bullet.hasMatch()) {
            runs.push_back({QStringLiteral("\u2022  "), std::nullopt});
            lineText = bullet.captured(1);
        } else if (const QRegularExpressionMatch numbered = p.numbered.match(line); numbered.hasMatch()) {
            runs.push_back({numbered.captured(1) + QStringLiteral(".  "), std::nullopt});
            lineText = numbered.captured(2);
        }
        runs.append(aiMarkdownInline(lineText, lineStyle));
        blankPending = false;
    }
    return runs;
}

} // namespace lectorio
