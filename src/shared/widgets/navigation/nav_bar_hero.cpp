#include "shared/widgets/navigation/nav_bar_hero.h"

#include <QPainter>

#include <algorithm>

namespace lectorio {

NavBarHero::NavBarHero(QWidget *bar) : PageHero(bar, QString::fromLatin1(kTag)) {}

void NavBarHero::paintFlight(QPainter &painter, const QRectF &box, const QPixmap &from, const QPixmap &to,
                             double a) const
{
    a = std::clamp(a, 0.0, 1.0);
    painter.save();
    painter.setOpacity(1 - a);
    painter.drawPixmap(box, from, QRectF(from.rect()));
    painter.setOpacity(a);
    painter.drawPixmap(box, to, QRectF(to.rect()));
    painter.restore();
}

} // namespace lectorio
