/*
 * Draws the outlined button of a download and the bar that shows how far it has got. The button
 * keeps the icon and label last given to setFace, while TapSurface holds whether it can be tapped.
 * The bar has two modes, chosen by whether it holds a progress value: with one it fills from the
 * left, without one an animation moves a segment across it. setProgress, showEvent and hideEvent
 * share the control of that animation, so that it runs for a visible bar without a value.
 */
#include "shared/widgets/buttons/outlined_run_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>

namespace lectorio {
namespace {

constexpr int kRunButtonRadius = 12;
constexpr int kRunButtonPadding = 12;
constexpr double kRunButtonIconSize = 20;
constexpr std::chrono::milliseconds kRunBarSweep{1200};

} // namespace

OutlinedRunButton::OutlinedRunButton(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kRunButtonPadding * 2 + 22);
}

void OutlinedRunButton::setFace(const QString &icon, const QString &label, bool enabled)
{
    _icon = icon;
    _label = label;
    setTappable(enabled);
    setAccessibleName(label);
    update();
}

void OutlinedRunButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Disabled, the outline's alpha falls from 0.5 to 0.5 * 0.6 = 0.3, and the icon and text go to
    // 0.6.
    const double fade = isTappable() ? 1.0 : 0.6;
    const QColor primary = AppColors::primary();
    painter.setPen(QPen(withAlpha(primary, 0.5 * fade), 1));
    painter.setBrush(isPressed() ? withAlpha(primary, 0.08) : QColor(Qt::transparent));
    // The half-pixel inset centres the 1-wide pen inside the edge pixels, so no side of the
    // outline is cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRunButtonRadius, kRunButtonRadius);
    const QFont font = kitFont(14, 700);
    const double gap = 8;
    // The cap leaves 12 at each side: at width 200 the text gets at most 200 - 20 - 8 - 24 = 148,
    // and a longer label is elided below.
    const double textWidth =
        std::min(QFontMetricsF(font).horizontalAdvance(_label), width() - kRunButtonIconSize - gap - 24);
    const double left = (width() - (kRunButtonIconSize + gap + textWidth)) / 2;
    const QColor ink = withAlpha(primary, fade);
    paintIcon(painter, QRectF(left, (height() - kRunButtonIconSize) / 2, kRunButtonIconSize, kRunButtonIconSize), _icon,
              std::nullopt, ink, kRunButtonIconSize);
    painter.setFont(font);
    painter.setPen(ink);
    // Elides at the width of the rectangle drawn into, spare pixels included, so a label that just
    // fits is not shortened by rounding.
    const QString shown = QFontMetricsF(font).elidedText(_label, Qt::ElideRight, textWidth + 2);
    painter.drawText(QRectF(left + kRunButtonIconSize + gap, 0, textWidth + 2, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, shown);
}

RunProgressBar::RunProgressBar(int barHeight, QWidget *parent)
    : QWidget(parent), _sweep(new AnimationController(kRunBarSweep, this))
{
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(_sweep, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void RunProgressBar::setProgress(std::optional<double> progress)
{
    _progress = progress;
    // A hidden bar is not started here; showEvent does that. The isAnimating check lets repeated
    // calls without a value leave a running sweep alone.
    if (_progress)
        _sweep->stop();
    else if (isVisible() && !_sweep->isAnimating())
        _sweep->repeat(true);
    update();
}

void RunProgressBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!_progress && !_sweep->isAnimating())
        _sweep->repeat(true);
}

void RunProgressBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Without this the sweep would go on ticking for a bar that nobody sees; showEvent starts it
    // again if there is still no value.
    _sweep->stop();
}

void RunProgressBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    // The clip rounds the track and whatever is filled over it, so both fills below can be plain
    // rectangles.
    painter.setClipPath(clip);
    painter.fillRect(rect(), withAlpha(AppColors::primary(), 0.12));
    if (_progress) {
        // Clamped for drawing only: 1.2 fills the whole bar, while progress() still returns 1.2.
        painter.fillRect(QRectF(0, 0, width() * std::clamp(*_progress, 0.0, 1.0), height()), AppColors::primary());
        return;
    }
    // The travel is the width less the segment: at width 300 a value of 0.5 puts the 100-wide
    // segment at 100, and 1 puts it at 200, flush with the right end.
    const double segment = width() / 3.0;
    painter.fillRect(QRectF(_sweep->value() * (width() - segment), 0, segment, height()), AppColors::primary());
}

} // namespace lectorio
