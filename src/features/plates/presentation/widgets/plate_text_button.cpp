/*
 * Draws a flat text button with an optional icon before its label and a faint tint under the
 * pointer or while pressed. The size is fixed once from the label and icon, and painting steps
 * through the same widths.
 */
#include "features/plates/presentation/widgets/plate_text_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kPlateButtonIcon = 18;
constexpr double kPlateButtonPadX = 10;
constexpr double kPlateButtonHeight = 32;

QFont plateButtonFont() { return kitFont(13.5, 600); }

} // namespace

PlateTextButton::PlateTextButton(QString label, QString icon, std::function<QColor()> colour, QWidget *parent)
    : QAbstractButton(parent), _icon(std::move(icon)), _colour(std::move(colour))
{
    // The label comes first, because sizeHint measures text() to fix the size.
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which the hover tint relies on.
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
}

// A label 90 wide takes 20 + 22 + 90 = 132 with an icon and 110 without.
QSize PlateTextButton::sizeHint() const
{
    const double icon = _icon.isEmpty() ? 0 : kPlateButtonIcon + 4;
    const double width = 2 * kPlateButtonPadX + icon + QFontMetricsF(plateButtonFont()).horizontalAdvance(text());
    return {int(std::ceil(width)), int(kPlateButtonHeight)};
}

void PlateTextButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Asked for at each paint, so a changed theme colour shows on the next repaint; the function
    // must not be empty.
    const QColor colour = _colour();
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(colour, isDown() ? 0.16 : 0.08));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    double x = kPlateButtonPadX;
    if (!_icon.isEmpty()) {
        paintIcon(painter, QRectF(x, (height() - kPlateButtonIcon) / 2, kPlateButtonIcon, kPlateButtonIcon), _icon,
                  std::nullopt, colour, kPlateButtonIcon);
        x += kPlateButtonIcon + 4;
    }
    painter.setFont(plateButtonFont());
    painter.setPen(colour);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace lectorio
