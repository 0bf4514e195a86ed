#include "shared/widgets/navigation/nav_entries.h"

#include "config/app_paths.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_hold_charge.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "theme/motion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVariantAnimation>

namespace lectorio {

namespace {

constexpr double kGlyphSize = 20;
constexpr double kLabelPx = 10; // desktop platforms

QFont entryLabelFont(double px)
{
    QFont font;
    font.setPixelSize(int(px));
    font.setBold(true);
    return font;
}

const QPixmap &sealImage()
{
    static const QPixmap image(assetPath(QStringLiteral("images/app_v4.png")));
    return image;
}

} // namespace

void paintNavDisc(QPainter &painter, const QRectF &circle, bool selected)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected) {
        // A soft glow of the primary colour around the circle.
        QColor glow = AppColors::primary();
        for (int i = 6; i >= 1; --i) {
            glow.setAlphaF(0.28 * 0.16 * (7 - i) / 6.0);
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(circle.adjusted(-i * 1.6, -i * 1.6 + 2, i * 1.6, i * 1.6 + 2));
        }
    }
    painter.setBrush(AppColors::background());
    painter.setPen(QPen(selected ? AppColors::primary() : AppColors::borderLight(), selected ? 2.5 : 1.5));
    painter.drawEllipse(circle);
    painter.restore();
}

NavEntryBase::NavEntryBase(QWidget *parent) : QWidget(parent), _charge(new NavHoldCharge(this))
{
    setCursor(Qt::PointingHandCursor);
    connect(_charge, &NavHoldCharge::held, this, &NavEntryBase::held);
}

void NavEntryBase::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    update();
}

void NavEntryBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _pressed = true;
    if (_holdEnabled)
        _charge->start();
}

void NavEntryBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_pressed)
        return;
    _pressed = false;
    const bool fired = _holdEnabled && _charge->fired();
    if (_holdEnabled)
        _charge->cancel();
    if (!fired && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void NavEntryBase::leaveEvent(QEvent *)
{
    if (_pressed && _holdEnabled && !_charge->fired())
        _charge->cancel();
}

OvalNavItem::OvalNavItem(QWidget *parent) : NavEntryBase(parent), _swap(new QVariantAnimation(this))
{
    _swap->setStartValue(0.0);
    _swap->setEndValue(1.0);
    _swap->setDuration(kSwapMs);
    connect(_swap, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_swap, &QVariantAnimation::finished, this, [this] {
        _previous.reset();
        update();
    });
}

void OvalNavItem::setOption(const NavSlotOption &option)
{
    if (option == _option)
        return;
    const bool first = _option.label.isEmpty();
    _previous = _option;
    _option = option;
    setAccessibleName(option.label);
    if (first) {
        _previous.reset();
        update();
        return;
    }
    _swap->stop();
    _swap->start();
}

void OvalNavItem::setOffsets(double glyphOffset, double labelOffset)
{
    _glyphOffset = glyphOffset;
    _labelOffset = labelOffset;
    update();
}

void OvalNavItem::paintContent(QPainter &painter, const NavSlotOption &option, double scale, double opacity)
{
    const QColor colour = _selected ? AppColors::primary() : AppColors::textMuted();
    const QRectF area = QRectF(rect()).adjusted(4, 7, -4, -4);
    const QFontMetricsF metrics(entryLabelFont(kLabelPx));
    const double labelHeight = metrics.height() * 1.1;
    const double contentHeight = kGlyphSize + 2 + labelHeight;
    const double top = area.top() + (area.height() - contentHeight) / 2;
    painter.save();
    painter.setOpacity(opacity);
    const QPointF pivot(area.center().x(), top + contentHeight / 2);
    painter.translate(pivot);
    painter.scale(scale, scale);
    painter.translate(-pivot);
    const QRectF glyphBox(area.left(), top + _glyphOffset, area.width(), kGlyphSize);
    paintIcon(painter, glyphBox, option.icon, option.svgAsset, colour, kGlyphSize, option.svgScale);
    painter.setPen(colour);
    painter.setFont(entryLabelFont(kLabelPx));
    const QRectF labelBox(area.left(), top + kGlyphSize + 2 + _labelOffset, area.width(), labelHeight);
    painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(option.label, Qt::ElideRight, area.width()));
    painter.restore();
}

void OvalNavItem::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double t = _swap->state() == QAbstractAnimation::Running ? _swap->currentValue().toDouble() : 1.0;
    if (_previous && t < 1.0)
        paintContent(painter, *_previous, 1.0, 1.0 - easeInCurve().valueForProgress(t));
    const double scale = 0.6 + 0.4 * easeOutBackCurve().valueForProgress(t);
    paintContent(painter, _option, scale, t);
    _charge->paint(painter, QRectF(0, height() - 3 - 6 + 6, width(), 3));
}

CenterSealNavItem::CenterSealNavItem(QWidget *parent) : NavEntryBase(parent)
{
    setAccessibleName(QStringLiteral("Bible"));
}

void CenterSealNavItem::setLift(double lift, double labelOffset)
{
    _lift = lift;
    _labelOffset = labelOffset;
    update();
}

QRectF CenterSealNavItem::circleRect() const { return QRectF((width() - kCircle) / 2.0, -_lift + 2, kCircle, kCircle); }

void CenterSealNavItem::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle = circleRect();
    paintNavDisc(painter, circle, _selected);
    if (!sealImage().isNull()) {
        painter.save();
        QPainterPath clip;
        clip.addEllipse(circle.adjusted(1, 1, -1, -1));
        painter.setClipPath(clip);
        painter.setOpacity(_selected ? 1.0 : 0.72);
        const double side = circle.width() * 1.3;
        painter.drawPixmap(QRectF(circle.center().x() - side / 2, circle.center().y() - side / 2, side, side),
                           sealImage(), QRectF(sealImage().rect()));
        painter.restore();
    }
    const QColor colour = _selected ? AppColors::primary() : AppColors::textMuted();
    painter.setPen(colour);
    painter.setFont(entryLabelFont(11));
    const QRectF label(0, circle.bottom() + 4 + _labelOffset, width(), QFontMetricsF(entryLabelFont(11)).height() * 1.1);
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Bible"));
    _charge->paint(painter, QRectF(circle.left(), label.bottom() + 6, kCircle, 3));
}

} // namespace lectorio
