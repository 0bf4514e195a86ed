/*
 * Measures and paints a one-line pill with a chevron at its right end. sizeHint and paintEvent add
 * up the same paddings, gap and chevron size and use the same font, so the label is given the
 * width that was measured for it; a change to one has to be made in the other.
 */
#include "shared/widgets/pills/verse_chip.h"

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

constexpr double kVerseChipPadX = 11;
constexpr double kVerseChipPadRight = 8;
constexpr double kVerseChipPadY = 7;
constexpr double kVerseChipChevron = 14;
constexpr double kVerseChipGap = 2;

QFont verseChipFont() { return kitFont(12.5, 700); }

} // namespace

VerseChip::VerseChip(QString label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label))
{
    // Keeps a layout from squeezing the chip below the measured label.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, _label, true);
}

QSize VerseChip::sizeHint() const
{
    const QFontMetricsF metrics(verseChipFont());
    // The fixed parts come to 11 + 2 + 14 + 8 = 35, so a label 80.3 wide asks for 116.
    return {int(std::ceil(kVerseChipPadX + metrics.horizontalAdvance(_label) + kVerseChipGap + kVerseChipChevron
                          + kVerseChipPadRight)),
            int(std::ceil(std::max(kVerseChipChevron, metrics.height()) + 2 * kVerseChipPadY))};
}

void VerseChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor tint = AppColors::primary();
    paintPill(painter, rect(), withAlpha(tint, isPressed() ? 0.18 : 0.10), withAlpha(tint, 0.45));
    painter.setFont(verseChipFont());
    painter.setPen(tint);
    // Measured from the right edge: at a width of 116 the chevron starts at 94 and the label's box
    // runs from 11 to 92.
    const double chevronLeft = width() - kVerseChipPadRight - kVerseChipChevron;
    painter.drawText(QRectF(kVerseChipPadX, 0, chevronLeft - kVerseChipGap - kVerseChipPadX, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _label);
    paintIcon(painter, QRectF(chevronLeft, (height() - kVerseChipChevron) / 2, kVerseChipChevron, kVerseChipChevron),
              QStringLiteral("chevron_right"), std::nullopt, tint, kVerseChipChevron);
}

} // namespace lectorio
