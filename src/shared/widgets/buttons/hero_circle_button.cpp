/*
 * Paints a white glyph on a translucent disc, and adds a menu variant that passes its clicks to
 * the shared drawer store.
 */
#include "shared/widgets/buttons/hero_circle_button.h"

#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"

#include <QPainter>

namespace lectorio {

HeroCircleButton::HeroCircleButton(const QString &glyph, const QString &tooltip, QWidget *parent)
    : QAbstractButton(parent), _glyph(glyph)
{
    setToolTip(tooltip);
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
}

void HeroCircleButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    // The alpha 0x33 is 51 of 255, or 20 %; while held down it rises to 0x55, 85 of 255, about 33
    // %.
    painter.setBrush(QColor(255, 255, 255, isDown() ? 0x55 : 0x33));
    painter.drawEllipse(QRectF(rect()));
    paintIcon(painter, QRectF(rect()), _glyph, std::nullopt, Qt::white, 22);
}

HeroMenuButton::HeroMenuButton(QWidget *parent) : HeroCircleButton(QStringLiteral("menu"), QStringLiteral("Open menu"), parent)
{
    setObjectName(QStringLiteral("HeroMenuButton"));
    connect(this, &QAbstractButton::clicked, this, [] {
        DrawerAnimationStore &store = DrawerAnimationStore::instance();
        // Asked at each click, so the button follows the store without listening to it or being
        // disabled itself.
        if (store.isDrawerEnabled())
            store.toggleDrawer();
    });
}

} // namespace lectorio
