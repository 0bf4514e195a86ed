/*
 * Paints three dots in a row, with an arrow on each side when active, and fades the whole drawing
 * between two opacities. The active flag decides at once which shapes are drawn, while an
 * animation controller moves the opacity and asks for a repaint at each change. It is a passive
 * ornament that takes no mouse input.
 */
#include "features/analyze/presentation/widgets/analyze_connector.h"

#include "features/analyze/presentation/widgets/analyze_picker_painters.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>

namespace lectorio {

namespace {

constexpr double kConnectorDot = 4;
constexpr double kConnectorDotGap = 5;
constexpr double kConnectorArrow = 14;

} // namespace

AnalyzeConnector::AnalyzeConnector(bool active, QWidget *parent)
    : QWidget(parent), _active(active), _opacity(new AnimationController(kFade, this))
{
    setObjectName(QStringLiteral("AnalyzeConnector"));
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Set directly and before the signal is connected, so a new connector starts at its final
    // opacity with no fade.
    _opacity->setValue(targetOpacity());
    connect(_opacity, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void AnalyzeConnector::setActive(bool active)
{
    // Repeating the current state returns early and so does not restart a running fade.
    if (_active == active)
        return;
    _active = active;
    _opacity->animateTo(targetOpacity(), motionDuration(kFade), easeOutCubicCurve());
    // The arrows depend on the flag and not on the opacity, so a repaint is asked for even if the
    // animation reports no change.
    update();
}

double AnalyzeConnector::opacity() const { return _opacity->value(); }

void AnalyzeConnector::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setOpacity(opacity());
    const QColor ink = QColor::fromRgba(kAnalyzePickerInk);
    // The dots take 3 * 4 + 2 * 5 = 22 and the arrows add 2 * 15 = 30. In a width of 60 the active
    // drawing is 52 wide and starts at x = 4, with dots at 19, 28 and 37 and the right arrow from
    // 42 to 56, leaving 4 on that side too.
    const double dots = 3 * kConnectorDot + 2 * kConnectorDotGap;
    const double arrows = _active ? 2 * (kConnectorArrow + 1) : 0;
    double x = (width() - dots - arrows) / 2;
    const double middle = height() / 2.0;
    if (_active) {
        paintIcon(painter, QRectF(x, middle - kConnectorArrow / 2, kConnectorArrow, kConnectorArrow),
                  QStringLiteral("arrow_back"), std::nullopt, ink, kConnectorArrow);
        x += kConnectorArrow + 1;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (int i = 0; i < 3; ++i) {
        painter.drawEllipse(QRectF(x, middle - kConnectorDot / 2, kConnectorDot, kConnectorDot));
        // No gap follows the last dot, so x ends at its right edge and the arrow adds its own
        // space of 1.
        x += kConnectorDot + (i < 2 ? kConnectorDotGap : 0);
    }
    if (_active)
        paintIcon(painter, QRectF(x + 1, middle - kConnectorArrow / 2, kConnectorArrow, kConnectorArrow),
                  QStringLiteral("arrow_forward"), std::nullopt, ink, kConnectorArrow);
}

} // namespace lectorio
