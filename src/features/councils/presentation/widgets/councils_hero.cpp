/*
 * Stacks a leading button, a title and a subtitle over a painted backdrop of fixed height. The
 * constructor picks the picture by layout, paintEvent() draws it beneath the child widgets, and
 * hiding the widget releases the decoded picture.
 */
#include "features/councils/presentation/widgets/councils_hero.h"

#include "config/app_paths.h"
#include "shared/widgets/buttons/hero_leading_button.h"
#include "shared/widgets/images/hero_picture.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/council_serif.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

CouncilsHero::CouncilsHero(const QString &title, const QString &subtitle, Router *router, bool desktop, QWidget *parent)
    : QWidget(parent),
      _backdrop(assetPath(desktop ? QStringLiteral("confessions/hero.jpg") : QStringLiteral("confessions/hero_mobile.jpg")),
                QColor(0x10, 0x18, 0x26, 84), QColor(0x0B, 0x11, 0x18, 204))
{
    setObjectName(QStringLiteral("CouncilsHero"));
    // With the height fixed at 300 and vertical margins of 16 and 18, the column has 266 to share
    // out; the stretch between button and title takes what the contents leave, which holds the
    // texts at the bottom.
    setFixedHeight(kHeight);
    auto *column = paddedColumn(this, QMargins(16, 16, 16, 18), 0);
    _leading = heroLeadingButton(router, QStringLiteral("CouncilsHeroBack"));
    auto *top = new QHBoxLayout;
    top->addWidget(_leading);
    // Takes the rest of the row, so the button stays at the leading edge.
    top->addStretch(1);
    column->addLayout(top);
    column->addStretch(1);
    column->addWidget(new KitText(title, councilSerif(32, {.color = [] { return QColor(Qt::white); }, .fontWeight = 700,
                                                           .height = 1.1})));
    column->addSpacing(6);
    column->addWidget(new KitText(subtitle, {.font = kitFont(14, 500), .colour = [] { return QColor(255, 255, 255, 230); },
                                             .lineHeight = 1.3}));
}

void CouncilsHero::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    _backdrop.paint(painter, *this);
}

// What was painted is kept; the decoded picture is only needed for a new size.
void CouncilsHero::hideEvent(QHideEvent *) { _backdrop.picture().release(); }

} // namespace lectorio
