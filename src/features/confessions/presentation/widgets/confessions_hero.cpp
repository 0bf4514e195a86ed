/*
 * Builds the picture header and joins it to the search pill hanging over its lower edge.
 * ConfessionsHero stacks its buttons and texts over a backdrop that it paints itself, and
 * setDesktop swaps the picture, the height and the leading button's visibility.
 * ConfessionsHeroSearch takes both widgets as children and places them by hand, without a layout.
 * Its height follows from the hero's fixed height and the pill's size hint, so both must be set up
 * before they are passed in.
 */
#include "features/confessions/presentation/widgets/confessions_hero.h"

#include "config/app_paths.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/hero_circle_button.h"
#include "shared/widgets/buttons/hero_leading_button.h"
#include "shared/widgets/images/hero_picture.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/assistant_orb_clearance.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/confession_serif.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Used three times, and the uses must agree: as extra bottom padding inside the hero, as the
// amount taken off the joint height, and as the pill's distance above the hero's bottom edge.
constexpr int kHeroPillOverlap = 28;

QString heroPicture(bool desktop)
{
    return assetPath(desktop ? QStringLiteral("confessions/hero.jpg") : QStringLiteral("confessions/hero_mobile.jpg"));
}

// The desktop has no drawer for a menu button to open; a back button always shows.
void showLeadingFor(QWidget *leading, bool desktop) { leading->setVisible(!desktop || !qobject_cast<HeroMenuButton *>(leading)); }

} // namespace

ConfessionsHero::ConfessionsHero(Router *router, bool desktop, std::function<void()> onOpenCatalog, QWidget *parent)
    : QWidget(parent), _backdrop(heroPicture(desktop), QColor(0, 0, 0, 60), QColor(0, 0, 0, 170))
{
    setObjectName(QStringLiteral("ConfessionsHero"));
    setFixedHeight(desktop ? kDesktopHeight : kNarrowHeight);
    // The bottom margin comes to 20 + 28 = 48 pixels, so the subtitle ends above the strip the
    // pill covers.
    auto *column = paddedColumn(this, QMargins(20, 16, 20, 20 + kHeroPillOverlap), 6);
    // A row of its own, so that on a narrow window its corner button leaves the assistant's orb its room.
    auto *topRow = new QWidget;
    auto *top = flushRow(topRow);
    _leading = heroLeadingButton(router, QStringLiteral("ConfessionsHeroBack"));
    // Shown only once in the row: a button shown with no parent is a window of its own, which takes the keys.
    top->addWidget(_leading);
    showLeadingFor(_leading, desktop);
    top->addStretch(1);
    _catalog = new HeroCircleButton(QStringLiteral("admin_panel_settings"), QStringLiteral("Creed catalog"));
    _catalog->setObjectName(QStringLiteral("ConfessionsCatalogButton"));
    connect(_catalog, &QAbstractButton::clicked, this, [onOpenCatalog] {
        // Calling an empty std::function throws, so a hero built without a callback ignores the
        // click.
        if (onOpenCatalog)
            onOpenCatalog();
    });
    top->addWidget(_catalog);
    column->addWidget(topRow);
    keepClearOfAssistantOrb(*topRow);
    column->addStretch(1);
    KitTextStyle title = confessionSerif(desktop ? 40 : 32, {.color = [] { return QColor(Qt::white); }, .fontWeight = 700,
                                                             .height = 1.1});
    column->addWidget(new KitText(QStringLiteral("Confessions") + QChar::LineSeparator + QStringLiteral("& Creeds"), title));
    column->addWidget(new KitText(QStringLiteral("Discover the faith of the Church through the ages."),
                                  {.font = kitFont(desktop ? 16 : 14, 500),
                                   .colour = [] { return QColor(255, 255, 255, 220); }}));
}

void ConfessionsHero::setDesktop(bool desktop)
{
    _backdrop.picture().setPath(heroPicture(desktop));
    setFixedHeight(desktop ? kDesktopHeight : kNarrowHeight);
    showLeadingFor(_leading, desktop);
    update();
}

void ConfessionsHero::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    _backdrop.paint(painter, *this);
}

// What was painted is kept; the decoded picture is only needed for a new size.
void ConfessionsHero::hideEvent(QHideEvent *) { _backdrop.picture().release(); }

// Reparenting hands ownership of hero and pill to this widget, which keeps the two plain pointers
// valid for as long as they stay its children.
ConfessionsHeroSearch::ConfessionsHeroSearch(ConfessionsHero *hero, ConfessionsSearchPill *pill, QWidget *parent)
    : QWidget(parent), _hero(hero), _pill(pill)
{
    setObjectName(QStringLiteral("ConfessionsHeroSearch"));
    hero->setParent(this);
    pill->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

QSize ConfessionsHeroSearch::sizeHint() const
{
    // The shared strip is counted once: a narrow hero of 260 with a pill hint of 56 gives 260 + 56
    // - 28 = 288.
    return {400, _hero->height() + _pill->sizeHint().height() - kHeroPillOverlap};
}

void ConfessionsHeroSearch::resizeEvent(QResizeEvent *)
{
    // Fixing a height that is already in force triggers no further resize, so calling this from
    // the resize handler settles at once.
    setFixedHeight(sizeHint().height());
    _hero->setGeometry(0, 0, width(), _hero->height());
    const int pillHeight = _pill->sizeHint().height();
    constexpr int kPillInset = 14;
    _pill->setGeometry(kPillInset, _hero->height() - kHeroPillOverlap, width() - 2 * kPillInset, pillHeight);
    // Hero and pill are siblings, so stacking order decides which one is drawn on top and gets the
    // clicks where they overlap.
    _pill->raise();
}

} // namespace lectorio
