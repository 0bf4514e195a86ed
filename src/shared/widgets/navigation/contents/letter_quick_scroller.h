#pragma once

// The draggable thumb at a reader's right edge: it follows the scroll, and
// dragged it scrubs the text and shows the label of the anchor under it.
// Laid over the reader's scroll area; it takes input on its thumb only.

#include "shared/widgets/navigation/contents/letter_index_anchors.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace lectorio {

class LetterQuickScroller final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThumbWidth = 28;
    static constexpr int kThumbHeight = 56;
    static constexpr int kMargin = 16;
    static constexpr int kRightInset = 6;
    static constexpr int kBubbleRight = 44;

    LetterQuickScroller(QScrollArea &area, QList<LetterAnchorRef> anchors, QWidget *parent = nullptr);

    // A different list (by length or targets) is measured again.
    void setAnchors(QList<LetterAnchorRef> anchors);
    [[nodiscard]] bool thumbShown() const;
    [[nodiscard]] bool dragging() const { return _dragging; }
    [[nodiscard]] QRect thumbRect() const;
    // The bubble's label at the scroll value; empty without anchors or measures.
    [[nodiscard]] QString labelForOffset(double offset) const;
    [[nodiscard]] const AnchorOffsets &offsets() const { return _watch->offsets(); }

signals:
    // The user moved the text with the thumb.
    void userScrolled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] double _track() const;
    [[nodiscard]] double _thumbTop() const;
    void _refresh();

    QPointer<QScrollArea> _area;
    QList<LetterAnchorRef> _anchors;
    AnchorOffsetsWatch *_watch;
    bool _dragging = false;
    double _grabOffset = 0;
};

} // namespace lectorio
