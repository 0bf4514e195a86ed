#include "features/reader_core/presentation/translation/download_control_face.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include <chrono>

namespace lectorio {

namespace {

constexpr double kRingDiameter = 18;
constexpr double kRingStroke = 2.2;

} // namespace

DownloadControlFace::DownloadControlFace(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _spin(new AnimationController(std::chrono::milliseconds(1100), this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(kSide, kSide);
    connect(_spin, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void DownloadControlFace::showRing(double fraction, bool tappable)
{
    _ring = true;
    _fraction = fraction;
    _icon.clear();
    setTappable(tappable);
    if (fraction <= 0 && !_spin->isRepeating())
        _spin->repeat();
    else if (fraction > 0)
        _spin->stop();
    setVisible(true);
    update();
}

void DownloadControlFace::showIcon(const QString &name, ColourRole colour)
{
    _ring = false;
    _spin->stop();
    _icon = name;
    _colour = std::move(colour);
    setTappable(true);
    setVisible(true);
    update();
}

void DownloadControlFace::showNothing()
{
    _ring = false;
    _spin->stop();
    _icon.clear();
    setToolTip({});
    setVisible(false);
}

void DownloadControlFace::setTip(const QString &tip)
{
    setToolTip(tip);
    setSemantics(this, tip, isTappable());
}

void DownloadControlFace::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = rect();
    if (isPressed())
        painter.fillPath([&] { QPainterPath p; p.addEllipse(box.adjusted(1, 1, -1, -1)); return p; }(),
                         withAlpha(AppColors::text(), 0.08));
    if (!_ring) {
        if (!_icon.isEmpty())
            paintIcon(painter, box, _icon, std::nullopt, _colour ? _colour() : AppColors::textMuted(), 20);
        return;
    }
    const QRectF ring(box.center().x() - kRingDiameter / 2, box.center().y() - kRingDiameter / 2, kRingDiameter,
                      kRingDiameter);
    painter.setPen(QPen(withAlpha(AppColors::accent(), 0.2), kRingStroke));
    painter.drawEllipse(ring);
    painter.setPen(QPen(AppColors::accent(), kRingStroke, Qt::SolidLine, Qt::RoundCap));
    if (_fraction > 0) {
        painter.drawArc(ring, 90 * 16, -int(std::min(_fraction, 1.0) * 360 * 16));
    } else {
        // A quarter arc turning once a period.
        painter.drawArc(ring, int((90 - _spin->value() * 360) * 16), -100 * 16);
    }
}

} // namespace lectorio
