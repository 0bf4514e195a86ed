/*
 * Measures a flow's items, then breaks them into lines in one greedy pass.
 * measureVerseFlowChildren collects sizes, glue and the room outlined marks need, and
 * lineGlueRunWidths sums the glued runs. layoutVerseFlow reads those lists, keeps the current
 * line's state in the VerseFlowLines it is given and reports positions through the callback. It
 * works from the left throughout; mirroring is left to the callback.
 */
#include "features/reader_core/application/verse_flow_layout.h"

#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

// The first and last item an outlined mark touches, found by its id; the kind is that of the first
// span seen.
struct MarkExtent {
    int first = 0;
    VerseMarkSpanKind kind = VerseMarkSpanKind::box;
    int last = 0;
};

// Outlines stand off the text by this share of the line height.
double outlineShare(VerseMarkSpanKind kind) { return kind == VerseMarkSpanKind::circle ? 0.19 : 0.15; }
// Punctuation touching an outlined word gets a little more.
constexpr double kGluedShare = 0.09;

} // namespace

VerseFlowChildren measureVerseFlowChildren(std::span<const VerseFlowItem> items, const VerseItemSize &size,
                                           const VerseNumberLeadWidth &numberLead)
{
    VerseFlowChildren children;
    const int n = int(items.size());
    children.sizes.reserve(n);
    children.glue.reserve(n);
    children.whitespace.reserve(n);
    children.numberLeads.reserve(n);
    QHash<QString, MarkExtent> extents;
    for (int i = 0; i < n; ++i) {
        const VerseFlowItem &item = items[i];
        children.sizes.append(size(i));
        children.numberLeads.append(item.hangs() ? numberLead(i) : 0.0);
        children.glue.append(item.glued);
        children.whitespace.append(item.collapsible);
        // Whitespace inside a mark can't begin or end its outline, so the room goes to the words
        // at its ends.
        if (item.markWhitespace || !item.markSpans)
            continue;
        for (const VerseMarkSpanInfo &span : *item.markSpans) {
            if (span.kind == VerseMarkSpanKind::wash)
                continue;
            auto found = extents.find(span.id);
            if (found == extents.end())
                extents.insert(span.id, {i, span.kind, i});
            else
                found->last = i;
        }
    }
    children.leadPads = QList<double>(n, 0.0);
    children.trailPads = QList<double>(n, 0.0);
    for (const MarkExtent &extent : std::as_const(extents)) {
        const double k = outlineShare(extent.kind);
        const double firstHeight = children.sizes.at(extent.first).height();
        // For a box on a word 20 high this is 0.15 × 20 + 1 = 4, or 5.8 when the word is glued to
        // the item before it.
        const double lead = k * firstHeight + 1 + (children.glue.at(extent.first) ? kGluedShare * firstHeight : 0.0);
        // Marks that begin on the same item share the largest pad instead of adding up, which also
        // makes the hash's iteration order irrelevant.
        children.leadPads[extent.first] = std::max(children.leadPads.at(extent.first), lead);
        const double lastHeight = children.sizes.at(extent.last).height();
        const bool nextGlued = extent.last + 1 < n && children.glue.at(extent.last + 1);
        const double trail = k * lastHeight + 1 + (nextGlued ? kGluedShare * lastHeight : 0.0);
        children.trailPads[extent.last] = std::max(children.trailPads.at(extent.last), trail);
    }
    QList<double> contributions(n, 0.0);
    for (int i = 0; i < n; ++i) {
        contributions[i] = children.sizes.at(i).width();
        // Pads between glued items widen the run just as the layout will when placing them: widths
        // 30 and 10 with a trailing pad of 5.8 make a run of 45.8.
        if (i > 0 && children.glue.at(i))
            contributions[i] += children.trailPads.at(i - 1) + children.leadPads.at(i);
    }
    children.runWidths = lineGlueRunWidths(contributions, children.glue);
    return children;
}

QList<double> lineGlueRunWidths(const QList<double> &widths, const QList<bool> &glue)
{
    QList<double> runs(widths.size(), 0.0);
    int runStart = 0;
    for (int i = 0; i < widths.size(); ++i) {
        // Item 0 opens a run even when marked glued. Widths 30, 10, 5, 20 with the second and
        // fourth glued give 40, 0, 25, 0.
        if (i == 0 || !glue.at(i))
            runStart = i;
        runs[runStart] += widths.at(i);
    }
    return runs;
}

double layoutVerseFlow(const VerseFlowChildren &children, VerseFlowLines &lines, const VerseFlowPlace &place,
                       double maxWidth, const VerseFlowEdge &edge, double widestEdge)
{
    const auto room = [&](double y) {
        // Beside an edge shape the gutter is dropped, since the edge already moves the line's
        // start.
        const bool besideEdge = edge && edge(y) > 0;
        return lines.inset() + (besideEdge ? 0.0 : lines.gutter);
    };
    const auto lineStart = [&](double y) { return (edge ? edge(y) : 0.0) + room(y); };

    double y = 0.0;
    double x = lineStart(0.0);
    double lineHeight = 0.0;
    bool runFits = true;
    bool freshLine = false;
    for (int i = 0; i < children.count(); ++i) {
        const double w = children.sizes.at(i).width();
        const double h = children.sizes.at(i).height();
        if (const auto start = lines.lineStarts.constFind(i); start != lines.lineStarts.constEnd()) {
            const int level = *start;
            // Levels 0 and 1 both start without offset; level 3 with an indent of 16 per level
            // starts at 32. Only levels above 0 indent their wrapped lines.
            lines.levelOffset = level < 1 ? 0.0 : (level - 1) * lines.levelIndent;
            lines.hanging = level > 0;
            lines.wrapped = false;
            if (i > 0) {
                y += lineHeight;
                lineHeight = 0.0;
            }
            x = lineStart(y);
            freshLine = true;
        }
        const bool glued = children.glue.at(i);
        // Decided at a run's first item and kept for its glued followers. It assumes the widest
        // start a line can have, so the answer holds whichever line the run lands on.
        if (!glued)
            runFits = std::max(widestEdge, lines.gutter) + lines.levelOffset + (lines.hanging ? lines.indent : 0.0)
                          + children.runWidths.at(i)
                      <= maxWidth;
        double fit = 0.0;
        // Whitespace asks for no room and so never wraps. The first item of a fitting run asks for
        // the whole run and its followers for nothing; in a run too wide for a line each item asks
        // for itself. At width 100, glued items of 60 and 50 therefore break between them.
        if (!children.whitespace.at(i))
            fit = runFits ? (glued ? 0.0 : children.runWidths.at(i)) : w;
        double lead = x > lineStart(y) ? children.leadPads.at(i) : 0.0;
        // An item at the line's start is never wrapped: one wider than the flow overflows instead
        // of leaving an empty line above it.
        if (x > lineStart(y) && fit > 0 && x + lead + fit > maxWidth) {
            y += lineHeight;
            lines.wrapped = true;
            x = lineStart(y);
            freshLine = true;
            lead = 0.0;
            lineHeight = 0.0;
        }
        // Zero-width items such as anchors leave the line fresh, so a number lead after one can
        // still hang. With a start of 24 and a number 14 wide, the item moves to 10 and its word
        // stays at 24.
        if (freshLine && w > 0) {
            if (room(y) > 0)
                x -= children.numberLeads.at(i);
            freshLine = false;
        }
        if (place)
            place(i, x + lead, y, w);
        lineHeight = std::max(lineHeight, h);
        x += lead + w + children.trailPads.at(i);
    }
    // y is the top of the last line, so that line's height is still to be added; an empty flow
    // gives 0.
    return y + lineHeight;
}

} // namespace lectorio
