#pragma once

// The shapes the marks and the word selection are painted with, worked out
// from the flow's items and their boxes: one fragment per mark per line,
// washes and outlines around them, the motion of a selected outline at a
// clock value t (0..1, every 1.4 s), and one block per selection run.

#include "features/reader_core/application/verse_flow_item.h"
#include "features/reader_core/application/verse_landing_block.h"

#include <QList>
#include <QRectF>

#include <span>

namespace lectorio {

struct VerseMarkBox {
    QRectF rect;
    QList<VerseMarkSpanInfo> spans;
    bool markWhitespace = false;
};

struct MarkFragment {
    QRectF rect;
    VerseMarkSpanInfo span;
};

struct MarkModulation {
    double opacity = 1.0;
    double strokeScale = 1.0;
    double phase = 0.0;
};

struct MarkDashPattern {
    double dash = 7.0;
    double gap = 7.0;
};

struct MarkOutline {
    QRectF rect;
    double radius = 0.0;
};

struct MarkStroke {
    double opacity = 1.0;
    double width = 2.0;
    double phase = 0.0;
};

// The items that carry marks, with their boxes (`boxes` index for index).
[[nodiscard]] QList<VerseMarkBox> verseMarkBoxes(std::span<const VerseFlowItem> items, const QList<QRectF> &boxes);
// Whitespace boxes skipped; a mark's boxes on one line (tops within 0.5) joined.
[[nodiscard]] QList<MarkFragment> markFragments(const QList<VerseMarkBox> &boxes);
// Washes first, then outlines, each in fragment order.
[[nodiscard]] QList<MarkFragment> markPaintOrder(QList<MarkFragment> fragments);

// Leaves the top 22% and bottom 4% free and reaches 1.5 beyond the words; empty when nothing is left.
[[nodiscard]] QRectF markWashRect(const QRectF &fragment);
inline constexpr double kMarkWashRadius = 3.0;
// The outline around a fragment: a box with radius 4, a circle as a capsule.
[[nodiscard]] MarkOutline markOutline(const QRectF &fragment, VerseMarkSpanKind kind);

[[nodiscard]] MarkModulation markModulation(MarkupAnimation animation, double t);
[[nodiscard]] MarkDashPattern markDashPattern(MarkupAnimation animation);
[[nodiscard]] bool markAnimationMarches(MarkupAnimation animation);
// The span's fill and wash opacity factor: the modulation's while it is selected and animated.
[[nodiscard]] double animatedMarkOpacity(const VerseMarkSpanInfo &span, double t);
[[nodiscard]] MarkStroke markStroke(const VerseMarkSpanInfo &span, double t);
// How far into the dash pattern the outline starts: phase modulo the period, not negative.
[[nodiscard]] double markDashOffset(const MarkDashPattern &pattern, double phase);

struct VerseSelectionRun {
    VerseRgba color = 0;
    QList<QRectF> rects;
};

// Runs of neighbouring items of one selection colour; items without area
// neither join nor end a run, an item without colour ends it.
[[nodiscard]] QList<VerseSelectionRun> verseSelectionRuns(std::span<const VerseFlowItem> items,
                                                          const QList<QRectF> &boxes);
// One rectangle per line, gaps of up to a line closed, the first line's top
// corners and the last line's bottom corners rounded.
[[nodiscard]] QList<LandingBlockRect> selectionRunBlock(const QList<QRectF> &rects);

} // namespace lectorio
