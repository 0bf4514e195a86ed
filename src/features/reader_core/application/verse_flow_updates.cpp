/*
 * Compares old and new values of a flow's inputs and grades the difference as nothing, a repaint
 * or a new layout. itemUpdate combines the checks for one item and itemsUpdate those of a whole
 * list, both keeping the costliest answer through costlier. The remaining functions grade the
 * plan, lengths and animation clock on their own.
 */
#include "features/reader_core/application/verse_flow_updates.h"

#include <algorithm>

namespace lectorio {

// Relies on the enum's order, none < repaint < relayout; a new value must be placed by its cost.
VerseFlowUpdate costlier(VerseFlowUpdate a, VerseFlowUpdate b) { return std::max(a, b); }

QList<QPair<QString, VerseMarkSpanKind>> borderShapes(const std::optional<QList<VerseMarkSpanInfo>> &spans)
{
    QList<QPair<QString, VerseMarkSpanKind>> shapes;
    if (spans)
        for (const VerseMarkSpanInfo &span : *spans)
            if (span.kind != VerseMarkSpanKind::wash)
                shapes.append({span.id, span.kind});
    return shapes;
}

VerseFlowUpdate lineGlueUpdate(bool oldGlued, bool oldCollapsible, bool glued, bool collapsible)
{
    return oldGlued == glued && oldCollapsible == collapsible ? VerseFlowUpdate::none : VerseFlowUpdate::relayout;
}

VerseFlowUpdate markSpanUpdate(const std::optional<QList<VerseMarkSpanInfo>> &oldSpans, bool oldWhitespace,
                               const std::optional<QList<VerseMarkSpanInfo>> &spans, bool whitespace)
{
    // No list and an empty list count as equal, as neither draws anything.
    if (oldWhitespace == whitespace && oldSpans.value_or(QList<VerseMarkSpanInfo>()) == spans.value_or(QList<VerseMarkSpanInfo>()))
        return VerseFlowUpdate::none;
    // A box turned into a circle needs more room, and the whitespace flag decides which items may
    // end an outline. A mere recolouring passes this test and only repaints.
    if (oldWhitespace != whitespace || borderShapes(oldSpans) != borderShapes(spans))
        return VerseFlowUpdate::relayout;
    return VerseFlowUpdate::repaint;
}

VerseFlowUpdate selectionUpdate(const std::optional<VerseRgba> &oldColor, const std::optional<VerseRgba> &color)
{
    return oldColor == color ? VerseFlowUpdate::none : VerseFlowUpdate::repaint;
}

VerseFlowUpdate landingFlashUpdate(const std::optional<VerseLandingFlash> &oldFlash,
                                   const std::optional<VerseLandingFlash> &flash)
{
    // The animation is compared by pointer, so progress within the same one is not noticed here.
    return oldFlash == flash ? VerseFlowUpdate::none : VerseFlowUpdate::repaint;
}

VerseFlowUpdate itemUpdate(const VerseFlowItem &oldItem, const VerseFlowItem &item)
{
    // Nothing costs more than a relayout, so the other checks can be skipped.
    if (!oldItem.sameShape(item))
        return VerseFlowUpdate::relayout;
    VerseFlowUpdate update = lineGlueUpdate(oldItem.glued, oldItem.collapsible, item.glued, item.collapsible);
    update = costlier(update, markSpanUpdate(oldItem.markSpans, oldItem.markWhitespace, item.markSpans,
                                             item.markWhitespace));
    update = costlier(update, selectionUpdate(oldItem.selectionColor, item.selectionColor));
    update = costlier(update, landingFlashUpdate(oldItem.landingFlash, item.landingFlash));
    // Anything else (colours, the sounding number, what the item stands for) only shows.
    if (update == VerseFlowUpdate::none && !(oldItem == item))
        update = VerseFlowUpdate::repaint;
    return update;
}

VerseFlowUpdate itemsUpdate(const QList<VerseFlowItem> &oldItems, const QList<VerseFlowItem> &items)
{
    // Items are compared index by index, which needs lists of equal length; past this point the
    // loop can read both with one index.
    if (oldItems.size() != items.size())
        return VerseFlowUpdate::relayout;
    VerseFlowUpdate update = VerseFlowUpdate::none;
    for (qsizetype i = 0; i < items.size() && update != VerseFlowUpdate::relayout; ++i)
        update = costlier(update, itemUpdate(oldItems.at(i), items.at(i)));
    return update;
}

VerseFlowUpdate linePlanUpdate(const VerseLineStarts &oldPlan, const VerseLineStarts &plan)
{
    return oldPlan == plan ? VerseFlowUpdate::none : VerseFlowUpdate::relayout;
}

VerseFlowUpdate lengthUpdate(double oldValue, double value)
{
    // The comparison is exact: even a tiny difference relayouts, and so does NaN, which never
    // equals itself.
    return oldValue == value ? VerseFlowUpdate::none : VerseFlowUpdate::relayout;
}

VerseFlowUpdate gapUpdate(double) { return VerseFlowUpdate::none; }

VerseFlowUpdate markAnimationUpdate(const AnimationController *oldClock, const AnimationController *clock)
{
    return oldClock == clock ? VerseFlowUpdate::none : VerseFlowUpdate::repaint;
}

} // namespace lectorio
