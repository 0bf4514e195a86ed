#pragma once

// Where each contents anchor lies in a reader's scroll content and which one
// is current; every measure is taken afresh.

#include "shared/widgets/navigation/contents/letter_anchor_ref.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

class QScrollArea;

namespace lectorio {

using AnchorOffsets = QList<std::optional<double>>;

// The scroll value that puts each anchor's top at the viewport's top; none
// for an anchor not built, hidden or outside the area's content.
[[nodiscard]] AnchorOffsets measureAnchorOffsets(const QList<LetterAnchorRef> &anchors, const QScrollArea &area);
[[nodiscard]] bool anchorOffsetsMatch(const AnchorOffsets &a, const AnchorOffsets &b);
// The last anchor whose offset is at most pixels + 2; 0 when none, or when count is not the offsets' length.
[[nodiscard]] int currentAnchorIndex(const AnchorOffsets &offsets, int count, double pixels);
// (maximum, value) of the area's vertical scroll.
[[nodiscard]] std::pair<double, double> railScrollMetrics(const QScrollArea &area);
// value / maximum clamped to 0..1; 0 without a scroll range.
[[nodiscard]] double readingProgress(double maximum, double pixels);
// The anchor's offset clamped to the scroll range; none when it is not measured.
[[nodiscard]] std::optional<int> anchorScrollTarget(const LetterAnchorRef &anchor, const QScrollArea &area);

// The anchors' offsets, measured after the current turn of the event loop
// (when the anchors are laid out) and again whenever asked; `changed` only
// when a measure differs from the last.
class AnchorOffsetsWatch final : public QObject {
    Q_OBJECT
public:
    AnchorOffsetsWatch(QScrollArea &area, QList<LetterAnchorRef> anchors, QObject *parent);

    [[nodiscard]] const QList<LetterAnchorRef> &anchors() const { return _anchors; }
    [[nodiscard]] const AnchorOffsets &offsets() const { return _offsets; }
    // One measure per anchor, none missing.
    [[nodiscard]] bool complete() const;
    // Forgets the measures and measures the new anchors.
    void setAnchors(QList<LetterAnchorRef> anchors);
    void scheduleRemeasure();

signals:
    void changed();

private:
    void _remeasure();

    QPointer<QScrollArea> _area;
    QList<LetterAnchorRef> _anchors;
    AnchorOffsets _offsets;
    bool _queued = false;
};

} // namespace lectorio
