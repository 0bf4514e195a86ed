/*
 * Paints a rounded pill whose opacity follows a repeating controller. Each value the controller
 * reports asks for a repaint, and opacity() turns that value and the widget's fixed phase into the
 * strength to paint with.
 */
#include "features/ai_chat/presentation/widgets/assistant_connection_ghost.h"

#include "features/ai_chat/application/assistant_visual_timing.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QPainter>

namespace lectorio {

AssistantConnectionGhost::AssistantConnectionGhost(int width, double phase, QWidget *parent)
    : QWidget(parent), _phase(phase), _pulse(new AnimationController(std::chrono::milliseconds(1400), this))
{
    setFixedSize(width, kHeight);
    connect(_pulse, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    repeatWhileAnimating(*_pulse);
}

bool AssistantConnectionGhost::pulsing() const { return _pulse->isRepeating(); }

double AssistantConnectionGhost::opacity() const
{
    // Asked at each call, so any repaint follows the current preference.
    if (MotionPreference::instance().animationsDisabled())
        return 0.5;
    return ghostPillOpacity(_pulse->value(), _phase);
}

void AssistantConnectionGhost::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setOpacity(opacity());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    // Half a pixel in on each side, so the 1 px border is not cut off at the widget's edge. At a
    // height of 29 the box is 28 high and its corners have a radius of 14, a half circle at each
    // end.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

} // namespace lectorio
