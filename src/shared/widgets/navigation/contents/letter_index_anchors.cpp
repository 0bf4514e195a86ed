#include "shared/widgets/navigation/contents/letter_index_anchors.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

std::optional<double> anchorOffsetIn(const LetterAnchorRef &anchor, const QScrollArea &area)
{
    QWidget *content = area.widget();
    QWidget *target = anchor.target.data();
    if (!content || !target || !target->isVisibleTo(content) || !content->isAncestorOf(target))
        return std::nullopt;
    return double(target->mapTo(content, QPoint(0, 0)).y());
}

} // namespace

AnchorOffsets measureAnchorOffsets(const QList<LetterAnchorRef> &anchors, const QScrollArea &area)
{
    AnchorOffsets offsets;
    offsets.reserve(anchors.size());
    for (const LetterAnchorRef &anchor : anchors)
        offsets.append(anchorOffsetIn(anchor, area));
    return offsets;
}

bool anchorOffsetsMatch(const AnchorOffsets &a, const AnchorOffsets &b) { return a == b; }

int currentAnchorIndex(const AnchorOffsets &offsets, int count, double pixels)
{
    if (count != offsets.size())
        return 0;
    int current = 0;
    for (int i = 0; i < offsets.size(); ++i)
        if (offsets[i] && *offsets[i] <= pixels + 2)
            current = i;
    return current;
}

std::pair<double, double> railScrollMetrics(const QScrollArea &area)
{
    const QScrollBar *bar = area.verticalScrollBar();
    if (!area.widget())
        return {0, 0};
    return {double(bar->maximum()), double(bar->value())};
}

double readingProgress(double maximum, double pixels)
{
    return maximum > 0 ? std::clamp(pixels / maximum, 0.0, 1.0) : 0.0;
}

std::optional<int> anchorScrollTarget(const LetterAnchorRef &anchor, const QScrollArea &area)
{
    const std::optional<double> offset = anchorOffsetIn(anchor, area);
    if (!offset)
        return std::nullopt;
    return std::clamp(int(std::lround(*offset)), 0, area.verticalScrollBar()->maximum());
}

} // namespace lectorio
