/*
 * Reads a definition line by line, takes a sense marker off the front of each line where it finds
 * one, and gives every row a depth. Depth comes from a stack of marker classes, or, for compound
 * markers such as "1a2)", from the marker itself. parseLexiconOutline drives this and finally
 * folds numbered rows without text into their children. The patterns are tried in a fixed order,
 * and the first that fits decides how a line is read.
 */
#include "features/lexicon_text/application/lexicon_outline.h"

#include "services/bible/original_text/lexicon_markup.h"
#include "services/bible/original_text/lexicon_markup_patterns.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {
namespace {

struct OutlinePatterns {
    QRegularExpression indent = lexiconPattern(QStringLiteral("^_+\\s*"));
    QRegularExpression paren = lexiconPattern(QStringLiteral("^\\((\\d{1,3}|[A-Za-z]{1,3}|[α-ω]{1,2})\\)\\s*(.*)\\z"));
    QRegularExpression dotted = lexiconPattern(QStringLiteral("^(\\d{1,3}|[a-z]{1,2}|[IVX]{1,5})\\.\\s*(.*)\\z"));
    QRegularExpression bare = lexiconPattern(QStringLiteral("^(\\d{1,3}|[α-ω])\\s+(\\S.*)\\z"));
    QRegularExpression section = lexiconPattern(QStringLiteral("^<\\s*b\\s*>"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpression compound =
        lexiconPattern(QStringLiteral("^(\\d+(?:[a-z]+\\d*)*)\\)\\s*(.*)\\z"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpression segment = lexiconPattern(QStringLiteral("\\d+|[a-z]+"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpression classed = lexiconPattern(
        QStringLiteral("^(\\()?(\\d{1,3}|[a-z]{1,2}|[IVX]{1,5}|[A-Z])(\\))?([.)])(?:\\s+(.*))?\\z"));
    QRegularExpression summaryLead = lexiconPattern(QStringLiteral("^:\\s*"));
    QRegularExpression digits = lexiconPattern(QStringLiteral("^\\d+\\z"));
    QRegularExpression roman = lexiconPattern(QStringLiteral("^[IVX]+\\z"));
    QRegularExpression letters = lexiconPattern(QStringLiteral("^[A-Za-z]+\\z"));
    QRegularExpression lowerLetters = lexiconPattern(QStringLiteral("^[a-z]+\\z"));
};

// The set is built on the first call and shared from then on, so the patterns are not built anew
// for each line.
const OutlinePatterns &outlinePatterns()
{
    static const OutlinePatterns patterns;
    return patterns;
}

bool matches(const QRegularExpression &pattern, const QString &text)
{
    return pattern.match(text).hasMatch();
}

// Roman is tested before letters because "I" fits both: "IV" is "rom", while "a" and "A" are both
// "low". What is left is taken as Greek.
QString stepClassOf(const QString &label)
{
    const OutlinePatterns &p = outlinePatterns();
    if (matches(p.digits, label))
        return QStringLiteral("num");
    if (matches(p.roman, label))
        return QStringLiteral("rom");
    if (matches(p.letters, label))
        return QStringLiteral("low");
    return QStringLiteral("gk");
}

// Unlike stepClassOf, this keeps the cases apart: "i" is "low", "I" is "rom" and "B" is "up".
QString outlineClassOf(const QString &label)
{
    const OutlinePatterns &p = outlinePatterns();
    if (matches(p.digits, label))
        return QStringLiteral("num");
    if (matches(p.lowerLetters, label))
        return QStringLiteral("low");
    if (matches(p.roman, label))
        return QStringLiteral("rom");
    return QStringLiteral("up");
}

// The key's place on the stack (deeper keys popped), or its new place.
int depthFor(QStringList &stack, const QString &key)
{
    // With "num." and "low." on the stack, another "num." cuts it back to one entry and gives
    // depth 0; a new "(num)" would go on top with depth 2. The returned depth stops at 4 even if
    // the stack grows further.
    const qsizetype at = stack.indexOf(key);
    int depth = 0;
    if (at >= 0) {
        stack.resize(at + 1);
        depth = int(at);
    } else {
        depth = int(stack.size());
        stack << key;
    }
    return std::clamp(depth, 0, 4);
}

// Counts the runs of digits and letters: "1" has one and gives depth 0, "1a2" has three and gives
// depth 2.
int compoundDepth(const QString &label)
{
    int segments = 0;
    for (auto it = outlinePatterns().segment.globalMatch(label); it.hasNext(); it.next())
        ++segments;
    return std::clamp(segments - 1, 0, 6);
}

// True for a marked sense without text whose next row is a deeper sense. One with no deeper sense
// right after it is kept, as there is no child to carry its marker.
bool isEmptyParent(const QList<LexiconOutlineItem> &items, qsizetype i)
{
    const LexiconOutlineItem &item = items.at(i);
    return item.kind == LexiconOutlineKind::sense && !item.marker.isEmpty() && item.text.isEmpty()
        && i + 1 < items.size() && items.at(i + 1).kind == LexiconOutlineKind::sense
        && items.at(i + 1).depth > item.depth;
}

// One pass; false when it removed nothing.
bool foldEmptyParents(QList<LexiconOutlineItem> &items)
{
    QList<LexiconOutlineItem> out;
    bool folded = false;
    qsizetype i = 0;
    while (i < items.size()) {
        if (!isEmptyParent(items, i)) {
            out << items.at(i++);
            continue;
        }
        folded = true;
        // The reference stays valid because items is replaced only after the loop.
        const LexiconOutlineItem &parent = items.at(i);
        qsizetype j = i + 1;
        for (; j < items.size() && items.at(j).depth > parent.depth; ++j) {
            LexiconOutlineItem child = items.at(j);
            // The whole subtree moves up one level, but only direct children take the parent's
            // marker: "1" at depth 0 over "a" at depth 1 becomes "1a" at depth 0. Deeper rows keep
            // their own markers. A child that is itself an empty parent is copied as it is and
            // left to the next pass.
            child.depth -= 1;
            // An unmarked continuation row takes no number of its own.
            if (child.depth == parent.depth && !child.marker.isEmpty())
                child.marker = parent.marker + child.marker;
            out << child;
        }
        i = j;
    }
    items = out;
    return folded;
}

} // namespace

bool isStepIndentedLine(QStringView line)
{
    return outlinePatterns().indent.match(line.toString()).hasMatch();
}

std::optional<StepSenseMarker> parseStepSense(const QString &line)
{
    // The key keeps the punctuation, so "(1)", "1." and "1" give "(num)", "num." and "num" and
    // count as three different levels. The bare form needs a space and further text, so a line
    // holding just "1" is no marker.
    const OutlinePatterns &p = outlinePatterns();
    if (const QRegularExpressionMatch m = p.paren.match(line); m.hasMatch()) {
        const QString label = m.captured(1);
        return StepSenseMarker{QLatin1Char('(') + label + QLatin1Char(')'), QString(),
                               QLatin1Char('(') + stepClassOf(label) + QLatin1Char(')'), m.captured(2).trimmed()};
    }
    if (const QRegularExpressionMatch m = p.dotted.match(line); m.hasMatch())
        return StepSenseMarker{m.captured(1), QStringLiteral("."), stepClassOf(m.captured(1)) + QLatin1Char('.'),
                               m.captured(2).trimmed()};
    if (const QRegularExpressionMatch m = p.bare.match(line); m.hasMatch())
        return StepSenseMarker{m.captured(1), QString(), stepClassOf(m.captured(1)), m.captured(2).trimmed()};
    return std::nullopt;
}

std::optional<QList<LexiconOutlineItem>> parseLexiconOutline(const QString &text)
{
    const OutlinePatterns &p = outlinePatterns();
    QStringList lines;
    for (const QString &line : normalizeLexiconHtml(text).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    if (lines.size() < 2)
        return std::nullopt;
    // One underscore-indented line anywhere turns off the reading of bold lines as sections for
    // the whole text.
    const bool stepIndented = std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return isStepIndentedLine(line);
    });

    QList<LexiconOutlineItem> items;
    QStringList stack;
    int marked = 0;
    int sections = 0;
    auto add = [&items](int depth, QString marker, QString suffix, QString rest, LexiconOutlineKind kind) {
        items << LexiconOutlineItem{depth, std::move(marker), std::move(suffix), std::move(rest), kind};
    };
    for (QString line : lines) {
        // An indented line without a sense marker goes on to the tests below, with its underscores
        // already removed.
        if (const QRegularExpressionMatch m = p.indent.match(line); m.hasMatch()) {
            line.remove(0, m.capturedLength());
            if (const std::optional<StepSenseMarker> step = parseStepSense(line)) {
                add(depthFor(stack, step->depthKey), step->marker, step->suffix, step->text, LexiconOutlineKind::sense);
                ++marked;
                continue;
            }
        }
        if (!stepIndented && matches(p.section, line)) {
            // The stack restarts with a key that no sense marker can produce, so the first stacked
            // sense under a section gets depth 1 and the section itself keeps 0.
            stack = QStringList{QStringLiteral("§")};
            add(0, {}, {}, line, LexiconOutlineKind::section);
            ++sections;
        } else if (const QRegularExpressionMatch m = p.compound.match(line); m.hasMatch()) {
            // A plain "1)" also lands here, so its depth is 0 whatever the stack holds, and the
            // stack is left as it was.
            add(compoundDepth(m.captured(1)), m.captured(1), QStringLiteral(")"), m.captured(2).trimmed(),
                LexiconOutlineKind::sense);
            ++marked;
        } else if (const QRegularExpressionMatch m = p.classed.match(line); m.hasMatch()) {
            // For "(a)" the single closing parenthesis is needed as the separator, so close is
            // empty, the marker is "(a" and the suffix ")".
            const QString open = m.captured(1);
            const QString label = m.captured(2);
            const QString close = m.captured(3);
            const QString separator = m.captured(4);
            add(depthFor(stack, open + outlineClassOf(label) + separator), open + label + close, separator,
                m.captured(5).trimmed(), LexiconOutlineKind::sense);
            ++marked;
        } else if (line.startsWith(QLatin1Char(':'))) {
            const QString summary = line.remove(p.summaryLead).trimmed();
            if (!summary.isEmpty())
                add(0, {}, {}, summary, LexiconOutlineKind::summary);
        } else {
            // An unmarked line continues the row before it at the same depth; at the start of the
            // text it gets 0.
            add(items.isEmpty() ? 0 : items.back().depth, {}, {}, line, LexiconOutlineKind::sense);
        }
    }
    // The two counts are not added up: one marked sense and one section are still no outline.
    if (marked < 2 && sections < 2)
        return std::nullopt;
    // A pass can leave new empty parents one level up, so folding is repeated until nothing
    // changes, at most four times.
    int passes = 0;
    while (passes < 4 && foldEmptyParents(items))
        ++passes;
    return items;
}

} // namespace lectorio
