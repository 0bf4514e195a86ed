/*
 * Draws the two pills and turns a tap on either into a call of the owner's callback with that
 * pill's variant. A tap does not move the highlight by itself: the owner answers the callback with
 * setVariant, which sets both segments, and each segment repaints from its own flag. Size and
 * painting share the same padding and icon constants, so a change to the drawing has to be matched
 * in sizeHint.
 */
#include "features/commentaries/presentation/widgets/commentary_variant_toggle.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kPadX = 12;
constexpr double kPadY = 6;
constexpr double kIcon = 14;
constexpr double kIconGap = 5;

QFont segmentFont(bool selected) { return kitFont(12.5, selected ? 700 : 600); }

} // namespace

CommentaryVariantSegment::CommentaryVariantSegment(QString label, QString icon, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _icon(std::move(icon))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Repaints without a new layout pass, which is enough because the size hint does not depend on the
// selection.
void CommentaryVariantSegment::setSelected(bool selected)
{
    _selected = selected;
    update();
}

QSize CommentaryVariantSegment::sizeHint() const
{
    // Measured in the heavier selected font whatever the current state, so the pill keeps its
    // width when the selection moves and its neighbour does not shift.
    const QFontMetricsF metrics(segmentFont(true));
    // With an icon the width is 24 of padding plus 14 + 5 = 19 plus the label; without one the 19
    // falls away.
    const double icon = _icon.isEmpty() ? 0 : kIcon + kIconGap;
    return {int(std::ceil(2 * kPadX + icon + metrics.horizontalAdvance(_label))), int(std::ceil(2 * kPadY + metrics.height()))};
}

void CommentaryVariantSegment::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    // Half a pixel in on each side keeps the 1 px outline inside the widget. A pill 28 high gets a
    // box of 27 and a radius of 13.5, which makes the ends full half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    painter.setPen(QPen(_selected ? withAlpha(primary, 0.55) : AppColors::border(), 1));
    painter.setBrush(_selected ? withAlpha(primary, 0.14) : QColor(Qt::transparent));
    painter.drawRoundedRect(box, radius, radius);
    const QColor ink = _selected ? primary : AppColors::textMuted();
    double x = kPadX;
    if (!_icon.isEmpty()) {
        paintIcon(painter, QRectF(x, (height() - kIcon) / 2, kIcon, kIcon), _icon, std::nullopt, ink, kIcon);
        // The label then starts at 12 + 14 + 5 = 31, or at 12 when there is no icon.
        x += kIcon + kIconGap;
    }
    painter.setFont(segmentFont(_selected));
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
}

CommentaryVariantToggle::CommentaryVariantToggle(CommentaryTranslationVariant variant,
                                                 std::function<void(CommentaryTranslationVariant)> onChanged,
                                                 const QString &originalLabel, QWidget *parent)
    : QWidget(parent),
      _modern(new CommentaryVariantSegment(QStringLiteral("Modern"), QStringLiteral("auto_awesome"),
                                           [onChanged] { onChanged(CommentaryTranslationVariant::modern); })),
      _original(new CommentaryVariantSegment(originalLabel, QString(),
                                             [onChanged] { onChanged(CommentaryTranslationVariant::original); }))
{
    _modern->setAccessibleName(QStringLiteral("Modern, AI translation"));
    _modern->setToolTip(QStringLiteral("Modern, AI translation"));
    _original->setAccessibleName(originalLabel);
    auto *row = paddedRow(this, QMargins(0, 0, 0, 10), 6);
    row->addWidget(_modern);
    row->addWidget(_original);
    // The stretch takes the spare width, so the fixed-size pills stay together at the left.
    row->addStretch(1);
    setVariant(variant);
}

void CommentaryVariantToggle::setVariant(CommentaryTranslationVariant variant)
{
    _modern->setSelected(variant == CommentaryTranslationVariant::modern);
    _original->setSelected(variant == CommentaryTranslationVariant::original);
}

} // namespace lectorio
