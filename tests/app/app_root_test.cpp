/*
 * Runs the application root in a real window, with network, preferences and close action under the
 * test's control, and checks how the shell reacts: the offline pill, lifecycle actions, palette
 * changes, the top layer, the backdrop and the close hook. All but the close test build a
 * RootedApp, wait until its window is exposed, then drive the router, the stores or the window
 * itself. Palette, connectivity source, close hook, row refreshes and motion setting are shared by
 * the whole process, so tests must put back what they change, in their own body or through
 * cleanup.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_composition.h"
#include "shared/app/app_services.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "platform/desktop/app_lifecycle.h"
#include "platform/motion_preference.h"
#include "routes/app_router.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "services/connectivity/connectivity_service.h"
#include "services/sync/user_row_sync_refresh.h"
#include "services/widgets/widget_bridge_service.h"
#include "shared/desktop/desktop_window_io.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/connectivity_banner.h"
#include "shared/widgets/shell/connectivity_banner.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QSignalSpy>
#include <QLabel>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A started application in its window, over a fresh container.
struct RootedApp {
    explicit RootedApp(QList<ConnectionKind> network = {ConnectionKind::wifi})
        : source(std::make_shared<ScriptedConnectivitySource>(std::move(network))), services(composedAppServices())
    {
        // Set before the root is built, so that whatever it reads of the network at start comes
        // from the script.
        ConnectivityService::instance().setSourceForTesting(source);
        // Onboarding counts as done before the router is built, so tests can go straight to the
        // settings page.
        services->onboardingStore().setCompleted(true);
        router = buildRouter(*services);
        app = new LectorioApp(router, *services);
        window.setRootView(app, services);
        window.resize(1280, 800);
        window.show();
    }

    [[nodiscard]] ConnectivityBanner &banner() const { return *app->overlay()->connectivityBanner(); }

    // The order matters: prefs is built before the services are composed, and as members are
    // destroyed in reverse, the window goes before the router and services, and prefs goes last.
    TempPreferences prefs;
    std::shared_ptr<ScriptedConnectivitySource> source;
    std::shared_ptr<AppServices> services;
    std::shared_ptr<Router> router;
    MainWindow window;
    LectorioApp *app = nullptr;
};

QCoro::Task<> countRowRefresh(int *calls)
{
    ++*calls;
    co_return;
}

// Counts the run before it first suspends, so a second start would show at once. The 10 ms pause
// leaves the action pending while the test asks to close again, and the throw at the end checks
// that a failed action doesn't keep the window open.
QCoro::Task<> failingCloseAction(int *calls)
{
    ++*calls;
    co_await sleepFor(10ms);
    throw std::runtime_error("installer missing");
}

} // namespace

class AppRootTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test, also when a failed check has left the test body early, and resets the
    // process-wide objects that would otherwise carry a source, hook, refresh or push count into
    // the next test.
    void cleanup()
    {
        ConnectivityService::instance().setSourceForTesting(nullptr);
        setDesktopCloseInterceptor(nullptr);
        UserRowSyncRefresh::clearForTesting();
        WidgetBridgeService::instance().resetForTesting();
    }

    void offlinePillFollowsNetworkRouteAndClosing()
    {
        RootedApp root({ConnectionKind::none});
        QVERIFY(QTest::qWaitForWindowExposed(&root.window));
        root.router->go(QStringLiteral("/settings"));
        // isPillShown tells whether the pill is wanted, while isVisible follows the widget, which
        // may stay up for a while after the pill is dismissed; that is why the two are checked
        // apart.
        QTRY_VERIFY(root.banner().isPillShown());
        QTRY_VERIFY(root.banner().isVisible());
        // Centred, its edge 90 px above the bottom.
        const QRect pill = root.banner().geometry().adjusted(ConnectivityBanner::kShadowMargin, ConnectivityBanner::kShadowMargin,
                                                             -ConnectivityBanner::kShadowMargin, -ConnectivityBanner::kShadowMargin);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: in an area 800
        // high, a pill whose last row is 709 leaves 800 - 710 = 90.
        const QRect area = root.app->overlay()->rect();
        QCOMPARE(area.height() - (pill.bottom() + 1), AppRootOverlay::kBannerBottomGap);
        QVERIFY(qAbs(pill.center().x() - area.center().x()) <= 1);

        // In the reader the pill steps aside though the network is still down, and it returns on
        // the settings page.
        root.router->go(QStringLiteral("/bible?book=john&chapter=3"));
        QVERIFY(!root.banner().isPillShown());
        root.router->go(QStringLiteral("/settings"));
        QVERIFY(root.banner().isPillShown());

        // Closing it by hand differs from the reader's hiding: it lasts across route changes until
        // the network has come back once.
        QTest::mouseClick(&root.banner(), Qt::LeftButton, {}, root.banner().closeButtonRect().center());
        QVERIFY(!root.banner().isPillShown());
        root.router->go(QStringLiteral("/studies"));
        root.router->go(QStringLiteral("/settings"));
        QVERIFY(!root.banner().isPillShown());
        QTRY_VERIFY(!root.banner().isVisible());

        // Back online, then lost again: it shows once more.
        root.source->deliver({ConnectionKind::wifi});
        QVERIFY(!root.banner().isPillShown());
        root.source->deliver({ConnectionKind::none});
        QVERIFY(root.banner().isPillShown());
    }

    void minimisingFlushesAndRestoringResumes()
    {
        RootedApp root;
        QVERIFY(QTest::qWaitForWindowExposed(&root.window));
        int rowRefreshes = 0;
        // The probe shows that the rowSyncRefresh action really reaches the registered refreshes,
        // not just that its name is announced.
        UserRowSyncRefresh::registerRefresh(QStringLiteral("probe"), [&rowRefreshes] { return countRowRefresh(&rowRefreshes); });
        QStringList started;
        connect(root.app, &LectorioApp::lifecycleActionStarted, root.app, [&started](const QString &name) { started.append(name); });

        // Focus moving to another window starts nothing.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        root.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root.window));
        QVERIFY(started.isEmpty());

        root.window.showMinimized();
        QTRY_COMPARE(started, QStringList{"locationFlush"});
        // The wait above ends at the first match; draining the queue and comparing again catches
        // an action started a second time or late.
        drainQueuedWork();
        QCOMPARE(started, QStringList{"locationFlush"});

        root.window.showNormal();
        // The list keeps growing through the test: one flush from minimising, then five actions,
        // in this order, from restoring. Hiding adds the seventh entry below.
        QTRY_COMPARE(started,
                     (QStringList{"locationFlush", "studyPull", "journalSync", "rowSyncRefresh", "devotionalPull", "updaterResume"}));
        QTRY_COMPARE(rowRefreshes, 1);
        QCOMPARE(AppLifecycle::instance().state(), AppLifecycleState::resumed);

        // Hidden counts as leaving too.
        root.window.hide();
        QTRY_COMPARE(started.size(), 7);
        QCOMPARE(started.last(), QStringLiteral("locationFlush"));
    }

    void paletteChangeRecoloursInPlace()
    {
        RootedApp root;
        QVERIFY(QTest::qWaitForWindowExposed(&root.window));
        BibleStudyStore &study = root.services->bibleStudyStore();
        runWithin(BibleStudyStoreLifecycle::initialize(&study), 5s);
        BibleStudySnapshot snapshot;
        // One passage with a known id: the count checked after the palette change shows that the
        // store kept its contents.
        snapshot.passages = {BiblePassage{}};
        snapshot.passages.first().id = QStringLiteral("kept");
        runWithin(study.refreshFromSync(snapshot), 5s);
        root.router->go(QStringLiteral("/settings"));
        // Kept to compare by address later: the same page object means that the palette change
        // recoloured the page without rebuilding it.
        QWidget *page = root.app->routerView()->currentPage();
        QVERIFY(page);
        QCOMPARE(AppColors::paletteId(), QStringLiteral("peach"));
        QVERIFY(!AppColors::gradient());
        QCOMPARE(AppColors::scaffold().alpha(), 255);

        ReadingPreferencesStore &reading = root.services->readingPreferencesStore();
        runWithin(reading.setThemeId(QStringLiteral("cathedral")), 1s);
        QCOMPARE(AppColors::paletteId(), QStringLiteral("cathedral"));
        QCOMPARE(AppColors::scaffold().alpha(), 0);
        QVERIFY(AppColors::gradient() && !AppColors::gradient()->isEmpty());
        QCOMPARE(root.router->location(), QStringLiteral("/settings"));
        QCOMPARE(root.app->routerView()->currentPage(), page);
        QCOMPARE(study.currentSnapshot().passages.size(), 1);
        QCOMPARE(WidgetBridgeService::instance().pushCount(), 1);

        // The gradient shows once the old frame has faded (the rail, which
        // covers the corner, is hidden for the look).
        root.services->desktopSidebarStore().setForceHidden(true);
        QTRY_VERIFY(!root.app->findChild<QLabel *>(QStringLiteral("paletteFade")));
        // The sway at its start, as a slow machine may have moved it on.
        qobject_cast<AnimatedGradientBackdrop *>(root.app->overlay()->backdrop())->controller().setValue(0.0);
        const QImage frame = root.window.grab().toImage();
        // rgb() leaves the alpha out, so only the colour is compared. At sway 0 the top left
        // corner holds the gradient's first colour.
        QCOMPARE(frame.pixelColor(2, 2).rgb(), AppColors::gradient()->first().rgb());

        // Choosing the palette already in use pushes nothing more to the widgets, so the count
        // stays at 1.
        runWithin(reading.setThemeId(QStringLiteral("cathedral")), 1s);
        QCOMPARE(WidgetBridgeService::instance().pushCount(), 1);
        // AppColors is static, and the backdrop test starts out expecting peach.
        runWithin(reading.setThemeId(QStringLiteral("peach")), 1s);
    }

    // The top layer lies over the window only while a child its owner showed is
    // on it, and takes pointers exactly where such children are.
    void theTopLayerCoversOnlyItsShownChildren()
    {
        RootedApp root;
        QVERIFY(QTest::qWaitForWindowExposed(&root.window));
        QWidget *layer = root.app->overlay()->topLayer();
        QWidget *window = &root.window;
        // Asks Qt which widget a press in the window would reach. childAt passes over hidden
        // widgets, points outside a mask and widgets transparent for the mouse, so a hit on the
        // layer or in its children means that the layer takes the press.
        const auto takesPressAt = [&](QPoint point) {
            const QPoint at = layer->mapTo(window, point);
            QWidget *hit = window->childAt(at);
            return hit && (hit == layer || layer->isAncestorOf(hit));
        };
        // The reader's first-use coachmark waits, hidden, while another page is in front.
        root.router->go(QStringLiteral("/settings"));
        QTRY_VERIFY(!layer->isVisible());

        // Made there but not yet shown: nothing shows, nothing is covered.
        auto *sheet = new QWidget(overlayHostOf(root.app));
        sheet->setGeometry(100, 100, 300, 200);
        QVERIFY(!layer->isVisible());
        sheet->show();
        QVERIFY(layer->isVisible());
        QCOMPARE(layer->mask(), QRegion(100, 100, 300, 200));
        QVERIFY(takesPressAt({150, 150}));
        QVERIFY(!takesPressAt({20, 20}));

        // A child made while another shows stays hidden until shown itself.
        auto *bar = new QWidget(layer);
        bar->setGeometry(0, 700, 1280, 60);
        QCoreApplication::processEvents();
        QVERIFY(!bar->isVisible());
        QCOMPARE(layer->mask(), QRegion(100, 100, 300, 200));
        bar->show();
        QCOMPARE(layer->mask(), QRegion(100, 100, 300, 200) + QRegion(0, 700, 1280, 60));
        bar->move(0, 600);
        QCOMPARE(layer->mask(), QRegion(100, 100, 300, 200) + QRegion(0, 600, 1280, 60));

        // Hidden or gone, a child gives its place back; with none left the layer goes.
        sheet->hide();
        QCOMPARE(layer->mask(), QRegion(0, 600, 1280, 60));
        QVERIFY(!takesPressAt({150, 150}));
        delete bar;
        QVERIFY(!layer->isVisible());
        // This point lay on the bar, whose rows ran from 600 to 659 after the move.
        QVERIFY(!takesPressAt({20, 620}));
        sheet->show();
        QVERIFY(layer->isVisible());
        QCOMPARE(layer->mask(), QRegion(100, 100, 300, 200));

        // A shown child of no size covers nothing.
        sheet->resize(0, 0);
        // Qt treats an empty region as no mask at all, which would open the whole layer to
        // presses; covering nothing therefore shows in the attribute.
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!takesPressAt({1, 1}));

        // A child on its way out lets the pointer through, the layer beneath it too.
        sheet->resize(300, 200);
        // Growing again must bring the pointer back, so the attribute can't have been left on.
        QVERIFY(takesPressAt({150, 150}));
        stopTakingThePointer(sheet);
        QVERIFY(!takesPressAt({150, 150}));
        QVERIFY(layer->isVisible());
        delete sheet;
        QVERIFY(!layer->isVisible());
    }

    // What floats on the layer without taking the pointer (a card under a
    // scrubbed strip, a flight, a dialog fading out) is drawn all the same,
    // and the pointer goes through it to the page below.
    void theTopLayerDrawsWhatTakesNoPointer()
    {
        RootedApp root;
        QVERIFY(QTest::qWaitForWindowExposed(&root.window));
        root.router->go(QStringLiteral("/settings"));
        QWidget *layer = root.app->overlay()->topLayer();
        QTRY_VERIFY(!layer->isVisible());
        const QRect cardRect(300, 300, 200, 120);
        // Pending events run before the grab, so that layout and mask changes just made are in the
        // picture.
        const auto drawnAt = [&](QPoint point) {
            QCoreApplication::processEvents();
            return root.window.grab().toImage().pixelColor(point).rgb();
        };
        const QRgb beneath = drawnAt(cardRect.center());
        // If the page were magenta there, the checks below would pass without the card being
        // drawn.
        QVERIFY(beneath != QColor(Qt::magenta).rgb());

        auto *card = new QWidget(overlayHostOf(root.app));
        card->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A plain child widget paints no background of its own; with this on, Qt fills it from the
        // palette's Window colour set below.
        card->setAutoFillBackground(true);
        QPalette palette = card->palette();
        palette.setColor(QPalette::Window, Qt::magenta);
        card->setPalette(palette);
        card->setGeometry(cardRect);
        card->show();
        QVERIFY(layer->isVisible());
        QCOMPARE(drawnAt(cardRect.center()), QColor(Qt::magenta).rgb());
        QWidget *hit = root.window.childAt(layer->mapTo(&root.window, cardRect.center()));
        QVERIFY2(hit && hit != layer && !layer->isAncestorOf(hit), "the card took the pointer");

        // Beside a child that takes the pointer, it is still drawn.
        auto *sheet = new QWidget(layer);
        // Clear of the card (x 600 to 799 against 300 to 499), so the magenta checked next can't
        // be affected by the sheet lying over it.
        sheet->setGeometry(600, 100, 200, 200);
        sheet->show();
        QCOMPARE(drawnAt(cardRect.center()), QColor(Qt::magenta).rgb());
        delete sheet;

        // A surface on its way out is drawn until it goes.
        card->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // The line above lets the card take the pointer again, so that this call has something to
        // turn off.
        stopTakingThePointer(card);
        QCOMPARE(drawnAt(cardRect.center()), QColor(Qt::magenta).rgb());
        delete card;
        QVERIFY(!layer->isVisible());
        QCOMPARE(drawnAt(cardRect.center()), beneath);
    }

    void backdropDriftsUnderGradientPalettesOnly()
    {
        RootedApp root;
        QVERIFY(QTest::qWaitForWindowExposed(&root.window));
        root.router->go(QStringLiteral("/settings"));
        AppRootOverlay *overlay = root.app->overlay();
        auto *backdrop = qobject_cast<AnimatedGradientBackdrop *>(overlay->backdrop());
        QVERIFY(backdrop);
        // Peach has no gradient: nothing shows and nothing takes room.
        QVERIFY(!overlay->backdropShown());
        QVERIFY(!backdrop->isVisible());
        QVERIFY(backdrop->geometry().isEmpty());

        ReadingPreferencesStore &reading = root.services->readingPreferencesStore();
        runWithin(reading.setThemeId(QStringLiteral("cathedral")), 1s);
        QVERIFY(overlay->backdropShown());
        QVERIFY(backdrop->isVisible());
        QCOMPARE(backdrop->geometry(), overlay->rect());
        QCOMPARE(backdrop->colors(), *AppColors::gradient());
        // Under the routed content.
        QVERIFY(overlay->children().indexOf(backdrop) < overlay->children().indexOf(overlay->content()));
        QVERIFY(backdrop->isSwaying());
        // A fade still running would make the two grabs below differ by itself.
        QTRY_VERIFY(!root.app->findChild<QLabel *>(QStringLiteral("paletteFade")));

        // The window shows the moving gradient, not a still one painted over it.
        backdrop->controller().setValue(0.2);
        const QImage early = root.window.grab().toImage();
        backdrop->controller().setValue(0.7);
        const QImage late = root.window.grab().toImage();
        QVERIFY(early != late);

        // With animations off, the same two values must give the same picture, and the sway
        // reports itself stopped.
        MotionPreference::instance().setAnimationsDisabled(true);
        backdrop->controller().setValue(0.2);
        const QImage stillEarly = root.window.grab().toImage();
        backdrop->controller().setValue(0.7);
        QCOMPARE(root.window.grab().toImage(), stillEarly);
        QVERIFY(!backdrop->isSwaying());
        // Cleanup doesn't reset this preference, so the test does.
        MotionPreference::instance().setAnimationsDisabled(false);

        // Back to a palette without a gradient, without a restart.
        runWithin(reading.setThemeId(QStringLiteral("peach")), 1s);
        QVERIFY(!overlay->backdropShown());
        QVERIFY(!backdrop->isVisible());
        QVERIFY(backdrop->geometry().isEmpty());
        // The backdrop is hidden and shrunk, not replaced, so the pointer taken at the start still
        // names it.
        QCOMPARE(overlay->backdrop(), backdrop);
        QCOMPARE(root.router->location(), QStringLiteral("/settings"));
    }

    void closeHookRunsOnceThenTheWindowCloses()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int runs = 0;
        setDesktopCloseInterceptor([&runs] { return failingCloseAction(&runs); });
        // The first close is refused while the action runs; the window closes itself once the
        // action ends, although it ends by throwing.
        QVERIFY(!window.close());
        // A second request while the action runs starts nothing more.
        window.close();
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(runs, 1);

        setDesktopCloseInterceptor(nullptr);
        window.show();
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
    }
};

LECTORIO_TEST(AppRootTest)
#include "app_root_test.moc"
