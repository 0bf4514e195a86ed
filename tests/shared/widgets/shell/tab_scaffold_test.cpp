/*
 * Checks the shell through a live window: which tab and rail entry a location marks, where a tap
 * on a tab leads, what the account menu offers, and how the rail and side panels share the width.
 * Most tests build a ShellRig, act on its scaffold or router, then compare location, match count
 * or geometry. What changes on a later turn of the event loop is polled with the QTRY macros,
 * while a plain QCOMPARE straight after an action pins what must hold at once. A push can bring a
 * page with its own scaffold, so tests that push ask the rig for it again.
 */
#include "features/bible/presentation/widgets/bible_drawer.h"
#include "features/bible/presentation/widgets/bible_drawer/chapter_verse_grid.h"
#include "shared/state/auth_store.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shell_test_rig.h"
#include "support/gate.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Wide enough for the desktop layout, with its rail and side panels; the tests below leave that
// layout by narrowing to 1024 or 900.
const QSize kDesktop(1280, 800);

// A sign-out that ends, or fails, when the test opens the gate.
QCoro::Task<> signOutThrough(Gate *gate, bool fails)
{
    // The parameters are copied into the coroutine frame, so they survive the suspension here even
    // if the calling lambda is gone. The gate is only pointed to and must outlive the wait.
    co_await gate->passed();
    if (fails)
        throw std::runtime_error("network down");
}

BackendSession sessionFor(const QString &email)
{
    // No display name is set, so the account label has to come from the e-mail.
    BackendSession session;
    session.accessToken = QStringLiteral("token");
    session.user.id = QStringLiteral("u1");
    session.user.email = email;
    return session;
}

// The entries as the menu draws them ("&&" shows as "&").
QStringList menuTexts(QMenu *menu)
{
    // iconText() is the action's text with its mnemonic markers removed, so an entry written
    // "Reading && Text" is listed as "Reading & Text". Separators become "-", which lets one list
    // comparison check grouping as well as order.
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->iconText());
    return texts;
}

// Looks an entry up by the same text menuTexts() lists, so callers write a single "&". Null when
// no entry matches.
QAction *menuAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->iconText() == text)
            return action;
    return nullptr;
}

} // namespace

// Covers the two answers to "which tab is this": the index computed from a location alone, and the
// selection of the scaffold around the page, which also depends on how the page was opened.
class TabScaffoldSelectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void indexForLocation_data()
    {
        // Locations are matched by how they begin, so "/biblestudy" counts as the reader's tab 2
        // just as "/bible?book=john&chapter=3" does. Locations that belong to no tab, such as
        // "/settings", fall back to 0, which is also the Studies tab.
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("index");
        QTest::newRow("reader with query") << "/bible?book=john&chapter=3" << 2;
        QTest::newRow("no separator check") << "/biblestudy" << 2;
        QTest::newRow("settings") << "/settings" << 0;
        QTest::newRow("analytics") << "/analytics" << 0;
        QTest::newRow("hymn page") << "/hymns/read/h1" << 1;
        QTest::newRow("councils") << "/councils" << 11;
        QTest::newRow("paths") << "/paths" << 12;
    }
    void indexForLocation()
    {
        QFETCH(QString, location);
        QFETCH(int, index);
        QCOMPARE(TabScaffold::_indexForLocation(location), index);
    }

    void framedPageWithoutTabSelectsNothing()
    {
        // indexForLocation() gives 0 for "/settings", yet the scaffold framing that page must
        // report -1, or the rail would mark Studies for a page that is not part of it.
        ShellRig rig(kDesktop, QStringLiteral("/bible"));
        QCOMPARE(rig.scaffold()->selectedIndex(), 2);
        rig.router->push(QStringLiteral("/settings"));
        // The scaffold is fetched anew on each poll and checked for null, since the page around it
        // is changing meanwhile.
        QTRY_VERIFY(rig.scaffold() && rig.scaffold()->selectedIndex() == -1);
        for (DesktopRailItem *item : rig.scaffold()->rail()->items())
            QVERIFY2(!item->isSelected(), qPrintable(item->item().label));
    }

    void analyticsEntryOpensItsScreenAndStaysMarked()
    {
        ShellRig rig(kDesktop, QStringLiteral("/bible"));
        // Searches the rail of the current scaffold on every call, because the push further down
        // may bring another scaffold with its own rail items.
        const auto entry = [&rig](const QString &label) -> DesktopRailItem * {
            for (DesktopRailItem *item : rig.scaffold()->rail()->items())
                if (item->item().label == label)
                    return item;
            return nullptr;
        };
        QStringList study;
        for (const ShellNavItem &item : desktopRailSections().first().items)
            study.append(item.label);
        // The whole list is compared, so adding, renaming or moving a rail entry means changing
        // this expectation too.
        QCOMPARE(study, (QStringList{"Bible", "Paths", "Topics", "Studies", "Journal", "Analyze", "Analytics", "Lexicon",
                                     "Devotional"}));
        // No rail entry leads to the Councils tab.
        QStringList library;
        for (const ShellNavItem &item : desktopRailSections().last().items)
            library.append(item.label);
        QCOMPARE(library, (QStringList{"Hymns", "Letters", "Libraries", "Creeds"}));
        QVERIFY(entry("Analytics"));
        // The entry carries a location of its own, because a tab index could not tell it from
        // Studies: both give 0.
        QCOMPARE(entry("Analytics")->item().location, std::optional<QString>("/analytics"));
        entry("Analytics")->click();
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/analytics"));
        QTRY_VERIFY(entry("Analytics")->isSelected());
        // Studies, which the location's tab index names, is not marked beside it.
        QCOMPARE(rig.scaffold()->selectedIndex(), 0);
        QVERIFY(!entry("Studies")->isSelected());
        // A page below "/analytics" keeps the entry marked, even when it is pushed rather than
        // opened from the rail.
        rig.router->push(QStringLiteral("/analytics/heatmap"));
        QTRY_VERIFY(rig.scaffold() && rig.view->findChild<QWidget *>(QStringLiteral("AnalyticsFocusScreen")));
        QTRY_VERIFY(entry("Analytics") && entry("Analytics")->isSelected());
        QVERIFY(!entry("Studies")->isSelected());
        // A location that only begins with its letters is no analytics page; a query is.
        DesktopNavigationRail *rail = rig.scaffold()->rail();
        // Index 8 is Analyze's tab in both calls, so only the location differs. "/analyticsbook"
        // leaves the mark on Analyze; "/analytics?lens=1" moves it to Analytics, which takes
        // precedence over the index.
        rail->setSelection(8, QStringLiteral("/analyticsbook"));
        QVERIFY(entry("Analyze")->isSelected());
        QVERIFY(!entry("Analytics")->isSelected());
        rail->setSelection(8, QStringLiteral("/analytics?lens=1"));
        QVERIFY(!entry("Analyze")->isSelected());
        QVERIFY(entry("Analytics")->isSelected());
    }

    void tabRestoresWhereItWasLeft()
    {
        // Leaves Hymns while a hymn is open over its root, then comes back to it by tapping the
        // tab.
        ShellRig rig(kDesktop, QStringLiteral("/hymns"));
        rig.router->push(QStringLiteral("/hymns/read/h1"));
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/hymns/read/h1"));
        rig.scaffold()->_onItemTapped(2);
        QCOMPARE(rig.router->location(), QStringLiteral("/bible"));
        rig.scaffold()->_onItemTapped(1);
        // Read before the event loop turns: the tap goes to the tab's root first, and the
        // remembered page is pushed over it on a later turn.
        QCOMPARE(rig.router->location(), QStringLiteral("/hymns"));
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/hymns/read/h1"));
        // Root and hymn page are two matches, so going back from the restored page lands on
        // "/hymns" instead of leaving the tab.
        QCOMPARE(rig.router->matches().size(), 2);
        rig.router->pop();
        QCOMPARE(rig.router->location(), QStringLiteral("/hymns"));
    }

    // A page opened over a tab's root is that tab's on the rail, whatever tab
    // its route names; tapping either tab starts that tab at its root.
    void aPageOpenedOverATabIsThatTabs()
    {
        // Tab 1 is Hymns, which the route's path names; tab 4 is Libraries, from whose root the
        // page was opened. Each pass builds its own rig, so the first tap cannot affect the
        // second.
        for (const int tapped : {1, 4}) {
            ShellRig rig(kDesktop, QStringLiteral("/library"));
            rig.router->push(QStringLiteral("/hymns/catalog"));
            QTRY_COMPARE(rig.router->location(), QStringLiteral("/hymns/catalog"));
            // By path alone "/hymns/catalog" would be tab 1; the root beneath it decides for 4.
            QTRY_VERIFY(rig.scaffold() && rig.scaffold()->selectedIndex() == 4);
            QStringList selected;
            for (DesktopRailItem *item : rig.scaffold()->rail()->items())
                if (item->isSelected())
                    selected.append(item->item().label);
            QCOMPARE(selected, QStringList{QStringLiteral("Libraries")});
            rig.scaffold()->_onItemTapped(tapped);
            QCOMPARE(rig.router->location(), tapped == 1 ? QStringLiteral("/hymns") : QStringLiteral("/library"));
            // A single match means the catalogue is gone from the stack and was not restored over
            // either root.
            QCOMPARE(rig.router->matches().size(), 1);
        }
    }

    // A catalogue opened from the Library was the Library's visit: the rail's Creeds, Letters
    // and Hymns, pressed after leaving, open their own home, not that catalogue.
    void aCatalogueOpenedFromTheLibraryIsNotItsTabsToRestore_data()
    {
        // Each row gives the tab to press, the catalogue whose path begins with that tab's root,
        // and the root that must open instead.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("home");
        QTest::newRow("hymns") << 1 << "/hymns/catalog" << "/hymns";
        QTest::newRow("letters") << 3 << "/letters/catalog" << "/letters";
        QTest::newRow("creeds") << 6 << "/confessions/catalog" << "/confessions";
    }
    void aCatalogueOpenedFromTheLibraryIsNotItsTabsToRestore()
    {
        QFETCH(int, tab);
        QFETCH(QString, catalogue);
        QFETCH(QString, home);
        ShellRig rig(kDesktop, QStringLiteral("/library"));
        rig.router->push(catalogue);
        QTRY_COMPARE(rig.router->location(), catalogue);
        // Restoring happens on return to a tab, so the test must first leave for the reader, a tab
        // that has no part in the question.
        rig.scaffold()->_onItemTapped(2);
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/bible"));
        rig.scaffold()->_onItemTapped(tab);
        QCOMPARE(rig.router->location(), home);
        // A restore would push its page on the next turn of the loop: let that turn come.
        QCoreApplication::processEvents();
        QCOMPARE(rig.router->location(), home);
        // The location alone would not show a page left underneath; one match rules that out.
        QCOMPARE(rig.router->matches().size(), 1);
    }

    // Tapping the tab already selected drops the pages over its root. The remembered location
    // plays no part here, unlike when returning from another tab.
    void currentTabAgainPopsToItsRoot()
    {
        ShellRig rig(kDesktop, QStringLiteral("/hymns"));
        rig.router->push(QStringLiteral("/hymns/read/h1"));
        QTRY_VERIFY(rig.scaffold());
        rig.scaffold()->_onItemTapped(1);
        QCOMPARE(rig.router->location(), QStringLiteral("/hymns"));
        QCOMPARE(rig.router->matches().size(), 1);
    }
};

// Covers the label on the rail's account button, the menu it opens in each sign-in state, and
// where the entries lead.
class DesktopAccountMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void label_data()
    {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("label");
        QTest::newRow("e-mail before @") << "" << "ann@x.org" << "ann";
        QTest::newRow("display name first") << "Ann Lee" << "ann@x.org" << "Ann Lee";
        QTest::newRow("no @") << "" << "ann" << "ann";
        QTest::newRow("signed out") << "" << "" << "Account";
    }
    void label()
    {
        QFETCH(QString, displayName);
        QFETCH(QString, email);
        QFETCH(QString, label);
        QCOMPARE(desktopAccountLabel(displayName, email), label);
    }

    void signedOutOffersSignIn()
    {
        ShellRig rig(kDesktop);
        DesktopUtilityMenuButton *button = rig.scaffold()->rail()->accountButton();
        QCOMPARE(button->label(), QStringLiteral("Account"));
        // The menu has to open without blocking: the test reads its entries as soon as click()
        // returns.
        button->click();
        QVERIFY(button->menu());
        QCOMPARE(menuTexts(button->menu()), (QStringList{QStringLiteral("Settings"), QStringLiteral("Reading & Text"),
                                                          QStringLiteral("Marks"), QStringLiteral("Account"),
                                                          QStringLiteral("-"), QStringLiteral("Sign In")}));
        // Every entry reads as written: none takes a letter of it as a shortcut.
        for (QAction *action : button->menu()->actions())
            QVERIFY2(QKeySequence::mnemonic(action->text()).isEmpty(), qPrintable(action->text()));
        menuAction(button->menu(), QStringLiteral("Sign In"))->trigger();
        // Only the beginning is compared, so whatever follows the path, such as a query, does not
        // matter.
        QTRY_VERIFY(rig.router->location().startsWith(QStringLiteral("/sign-in")));
    }

    void marksOpensTheHighlightsPage()
    {
        ShellRig rig(kDesktop, QStringLiteral("/bible"));
        DesktopUtilityMenuButton *button = rig.scaffold()->rail()->accountButton();
        button->click();
        // The entry is triggered directly on the action, which needs no pointer position over the
        // popup.
        menuAction(button->menu(), QStringLiteral("Marks"))->trigger();
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/highlights"));
        // Pushed over the reader, with no tab selected.
        QCOMPARE(rig.router->matches().size(), 2);
        QTRY_VERIFY(rig.scaffold() && rig.scaffold()->selectedIndex() == -1);
        QTRY_VERIFY(rig.view->findChild<QWidget *>(QStringLiteral("DrawerHighlightsScreen")));
    }

    void signOutGoesToTheReaderWhenFinished()
    {
        ShellRig rig(kDesktop);
        AuthStore &auth = rig.services->authStore();
        // Replaces the session before the button is read, so the label and the menu's last entry
        // are those of a signed-in user.
        auth.setSessionForTesting(sessionFor(QStringLiteral("ann@x.org")));
        Gate signedOut;
        // The gate holds the sign-out half way, which makes the moment between pressing the entry
        // and its end observable.
        auth.setSignOutForTesting([&signedOut] { return signOutThrough(&signedOut, false); });
        DesktopUtilityMenuButton *button = rig.scaffold()->rail()->accountButton();
        QCOMPARE(button->label(), QStringLiteral("ann"));
        button->click();
        QCOMPARE(menuTexts(button->menu()).constLast(), QStringLiteral("Sign Out"));
        menuAction(button->menu(), QStringLiteral("Sign Out"))->trigger();
        // Everything able to run has run while the gate is still shut, so an unchanged location
        // shows that navigation waits for the sign-out to end.
        drainQueuedWork();
        QCOMPARE(rig.router->location(), QStringLiteral("/studies"));
        signedOut.open();
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/bible"));
    }

    void failedSignOutStaysOnThePage()
    {
        ShellRig rig(kDesktop);
        AuthStore &auth = rig.services->authStore();
        auth.setSessionForTesting(sessionFor(QStringLiteral("ann@x.org")));
        Gate failed;
        auth.setSignOutForTesting([&failed] { return signOutThrough(&failed, true); });
        // Has to be registered before the failure happens. Qt Test also fails the test if the
        // message never arrives, so this line checks that the error is reported as uncaught.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[uncaught\\] .*network down")));
        DesktopUtilityMenuButton *button = rig.scaffold()->rail()->accountButton();
        button->click();
        menuAction(button->menu(), QStringLiteral("Sign Out"))->trigger();
        failed.open();
        // The failure has ended the sign-out; the page stays.
        drainQueuedWork();
        QCOMPARE(rig.router->location(), QStringLiteral("/studies"));
    }
};

// Covers the rail's width, scroll position and visibility, the stored collapsed state, and the
// assistant panel that shares the desktop layout with it.
class DesktopRailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collapsingTurnsCompactBelow140()
    {
        ShellRig rig(kDesktop);
        DesktopNavigationRail *rail = rig.scaffold()->rail();
        QCOMPARE(rail->width(), DesktopNavigationRail::kExpandedWidth);
        QVERIFY(!rail->compact());
        // Qt's shared animation clock lets a new animation's first step cover
        // the time since its last tick; start from a still window so that time is short.
        QVERIFY(waitUntilSettled(*rail));
        // Started just before the click, so the elapsed time covers the whole animation and can
        // expose a jump.
        QElapsedTimer clock;
        clock.start();
        rail->collapseToggle()->click();
        bool sawExpandedForm = false;
        bool sawCompactForm = false;
        bool formFollowedWidth = true;
        // Sampled between frames until the width lands.
        const bool collapsed = QTest::qWaitFor(
            [&] {
                // Width and form are read in the same sample, so the entry must change form
                // exactly when the width crosses the threshold. The results are gathered in flags
                // because QVERIFY returns without a value, which a lambda returning bool cannot
                // do.
                const bool compact = rail->width() < DesktopNavigationRail::kCompactBelow;
                formFollowedWidth = formFollowedWidth && rail->items().constFirst()->isCompact() == compact;
                (compact ? sawCompactForm : sawExpandedForm) = true;
                return rail->width() == DesktopNavigationRail::kCollapsedWidth;
            },
            3000);
        // Checked before the landing, so a form that lags behind the width is reported as such and
        // not as a timeout.
        QVERIFY(formFollowedWidth);
        QVERIFY(collapsed);
        QCOMPARE(rail->width(), DesktopNavigationRail::kCollapsedWidth);
        // Both forms must have been sampled; otherwise the flag above could hold without the
        // switch ever being seen.
        QVERIFY(sawCompactForm);
        QVERIFY(sawExpandedForm);
        // Animated over time, not jumped; the first step may still catch up a tick or two.
        QVERIFY2(clock.elapsed() >= DesktopNavigationRail::kWidthMs / 2, qPrintable(QString::number(clock.elapsed())));
        // The stored state may follow the click later, so it is polled rather than read once.
        QTRY_VERIFY(rig.services->desktopSidebarStore().collapsed());
        QCOMPARE(rail->items().constFirst()->toolTip(), QStringLiteral("Bible"));
    }

    // A rail first laid out short scrolled to its selection and kept that
    // scroll once the window had its height, hiding "STUDY" after a restart.
    void aRailThatGrowsShowsItsEntriesFromTheTop()
    {
        // At 300 pixels the list does not fit, and the rail scrolls to bring the selected Studies
        // entry into view.
        ShellRig rig(QSize(1280, 300));
        DesktopNavigationRail *rail = rig.scaffold()->rail();
        QTRY_VERIFY(rail->listScroll() > 0);
        rig.view->resize(1280, 800);
        QTRY_COMPARE(rail->listScroll(), 0);
        // A user's own scroll is kept through the next resize.
        rig.view->resize(1280, 300);
        QTRY_VERIFY(rail->listScroll() > 0);
        // An angle delta of 120 is one notch of an ordinary wheel, and a positive one scrolls
        // towards the top.
        QWheelEvent wheel(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the viewport, since that is the widget on which a scroll area receives its wheel
        // events.
        QCoreApplication::sendEvent(rail->findChild<QScrollArea *>()->viewport(), &wheel);
        const int scrolled = rail->listScroll();
        // Still too short for the whole list, so returning to the top or to the selection would
        // show as a changed value.
        rig.view->resize(1280, 320);
        QCoreApplication::processEvents();
        QCOMPARE(rail->listScroll(), scrolled);
    }

    void collapsedSurvivesARestart()
    {
        TempPreferences prefs;
        {
            // The inner scope destroys the first store before the preferences are reopened, so the
            // second can learn the state only from what was written. It starts from fresh
            // preferences, and one toggle makes it collapsed.
            DesktopSidebarStore store(prefs.store());
            runToEnd(store.initialize());
            runToEnd(store.toggleCollapsed());
        }
        prefs.reopen();
        DesktopSidebarStore again(prefs.store());
        runToEnd(again.initialize());
        QVERIFY(again.collapsed());
    }

    // The assistant's side panel steps aside while the window is too narrow for it, and is back,
    // with what it held, once the window is wide again.
    void theAssistantPanelComesBackOnWidening()
    {
        ShellRig rig(kDesktop);
        // A guarded pointer, so a scaffold replaced by the resize would fail the checks below
        // instead of being read after deletion.
        const QPointer<TabScaffold> scaffold = rig.scaffold();
        scaffold->_setDesktopAssistantPanelVisible(true);
        // The panel has finished sliding in once its right edge meets the scaffold's.
        QTRY_COMPARE(scaffold->assistantPanel()->x() + TabScaffold::kAssistantWidth, scaffold->width());
        const QPointer<QWidget> panel = scaffold->assistantPanel();
        rig.view->resize(QSize(1024, 700));
        QTRY_VERIFY(scaffold && !scaffold->desktopLayout());
        // While the window is narrow the panel may be hidden or absent; what counts here is that
        // it does not show.
        QVERIFY(!panel || !panel->isVisible());
        // Whatever the narrowing left for the next turn of the loop has run: the panel is still open.
        QCoreApplication::processEvents();
        // The flag records that the panel is wanted, apart from whether there is room for it;
        // clearing it on narrowing would keep the panel from returning.
        QVERIFY(scaffold->desktopAssistantPanelVisible());
        rig.view->resize(kDesktop);
        QTRY_VERIFY(scaffold->desktopLayout());
        QTRY_VERIFY(scaffold->assistantPanel() && scaffold->assistantPanel()->isVisible());
        // The same widget must come back, since a rebuilt one would have lost what it held. Had
        // the first been deleted, the guarded pointer would be null and the comparison would fail.
        QCOMPARE(scaffold->assistantPanel(), panel.data());
        QTRY_COMPARE(scaffold->assistantPanel()->x() + TabScaffold::kAssistantWidth, scaffold->width());
    }

    void forceHiddenShowsNoRail()
    {
        ShellRig rig(kDesktop);
        // Opened before the rail is hidden, to show that hiding the rail leaves the assistant
        // panel alone.
        rig.scaffold()->_setDesktopAssistantPanelVisible(true);
        rig.services->desktopSidebarStore().setForceHidden(true);
        QTRY_VERIFY(!rig.scaffold()->rail()->isVisible());
        // With the rail gone the content starts at the left edge, after the 16 pixel margin that a
        // gradient theme adds.
        QCOMPARE(rig.scaffold()->contentFrame()->x(), AppColors::gradient() ? 16 : 0);
        // It slides in over 240 ms.
        QTRY_VERIFY(rig.scaffold()->assistantPanel()->isVisible());
        QCOMPARE(rig.scaffold()->assistantPanel()->width(), TabScaffold::kAssistantWidth);
        QTRY_COMPARE(rig.scaffold()->assistantPanel()->x() + TabScaffold::kAssistantWidth, rig.scaffold()->width());
    }
};

// Covers the Bible panel beside the rail: the room it takes from the content, and when it gives
// that room back.
class DesktopBiblePanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standsBetweenTheRailAndTheContent()
    {
        ShellRig rig(kDesktop);
        TabScaffold *scaffold = rig.scaffold();
        // The panel is not created until it is first asked for.
        QVERIFY(!scaffold->biblePanel());
        // Kept as the baseline: opening the panel may move only the content's left edge, and
        // closing it must restore this rectangle.
        const QRect contentAlone = scaffold->contentFrame()->geometry();

        scaffold->_setDesktopBiblePanelVisible(true);
        auto *panel = qobject_cast<BibleDrawer *>(scaffold->biblePanel());
        QVERIFY(panel && panel->isVisible() && panel->embedded());
        QVERIFY(!panel->dock());
        const int inset = AppColors::gradient() ? 16 : 12;
        // QRect::right() is the last column inside the rectangle, so adding 1 gives the first
        // column past the rail.
        const int railRight = scaffold->rail()->geometry().right() + 1;
        // The same inset is left on the panel's sides, top and bottom. In the 800 pixel high
        // window that makes it 776 high with an inset of 12, or 768 with 16.
        QCOMPARE(panel->geometry(), QRect(railRight + inset, inset, 332, kDesktop.height() - 2 * inset));
        const QRect content = scaffold->contentFrame()->geometry();
        // The content therefore begins 332 plus two insets past the rail: 356 pixels with an inset
        // of 12, 364 with 16.
        QCOMPARE(content.left(), panel->geometry().right() + 1 + inset);
        QCOMPARE(content.right(), contentAlone.right());
        QCOMPARE(content.top(), contentAlone.top());

        scaffold->_setDesktopBiblePanelVisible(false);
        QVERIFY(!panel->isVisible());
        QCOMPARE(scaffold->contentFrame()->geometry(), contentAlone);
    }

    void openingAVerseHidesIt()
    {
        ShellRig rig(kDesktop);
        // Set before the panel is opened. The spaces around the address check that it is trimmed
        // before the part ahead of "@" becomes the name line.
        rig.services->authStore().setSessionForTesting(sessionFor(QStringLiteral("  jane.doe@example.org ")));
        QPointer<TabScaffold> scaffold = rig.scaffold();
        scaffold->_setDesktopBiblePanelVisible(true);
        auto *panel = qobject_cast<BibleDrawer *>(scaffold->biblePanel());
        QVERIFY(panel);
        QCOMPARE(panel->nameLine(), std::optional<QString>(QStringLiteral("Name: jane.doe")));
        // The books may arrive after the panel does, so the button is awaited before a book is
        // chosen.
        QTRY_VERIFY(panel->bookButton(QStringLiteral("john")));
        panel->selectBook(QStringLiteral("john"));
        // John has 21 chapters; waiting for that count makes sure the grid shows this book before
        // a chapter is picked.
        QTRY_COMPARE(panel->grid()->chapterCount(), 21);
        panel->selectChapter(3);
        // After selectChapter(3) the cells stand for verses, so a click in the middle of cell 16
        // opens John 3:16.
        QTest::mouseClick(panel->grid(), Qt::LeftButton, {}, panel->grid()->verseCell(16).center());
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"));
        // The navigation must have kept this scaffold; the guarded pointer is checked before the
        // lines below use it.
        QVERIFY(scaffold);
        QVERIFY(!scaffold->desktopBiblePanelVisible());
        QVERIFY(!panel->isVisible());
        // The content is back beside the rail, with a gap of 16 under a gradient theme and none
        // otherwise.
        QCOMPARE(scaffold->contentFrame()->x(), scaffold->rail()->geometry().right() + 1 + (AppColors::gradient() ? 16 : 0));
    }

    void aNarrowWindowShowsNoPanel()
    {
        ShellRig rig(kDesktop);
        TabScaffold *scaffold = rig.scaffold();
        scaffold->_setDesktopBiblePanelVisible(true);
        rig.view->resize(900, 800);
        QTRY_VERIFY(!scaffold->desktopLayout());
        // The panel object remains after narrowing and is only hidden, so it can be asked
        // directly.
        QVERIFY(!scaffold->biblePanel()->isVisible());
        // Without the desktop layout neither rail nor margin takes any room: the content fills the
        // scaffold.
        QCOMPARE(scaffold->contentFrame()->geometry(), scaffold->rect());
    }
};

// A new test class in this file needs its own registration here. The moc include has to stay as
// well, because the Q_OBJECT classes are defined in a source file and not in a header.
LECTORIO_TEST(TabScaffoldSelectionTest)
LECTORIO_TEST(DesktopAccountMenuTest)
LECTORIO_TEST(DesktopRailTest)
LECTORIO_TEST(DesktopBiblePanelTest)
#include "tab_scaffold_test.moc"
