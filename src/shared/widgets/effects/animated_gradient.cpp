/*
 * Paints a linear gradient whose axis is worked out anew at each paint from a repeating
 * controller, and adds a backdrop that takes its colours from the app's palette. Controller ticks
 * and changes of the motion preference just ask for a repaint; gradientAxis() then decides between
 * the still and the swaying axis.
 */
#include "shared/widgets/effects/animated_gradient.h"

#include "platform/motion_preference.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kGradientSwayEachWay{14000};

} // namespace

AnimatedGradient::AnimatedGradient(QList<QColor> colors, QWidget *child, QWidget *parent)
    : QWidget(parent), _colors(std::move(colors)), _controller(new AnimationController(kGradientSwayEachWay, this))
{
    if (child) {
        auto *layout = flushColumn(this);
        layout->addWidget(child);
    }
    connect(_controller, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    repeatWhileAnimating(*_controller, {}, true);
    // The still axis ignores the controller's value, so switching the preference needs a repaint
    // of its own.
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            qOverload<>(&QWidget::update));
}

void AnimatedGradient::setColors(QList<QColor> colors)
{
    _colors = std::move(colors);
    update();
}

void AnimatedGradient::setCornerRadius(double radius)
{
    _cornerRadius = radius;
    update();
}

bool AnimatedGradient::isSwaying() const { return _controller->isRepeating(); }

std::pair<QPointF, QPointF> AnimatedGradient::gradientAxis() const
{
    if (MotionPreference::instance().animationsDisabled())
        return {QPointF(0, 0), QPointF(1, 1)};
    const double t = easeInOutCurve().valueForProgress(_controller->value());
    // Both ends move in opposite directions along the top and bottom edges: t = 0 runs top-left to
    // bottom-right, 0.5 straight down, 1 top-right to bottom-left.
    return {QPointF(t, 0), QPointF(1 - t, 1)};
}

void AnimatedGradient::paintEvent(QPaintEvent *)
{
    if (_colors.isEmpty())
        return;
    const auto [begin, end] = gradientAxis();
    QLinearGradient gradient(begin.x() * width(), begin.y() * height(), end.x() * width(), end.y() * height());
    const auto count = _colors.size();
    // Stops are spread evenly, three colours at 0, 0.5 and 1. A single colour goes to 0, which
    // avoids dividing by zero and fills the whole box.
    for (qsizetype i = 0; i < count; ++i)
        gradient.setColorAt(count == 1 ? 0.0 : double(i) / double(count - 1), _colors[i]);
    QPainter painter(this);
    if (_cornerRadius <= 0) {
        painter.fillRect(rect(), gradient);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), _cornerRadius, _cornerRadius);
    painter.fillPath(card, gradient);
}

AnimatedGradientBackdrop::AnimatedGradientBackdrop(QWidget *parent) : AnimatedGradient({}, nullptr, parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    followPalette();
}

bool AnimatedGradientBackdrop::paletteHasGradient()
{
    const auto &gradient = AppColors::gradient();
    return gradient && gradient->size() >= 2;
}

QSize AnimatedGradientBackdrop::sizeHint() const { return showsGradient() ? QWidget::sizeHint() : QSize(0, 0); }

void AnimatedGradientBackdrop::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        followPalette();
    AnimatedGradient::changeEvent(event);
}

void AnimatedGradientBackdrop::followPalette()
{
    // The gradient may be absent; showsGradient() has checked that before it is dereferenced.
    setColors(showsGradient() ? *AppColors::gradient() : QList<QColor>{});
    // Unparented it stays a hidden widget, never a window of its own.
    if (!showsGradient())
        hide();
    else if (parentWidget())
        show();
    // sizeHint() switches between nothing and the usual size with the palette, so the layout has
    // to ask again.
    updateGeometry();
}

} // namespace lectorio
