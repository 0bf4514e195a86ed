/*
 * Builds the bottom strip of the set-up: page dots, a main button inside a gradient ring, and a
 * skip button. The footer keeps no page state of its own beyond the page count: its owner passes
 * the page and the saving flag to setState, which hands them on to the dots, buttons and ring,
 * while taps leave through the two callbacks. The dots remember the page being left, and one
 * controller value carries width, colour and glow from the old look to the new.
 */
#include "features/onboarding/presentation/widgets/devotional_setup_footer.h"

#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kDotHeight = 8;
constexpr double kDotWide = 24;
constexpr double kDotMargin = 7;
constexpr double kDotGlow = 8;
constexpr int kButtonMaxWidth = 360;
constexpr auto kDotTurn = std::chrono::milliseconds(340);

struct DotLook {
    double width;
    QColor colour;
};

// Gives a dot's resting look for a page. With current 2, dots 0 and 1 are small and dimmed, dot 2
// is the wide pill and dot 3 has the border colour. Asked for the old and the new page, it yields
// both ends of a move.
DotLook dotLook(int index, int current)
{
    if (index == current)
        return {kDotWide, AppColors::primary()};
    if (index < current)
        return {kDotHeight, withAlpha(AppColors::primary(), 0.45)};
    return {kDotHeight, AppColors::borderLight()};
}

} // namespace

// The controller is unbounded so that OutBack can pass 1 before it settles, which makes the pill
// swell briefly beyond 24 px.
DevotionalSetupDots::DevotionalSetupDots(int count, int current, QWidget *parent)
    : QWidget(parent), _count(count), _current(current), _previous(current),
      _move(new AnimationController(kDotTurn, this, AnimationController::Bounds::unbounded))
{
    // Value 1 with equal previous and current pages shows the first page settled, without an
    // opening move.
    _move->setValue(1);
    connect(_move, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void DevotionalSetupDots::setCurrent(int current)
{
    // setState sends the page even when just the saving flag changed; that must not restart the
    // move.
    if (current == _current)
        return;
    _previous = _current;
    _current = current;
    _move->setValue(0);
    _move->animateTo(1, motionDuration(kDotTurn), QEasingCurve::OutBack);
}

// Uses the raw, overshooting value. At 1.1 a growing dot is 8 + 16 × 1.1 = 25.6 px and a shrinking
// one 24 - 17.6 = 6.4 px; the 4 px floor keeps a width from reaching zero or below.
double DevotionalSetupDots::dotWidth(int index) const
{
    const double from = dotLook(index, _previous).width;
    return std::max(kDotHeight * 0.5, from + (dotLook(index, _current).width - from) * _move->value());
}

// Fits the settled row: four dots need 24 + 3 × 8 + 4 × 14 = 104 px. The height leaves 8 px above
// and below for the glow.
QSize DevotionalSetupDots::sizeHint() const
{
    return {int(kDotWide + (_count - 1) * kDotHeight + _count * 2 * kDotMargin), int(kDotHeight + 2 * kDotGlow)};
}

void DevotionalSetupDots::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    double total = 0;
    for (int i = 0; i < _count; ++i)
        total += dotWidth(i) + 2 * kDotMargin;
    double x = (width() - total) / 2.0;
    const double y = (height() - kDotHeight) / 2.0;
    // Colour and glow need a value within 0..1, so the overshoot is cut off here and shows in the
    // widths alone.
    const double t = std::clamp(_move->value(), 0.0, 1.0);
    for (int i = 0; i < _count; ++i) {
        const double w = dotWidth(i);
        const QRectF dot(x + kDotMargin, y, w, kDotHeight);
        if (i == _current || (i == _previous && t < 1)) {
            const double glow = i == _current ? t : 1 - t;
            paintBoxShadows(painter, dot, CornerRadii::all(4),
                            {{withAlpha(AppColors::primary(), 0.45 * glow), {}, kDotGlow, 0.5}});
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(lerpColor(dotLook(i, _previous).colour, dotLook(i, _current).colour, t));
        painter.drawRoundedRect(dot, 4, 4);
        x += w + 2 * kDotMargin;
    }
}

// The ring wraps the button, so _button must stay declared before _ring: members are initialised
// in declaration order. The ring's radius of 28 is the button's 26 plus the 2 px stroke.
DevotionalSetupFooter::DevotionalSetupFooter(int pageCount, int currentPage, bool submitting,
                                             std::function<void()> onNext, std::function<void()> onSkip,
                                             QWidget *parent)
    : QWidget(parent), _pageCount(pageCount), _dots(new DevotionalSetupDots(pageCount, currentPage)),
      _button(new WelcomeButton(QStringLiteral("Continue"),
                                {.kind = WelcomeButton::Kind::filled, .height = 52, .fontSize = 16, .weight = 600,
                                 .label = &AppColors::background, .radius = 26},
                                std::move(onNext))),
      _ring(new AnimatedGradientBorder(_button, {.radius = 28, .strokeWidth = 2, .glow = 0,
                                                 .duration = std::chrono::milliseconds(3600), .active = false})),
      _skip(new WelcomeButton(QStringLiteral("Skip for now"),
                              {.kind = WelcomeButton::Kind::text, .height = 40, .fontSize = 14, .weight = 600,
                               .label = &AppColors::textMuted},
                              std::move(onSkip)))
{
    setObjectName(QStringLiteral("DevotionalSetupFooter"));
    _button->setObjectName(QStringLiteral("DevotionalSetupNext"));
    _skip->setObjectName(QStringLiteral("DevotionalSetupSkip"));
    // Full width up to 360 px: the button and its ring both grow.
    _button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _ring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _ring->setMaximumWidth(kButtonMaxWidth);
    auto *layout = paddedColumn(this, QMargins(24, 8, 24, 16), 0);
    layout->addWidget(_dots);
    layout->addSpacing(20);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    // The large stretch gives the ring nearly all the width until it reaches its maximum; the side
    // stretches then share the rest and keep it centred.
    centred->addWidget(_ring, 100);
    centred->addStretch(1);
    layout->addLayout(centred);
    layout->addSpacing(4);
    layout->addWidget(_skip, 0, Qt::AlignHCenter);
    setState(currentPage, submitting);
}

void DevotionalSetupFooter::setState(int currentPage, bool submitting)
{
    const bool last = currentPage == _pageCount - 1;
    _dots->setCurrent(currentPage);
    _button->setText(last ? QStringLiteral("Start my journey") : QStringLiteral("Continue"));
    _button->setBusy(submitting);
    _button->setAvailable(!submitting);
    _skip->setAvailable(!submitting);
    // The ring runs on the last page, index 4 of 5, and rests while saving.
    _ring->setActive(last && !submitting);
}

} // namespace lectorio
