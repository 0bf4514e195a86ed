/*
 * Drives the narrow shell as a user would, with scrolls, presses, drags and resizes, and checks
 * what the bottom bar, the drawer and the navigation slots do. Most cases build a ShellRig and
 * reach the widgets through its scaffold, drawer host, router and services; a few build a single
 * widget in a plain window. The drawer's progress lives in DrawerAnimationStore::instance(), which
 * the shell, the menu buttons and the tests all use. Much of the work is animated or queued, so
 * results are polled with QTRY macros, and a check that nothing happened first drains the queue.
 */
#include "features/settings/presentation/screens/settings_bottom_links_screen.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_bar_replica.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_slot_customizer.h"
#include "shared/navigation/page_hero.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/buttons/hero_circle_button.h"
#include "shared/widgets/navigation/nav_bar_hero.h"
#include "shared/widgets/navigation/nav_entries.h"
#include "shared/widgets/navigation/nav_hold_charge.h"
#include "shared/widgets/navigation/nav_slot_flight.h"
#include "shared/widgets/navigation/nav_slot_quick_swap.h"
#include "shared/widgets/navigation/scroll_to_top_button.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/top_sheet.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "shared/widgets/shell/drawer_host_panel.h"
#include "shared/widgets/shell/drawer_toggle_button.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/shell/programmatic_scroll.h"
#include "shell_test_rig.h"
#include "support/queued_work.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Well under the width of the desktop shell. The drawer figures below follow from it: 0.75 × 420 =
// 315.
const QSize kNarrow(420, 860);

// Moves the bar in small steps, as a wheel or finger would, so that its listeners see many changes
// instead of one jump. The last step is cut to fit: −559 becomes thirteen steps of 40 and one of
// 39. Distance is counted as asked for, so the loop also ends when the bar is already at its limit
// and setValue clamps. The step must be above 0, or the loop never ends.
void scrollBy(QScrollBar *bar, int delta, int step = 40)
{
    const int sign = delta < 0 ? -1 : 1;
    for (int moved = 0; moved < std::abs(delta);) {
        const int by = std::min(step, std::abs(delta) - moved);
        moved += by;
        bar->setValue(bar->value() + sign * by);
    }
}

// Counts the paint and resize events a widget receives.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    int resizes = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        if (event->type() == QEvent::Resize)
            ++resizes;
        // False passes the event on, so the watched widget still paints and resizes as usual while
        // being counted.
        return false;
    }
};

} // namespace

class HideOnScrollTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scrollingHidesAndBringsBackTheBar()
    {
        // Starts at the rig's default location, where the bar needs 560 px of upward scroll to
        // return.
        ShellRig rig(kNarrow);
        TabScaffold *scaffold = rig.scaffold();
        QVERIFY(!scaffold->desktopLayout());
        BottomNavVisibilityStore &visibility = rig.services->bottomNavVisibilityStore();
        QScrollBar *bar = rig.addLongPage()->verticalScrollBar();
        scrollBy(bar, 1200);
        QVERIFY(!visibility.visible());
        QVERIFY(scaffold->scrollToTopButton()->shown());
        QVERIFY(scaffold->scrollToTopButton()->isVisible());
        // One pixel short of the 560 that bring the bar back; the single step after it completes
        // them. The page then stands at 1200 − 560 = 640, far from the top, so it is the distance
        // that shows the bar and not the position.
        scrollBy(bar, -559);
        QVERIFY(!visibility.visible());
        scrollBy(bar, -1);
        QVERIFY(visibility.visible());
        // The store flips at once, while the scaffold's hidden factor runs down to 0 over an
        // animation and has to be waited for.
        QTRY_COMPARE(scaffold->barHiddenFactor(), 0.0);

        // The very top shows the bar whatever the distance.
        scrollBy(bar, 100);
        QVERIFY(!visibility.visible());
        // The user stops: the upward distance starts again.
        QTRY_VERIFY(!scaffold->findChild<QTimer *>(QStringLiteral("scrollIdle"))->isActive());
        bar->setValue(0);
        QVERIFY(visibility.visible());

        // A new location shows the bar after the frame.
        scrollBy(bar, 300);
        QVERIFY(!visibility.visible());
        rig.router->go(QStringLiteral("/topics"));
        QTRY_VERIFY(visibility.visible());
    }

    void theProgramsOwnScrollsLeaveTheBar()
    {
        ShellRig rig(kNarrow, QStringLiteral("/bible"));
        BottomNavVisibilityStore &visibility = rig.services->bottomNavVisibilityStore();
        QScrollBar *bar = rig.addLongPage()->verticalScrollBar();
        {
            // Scrolls made while this object lives are not taken for the user's. The braces end
            // its life before the next scroll, so 1200 px inside leave the bar alone and 40 px
            // outside hide it.
            const ProgrammaticScroll landing(bar);
            scrollBy(bar, 1200);
        }
        QVERIFY(visibility.visible());
        scrollBy(bar, 40);
        QVERIFY(!visibility.visible());
    }

    void theReaderNeedsLessAndHasNoScrollToTop()
    {
        ShellRig rig(kNarrow, QStringLiteral("/bible"));
        TabScaffold *scaffold = rig.scaffold();
        BottomNavVisibilityStore &visibility = rig.services->bottomNavVisibilityStore();
        QScrollBar *bar = rig.addLongPage()->verticalScrollBar();
        // Goes far enough down that the way back ends at 1000 − 440 = 560, well short of the top,
        // which would show the bar by itself.
        scrollBy(bar, 1000);
        QVERIFY(!visibility.visible());
        QVERIFY(!scaffold->scrollToTopButton()->isVisible());
        // On the reader 440 px are enough, against 560 elsewhere: 439 keep the bar hidden and one
        // more shows it.
        scrollBy(bar, -439);
        QVERIFY(!visibility.visible());
        scrollBy(bar, -1);
        QVERIFY(visibility.visible());
    }

    void headerFollowsTheBar()
    {
        // No shell is needed here, as the header listens to the store it is given.
        BottomNavVisibilityStore visibility;
        auto *label = new QLabel(QStringLiteral("Header"));
        label->setFixedHeight(60);
        HideableHeader header(label, visibility);
        // The last argument pins the header: it shares the store with the other one but keeps its
        // factor of 1.
        HideableHeader pinned(new QLabel(QStringLiteral("Pinned")), visibility, true);
        header.resize(300, 60);
        header.show();
        QCOMPARE(header.factor(), 1.0);
        visibility.setVisible(false);
        // Below half the header already lets clicks through to what lies under it, without waiting
        // for the factor to reach 0.
        QTRY_VERIFY(header.factor() < 0.5);
        QVERIFY(header.testAttribute(Qt::WA_TransparentForMouseEvents));
        QTRY_COMPARE(header.factor(), 0.0);
        // Fully hidden, the header asks for no height, so a layout can give its room to the
        // content.
        QCOMPARE(header.sizeHint().height(), 0);
        // Compared only after the other header has reached 0, so the pinned one has had the same
        // time to move.
        QCOMPARE(pinned.factor(), 1.0);
        visibility.setVisible(true);
        QTRY_COMPARE(header.factor(), 1.0);
        QVERIFY(!header.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
};

class DrawerHostTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openPageAndPanel()
    {
        ShellRig rig(kNarrow);
        DrawerHostShell *host = rig.drawerHost();
        QVERIFY(host);
        DrawerAnimationStore &store = DrawerAnimationStore::instance();
        // Sets the drawer fully open without an animation; the event pass after it lets the host
        // lay out its layers for that value.
        store.controller()->setValue(1.0);
        QCoreApplication::processEvents();
        const DrawerPageFrame frame = host->currentFrame();
        QCOMPARE(frame.slide, 0.75);
        QCOMPARE(frame.radius, 15.0);
        QCOMPARE(host->panel()->x(), 0);
        // Three quarters of the 420 px window, the same share by which the page slides, so the
        // panel fills the room the page leaves.
        QCOMPARE(host->panel()->width(), 315);
        QVERIFY(host->panel()->isVisible());
        // The live page is hidden while the drawer is open and pageLayer stands in its place.
        // Clicks therefore go to the layer, at x 400, which is right of the 315 px panel.
        QVERIFY(!host->child()->isVisible());
        QVERIFY(host->pageLayer()->isVisible());

        // A tap on the page closes the open drawer.
        QTest::mouseClick(host->pageLayer(), Qt::LeftButton, {}, QPoint(400, 430));
        QTRY_COMPARE(store.dragProgress(), 0.0);
        QTRY_VERIFY(host->child()->isVisible());
        QVERIFY(!host->panel()->isVisible());

        // Half open, the same tap only stops at the page.
        store.controller()->setValue(0.5);
        QCoreApplication::processEvents();
        QTest::mouseClick(host->pageLayer(), Qt::LeftButton, {}, QPoint(400, 430));
        // A close started by the tap may be queued, so the queue is emptied before the drawer is
        // found to be still and at 0.5.
        drainQueuedWork();
        QVERIFY(!store.controller()->isAnimating());
        QCOMPARE(store.dragProgress(), 0.5);
        // Closes the drawer in the common store, so that the value does not carry over into later
        // cases.
        store.controller()->setValue(0);
    }

    void dragFromTheEdgeOpens()
    {
        ShellRig rig(kNarrow);
        DrawerHostShell *host = rig.drawerHost();
        QWidget *strip = host->edgeStrip();
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->width(), 20);
        // The press lands inside the 20 px strip, but the first move, at x 25, is already outside
        // it. The strip goes on receiving the drag up to x 305, and the release leaves an
        // animation to finish the opening.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(5, 400));
        for (int x = 25; x <= 305; x += 40)
            QTest::mouseMove(strip, QPoint(x, 400));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(305, 400));
        QTRY_COMPARE(DrawerAnimationStore::instance().dragProgress(), 1.0);
    }

    void desktopHasNoDrawer()
    {
        ShellRig rig(QSize(1280, 800));
        DrawerHostShell *host = rig.drawerHost();
        QVERIFY(host->desktopLayout());
        QVERIFY(!host->edgeStrip()->isVisible());
        QVERIFY(!host->panel()->isVisible());
        // The same kind of drag from the left edge as in the narrow case, sent to the page itself
        // because the strip is hidden in the desktop layout.
        QTest::mousePress(host->child(), Qt::LeftButton, {}, QPoint(5, 400));
        QTest::mouseMove(host->child(), QPoint(400, 400));
        QTest::mouseRelease(host->child(), Qt::LeftButton, {}, QPoint(400, 400));
        drainQueuedWork();
        QVERIFY(!DrawerAnimationStore::instance().controller()->isAnimating());
        QCOMPARE(DrawerAnimationStore::instance().dragProgress(), 0.0);
    }

    // A window that starts wide gets its sliding drawer once it narrows, and it opens as in a narrow start.
    void aWindowNarrowedLaterGetsItsDrawer()
    {
        ShellRig rig(QSize(1280, 800));
        DrawerHostShell *host = rig.drawerHost();
        QVERIFY(host->desktopLayout());
        rig.view->resize(kNarrow);
        // The switch of layout follows the resize with some delay, so it is polled before the
        // panel is looked at.
        QTRY_VERIFY(!host->desktopLayout());
        // The panel must have received its content by the time the layout has changed, before the
        // drawer is first opened.
        QVERIFY(host->panel()->findChild<QWidget *>());
        DrawerAnimationStore &store = DrawerAnimationStore::instance();
        store.openDrawer();
        QTRY_COMPARE(store.dragProgress(), 1.0);
        QVERIFY(host->panel()->isVisible());
        QCOMPARE(host->panel()->width(), 315);
        QVERIFY(host->panel()->findChild<QWidget *>()->isVisible());
        store.controller()->setValue(0);
    }

    // The narrow drawer left open while the window is wide is put away with the narrow layout:
    // narrowed again, the page is whole and live, and a drawer opened anew closes on the page.
    void aDrawerOpenAcrossAWideningIsPutAway()
    {
        // Wide, but still below the 1180 px at which the desktop shell starts, so two resizes
        // cross the border both ways.
        const QSize narrow(1024, 700);
        ShellRig rig(narrow);
        DrawerHostShell *host = rig.drawerHost();
        DrawerAnimationStore &store = DrawerAnimationStore::instance();
        store.openDrawer();
        QTRY_COMPARE(store.dragProgress(), 1.0);
        rig.view->resize(QSize(1280, 800));
        QTRY_VERIFY(host->desktopLayout());
        rig.view->resize(narrow);
        QTRY_VERIFY(!host->desktopLayout());
        // Compared without waiting: the drawer must already be closed when the narrow layout
        // returns, not slide shut in view of the user.
        QCOMPARE(store.dragProgress(), 0.0);
        QVERIFY(!host->panel()->isVisible());
        QVERIFY(host->child()->isVisible());
        store.openDrawer();
        QTRY_COMPARE(store.dragProgress(), 1.0);
        // Found by its object name after the drawer is opened anew, so the click goes to the layer
        // that is on show now.
        QWidget *page = host->findChild<QWidget *>(QStringLiteral("DrawerPageLayer"));
        QVERIFY(page && page->isVisible());
        // At (984, 350) in the host, near the right edge, where the slid page still shows beside
        // the panel. The click needs the layer's own coordinates, hence the mapFrom.
        const QPoint onPage(narrow.width() - 40, narrow.height() / 2);
        QTest::mouseClick(page, Qt::LeftButton, {}, page->mapFrom(host, onPage));
        QTRY_COMPARE(store.dragProgress(), 0.0);
        QTRY_VERIFY(host->child()->isVisible());
    }

    void theLivePageRestsWhileTheDrawerMoves()
    {
        ShellRig rig(kNarrow);
        DrawerHostShell *host = rig.drawerHost();
        DrawerAnimationStore &store = DrawerAnimationStore::instance();
        store.openDrawer();
        QTRY_VERIFY(store.dragProgress() > 0); // the page was taken as a picture
        // Installed only after the drawer has begun to move, so that painting the page into its
        // picture is not counted. From there to the end, the real page must neither paint nor
        // resize.
        PaintCounter counter;
        host->child()->installEventFilter(&counter);
        QTRY_COMPARE(store.dragProgress(), 1.0);
        // Taken off before the drawer closes, since the live page then comes back and has every
        // reason to paint.
        host->child()->removeEventFilter(&counter);
        QCOMPARE(counter.paints, 0);
        QCOMPARE(counter.resizes, 0);
        store.closeDrawer();
        QTRY_COMPARE(store.dragProgress(), 0.0);
    }
};

class DrawerControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each case, also after a failed one. It ends a selection a case may
    // have left on and disposes of the store's controller, then lets queued work run before the
    // next case begins.
    void cleanup()
    {
        DrawerAnimationStore::instance().endTextSelection();
        DrawerAnimationStore::instance().dispose();
        QCoreApplication::processEvents();
    }

    void selectionDisablesTheMenu()
    {
        QObject owner;
        DrawerAnimationStore &store = DrawerAnimationStore::instance();
        // There is no drawer host in this window, so the test sets up the controller that the menu
        // buttons drive.
        store.initializeController(&owner);
        QWidget window;
        window.resize(420, 300);
        auto *toggle = new DrawerToggleButton(&window);
        auto *hero = new HeroMenuButton(&window);
        // Moved clear of the toggle, which takes the first 44 px.
        hero->move(100, 0);
        window.show();
        QCOMPARE(toggle->size(), QSize(44, 44));
        QCOMPARE(toggle->toolTip(), QStringLiteral("Open menu"));
        store.startTextSelection();
        QTRY_VERIFY(!toggle->isEnabled());
        QCOMPARE(toggle->toolTip(), QStringLiteral("Menu disabled during text selection"));
        // The two buttons answer a selection differently: the toggle is disabled, while the hero
        // button stays enabled and its click has no effect. Hence the check on the drawer itself
        // and not just on the button's state.
        QVERIFY(hero->isEnabled());
        hero->click();
        drainQueuedWork();
        QVERIFY(!store.controller()->isAnimating());
        QCOMPARE(store.dragProgress(), 0.0);
        store.endTextSelection();
        QTRY_VERIFY(toggle->isEnabled());
        // The very click that was ignored during the selection now opens the drawer fully.
        hero->click();
        QTRY_COMPARE(store.dragProgress(), 1.0);
    }

    void desktopToggleTakesNoSpace()
    {
        QWidget window;
        window.resize(1280, 400);
        auto *toggle = new DrawerToggleButton(&window);
        window.show();
        // In a window 1280 px wide the drawer needs no toggle, and an empty size hint keeps a
        // layout from reserving room for it.
        QCOMPARE(toggle->sizeHint(), QSize(0, 0));
    }

    void topSheetIsAtMostSeventyPercent()
    {
        QWidget window;
        window.resize(400, 600);
        window.show();
        QWidget *sheet = showTopSheet(
            &window,
            [] {
                auto *body = new QWidget;
                // Far taller than the window, so the limit decides the height: 70% of 600 is 420,
                // whatever the content asks for.
                body->setMinimumHeight(2000);
                return body;
            },
            QStringLiteral("Filters"));
        QVERIFY(sheet);
        // The sheet is in place once its top meets the window's; polled because it gets there by
        // moving.
        QTRY_COMPARE(sheet->y(), 0);
        QCOMPARE(sheet->height(), 420);
        QCOMPARE(sheet->width(), 400);
    }
};

class NavEntriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quickPressSelectsTheSlotsTab()
    {
        ShellRig rig(kNarrow);
        OvalNavItem *first = rig.scaffold()->bottomBar()->slotItems().constFirst();
        QCOMPARE(first->option().label, QStringLiteral("Analyze"));
        QTest::mousePress(first, Qt::LeftButton, {}, first->rect().center());
        // Waits until the hold has started to charge and then lets go before it is full, so the
        // press counts as a tap: the route changes, the charge falls back to 0 and fired() stays
        // false.
        QTRY_VERIFY(first->holdCharge()->value() > 0);
        QTest::mouseRelease(first, Qt::LeftButton, {}, first->rect().center());
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/analyze"));
        QTRY_COMPARE(first->holdCharge()->value(), 0.0);
        QVERIFY(!first->holdCharge()->fired());
        // The items are asked for again after the change of route, so the check reads the bar as
        // it is now.
        QTRY_VERIFY(rig.scaffold()->bottomBar()->slotItems().constFirst()->isSelected());
    }

    void holdOffersTheTabsNotOnTheBar()
    {
        ShellRig rig(kNarrow);
        OvalNavItem *first = rig.scaffold()->bottomBar()->slotItems().constFirst();
        QTest::mousePress(first, Qt::LeftButton, {}, first->rect().center());
        // The button is still down: the card must come from the hold alone, before any release.
        QTRY_VERIFY(rig.view->findChild<NavSlotQuickSwapCard *>());
        auto *card = rig.view->findChild<NavSlotQuickSwapCard *>();
        QStringList labels;
        for (const NavSlotOption &option : card->options())
            labels.append(option.label);
        // Neither Analyze, which the held slot shows, nor any other tab already on the bar is
        // offered, and the order is that of the card. The chip index used below counts in this
        // list.
        QCOMPARE(labels, (QStringList{QStringLiteral("Today"), QStringLiteral("Letters"), QStringLiteral("Topics"),
                                      QStringLiteral("Hymns"), QStringLiteral("Studies"), QStringLiteral("Lexicon")}));
        QVERIFY(first->holdCharge()->fired());
        QTest::mouseRelease(first, Qt::LeftButton, {}, first->rect().center());

        // Anchored at the held slot: 8 px above it, the caret under its centre.
        const QRectF slot(QPointF(first->mapTo(first->window(), QPoint(0, 0))), QSizeF(first->size()));
        const QuickSwapGeometry geometry = card->geometryIn(QSizeF(rig.view->size()));
        QCOMPARE(geometry.card.bottom(), slot.top() - 8);
        // The caret keeps 24 px from either side of the window: a slot centred at x 10 would get
        // 24, one at 410 would get 396.
        QCOMPARE(geometry.anchorX, std::clamp(slot.center().x(), 24.0, kNarrow.width() - 24.0));

        auto *dialog = rig.view->findChild<BarrierDialog *>();
        // The dialog must have finished appearing before the click, so that the chip is where its
        // rectangle says.
        QTRY_COMPARE(dialog->shown(), 1.0);
        // Index 2 is the third label, Topics. The rectangle is in window coordinates and is mapped
        // into the card for the click.
        const QRectF chip = card->chipWindowRect(2);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->mapFrom(card->window(), chip.center().toPoint()));
        // The pick flies into the slot; the slot changes when it lands.
        auto *ghost = rig.view->findChild<NavSlotFlightGhost *>();
        QVERIFY(ghost);
        QCOMPARE(ghost->option().label, QStringLiteral("Topics"));
        // Right after the pick the store still holds the old tab, 8, for this slot. It turns to 5
        // only when the ghost lands, and the item's label follows the store.
        QCOMPARE(rig.services->tabConfigStore().tabForSlot(1), 8);
        QTRY_COMPARE(rig.services->tabConfigStore().tabForSlot(1), 5);
        QTRY_VERIFY(!rig.view->findChild<NavSlotFlightGhost *>());
        QTRY_COMPARE(first->option().label, QStringLiteral("Topics"));
        QCOMPARE(rig.router->location(), QStringLiteral("/studies")); // a hold is no tap
        QTRY_VERIFY(!rig.view->findChild<BarrierDialog *>());
    }

    void holdingTheSealOpensTheCustomiser()
    {
        ShellRig rig(kNarrow);
        BottomNavBar *bar = rig.scaffold()->bottomBar();
        CenterSealNavItem *seal = bar->seal();
        // Looked at as the push lands, before any frame of the transition.
        std::optional<QRectF> from;
        std::optional<QRectF> to;
        bool barHidden = false;
        QString tag;
        QPointer<QWidget> navigator;
        // The flight is short-lived, so its values are copied while the router reports the change.
        // Qt calls slots in the order they were connected, so those the shell connected earlier
        // have run by then. A change without a flight leaves the copies as they were.
        QObject::connect(rig.router.get(), &Router::changed, rig.view.get(), [&] {
            auto *flight = rig.view->findChild<PageHeroFlight *>();
            if (!flight)
                return;
            from = flight->fromRect();
            to = flight->toRect();
            tag = flight->tag();
            navigator = flight->parentWidget();
            // A graphics effect on the bar is how the hero hides it during the flight; without
            // that the bar would show twice.
            barHidden = bar->graphicsEffect() != nullptr;
        });
        const QPoint at = seal->circleRect().center().toPoint();
        QTest::mousePress(seal, Qt::LeftButton, {}, at);
        // The seal is kept pressed until the route changes, which makes this a hold; a short click
        // goes to the Bible instead.
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/settings/bottom-links"));
        QTest::mouseRelease(seal, Qt::LeftButton, {}, at);
        // The push carries the rectangle of the seal's circle to the new page in the route's extra
        // value.
        const QVariant extra = rig.router->top().state.extra;
        QVERIFY(extra.canConvert<QRectF>());
        QCOMPARE(extra.toRectF().size(), QSizeF(CenterSealNavItem::kCircle, CenterSealNavItem::kCircle));

        QVERIFY(from && to && navigator);
        QCOMPARE(tag, QString::fromLatin1(NavBarHero::kTag));
        QVERIFY(barHidden);
        auto *page = rig.view->findChild<SettingsBottomLinksScreen *>();
        QVERIFY(page);
        NavBarReplica *replica = page->customizer()->replica();
        // Both ends are given in the coordinates of the flight's parent, so the bar and the
        // replica are mapped into that same widget before comparing.
        QCOMPARE(*from, QRectF(QPointF(bar->mapTo(navigator, QPoint(0, 0))), QSizeF(bar->size())));
        QCOMPARE(*to, QRectF(QPointF(replica->mapTo(navigator, QPoint(0, 0))), QSizeF(replica->size())));
        // The replica sits higher in the window than the bar, so the flight goes upwards.
        QVERIFY(to->top() < from->top());
        // Both heroes show again once the transition is over.
        QTRY_VERIFY(!rig.view->findChild<PageHeroFlight *>());
        // With the effect gone each widget draws itself again; one left behind would keep it
        // hidden.
        QCOMPARE(replica->graphicsEffect(), nullptr);
        QCOMPARE(bar->graphicsEffect(), nullptr);

        // Back: the replica flies into the bar.
        from.reset();
        // The copy was emptied just before, so a value in from proves that the pop started a
        // flight of its own. The slot writes both ends together, which makes to a fresh value as
        // well.
        rig.router->pop();
        QVERIFY(from && to);
        QCOMPARE(to->height(), double(bar->height()));
        QTRY_VERIFY(!rig.view->findChild<PageHeroFlight *>());
        QTRY_COMPARE(bar->graphicsEffect(), nullptr);
    }

    // The two bars cross-fade: the source at 1 − a, the destination at a.
    void barHeroCrossFades()
    {
        // An empty widget will do, as paintFlight is handed both pictures and draws them itself.
        QWidget bar;
        const NavBarHero hero(&bar);
        QPixmap red(10, 10);
        red.fill(Qt::red);
        QPixmap blue(10, 10);
        blue.fill(Qt::blue);
        QImage frame(10, 10, QImage::Format_RGB32);
        frame.fill(Qt::black);
        QPainter painter(&frame);
        hero.paintFlight(painter, QRectF(0, 0, 10, 10), red, blue, 0.25);
        // Painting has to be finished before the image's pixels are read.
        painter.end();
        const QColor mixed = frame.pixelColor(5, 5);
        // Blue at 0.25 over red at 0.75, over black.
        QVERIFY(qAbs(mixed.blueF() - 0.25) < 0.02);
        // Red is drawn at 0.75 over black, then blue at 0.25 leaves three quarters of it: 0.75 ×
        // 0.75 = 0.5625. The margin of 0.02 covers the rounding to 8-bit colour.
        QVERIFY(qAbs(mixed.redF() - 0.75 * 0.75) < 0.02);
    }

    void tappingTheSealOpensTheBible()
    {
        ShellRig rig(kNarrow);
        CenterSealNavItem *seal = rig.scaffold()->bottomBar()->seal();
        // Pressed and released at once, so the hold never fills; the circle's centre is used
        // because it is the part of the seal that takes the press.
        QTest::mouseClick(seal, Qt::LeftButton, {}, seal->circleRect().center().toPoint());
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/bible"));
        QTRY_VERIFY(rig.scaffold()->bottomBar()->seal()->isSelected());
    }
};

// The moc output included below the list is needed because these Q_OBJECT classes are declared in
// a source file, not in a header.
LECTORIO_TEST(HideOnScrollTest)
LECTORIO_TEST(DrawerHostTest)
LECTORIO_TEST(DrawerControlsTest)
LECTORIO_TEST(NavEntriesTest)
#include "narrow_shell_test.moc"
