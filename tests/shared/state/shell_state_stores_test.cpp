/*
 * Tests the small stores behind the shell: the drawer's drag and animation, the reader's
 * multi-touch flag, and the sidebar, bottom bar and reading-mode settings. The drawer store and
 * the pinch signal are singletons, so their test classes end every gesture and flush queued events
 * between tests. Several notices are deferred to the event loop, which is why some counts are
 * compared at once and others after waiting. The preference tests work on temporary preferences
 * and, for the sidebar, reopen them to imitate a restart.
 */
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/state/reading_mode_store.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class DrawerAnimationStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The animation controller lives as long as this object, so each test begins with a new
        // owner and a new controller.
        _owner = std::make_unique<QObject>();
        store().initializeController(_owner.get());
    }
    // The store outlives the test, and a selection, pinch or drag left on would block the next
    // one. Gestures end while the controller still exists, and the queue is flushed last so that a
    // deferred notice can't be counted by the next test's spy.
    void cleanup()
    {
        store().endTextSelection();
        store().endPinchGesture();
        store().endDrag(0);
        store().dispose();
        _owner.reset();
        QCoreApplication::processEvents();
    }

    void releaseSettlesAtAnEnd_data()
    {
        QTest::addColumn<double>("releaseX");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<double>("valueAtRelease");
        QTest::addColumn<bool>("opens");
        // From x = 100 on a 600-pixel screen: the value moves by dx * 1.2 / 360.
        QTest::newRow("slow release past 0.3 opens") << 280.0 << 0.2 << 0.6 << true;
        QTest::newRow("slow release short of 0.3 closes") << 160.0 << 0.2 << 0.2 << false;
        // The value is 285 * 1.2 / 360 = 0.95, yet the drawer closes: a fling outranks the
        // position.
        QTest::newRow("backward fling closes when almost open") << 385.0 << -0.9 << 0.95 << false;
        QTest::newRow("forward fling opens from little") << 130.0 << 0.9 << 0.1 << true;
        // At exactly 0.8 the position still decides, and 60 * 1.2 / 360 = 0.2 is short of 0.3.
        QTest::newRow("0.8 is no fling") << 160.0 << 0.8 << 0.2 << false;
        // 400 * 1.2 / 360 would be 1.33, so the value is capped at 1.
        QTest::newRow("a swipe past the end stops at 1") << 500.0 << 0.0 << 1.0 << true;
    }
    void releaseSettlesAtAnEnd()
    {
        QFETCH(double, releaseX);
        QFETCH(double, velocity);
        QFETCH(double, valueAtRelease);
        QFETCH(bool, opens);
        QSignalSpy changed(&store(), &DrawerAnimationStore::changed);
        store().startDrag(100);
        QVERIFY(store().isDragging());
        store().updateDrag(releaseX, 600);
        // Dragging sets the value directly, without an animation, so it can be compared at once;
        // the tolerance absorbs floating-point rounding.
        QVERIFY(qAbs(store().dragProgress() - valueAtRelease) < 1e-9);
        store().endDrag(velocity);
        QVERIFY(!store().isDragging());
        QCOMPARE(changed.count(), 2);
        QTRY_COMPARE(store().dragProgress(), opens ? 1.0 : 0.0);
        QCOMPARE(store().isDrawerOpen(), opens);
    }

    void toggleOpensAndCloses()
    {
        store().toggleDrawer();
        QTRY_VERIFY(store().isDrawerOpen());
        // Mid-way counts as not open: toggling opens again.
        store().controller()->setValue(0.5);
        store().toggleDrawer();
        QTRY_VERIFY(store().isDrawerOpen());
        store().toggleDrawer();
        QTRY_COMPARE(store().dragProgress(), 0.0);
    }

    void textSelectionBlocksAllButClosing()
    {
        store().controller()->setValue(1.0);
        QSignalSpy changed(&store(), &DrawerAnimationStore::changed);
        store().startTextSelection();
        QVERIFY(!store().isDrawerEnabled());
        QCOMPARE(changed.count(), 0); // told after the current work
        QTRY_COMPARE(changed.count(), 1);
        // The selection itself closes a drawer that was open; closing is the one movement still
        // allowed.
        QTRY_COMPARE(store().dragProgress(), 0.0);
        store().toggleDrawer();
        store().openDrawer();
        store().startDrag(10);
        QVERIFY(!store().isDragging());
        // No run toward open was started, now or after the current work.
        drainQueuedWork();
        QVERIFY(!store().controller()->isAnimating());
        QCOMPARE(store().dragProgress(), 0.0);
        store().endTextSelection();
        store().toggleDrawer();
        QTRY_VERIFY(store().isDrawerOpen());
    }

    void pinchAbandonsTheSwipe()
    {
        store().startDrag(100);
        // This puts the value at 150 * 1.2 / 360 = 0.5, past the 0.3 that would open the drawer on
        // a slow release. The pinch must close it all the same.
        store().updateDrag(250, 600);
        store().startPinchGesture();
        QVERIFY(!store().isDragging());
        QSignalSpy changed(&store(), &DrawerAnimationStore::changed);
        // With the drag gone both calls are ignored; otherwise the velocity of 5.0 would fling the
        // drawer open.
        store().endDrag(5.0);
        store().updateDrag(500, 600);
        QTRY_COMPARE(store().dragProgress(), 0.0);
        QCOMPARE(changed.count(), 1); // only the pinch's own deferred notice
        // A new drag is refused for as long as the pinch lasts, not just the one it interrupted.
        store().startDrag(100);
        QVERIFY(!store().isDragging());
        store().endPinchGesture();
        store().startDrag(100);
        QVERIFY(store().isDragging());
    }

    void withoutAControllerNothingMoves()
    {
        store().dispose();
        store().toggleDrawer();
        store().openDrawer();
        store().startDrag(0);
        store().updateDrag(300, 600);
        store().endDrag(1.0);
        QCOMPARE(store().dragProgress(), 0.0);
        QVERIFY(!store().isDrawerOpen());
    }

    void controllerGoesWithItsOwner()
    {
        _owner.reset();
        // Destroying the owner destroys the controller, and the store reports null rather than a
        // dangling pointer. Later calls then behave as if it had been disposed.
        QCOMPARE(store().controller(), nullptr);
        store().toggleDrawer();
        QCOMPARE(store().dragProgress(), 0.0);
    }

private:
    static DrawerAnimationStore &store() { return DrawerAnimationStore::instance(); }
    std::unique_ptr<QObject> _owner;
};

class ReaderPinchSignalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        ReaderPinchSignal::instance().endMultiTouch();
        QCoreApplication::processEvents();
    }

    void deferredEndRunsAfterTheGesture()
    {
        auto &signal = ReaderPinchSignal::instance();
        QSignalSpy changed(&signal, &ReaderPinchSignal::changed);
        signal.beginMultiTouch();
        signal.beginMultiTouch();
        // The second begin is silent, and one end suffices below: the state is a flag, not a count
        // of touches.
        QCOMPARE(changed.count(), 1);
        signal.endMultiTouchAfterGestureResolution();
        QVERIFY(signal.multiTouch());
        QTRY_VERIFY(!signal.multiTouch());
        QCOMPARE(changed.count(), 2);
    }

    void beginCancelsTheDeferredEnd()
    {
        auto &signal = ReaderPinchSignal::instance();
        signal.beginMultiTouch();
        QSignalSpy changed(&signal, &ReaderPinchSignal::changed);
        signal.endMultiTouchAfterGestureResolution();
        signal.beginMultiTouch();
        // Gives the cancelled end its chance to run; without the drain the flag would still be set
        // either way.
        drainQueuedWork();
        QVERIFY(signal.multiTouch());
        // The flag never dropped between the two begins, so listeners hear nothing.
        QCOMPARE(changed.count(), 0);
    }
};

class ShellPreferenceStoresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sidebarCollapsePersists()
    {
        test::TempPreferences prefs;
        {
            DesktopSidebarStore sidebar(prefs.store());
            QSignalSpy changed(&sidebar, &DesktopSidebarStore::changed);
            test::runToEnd(sidebar.initialize());
            QCOMPARE(changed.count(), 1);
            QVERIFY(!sidebar.collapsed());
            test::runToEnd(sidebar.toggleCollapsed());
            test::runToEnd(sidebar.setCollapsed(true));
            // The toggle already made it true, so setCollapsed(true) adds no signal: one from
            // initialize() and one from the toggle.
            QCOMPARE(changed.count(), 2);
            QCOMPARE(prefs.store().getBool(QStringLiteral("desktop_sidebar_collapsed")), std::optional<bool>(true));
            sidebar.setForceHidden(true);
            sidebar.setForceHidden(true);
            QCOMPARE(changed.count(), 3);
        }
        // The inner scope has destroyed the first store by now, so nothing still uses the
        // preferences while they are reopened.
        prefs.reopen();
        DesktopSidebarStore reloaded(prefs.store());
        test::runToEnd(reloaded.initialize());
        QVERIFY(reloaded.collapsed());
        // Force-hiding belongs to the session and is not stored, unlike the collapsed state.
        QVERIFY(!reloaded.forceHidden());
    }

    void bottomBarAttachment_data()
    {
        // An empty optional means that no key is written at all, which hasChoice() must tell apart
        // from a stored false.
        QTest::addColumn<std::optional<bool>>("stored");
        QTest::addColumn<bool>("hasChoice");
        QTest::addColumn<bool>("attached");
        QTest::newRow("no choice floats") << std::optional<bool>() << false << false;
        QTest::newRow("stored false floats") << std::optional<bool>(false) << true << false;
        QTest::newRow("stored true attaches") << std::optional<bool>(true) << true << true;
    }
    void bottomBarAttachment()
    {
        QFETCH(std::optional<bool>, stored);
        QFETCH(bool, hasChoice);
        QFETCH(bool, attached);
        test::TempPreferences prefs;
        if (stored)
            prefs.store().setBool(QStringLiteral("bottom_bar_attached_to_edge"), *stored);
        NavigationPreferencesStore navigation(prefs.store());
        QSignalSpy changed(&navigation, &NavigationPreferencesStore::changed);
        test::runToEnd(navigation.initialize());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(navigation.hasChoice(), hasChoice);
        QCOMPARE(navigation.isBottomBarAttachedToEdge(), attached);
        // Every set records a choice and notifies, even an unchanged one.
        test::runToEnd(navigation.setBottomBarAttachedToEdge(attached));
        QCOMPARE(changed.count(), 2);
        QVERIFY(navigation.hasChoice());
        // In the row without a choice this turns an absent key into a stored false: the bar looks
        // the same, but a choice now exists.
        QCOMPARE(prefs.store().getBool(QStringLiteral("bottom_bar_attached_to_edge")), std::optional<bool>(attached));
    }

    void transientFlagsNotifyOnlyOnChange()
    {
        BottomNavVisibilityStore bar;
        ReadingModeStore reading;
        QSignalSpy barChanged(&bar, &BottomNavVisibilityStore::changed);
        QSignalSpy readingChanged(&reading, &ReadingModeStore::changed);
        QVERIFY(bar.visible());
        QVERIFY(!reading.active());
        bar.setVisible(true);
        reading.setActive(false);
        // The sum is 0 only if neither store has signalled, since counts can't be negative.
        QCOMPARE(barChanged.count() + readingChanged.count(), 0);
        bar.setVisible(false);
        reading.setActive(true);
        QCOMPARE(barChanged.count(), 1);
        QCOMPARE(readingChanged.count(), 1);
        QVERIFY(!bar.visible());
        QVERIFY(reading.active());
    }
};

LECTORIO_TEST(DrawerAnimationStoreTest)
LECTORIO_TEST(ReaderPinchSignalTest)
LECTORIO_TEST(ShellPreferenceStoresTest)
#include "shell_state_stores_test.moc"
