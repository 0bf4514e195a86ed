#pragma once

// The one-time word-and-verse coachmark over the whole window: a dark scrim
// with verse 1 lit in a glowing hole, a bobbing arrow under it and the card
// that explains the Verse and Word views. Outside the hole every pointer
// event stops here; in the hole a tap goes on to the verse below, while
// drags and the wheel stop, so the reader cannot scroll.

#include "features/bible/presentation/widgets/coachmark/coachmark_painters.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;
class CoachmarkArrow;
class CoachmarkCard;

class BibleWordVerseCoachmark final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kArrowWidth = 48;
    static constexpr int kArrowHeight = 56;
    static constexpr int kArrowGap = 22;
    static constexpr int kSideInset = 24;
    static constexpr int kCardGap = 12;
    static constexpr double kBobLift = 8.0;

    // Covers host, and follows its size.
    BibleWordVerseCoachmark(QRectF hole, QColor color, QWidget *host);

    [[nodiscard]] QRectF hole() const { return _scrim.hole; }
    void setHole(const QRectF &hole);
    void setColor(const QColor &color);

    [[nodiscard]] CoachmarkCard *card() const { return _card; }
    [[nodiscard]] QWidget *arrow() const;
    [[nodiscard]] AnimationController &bob() const { return *_bob; }
    // Times each drawing was made: tests tell a new drawing from a reuse.
    [[nodiscard]] int scrimRenders() const { return _scrimRenders; }
    [[nodiscard]] int arrowRenders() const;

Q_SIGNALS:
    // A tap inside the hole, at that point of the overlay.
    void holeTapped(QPointF point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void _place();

    CoachmarkScrimPainter _scrim;
    QImage _scrimImage;
    int _scrimRenders = 0;
    CoachmarkArrow *_arrow;
    CoachmarkCard *_card;
    AnimationController *_bob;
    // A press inside the hole, until it moves too far to be a tap.
    std::optional<QPointF> _holePress;
};

} // namespace lectorio
