#pragma once

// The hero that carries the bottom bar between the shell and the bottom-links
// page: the two bars cross-fade while they travel.

#include "shared/navigation/page_hero.h"

namespace lectorio {

class NavBarHero final : public PageHero {
    Q_OBJECT
public:
    static constexpr const char *kTag = "bottom-links-bar";

    explicit NavBarHero(QWidget *bar);

    void paintFlight(QPainter &painter, const QRectF &box, const QPixmap &from, const QPixmap &to,
                     double a) const override;
};

} // namespace lectorio
