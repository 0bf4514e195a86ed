#pragma once

// Line breaking of a verse flow, the way a text engine breaks words: lines
// filled greedily, glued items kept together, forced breaks where poetic
// lines begin, levels and hanging indents, room around outlined marks,
// verse numbers hanging into the gutter, and lines kept clear of an edge
// shape (the drop cap). Works on measured sizes only.

#include "features/reader_core/application/verse_flow_item.h"
#include "features/reader_core/application/verse_line_starts.h"

#include <QList>
#include <QSizeF>

#include <functional>
#include <span>

namespace lectorio {

// The measured items of one flow, one entry per item.
struct VerseFlowChildren {
    QList<QSizeF> sizes;
    QList<bool> glue;
    QList<bool> whitespace;
    // At the first item of each glued run, the run's width; 0 elsewhere.
    QList<double> runWidths;
    // Room before and after an item for the outlines of marks that begin or end on it.
    QList<double> leadPads;
    QList<double> trailPads;
    // The width of a hanging number lead's number; 0 for every other item.
    QList<double> numberLeads;

    [[nodiscard]] int count() const { return int(sizes.size()); }
};

using VerseItemSize = std::function<QSizeF(int index)>;
using VerseNumberLeadWidth = std::function<double(int index)>;

// Sizes come from the text layer; the number lead width is asked only of
// items that hang.
[[nodiscard]] VerseFlowChildren measureVerseFlowChildren(std::span<const VerseFlowItem> items, const VerseItemSize &size,
                                                         const VerseNumberLeadWidth &numberLead);
// Per item: the width of its glued run at the run's first item, 0 elsewhere.
[[nodiscard]] QList<double> lineGlueRunWidths(const QList<double> &widths, const QList<bool> &glue);

// The plan and the running line state of one layout pass.
struct VerseFlowLines {
    explicit VerseFlowLines(const VerseLineStarts &plan)
        : lineStarts(plan.lineStarts), levelIndent(plan.levelIndent), indent(plan.indent), gutter(plan.gutter)
    {
    }

    QMap<int, int> lineStarts;
    double levelIndent = 0.0;
    double indent = 0.0;
    double gutter = 0.0;
    double levelOffset = 0.0;
    bool hanging = true;
    bool wrapped = false;

    [[nodiscard]] double inset() const { return levelOffset + (wrapped && hanging ? indent : 0.0); }
};

using VerseFlowPlace = std::function<void(int index, double x, double y, double width)>;
using VerseFlowEdge = std::function<double(double lineTop)>;

// The height of the laid-out lines. `edge` gives the x a line whose top is
// at y may begin at; `widestEdge` is the most it gives.
double layoutVerseFlow(const VerseFlowChildren &children, VerseFlowLines &lines, const VerseFlowPlace &place,
                       double maxWidth, const VerseFlowEdge &edge = {}, double widestEdge = 0.0);

} // namespace lectorio
