/*
 * Shows the offline pill while the network is away, unless the user has closed it or the reader is
 * open. Changes of the connectivity store, of the router and the close button all end in refresh,
 * which decides whether the pill should show and starts the animation towards that state. Painting
 * takes both opacity and scale from the animation's current value. The widget stays visible until
 * a fade-out has finished and is hidden then.
 */
#include "shared/widgets/shell/connectivity_banner.h"

#include "shared/navigation/router.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace lectorio {

namespace {

const QString kOfflineText = QStringLiteral("Offline — changes save on this device");
constexpr int kPillHeight = 40;
constexpr int kShadow = ConnectivityBanner::kShadowMargin;
constexpr int kIconSize = 18;
constexpr int kCloseSize = 24;
constexpr int kPadding = 14;
constexpr int kGap = 10;
constexpr int kMaxTextWidth = 420;

// Drops the query, so "/bible?x=1" still counts as the reader; the comparison in refresh is exact,
// so a longer path does not.
QString pathOf(const QString &location) { return location.section(QLatin1Char('?'), 0, 0); }

void paintCloudOff(QPainter &painter, const QRectF &box, const QColor &colour)
{
    // The shape is drawn on a 24 x 24 grid; in the 18 px icon box one unit is 0.75 px.
    const double u = box.width() / 24.0;
    QPainterPath cloud;
    // Winding, so that the overlapping parts merge into one outline.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(QPointF(box.left() + 8 * u, box.top() + 14 * u), 5 * u, 5 * u);
    cloud.addEllipse(QPointF(box.left() + 13 * u, box.top() + 10 * u), 6 * u, 6 * u);
    cloud.addEllipse(QPointF(box.left() + 18 * u, box.top() + 15 * u), 4 * u, 4 * u);
    cloud.addRect(QRectF(box.left() + 8 * u, box.top() + 13 * u, 10 * u, 6 * u));
    painter.setPen(QPen(colour, 1.6 * u));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cloud.simplified());
    painter.setPen(QPen(colour, 2 * u, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(box.left() + 3 * u, box.top() + 3 * u), QPointF(box.left() + 21 * u, box.top() + 21 * u));
}

} // namespace

ConnectivityBanner::ConnectivityBanner(Router &router, ConnectivityStore &connectivity, QWidget *parent)
    : QWidget(parent), _router(&router), _connectivity(&connectivity), _wasOnline(connectivity.isOnline())
{
    setAttribute(Qt::WA_TranslucentBackground);
    _animation = new QVariantAnimation(this);
    _animation->setDuration(kAnimationMs);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    connect(_animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        // The animation finishes in both directions, and the widget may go only after fading out.
        if (!_shown)
            hide();
    });
    connect(&connectivity, &ConnectivityStore::changed, this, &ConnectivityBanner::refresh);
    connect(&router, &Router::changed, this, &ConnectivityBanner::refresh);
    // An explicit hide keeps the pill from appearing along with its parent; refresh then shows it
    // if the app starts offline.
    hide();
    refresh();
}

void ConnectivityBanner::refresh()
{
    // Without a store the app counts as online, which keeps the pill away.
    const bool online = !_connectivity || _connectivity->isOnline();
    // The network came back: the next loss shows the pill again.
    if (online && !_wasOnline)
        _dismissed = false;
    // Stored before the early return below, so a return of the network is noticed even when the
    // pill's state does not change, as after a dismissal.
    _wasOnline = online;
    const bool onReader = _router && pathOf(_router->location()) == QLatin1String("/bible");
    const bool show = !online && !_dismissed && !onReader;
    if (show == _shown)
        return;
    _shown = show;
    // Shown before the animation starts, so that its first frames can be painted; hiding waits for
    // the end.
    if (show)
        this->show();
    _animation->stop();
    // Starts from the value reached so far, so a pill caught at 0.4 while fading in fades out from
    // 0.4 without a jump. The duration stays the full one.
    const double from = _animation->currentValue().isValid() ? _animation->currentValue().toDouble() : 0.0;
    _animation->setStartValue(from);
    _animation->setEndValue(show ? 1.0 : 0.0);
    _animation->start();
}

QSize ConnectivityBanner::sizeHint() const
{
    const int text = qMin(fontMetrics().horizontalAdvance(kOfflineText), kMaxTextWidth);
    // Comes to 83 px plus the text, and the text counts for 420 at most. The padding after the
    // close button is half the one at the start.
    const int width = kPadding + kIconSize + kGap + text + kGap + kCloseSize + kPadding / 2;
    return {width + 2 * kShadow, kPillHeight + 2 * kShadow};
}

QRect ConnectivityBanner::pillRect() const { return rect().adjusted(kShadow, kShadow, -kShadow, -kShadow); }

QRect ConnectivityBanner::closeButtonRect() const
{
    const QRect pill = pillRect();
    // QRect::right() is the last pixel inside, hence the + 1: 7 px stay free after the button. In
    // a pill 40 high the button starts 8 px down, leaving 8 above and 8 below.
    return {pill.right() - kPadding / 2 - kCloseSize + 1, pill.center().y() - kCloseSize / 2 + 1, kCloseSize, kCloseSize};
}

void ConnectivityBanner::paintEvent(QPaintEvent *)
{
    const double progress = _animation->currentValue().isValid() ? _animation->currentValue().toDouble() : 0.0;
    if (progress <= 0.0)
        return;
    SmoothPainter painter(this);
    painter.setOpacity(progress);
    // Grows from its bottom-start corner.
    const QRect pill = pillRect();
    // Moving the origin to the corner and back makes the scaling keep that corner in place;
    // halfway through, the pill has 0.9 of its size.
    painter.translate(pill.bottomLeft());
    painter.scale(0.8 + 0.2 * progress, 0.8 + 0.2 * progress);
    painter.translate(-pill.bottomLeft());

    const double radius = pill.height() / 2.0;
    for (int i = kShadow; i > 0; i -= 2) {
        QColor shadow(0, 0, 0, 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadow);
        // The faint layers overlap and darken towards the pill. They spread by i below but a
        // quarter of that above, so the shadow falls downwards, and the largest just fills the
        // margin kShadow leaves.
        painter.drawRoundedRect(QRectF(pill).adjusted(-i / 2.0, -i / 4.0, i / 2.0, i), radius + i / 2.0, radius + i / 2.0);
    }
    QColor fill = AppColors::surface();
    fill.setAlphaF(0.96f);
    painter.setBrush(fill);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const QColor ink = AppColors::text();
    const QRectF icon(pill.left() + kPadding, pill.center().y() - kIconSize / 2.0 + 0.5, kIconSize, kIconSize);
    paintCloudOff(painter, icon, ink);

    const QRect close = closeButtonRect();
    const int textLeft = int(icon.right()) + kGap;
    // The text gets what is left between icon and button, so when the parent gives less width than
    // sizeHint asks for, it is elided.
    const QRect textBox(textLeft, pill.top(), close.left() - kGap - textLeft, pill.height());
    painter.setPen(ink);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(kOfflineText, Qt::ElideRight, textBox.width()));

    QColor button = AppColors::text();
    button.setAlphaF(0.1f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(button);
    painter.drawEllipse(close);
    painter.setPen(QPen(AppColors::textSecondary(), 1.6, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = QRectF(close).adjusted(8, 8, -8, -8);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void ConnectivityBanner::mouseReleaseEvent(QMouseEvent *event)
{
    // A pill already fading out no longer takes the click. The dismissal lasts until refresh sees
    // the network return.
    if (_shown && event->button() == Qt::LeftButton && closeButtonRect().contains(event->position().toPoint())) {
        _dismissed = true;
        refresh();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace lectorio
