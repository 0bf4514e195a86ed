/*
 * Lays out and paints one row of fixed height: the icon, a gap, then a single line of text. Size
 * and painting share the same constants and font, so they have to change together.
 */
#include "shared/widgets/sheets/action_tile.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kActionTileHeight = 56;
constexpr double kActionTilePadX = 16;
constexpr double kActionTileIcon = 24;
constexpr double kActionTileGap = 32;

QFont actionTileFont() { return kitFont(15); }

} // namespace

ActionTile::ActionTile(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
    : IconLabelSurface(std::move(icon), std::move(label), std::move(onTap), parent)
{
    // The row takes the width its layout offers; the height stays at the hint's 56.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The parameter hides the accessor and has been moved from by now, hence this->label().
    setSemantics(this, this->label(), true);
}

QSize ActionTile::sizeHint() const
{
    const QFontMetricsF metrics(actionTileFont());
    // The fixed parts come to 16 + 24 + 32 + 16 = 88, plus the label.
    return {int(std::ceil(kActionTilePadX + kActionTileIcon + kActionTileGap + metrics.horizontalAdvance(label())
                          + kActionTilePadX)),
            int(kActionTileHeight)};
}

void ActionTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Filled first, so that the icon and the text lie on top of the highlight.
    if (isPressed())
        painter.fillRect(rect(), withAlpha(AppColors::text(), 0.06));
    paintIcon(painter, QRectF(kActionTilePadX, (height() - kActionTileIcon) / 2, kActionTileIcon, kActionTileIcon),
              icon(), std::nullopt, AppColors::primary(), kActionTileIcon);
    painter.setFont(actionTileFont());
    painter.setPen(AppColors::text());
    // 16 + 24 + 32 puts the text at 72, whatever the icon.
    const double textLeft = kActionTilePadX + kActionTileIcon + kActionTileGap;
    painter.drawText(QRectF(textLeft, 0, width() - textLeft - kActionTilePadX, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label());
}

} // namespace lectorio
