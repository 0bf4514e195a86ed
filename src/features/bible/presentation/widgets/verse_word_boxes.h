#pragma once

// The boxes behind pressed, long-pressed and self-banded words, and their
// 110 ms change from the look they had.

#include "features/reader_core/application/verse_flow_item.h"

#include <QColor>
#include <QHash>
#include <QRectF>

#include <functional>
#include <span>

class QPainter;

namespace lectorio {

inline constexpr int kWordBoxChangeMs = 110;
inline constexpr double kWordBoxRadius = 6.0;

[[nodiscard]] QColor wordBoxFill(VerseWordBox box);

// Item index → the box it had, for the items whose box changed.
[[nodiscard]] QHash<int, VerseWordBox> changedWordBoxes(const QList<VerseFlowItem> &before,
                                                        const QList<VerseFlowItem> &after);

// `rectOf` gives a word's own rectangle (within a number lead, its token part).
void paintVerseWordBoxes(QPainter &painter, std::span<const VerseFlowItem> items,
                         const std::function<std::optional<QRectF>(int item)> &rectOf,
                         const QHash<int, VerseWordBox> &from, double progress);

} // namespace lectorio
