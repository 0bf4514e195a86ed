/*
 * Paints the picker's two kinds of button, one outlined in a palette colour and one filled with
 * the primary colour. The look is fixed at construction, while the pressed state is read at each
 * paint and changes only the background.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_buttons.h"

#include "features/reader_core/application/reader_marks/mark_colors.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kMarkButtonRadius = 12.0;
constexpr double kMarkButtonPadX = 20.0;
constexpr double kMarkRoseBorderOpacity = 0.4;

QFont markButtonFont() { return kitFont(14, 700); }

// Takes the palette's second entry, so reordering the palette changes this colour, and the palette
// must hold at least two.
QColor markRose() { return QColor::fromRgba(markColorFromHex(markColorPalette().at(1).hex)); }

} // namespace

MarkPickerButton::MarkPickerButton(QString label, Look look, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _look(look)
{
    setFixedHeight(kHeight);
    setSemantics(this, _label, true);
}

// Measures with the font that paintEvent draws with, then rounds up so the label isn't squeezed:
// an advance of 50.3 gives 90.3 with the padding, hence 91.
QSize MarkPickerButton::sizeHint() const
{
    return {int(std::ceil(2 * kMarkButtonPadX + QFontMetricsF(markButtonFont()).horizontalAdvance(_label))), kHeight};
}

void MarkPickerButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QColor text;
    if (_look == Look::removeOutlined) {
        QColor border = markRose();
        // Only this copy is made translucent; the label asks for the colour again and stays
        // opaque.
        border.setAlphaF(float(kMarkRoseBorderOpacity));
        painter.setPen(QPen(border, 1.5));
        painter.setBrush(isPressed() ? AppColors::surfaceLight() : QColor(Qt::transparent));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kMarkButtonRadius, kMarkButtonRadius);
        text = markRose();
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isPressed() ? AppColors::primaryDark() : AppColors::primary());
        painter.drawRoundedRect(QRectF(rect()), kMarkButtonRadius, kMarkButtonRadius);
        // The ink is chosen against the resting primary colour, so it doesn't change during a
        // press.
        text = legibleOn(AppColors::primary());
    }
    painter.setFont(markButtonFont());
    painter.setPen(text);
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

} // namespace lectorio
