/*
 * A pill-shaped button with an optional icon before its label, drawn either filled or outlined.
 * Taps go to TapSurface, while sizeHint() and paintEvent() share the font and padding constants,
 * which keeps the measured size and the drawing in step.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_card_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kCardButtonPadX = 14;
constexpr double kCardButtonPadY = 8;
constexpr double kCardButtonIcon = 14;
constexpr double kCardButtonIconGap = 6;

QFont cardButtonFont() { return kitFont(12.5, 700); }

} // namespace

AiChatCardButton::AiChatCardButton(QString label, bool filled, QString icon, std::function<void()> onTap,
                                   QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _filled(filled), _icon(std::move(icon))
{
    // Fixed in both directions, so layouts hold the button at its size hint instead of stretching
    // the pill.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reads the member, since the label parameter has already been moved from.
    setSemantics(this, _label, true);
}

// Rounded up, as text widths are fractional and a smaller whole number could cut the label.
// Besides the text, the width takes 28 pixels, or 48 with an icon and its gap.
QSize AiChatCardButton::sizeHint() const
{
    const QFontMetricsF metrics(cardButtonFont());
    const double icon = _icon.isEmpty() ? 0 : kCardButtonIcon + kCardButtonIconGap;
    return {int(std::ceil(2 * kCardButtonPadX + icon + metrics.horizontalAdvance(_label))),
            int(std::ceil(metrics.height() + 2 * kCardButtonPadY))};
}

void AiChatCardButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    // Pressing darkens a filled pill, while an outlined one, otherwise transparent inside, gets a
    // faint tint.
    if (_filled)
        paintPill(painter, rect(), isPressed() ? primary.darker(115) : primary, primary);
    else
        paintPill(painter, rect(), isPressed() ? withAlpha(primary, 0.12) : QColor(Qt::transparent),
                  withAlpha(primary, 0.5));
    // On a filled pill the text and icon take the background colour, since primary on primary
    // would vanish.
    const QColor ink = _filled ? AppColors::background() : primary;
    double left = kCardButtonPadX;
    if (!_icon.isEmpty()) {
        paintIcon(painter, QRectF(left, (height() - kCardButtonIcon) / 2, kCardButtonIcon, kCardButtonIcon), _icon,
                  std::nullopt, ink, kCardButtonIcon);
        // Moves the label's left edge past the icon by the same amount sizeHint() reserved.
        left += kCardButtonIcon + kCardButtonIconGap;
    }
    painter.setFont(cardButtonFont());
    painter.setPen(ink);
    painter.drawText(QRectF(left, 0, width() - left - kCardButtonPadX + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _label);
}

} // namespace lectorio
