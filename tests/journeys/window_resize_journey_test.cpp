#include "journey_boot.h"
#include "journey_library.h"
#include "journey_reader.h"

#include "features/ai_chat/presentation/widgets/assistant_launcher_orb.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_menu_row.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confessions_hero.h"
#include "shared/widgets/buttons/hero_circle_button.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_settings_dock.h"
#include "features/library/presentation/widgets/history/library_shelf_grid.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/drawer_host_shell.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/test_registry.h"

#include <QScreen>
#include <QScrollArea>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// What the window shows now, as its screen has it: a part left undrawn after a resize stays as it was.
QImage shownPicture(QWidget &window)
{
    return window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
}

// The window resized as a window manager resizes it, once its screen has settled there.
bool resizeSettled(QWidget &window, QSize size)
{
    window.resize(size);
    // What the resize posted (a part shown later, a new layout pass) runs before the screen is read.
    QCoreApplication::processEvents();
    return QTest::qWaitFor([&] { return window.size() == size && motionSettledIn(window); }, 10000);
}

// Why the rail does not run the window's height with every entry in sight, or empty.
QString railWhole(QWidget &window, DesktopNavigationRail *rail)
{
    if (!rail || !rail->isVisible())
        return QStringLiteral("no rail is shown");
    if (rail->height() != window.height())
        return QStringLiteral("the rail is %1 px high in a %2 px window").arg(rail->height()).arg(window.height());
    const QWidget *account = rail->accountButton();
    const int accountFoot = account->mapTo(&window, QPoint(0, account->height())).y();
    if (window.height() - accountFoot > 16)
        return QStringLiteral("the account row ends %1 px above the window's foot").arg(window.height() - accountFoot);
    auto *list = rail->findChild<QScrollArea *>();
    const QRect sight(list->viewport()->mapTo(&window, QPoint(0, 0)), list->viewport()->size());
    for (QWidget *last :
         {static_cast<QWidget *>(rail->items().constLast()), static_cast<QWidget *>(rail->assistantItem())})
        if (const QRect drawn(last->mapTo(&window, QPoint(0, 0)), last->size());
            drawn.top() < sight.top() || drawn.bottom() > sight.bottom())
            return QStringLiteral("%1 lies outside the rail's list").arg(describeWidget(last));
    return {};
}

} // namespace

// Started narrow, then widened and narrowed again: the rail and the Library's shelves are laid out
// and drawn for the size the window has, not the one before.
class WindowResizeJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theLayoutFollowsEveryResize()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(journey.boot(QSize(1000, 650)));
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);
        QTRY_VERIFY(motionSettledIn(window));

        QVERIFY(resizeSettled(window, QSize(1600, 1000)));
        QTRY_VERIFY(journey.scaffold() && journey.scaffold()->rail());
        const QString rail = railWhole(window, journey.scaffold()->rail());
        QVERIFY2(rail.isEmpty(), qPrintable(rail));
        QVERIFY(saveSettledShot(window, QStringLiteral("rail-after-widening-1600x1000.png")));

        const QString toLibrary = journey.clickRailEntry(QStringLiteral("Libraries"));
        QVERIFY2(toLibrary.isEmpty(), qPrintable(toLibrary));
        QTRY_VERIFY_WITH_TIMEOUT(shelfTileTitled(window, QStringLiteral("Lexicon")), 20000);
        // Wide, narrow, wide and narrow again: each time the shelves show their titles.
        for (const QSize size : {QSize(1280, 800), QSize(1024, 700), QSize(1600, 1000), QSize(1024, 700)}) {
            QVERIFY(resizeSettled(window, size));
            const QString label = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QTRY_VERIFY2(shownPicture(window) == window.grab().toImage(),
                         qPrintable(label + ": the window shows an old picture"));
            // The page's title stands at its inset on the desktop, after the drawer's button below it.
            LibraryScreen *library = shownLibrary(window);
            auto *header = library->findChild<PageHeader *>();
            const int titleAt =
                header->findChild<QWidget *>(QStringLiteral("PageHeaderTitle"))->mapTo(library, QPoint(0, 0)).x();
            const int toggle = header->drawerToggle()->width();
            QVERIFY2(size.width() >= kDesktopShellMinWidth
                         ? toggle == 0 && titleAt == PageHeader::kTabPageInset.left()
                         : toggle > 0 && titleAt > PageHeader::kTabPageInset.left() + toggle,
                     qPrintable(label + QStringLiteral(": the title stands at %1, after a drawer button %2 px wide")
                                            .arg(titleAt)
                                            .arg(toggle)));
            for (const QString &title : {QStringLiteral("Commentaries"), QStringLiteral("Lexicon")}) {
                LibraryShelfTile *tile = shelfTileTitled(window, title);
                QVERIFY2(tile && tile->isVisible(), qPrintable(label + ": no shelf " + title));
            }
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("library-shelves-after-resize-1024x700.png")));
        const QString toDrawer = clickDrawn(window, shownLibrary(window)->findChild<PageHeader *>()->drawerToggle());
        QVERIFY2(toDrawer.isEmpty(), qPrintable(toDrawer));
        QTRY_VERIFY(motionSettledIn(window));
        // The drawer's Settings & Account pill covers none of the rows its list shows.
        DrawerSettingsDock *dock = nullptr;
        QTRY_VERIFY((dock = shownWidgetOf<DrawerSettingsDock>(window)));
        const QRect pill(dock->pill()->mapTo(&window, QPoint(0, 0)), dock->pill()->size());
        auto *list = dock->findChild<QScrollArea *>(QStringLiteral("DrawerList"));
        const QRect sight(list->viewport()->mapTo(&window, QPoint(0, 0)), list->viewport()->size());
        for (DrawerMenuRow *row : list->findChildren<DrawerMenuRow *>()) {
            const QRect shown = QRect(row->mapTo(&window, QPoint(0, 0)), row->size()).intersected(sight);
            QVERIFY2(!row->isVisible() || !shown.intersects(pill),
                     qPrintable(row->spec().label + " lies under the pill"));
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("drawer-after-resize-1024x700.png")));
        // Resized with the drawer open, the page beside it is pictured at the window's new size.
        QVERIFY(resizeSettled(window, QSize(1100, 760)));
        auto *host = shownWidgetOf<DrawerHostShell>(window);
        QVERIFY(host && !host->pageImage().isNull());
        QCOMPARE(host->pageImage().deviceIndependentSize().toSize(), host->size());
        QVERIFY(journey.saveScreen(QStringLiteral("window-resize")));
    }
};

LECTORIO_JOURNEY_STAGE("window-resize", WindowResizeJourney)
namespace {
const bool kWindowResizeJourney = registerJourney("window-resize", {QStringLiteral("window-resize")});
} // namespace

// The Creeds page narrowed to 1024: its corner button stands clear of the assistant's orb.
class CreedsCornerJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCreedsCornerKeepsClearOfTheOrb()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(journey.boot(QSize(1280, 800)));
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail() && motionSettledIn(window), 20000);
        const QString toCreeds = journey.clickRailEntry(QStringLiteral("Creeds"));
        QVERIFY2(toCreeds.isEmpty(), qPrintable(toCreeds));
        ConfessionsScreen *creeds = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((creeds = shownWidgetOf<ConfessionsScreen>(window)) && creeds->hero(), 20000);
        QVERIFY(resizeSettled(window, QSize(1024, 700)));
        AssistantLauncherOrb *orb = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((orb = shownWidgetOf<AssistantLauncherOrb>(window)) && motionSettledIn(window), 20000);
        creeds = shownWidgetOf<ConfessionsScreen>(window);
        QVERIFY(creeds && creeds->hero());
        QWidget *corner = creeds->hero()->catalogButton();
        const QRect orbRect(orb->mapTo(&window, QPoint()), orb->size());
        const QRect cornerRect(corner->mapTo(&window, QPoint()), corner->size());
        QVERIFY(saveSettledShot(window, QStringLiteral("creeds-corner-1024x700.png")));
        QVERIFY2(!orbRect.intersects(cornerRect),
                 qPrintable(QStringLiteral("the corner button %1..%2 meets the orb %3..%4")
                                .arg(cornerRect.left()).arg(cornerRect.right()).arg(orbRect.left()).arg(orbRect.right())));
        QVERIFY(journey.saveScreen(QStringLiteral("creeds-corner")));
    }
};

LECTORIO_JOURNEY_STAGE("creeds-corner", CreedsCornerJourney)
namespace {
const bool kCreedsCornerJourney = registerJourney("creeds-corner", {QStringLiteral("creeds-corner")});
} // namespace

#include "window_resize_journey_test.moc"
