/*
 * Works out rectangles and stroke values for painting, without painting or keeping state. Marks go
 * from items to boxes, then to one fragment per line, then into paint order, and a wash or outline
 * shape is derived from a fragment. The word selection takes a separate path, from items to colour
 * runs to a block of line rectangles. The motion functions map a clock value to opacity, width and
 * dash phase, so the caller has to supply the clock.
 */
#include "features/reader_core/application/reader_marks/mark_paint_geometry.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {
namespace {

constexpr double kSameLine = 0.5;

bool sameLine(const QRectF &a, const QRectF &b) { return std::abs(a.top() - b.top()) < kSameLine; }

QRectF joined(const QRectF &a, const QRectF &b)
{
    const double left = std::min(a.left(), b.left());
    const double top = std::min(a.top(), b.top());
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

QRectF fromEdges(double left, double top, double right, double bottom)
{
    return {left, top, right - left, bottom - top};
}

} // namespace

QList<VerseMarkBox> verseMarkBoxes(std::span<const VerseFlowItem> items, const QList<QRectF> &boxes)
{
    QList<VerseMarkBox> marked;
    // Stops at the shorter list, so items that have no box yet are left out instead of read past
    // the end.
    for (std::size_t i = 0; i < items.size() && qsizetype(i) < boxes.size(); ++i) {
        const VerseFlowItem &item = items[i];
        if (item.markSpans && !item.markSpans->isEmpty())
            marked.append({.rect = boxes.at(qsizetype(i)), .spans = *item.markSpans, .markWhitespace = item.markWhitespace});
    }
    return marked;
}

QList<MarkFragment> markFragments(const QList<VerseMarkBox> &boxes)
{
    QList<MarkFragment> fragments;
    // Holds the index of a mark's newest fragment by id. An index stays valid when the list grows,
    // where a reference might not.
    QHash<QString, qsizetype> latest;
    for (const VerseMarkBox &box : boxes) {
        if (box.markWhitespace)
            continue;
        for (const VerseMarkSpanInfo &span : box.spans) {
            const auto found = latest.constFind(span.id);
            if (found != latest.constEnd() && sameLine(fragments.at(*found).rect, box.rect)) {
                MarkFragment &fragment = fragments[*found];
                // The union also covers the gap between two words, so a mark runs on across the
                // whitespace boxes skipped above.
                fragment.rect = joined(fragment.rect, box.rect);
                fragment.span = span;
                continue;
            }
            fragments.append({.rect = box.rect, .span = span});
            latest.insert(span.id, fragments.size() - 1);
        }
    }
    return fragments;
}

QList<MarkFragment> markPaintOrder(QList<MarkFragment> fragments)
{
    // The partition has to be stable: within washes and within outlines, later fragments still
    // paint over earlier ones.
    std::stable_partition(fragments.begin(), fragments.end(),
                          [](const MarkFragment &f) { return f.span.kind == VerseMarkSpanKind::wash; });
    return fragments;
}

QRectF markWashRect(const QRectF &fragment)
{
    const double h = fragment.height();
    // For a fragment 20 high, the wash starts 4.4 below its top and ends 0.8 above its bottom.
    const QRectF wash = fromEdges(fragment.left() - 1.5, fragment.top() + 0.22 * h, fragment.right() + 1.5,
                                  fragment.bottom() - 0.04 * h);
    return wash.width() > 0 && wash.height() > 0 ? wash : QRectF();
}

MarkOutline markOutline(const QRectF &fragment, VerseMarkSpanKind kind)
{
    const double h = fragment.height();
    const double k = kind == VerseMarkSpanKind::circle ? 0.19 : 0.15;
    // Both edges move down by 0.04 of the height, so the outline is shifted, not shrunk, by that
    // part. At height 20 it is 18 high and reaches 3.8 out on both sides for a circle (radius 9),
    // or 3 for a box.
    const QRectF rect = fromEdges(fragment.left() - k * h, fragment.top() + 1 + 0.04 * h, fragment.right() + k * h,
                                  fragment.bottom() - 1 + 0.04 * h);
    if (!(rect.width() > 0 && rect.height() > 0))
        return {};
    return {.rect = rect, .radius = kind == VerseMarkSpanKind::circle ? rect.height() / 2 : 4.0};
}

MarkModulation markModulation(MarkupAnimation animation, double t)
{
    // A sine wave moved into 0..1: t = 0 gives 0.5, 0.25 gives 1 and 0.75 gives 0. It has the same
    // value at t = 1 as at 0, so the motions built on it loop without a jump.
    const double s = (std::sin(2 * std::numbers::pi * t) + 1) / 2;
    switch (animation) {
    case MarkupAnimation::none:
        return {};
    case MarkupAnimation::pulse:
        return {.opacity = 0.45 + 0.55 * s};
    case MarkupAnimation::glow:
        return {.strokeScale = 1 + 0.9 * s};
    case MarkupAnimation::ants:
        // 28 is two periods of the 7 + 7 dash pattern, so the dashes stand where they began when t
        // wraps. A change to this pattern needs a matching change here.
        return {.phase = 28 * t};
    case MarkupAnimation::draw:
        return {.opacity = std::clamp(t, 0.0, 1.0)};
    case MarkupAnimation::glowPulse:
        return {.opacity = 0.5 + 0.5 * s, .strokeScale = 1 + 0.7 * s};
    case MarkupAnimation::blink:
        return {.opacity = t < 0.5 ? 1.0 : 0.12};
    case MarkupAnimation::wobble:
        return {.strokeScale = 1 + 0.35 * s};
    case MarkupAnimation::scan:
        return {.opacity = 0.85, .phase = 60 * t};
    case MarkupAnimation::sweep:
        return {.opacity = 0.55 + 0.45 * s, .phase = 40 * t};
    case MarkupAnimation::doubleAnts:
        // The negative phase marches the other way; 33 is three periods of the 5 + 6 pattern.
        return {.phase = -33 * t};
    case MarkupAnimation::jitter: {
        // The fractional part makes seven ramps per cycle, from 0.6 up towards 1 and then back at
        // once. At t = 0.1 it is 0.7, which gives an opacity of 0.88.
        const double steps = 7 * t;
        return {.opacity = 0.6 + 0.4 * (steps - std::floor(steps))};
    }
    case MarkupAnimation::dots:
        return {.phase = 21 * t};
    }
    return {};
}

MarkDashPattern markDashPattern(MarkupAnimation animation)
{
    switch (animation) {
    case MarkupAnimation::dots:
        return {2.5, 4.5};
    case MarkupAnimation::doubleAnts:
        return {5, 6};
    case MarkupAnimation::scan:
        return {14, 10};
    case MarkupAnimation::sweep:
        return {18, 12};
    default:
        return {7, 7};
    }
}

bool markAnimationMarches(MarkupAnimation animation)
{
    return animation == MarkupAnimation::ants || animation == MarkupAnimation::doubleAnts
           || animation == MarkupAnimation::dots || animation == MarkupAnimation::scan
           || animation == MarkupAnimation::sweep;
}

double animatedMarkOpacity(const VerseMarkSpanInfo &span, double t)
{
    if (!span.selected || span.animation == MarkupAnimation::none)
        return 1.0;
    return markModulation(span.animation, t).opacity;
}

MarkStroke markStroke(const VerseMarkSpanInfo &span, double t)
{
    // The base strength is multiplied by the motion, not replaced: an unresolved mark pulsing at t
    // = 0.75 gets 0.42 * 0.45 = 0.189. The 0.42 equals kUnresolvedMarkStrength and should change
    // with it.
    MarkStroke stroke{.opacity = span.unresolved ? 0.42 : 1.0};
    if (span.selected && span.animation != MarkupAnimation::none) {
        const MarkModulation modulation = markModulation(span.animation, t);
        stroke.width = 2 * modulation.strokeScale;
        stroke.phase = modulation.phase;
        stroke.opacity *= modulation.opacity;
    }
    stroke.opacity = std::clamp(stroke.opacity, 0.0, 1.0);
    return stroke;
}

double markDashOffset(const MarkDashPattern &pattern, double phase)
{
    const double period = pattern.dash + pattern.gap;
    if (!(period > 0))
        return 0.0;
    // std::fmod keeps the sign of the phase, so backward motion needs the period added: -3.3 in a
    // period of 11 becomes 7.7.
    const double offset = std::fmod(phase, period);
    return offset < 0 ? offset + period : offset;
}

QList<VerseSelectionRun> verseSelectionRuns(std::span<const VerseFlowItem> items, const QList<QRectF> &boxes)
{
    QList<VerseSelectionRun> runs;
    bool open = false;
    for (std::size_t i = 0; i < items.size() && qsizetype(i) < boxes.size(); ++i) {
        const QRectF &box = boxes.at(qsizetype(i));
        if (box.width() == 0 || box.height() == 0)
            continue;
        const std::optional<VerseRgba> &color = items[i].selectionColor;
        if (!color) {
            open = false;
            continue;
        }
        // Testing `open` first also guards constLast() on an empty list, as it is set only after a
        // run has been appended.
        if (!open || runs.constLast().color != *color) {
            runs.append(VerseSelectionRun{.color = *color});
            open = true;
        }
        runs.last().rects.append(box);
    }
    return runs;
}

QList<LandingBlockRect> selectionRunBlock(const QList<QRectF> &rects)
{
    QList<QRectF> lines;
    for (const QRectF &rect : rects) {
        if (rect.isEmpty())
            continue;
        if (!lines.isEmpty() && sameLine(lines.constLast(), rect))
            lines.last() = joined(lines.constLast(), rect);
        else
            lines.append(rect);
    }
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const double gap = lines.at(i + 1).top() - lines.at(i).bottom();
        // A line's own height is the limit: a line from 0 to 20 followed by one at 26 is stretched
        // to 26, while one at 45 leaves the gap open. Overlapping lines have a negative gap and
        // stay as they are.
        if (gap > 0 && gap <= lines.at(i).height())
            lines[i].setBottom(lines.at(i + 1).top());
    }
    QList<LandingBlockRect> block;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A single line is both first and last, so its four corners are rounded.
        const bool first = i == 0;
        const bool last = i == lines.size() - 1;
        block.append({.rect = lines.at(i),
                      .roundTopLeft = first,
                      .roundTopRight = first,
                      .roundBottomLeft = last,
                      .roundBottomRight = last});
    }
    return block;
}

} // namespace lectorio
