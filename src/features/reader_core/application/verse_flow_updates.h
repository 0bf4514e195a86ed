#pragma once

// What a change to a verse flow costs: a new layout only when line breaking
// can change, a repaint when only the drawing does.

#include "features/reader_core/application/verse_flow_item.h"
#include "features/reader_core/application/verse_line_starts.h"

#include <QList>
#include <QPair>

#include <optional>

namespace lectorio {

enum class VerseFlowUpdate { none, repaint, relayout };

[[nodiscard]] VerseFlowUpdate costlier(VerseFlowUpdate a, VerseFlowUpdate b);

// The (id, kind) of every outlined span, in order: outlines add room around their runs.
[[nodiscard]] QList<QPair<QString, VerseMarkSpanKind>> borderShapes(const std::optional<QList<VerseMarkSpanInfo>> &spans);

[[nodiscard]] VerseFlowUpdate lineGlueUpdate(bool oldGlued, bool oldCollapsible, bool glued, bool collapsible);
[[nodiscard]] VerseFlowUpdate markSpanUpdate(const std::optional<QList<VerseMarkSpanInfo>> &oldSpans, bool oldWhitespace,
                                             const std::optional<QList<VerseMarkSpanInfo>> &spans, bool whitespace);
[[nodiscard]] VerseFlowUpdate selectionUpdate(const std::optional<VerseRgba> &oldColor,
                                              const std::optional<VerseRgba> &color);
[[nodiscard]] VerseFlowUpdate landingFlashUpdate(const std::optional<VerseLandingFlash> &oldFlash,
                                                 const std::optional<VerseLandingFlash> &flash);
[[nodiscard]] VerseFlowUpdate itemUpdate(const VerseFlowItem &oldItem, const VerseFlowItem &item);
[[nodiscard]] VerseFlowUpdate itemsUpdate(const QList<VerseFlowItem> &oldItems, const QList<VerseFlowItem> &items);

// A plan relayouts when any number or line start differs (compared by content).
[[nodiscard]] VerseFlowUpdate linePlanUpdate(const VerseLineStarts &oldPlan, const VerseLineStarts &plan);
[[nodiscard]] VerseFlowUpdate lengthUpdate(double oldValue, double value);
// The gap beside a drop cap is fixed: setting it changes nothing.
[[nodiscard]] VerseFlowUpdate gapUpdate(double value);
[[nodiscard]] VerseFlowUpdate markAnimationUpdate(const AnimationController *oldClock, const AnimationController *clock);

} // namespace lectorio
