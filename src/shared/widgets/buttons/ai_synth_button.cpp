/*
 * Draws a capsule-shaped button whose spectrum ring turns with an animation value. The constructor
 * ties the controller to repainting, and each paint reads the current value as the ring's
 * rotation. The size hint and the painting share one font and one set of measures, so a button at
 * its hinted size fits its icon, gap and label.
 */
#include "shared/widgets/buttons/ai_synth_button.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/ai_rainbow_text.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kSynthTurn{4000};
constexpr double kSynthRing = 2;
constexpr double kSynthPadX = 12;
constexpr double kSynthPadY = 4;
constexpr double kSynthIcon = 13;
constexpr double kSynthGap = 6;

QFont synthLabelFont() { return kitFont(12.5, 800); }

} // namespace

AiSynthButton::AiSynthButton(QString label, bool emphasized, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _emphasized(emphasized),
      _spin(new AnimationController(kSynthTurn, this))
{
    setSemantics(this, _label, true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Each animation step only schedules a repaint; the overload without arguments is chosen
    // because the widget has several update functions.
    connect(_spin, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    repeatWhileAnimating(*_spin);
}

bool AiSynthButton::isSpinning() const { return _spin->isRepeating(); }

double AiSynthButton::spin() const { return _spin->value(); }

QSize AiSynthButton::sizeHint() const
{
    const QFontMetricsF metrics(synthLabelFont());
    const double content = std::max(kSynthIcon, metrics.height());
    // A label 60 wide and 17 high gives 4 + 24 + 13 + 6 + 60 = 107 by 4 + 8 + 17 = 29. Rounding up
    // keeps a fractional text width from being cut.
    return {int(std::ceil(2 * kSynthRing + 2 * kSynthPadX + kSynthIcon + kSynthGap + metrics.horizontalAdvance(_label))),
            int(std::ceil(2 * kSynthRing + 2 * kSynthPadY + content))};
}

void AiSynthButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF outer = rect().toRectF();
    QPainterPath ring;
    ring.addRoundedRect(outer, outer.height() / 2, outer.height() / 2);
    // The spectrum fills the whole capsule, and the pill painted over it leaves only a rim of 2
    // visible. The order matters, since the pill would otherwise be covered.
    painter.fillPath(ring, clockwiseSweep(outer.center(), aiSpectrumColors(), _spin->value()));

    const QRectF pill = outer.adjusted(kSynthRing, kSynthRing, -kSynthRing, -kSynthRing);
    QPainterPath pillPath;
    pillPath.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QColor fill = _emphasized ? AppColors::primary() : AppColors::surface();
    const QColor content = _emphasized ? AppColors::background() : AppColors::textSecondary();
    painter.fillPath(pillPath, fill);

    const QFont font = synthLabelFont();
    const QFontMetricsF metrics(font);
    const double rowWidth = kSynthIcon + kSynthGap + metrics.horizontalAdvance(_label);
    // Centres icon and label as one row. In the 107 wide example the row is 79, so it starts at
    // 53.5 - 39.5 = 14, which is the ring plus the padding.
    const double left = pill.center().x() - rowWidth / 2;
    paintIcon(painter, QRectF(left, pill.center().y() - kSynthIcon / 2, kSynthIcon, kSynthIcon), QStringLiteral("auto_awesome"),
              std::nullopt, content, kSynthIcon);
    painter.setFont(font);
    painter.setPen(content);
    // The rectangle is as wide as the whole row, 19 more than the label needs; left alignment
    // keeps the text right after the gap.
    painter.drawText(QRectF(left + kSynthIcon + kSynthGap, pill.top(), rowWidth, pill.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _label);
}

} // namespace lectorio
