/*
 * Watches a scroll area's vertical bar and turns its position into two flags, more above and more
 * below. A change of either flag passes both to an effect that masks the list's picture, and sends
 * an arrow's opacity towards shown or hidden through an animation controller. The bar's value and
 * range signals both drive this, so content that grows or shrinks updates the hint without any
 * scrolling.
 */
#include "shared/widgets/effects/scroll_more_hint.h"

#include "platform/motion_preference.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QAbstractScrollArea>
#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kHintFadeBand = 44;
constexpr double kHintMaxFade = 0.45;
constexpr double kHintMoreThreshold = 4;
constexpr int kHintArrow = 18;
constexpr int kHintArrowLift = 6;
constexpr std::chrono::milliseconds kHintArrowFade{200};

// Reads its opacity from the hint's controller, which it does not own; the hint connects that
// controller's changes to this widget's repaint.
class ScrollMoreArrow final : public QWidget {
public:
    ScrollMoreArrow(const AnimationController *opacity, QWidget *parent) : QWidget(parent), _opacity(opacity)
    {
        // Presses on the arrow go to what lies beneath it, so it does not block the list.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(kHintArrow, kHintArrow);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (_opacity->value() <= 0)
            return;
        QPainter painter(this);
        painter.setOpacity(_opacity->value());
        paintIcon(painter, rect(), QStringLiteral("keyboard_double_arrow_down_rounded"), std::nullopt,
                  AppColors::textMuted(), kHintArrow);
    }

private:
    const AnimationController *_opacity;
};

} // namespace

// Draws the list through a vertical mask that fades an edge with more beyond it.
class EdgeFadeEffect final : public QGraphicsEffect {
public:
    explicit EdgeFadeEffect(QObject *parent) : QGraphicsEffect(parent) {}

    void setEdges(bool fadeTop, bool fadeBottom)
    {
        _top = fadeTop;
        _bottom = fadeBottom;
        update();
    }

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull())
            return;
        if (!_top && !_bottom) {
            painter->drawPixmap(offset, pixmap);
            return;
        }
        // Painting on the pixmap works in logical units: 800 device pixels at a ratio of 2 are a
        // height of 400.
        const double height = pixmap.height() / pixmap.devicePixelRatio();
        const double f = ScrollMoreHint::fadeFraction(height);
        {
            // This painter must end before the pixmap is drawn, which the inner scope ensures.
            QPainter mask(&pixmap);
            // DestinationIn multiplies the picture by the fill's alpha alone, so the gradient's
            // black never shows.
            mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            QLinearGradient fade(0, 0, 0, height);
            fade.setColorAt(0, QColor(0, 0, 0, _top ? 0 : 255));
            fade.setColorAt(f, Qt::black);
            fade.setColorAt(1 - f, Qt::black);
            fade.setColorAt(1, QColor(0, 0, 0, _bottom ? 0 : 255));
            mask.fillRect(QRectF(0, 0, pixmap.width() / pixmap.devicePixelRatio(), height), fade);
        }
        painter->drawPixmap(offset, pixmap);
    }

private:
    bool _top = false;
    bool _bottom = false;
};

ScrollMoreHint::ScrollMoreHint(QAbstractScrollArea *child, QWidget *parent)
    : QWidget(parent), _child(child), _fade(new EdgeFadeEffect(this)),
      _arrowOpacity(new AnimationController(kHintArrowFade, this))
{
    auto *layout = flushColumn(this);
    layout->addWidget(_child);
    // The fade shows what lies behind the list, as a list that paints no
    // background of its own; a filled viewport would hide it.
    _child->viewport()->setAutoFillBackground(false);
    if (auto *area = qobject_cast<QScrollArea *>(_child); area && area->widget())
        area->widget()->setAutoFillBackground(false);
    _child->setGraphicsEffect(_fade);
    _arrow = new ScrollMoreArrow(_arrowOpacity, this);
    connect(_arrowOpacity, &AnimationController::valueChanged, _arrow, qOverload<>(&QWidget::update));
    QScrollBar *bar = _child->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { _update(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { _update(); });
    // Catches a list that can already scroll; both flags start false, so otherwise nothing
    // changes.
    _update();
}

double ScrollMoreHint::fadeFraction(double height)
{
    if (height <= 0)
        return kHintMaxFade;
    // A height of 400 gives 44 / 400 = 0.11, so each fade covers 11 percent of it. At a height of
    // 60 the result of 0.73 is cut to 0.45, which keeps the mask's two inner stops from crossing.
    return std::clamp(kHintFadeBand / height, 0.0, kHintMaxFade);
}

QList<double> ScrollMoreHint::edgeOpacities() const
{
    return {_moreAbove ? 0.0 : 1.0, 1.0, 1.0, _moreBelow ? 0.0 : 1.0};
}

double ScrollMoreHint::arrowOpacity() const { return _arrowOpacity->value(); }

void ScrollMoreHint::_update()
{
    const QScrollBar *bar = _child->verticalScrollBar();
    const double below = std::max(0, bar->maximum() - bar->value());
    const double above = std::max(0, bar->value() - bar->minimum());
    // With a maximum of 500, a value of 496 counts as the end and 495 does not.
    const bool moreBelow = below > kHintMoreThreshold;
    const bool moreAbove = above > kHintMoreThreshold;
    // Scroll steps that change neither flag stop here, so they neither renew the mask nor restart
    // the arrow's fade.
    if (moreBelow == _moreBelow && moreAbove == _moreAbove)
        return;
    _moreBelow = moreBelow;
    _moreAbove = moreAbove;
    _fade->setEdges(_moreAbove, _moreBelow);
    const double target = _moreBelow ? 1.0 : 0.0;
    _arrowOpacity->animateTo(target, motionDuration(kHintArrowFade));
}

void ScrollMoreHint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // In a box of 300 by 200 the arrow's top left corner lands at (141, 176).
    _arrow->move((width() - kHintArrow) / 2, height() - kHintArrowLift - kHintArrow);
    _arrow->raise();
}

} // namespace lectorio
