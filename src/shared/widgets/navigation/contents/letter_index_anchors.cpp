/*
 * Measures how far down the scroll content each anchor's widget lies, and works out from that the
 * current entry and the scroll value to jump to. An anchor that cannot be measured keeps an empty
 * slot, so offsets and anchors share their indices. The watch keeps the last set of measures and
 * renews it from a timer, one measuring for however many requests came before it.
 */
#include "shared/widgets/navigation/contents/letter_index_anchors.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

std::optional<double> anchorOffsetIn(const LetterAnchorRef &anchor, const QScrollArea &area)
{
    QWidget *content = area.widget();
    QWidget *target = anchor.target.data();
    // Visibility is asked relative to the content, so anchors are measured even while the reader
    // itself is hidden. mapTo below needs the content to be an ancestor of the target.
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
    // Just after setAnchors the offsets are empty while the anchors are not; the first entry
    // stands in until they are measured.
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
    // An anchor near the end can lie past the furthest scroll: an offset of 1850 with a maximum of
    // 1500 gives 1500.
    return std::clamp(int(std::lround(*offset)), 0, area.verticalScrollBar()->maximum());
}

AnchorOffsetsWatch::AnchorOffsetsWatch(QScrollArea &area, QList<LetterAnchorRef> anchors, QObject *parent)
    : QObject(parent), _area(&area), _anchors(std::move(anchors))
{
    scheduleRemeasure();
}

bool AnchorOffsetsWatch::complete() const
{
    return _offsets.size() == _anchors.size() &&
           std::all_of(_offsets.cbegin(), _offsets.cend(), [](const std::optional<double> &o) { return o.has_value(); });
}

void AnchorOffsetsWatch::setAnchors(QList<LetterAnchorRef> anchors)
{
    _anchors = std::move(anchors);
    // Cleared at once, so that the old anchors' offsets are not read against the new entries.
    _offsets.clear();
    scheduleRemeasure();
}

void AnchorOffsetsWatch::scheduleRemeasure()
{
    if (std::exchange(_queued, true))
        return;
    QTimer::singleShot(0, this, &AnchorOffsetsWatch::_remeasure);
}

void AnchorOffsetsWatch::_remeasure()
{
    // Reset before changed() goes out, so that a listener can queue the next measuring from its
    // slot.
    _queued = false;
    if (!_area)
        return;
    AnchorOffsets measured = measureAnchorOffsets(_anchors, *_area);
    if (anchorOffsetsMatch(measured, _offsets))
        return;
    _offsets = std::move(measured);
    emit changed();
}

} // namespace lectorio
