/*
 * Builds a tappable row from its spec once, in the constructor; the child widgets show the icon,
 * label and chevron, while the row itself paints only the pressed tint and the line at its foot.
 */
#include "features/bible/presentation/widgets/bible_drawer/drawer_menu_row.h"

#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

DrawerMenuRow::DrawerMenuRow(DrawerMenuRowSpec spec, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _spec(std::move(spec))
{
    setObjectName(QStringLiteral("DrawerMenuRow:") + _spec.label);
    setFixedHeight(kHeight);
    setSemantics(this, _spec.label, true);
    // Accenting changes the icon and label colours and the label's weight; the chevron stays
    // muted.
    const ColourRole iconColour = _spec.accented ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::textSecondary);
    const ColourRole labelColour = _spec.accented ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::text);
    auto *row = paddedRow(this, QMargins(4, 0, 4, 0), 14);
    // An SVG asset wins over the icon name, which is then not used.
    row->addWidget(_spec.svgAsset ? KitIcon::svg(*_spec.svgAsset, 20, iconColour) : new KitIcon(_spec.icon, 20, iconColour));
    // The stretch of 1 gives the label the spare width and pushes the chevron to the right edge.
    row->addWidget(new KitText(_spec.label, {.font = kitFont(15, _spec.accented ? 600 : 500), .colour = labelColour,
                                             .wrap = false, .alignment = Qt::AlignLeft | Qt::AlignVCenter}),
                   1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted));
}

void DrawerMenuRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isPressed())
        painter.fillRect(rect(), withAlpha(AppColors::text(), 0.06));
    // Takes the row's last pixel line, inside the fixed height, so rows stack without extra space.
    // Painted after the tint, it stays visible during a press.
    if (_spec.divider)
        painter.fillRect(QRectF(0, height() - 1, width(), 1), withAlpha(AppColors::border(), 0.7));
}

} // namespace lectorio
