/*
 * Shows a plate's reference as a small button and hands its passage to a callback when clicked.
 * The target is worked out once at construction, and the fixed size comes from the same static
 * measure that cards use to reckon their height.
 */
#include "features/plates/presentation/widgets/plate_passage_chip.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kChipIcon = 13;
constexpr double kChipIconGap = 5;
constexpr double kChipPadX = 10;
constexpr double kChipPadY = 5;

QFont chipFont() { return kitFont(12, 700); }

} // namespace

// The flash flag keeps apart two plates that both open at verse 1: one naming verse 1 flashes, one
// without a verse does not.
PlatePassageTarget platePassageTarget(const PlateEntry &plate)
{
    return {.bookId = plate.bookId,
            .chapter = plate.chapter,
            .verse = plate.verse.value_or(1),
            .flash = plate.verse.has_value()};
}

PlatePassageChip::PlatePassageChip(const PlateEntry &plate, Open open, QWidget *parent) : QAbstractButton(parent)
{
    setText(plate.ref);
    setAccessibleName(QStringLiteral("Open %1").arg(plate.ref));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeFor(plate.ref));
    const PlatePassageTarget target = platePassageTarget(plate);
    // The target is captured by value, so a click does not depend on the plate still existing; an
    // empty callback makes the click do nothing.
    connect(this, &QAbstractButton::clicked, this, [open = std::move(open), target] {
        if (open)
            open(target);
    });
}

// A reference 60 wide in a font 15 high gives 20 + 13 + 5 + 60 = 98 by 10 + 15 = 25.
QSize PlatePassageChip::sizeFor(const QString &reference)
{
    const QFontMetricsF metrics(chipFont());
    const double width = kChipPadX * 2 + kChipIcon + kChipIconGap + metrics.horizontalAdvance(reference);
    const double height = kChipPadY * 2 + std::max(kChipIcon, metrics.height());
    return {int(std::ceil(width)), int(std::ceil(height))};
}

QSize PlatePassageChip::sizeHint() const { return sizeFor(text()); }

void PlatePassageChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(AppColors::primary(), isDown() ? 0.18 : 0.10));
    painter.drawRoundedRect(QRectF(rect()), 7, 7);
    const QRectF icon(kChipPadX, (height() - kChipIcon) / 2, kChipIcon, kChipIcon);
    paintIcon(painter, icon, QStringLiteral("menu_book_outlined"), std::nullopt, AppColors::primary(), kChipIcon);
    painter.setFont(chipFont());
    painter.setPen(AppColors::primary());
    // The text box reaches past the right edge, so it does not cut off a reference that fits the
    // chip.
    painter.drawText(QRectF(icon.right() + kChipIconGap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}

} // namespace lectorio
