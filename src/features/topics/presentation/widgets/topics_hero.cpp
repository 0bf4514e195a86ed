/*
 * Lays out the topics page's header, with buttons at the top and title and subtitle at the bottom,
 * over a darkened picture. Painting goes through a kept copy of the backdrop, so the picture file
 * is read through paintBackdrop only when that copy has to be made anew. Hiding the widget
 * releases the decoded picture but leaves the kept copy alone.
 */
#include "features/topics/presentation/widgets/topics_hero.h"

#include "config/app_paths.h"
#include "shared/widgets/buttons/feature_tour_hero_button.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/hero_circle_button.h"
#include "shared/widgets/shell/drawer_toggle_button.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

TopicsHero::TopicsHero(QPointer<Router> router, bool desktop, int sideInset, QWidget *parent)
    : QWidget(parent),
      _picture(assetPath(desktop ? QStringLiteral("topics/topics_hero.png") : QStringLiteral("topics/topics_hero_mobile.jpg")))
{
    setObjectName(QStringLiteral("TopicsHero"));
    setFixedHeight(kHeight);
    // The column must exist before setSideInset, which writes its margins.
    auto *column = _column = new QVBoxLayout(this);
    setSideInset(sideInset);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    if (desktop) {
        top->addWidget(new DrawerToggleButton);
    } else {
        top->addWidget(new HeroMenuButton);
    }
    top->addWidget(new FeatureTourHeroButton(FeatureTour::topics, router));
    top->addStretch(1);
    column->addLayout(top);
    // The widget's height is fixed, so this stretch takes up what is left and holds the title and
    // subtitle at the bottom.
    column->addStretch(1);
    QString title = kTitle;
    // Qt's text layout breaks a line at U+2028 but not at a plain newline, so the title's line
    // ends are converted first.
    title.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont titleFont = applyReadingFont(QStringLiteral("Lora"), kitFont(32, 600), 600);
    auto *heading = new KitText(title, {.font = titleFont, .colour = [] { return QColor(Qt::white); }, .lineHeight = 1.1});
    heading->setObjectName(QStringLiteral("TopicsHeroTitle"));
    column->addWidget(heading);
    column->addSpacing(10);
    column->addWidget(new KitText(kSubtitle, {.font = kitFont(14), .colour = [] { return QColor(0xE6FFFFFFu); },
                                              .lineHeight = 1.3}));
}

// The inset is added to a base margin of 16: an inset of 8 puts the content 24 px from each side.
// The 56 below keeps the subtitle off the lower edge.
void TopicsHero::setSideInset(int sideInset) { _column->setContentsMargins(sideInset + 16, 12, sideInset + 16, 56); }

void TopicsHero::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The page repaints the hero whenever its list changes below; scaling the
    // picture anew each time costs more than the list.
    const QString key = _picture.path() + QLatin1Char('|') + colourKey({AppColors::primaryDark(), AppColors::primary()});
    // The key joins the picture's path with both primary colours, so a change of either colour
    // asks for a new backdrop.
    _kept.draw(painter, *this, key, [this](QPainter &into) { paintBackdrop(into); });
}

// The page keeps what the hero painted; the decoded picture is only needed
// again for a new size, so a page left behind does not hold it.
void TopicsHero::hideEvent(QHideEvent *) { _picture.release(); }

void TopicsHero::paintBackdrop(QPainter &painter)
{
    const QRectF box(rect());
    paintHeroPicture(painter, box, _picture.image(), HeroAnchor::centre);
    // The scrim goes on after the picture, which would otherwise cover it. Its two colours are 40
    // % and 80 % opaque (alpha 0x66 and 0xCC).
    paintHeroScrim(painter, box, QColor::fromRgba(0x66101826u), QColor::fromRgba(0xCC0B1118u));
}

} // namespace lectorio
