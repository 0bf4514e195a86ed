/*
 * Drives the reader's font-size pinch and the hymn score's zoom pinch with made-up fingers, touch
 * events and trackpad zooms, then checks the stored value, the badge, the drawer and the shared
 * multi-touch signal. Most tests talk to the PinchTracker directly through spread and lift; two
 * send Qt events to the gesture widget instead. ReaderRig starts the font at 17 with limits 12 and
 * 36, so an expected size is 17 times the finger factor, as a whole number within those limits.
 * Results are mostly polled with QTRY_COMPARE, because a pinch's value may reach the store after
 * the move that caused it.
 */
#include "shared/widgets/gestures/pinch_font_size_gesture.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "services/settings/reading_preferences_store.h"
#include "platform/motion_preference.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/widgets/gestures/pinch_tracker.h"
#include "shared/widgets/pills/font_size_badge.h"
#include "support/manual_timers.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Two fingers 100 apart, spread to `factor` times that distance.
void spread(PinchTracker &tracker, double factor, int first = 1, int second = 2)
{
    // The first move reports the second finger where it already is, so the measure is 100 px
    // whether the tracker takes it on the press or on the first move. A factor of 1.5 then ends at
    // x = 250, which is 150 px from the first finger.
    tracker.pointerDown(first, {100, 300});
    tracker.pointerDown(second, {200, 300});
    tracker.pointerMove(second, {200, 300});
    tracker.pointerMove(second, {100 + 100 * factor, 300});
}

// Takes the ids given to pointerDown; spread uses 1 and 2 unless told otherwise, and a finger
// added later has to be listed too.
void lift(PinchTracker &tracker, std::initializer_list<int> ids)
{
    for (int id : ids)
        tracker.pointerUp(id);
}

// For a zoom event the value is one increment, not the total scale; the begin and end events carry
// 0. Delivery is synchronous, so the event can live on the stack.
void sendZoom(QWidget &target, Qt::NativeGestureType type, double value)
{
    // One device serves all calls and is never deleted, so the pointer the events carry stays
    // valid from one test row to the next.
    static const QPointingDevice *pad = new QPointingDevice(
        QStringLiteral("pad"), 77, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
        QInputDevice::Capability::Position, 2, 0);
    QNativeGestureEvent event(type, pad, 2, QPointF(10, 10), QPointF(10, 10), QPointF(10, 10), value, QPointF());
    QCoreApplication::sendEvent(&target, &event);
}

// Member order matters: the preferences exist before the store is made, and destruction runs
// backwards, so the window goes before the store the gesture works on, and the store before its
// preferences.
struct ReaderRig {
    TempPreferences prefs;
    ReadingPreferencesStore store;
    QWidget window;
    PinchFontSizeGesture *gesture;

    ReaderRig()
    {
        // Setting the size is a task, so it is run to its end before the gesture is made;
        // otherwise a pinch could start from another size than 17.
        runWithin(store.setFontSize(17), 2s);
        window.resize(600, 800);
        gesture = new PinchFontSizeGesture(new QWidget, store, 12, 36, &window);
        // The size is set by hand from the window's rectangle, so the window has to be resized
        // first. The touch points the tests use then lie inside the gesture.
        gesture->setGeometry(window.rect());
        window.show();
    }
    PinchTracker &tracker() { return *gesture->tracker(); }
};

} // namespace

class PinchGestureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The preference is one shared instance, so it is set before each test and put back after it,
    // also when the test fails.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void touchPinchSetsWholePoints_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("size");
        // 17 × 1.5 = 25.5, which rounds up to 26.
        QTest::newRow("x1.5") << 1.5 << 26.0;
        // 17 × 1.03 = 17.51 would round to 18, yet the size stays at 17: so small a spread does
        // not count yet. At 1.04 it does, and 17.68 becomes 18.
        QTest::newRow("x1.03 keeps") << 1.03 << 17.0;
        QTest::newRow("x1.04") << 1.04 << 18.0;
        // 17 × 4 = 68 is held at the upper limit of 36; in the next row 17 × 0.2 = 3.4 is held at
        // the lower limit of 12.
        QTest::newRow("far out") << 4.0 << 36.0;
        QTest::newRow("far in") << 0.2 << 12.0;
    }
    void touchPinchSetsWholePoints()
    {
        QFETCH(double, factor);
        QFETCH(double, size);
        ReaderRig rig;
        spread(rig.tracker(), factor);
        QTRY_COMPARE(rig.store.fontSize(), size);
        lift(rig.tracker(), {1, 2});
    }

    // The touch screen's own events reach the tracker through the wrapper.
    void touchEventsDriveThePinch()
    {
        ReaderRig rig;
        static QPointingDevice *screen = QTest::createTouchDevice();
        // Each event lists both fingers, the resting one as Stationary, since a touch event
        // describes all the points on the screen.
        const auto send = [&](QEvent::Type type, QList<QEventPoint> points) {
            QTouchEvent event(type, screen, Qt::NoModifier, points);
            QCoreApplication::sendEvent(rig.gesture, &event);
        };
        send(QEvent::TouchBegin, {QEventPoint(1, QEventPoint::Pressed, {100, 300}, {100, 300}),
                                  QEventPoint(2, QEventPoint::Pressed, {200, 300}, {200, 300})});
        send(QEvent::TouchUpdate, {QEventPoint(1, QEventPoint::Stationary, {100, 300}, {100, 300}),
                                   QEventPoint(2, QEventPoint::Updated, {200, 300}, {200, 300})});
        // The fingers are now 150 px apart instead of 100, the same 1.5 that spread gives, so the
        // size must be the same 26.
        send(QEvent::TouchUpdate, {QEventPoint(1, QEventPoint::Stationary, {100, 300}, {100, 300}),
                                   QEventPoint(2, QEventPoint::Updated, {250, 300}, {250, 300})});
        QTRY_COMPARE(rig.store.fontSize(), 26.0);
        QCOMPARE(rig.tracker().pointerCount(), 2);
        send(QEvent::TouchEnd, {QEventPoint(1, QEventPoint::Released, {100, 300}, {100, 300}),
                                QEventPoint(2, QEventPoint::Released, {250, 300}, {250, 300})});
        QCOMPARE(rig.tracker().pointerCount(), 0);
    }

    void theBadgeShowsTheSizeAndLeavesAfterLiftOff()
    {
        ReaderRig rig;
        ManualTimers timers;
        // The manual timers go in before the pinch, so that the badge's hide delay runs on them
        // and passes only when the test advances it.
        rig.tracker().useTimers(timers.factory());
        spread(rig.tracker(), 1.5);
        QTRY_COMPARE(rig.store.fontSize(), 26.0);
        PinchValueBadge *badge = rig.tracker().badge();
        QVERIFY(badge);
        QCOMPARE(badge->text(), QStringLiteral("Font Size: 26pt"));
        QCOMPARE(badge->parentWidget(), &rig.window);
        lift(rig.tracker(), {1, 2});
        // No time has passed on these timers before the lift, so the delay counts from there: the
        // badge is still up one millisecond short of it and gone at the full delay.
        timers.advance(std::chrono::milliseconds(PinchTracker::kBadgeHideMs - 1));
        QVERIFY(rig.tracker().badge());
        timers.advance(1ms);
        QVERIFY(!rig.tracker().badge());
    }

    void aReplacedFingerContinuesFromTheReachedSize()
    {
        ReaderRig rig;
        spread(rig.tracker(), 1.5);
        QTRY_COMPARE(rig.store.fontSize(), 26.0);
        rig.tracker().pointerUp(2);
        // Down again elsewhere: a fresh baseline from 26, so no jump.
        rig.tracker().pointerDown(3, {300, 300});
        // Fingers 1 and 3 are 200 px apart. Measured against the first pinch's 100 px this would
        // double the size at once; the unchanged 26 shows that 200 px is the new measure.
        rig.tracker().pointerMove(3, {300, 300});
        QCOMPARE(rig.store.fontSize(), 26.0);
        // The distance grows from 200 to 240 px, a factor of 1.2, and 26 × 1.2 = 31.2 gives 31.
        // Counting from the original 17 would give 20.
        rig.tracker().pointerMove(3, {100 + 200 * 1.2, 300});
        QTRY_COMPARE(rig.store.fontSize(), 31.0);
        lift(rig.tracker(), {1, 3});
    }

    void aThirdFingerSuspendsThePinch()
    {
        ReaderRig rig;
        spread(rig.tracker(), 1.2);
        QTRY_COMPARE(rig.store.fontSize(), 20.0);
        rig.tracker().pointerDown(5, {400, 400});
        // Finger 2 is now 400 px from finger 1, which would push the size to its limit of 36 if
        // the pinch still counted.
        rig.tracker().pointerMove(2, {500, 300});
        // Queued work is run out before a single comparison; polling would succeed at once on the
        // old value and miss a late change.
        drainQueuedWork();
        QCOMPARE(rig.store.fontSize(), 20.0);
        lift(rig.tracker(), {1, 2, 5});
    }

    void theDrawerIsHeldWhileFingersPinch()
    {
        ReaderRig rig;
        DrawerAnimationStore &drawer = DrawerAnimationStore::instance();
        drawer.initializeController(&rig.window);
        drawer.openDrawer();
        QTRY_VERIFY(drawer.isDrawerOpen());
        rig.tracker().pointerDown(1, {100, 300});
        QVERIFY(!ReaderPinchSignal::instance().multiTouch());
        rig.tracker().pointerDown(2, {200, 300});
        // The second finger alone sends the open drawer back to 0; no move is needed.
        QTRY_COMPARE(drawer.dragProgress(), 0.0);
        QVERIFY(ReaderPinchSignal::instance().multiTouch());
        // A swipe does nothing while the fingers pinch.
        drawer.startDrag(10);
        QVERIFY(!drawer.isDragging());
        // The two holds end at different times: the drawer can be dragged again once one finger is
        // up, while multiTouch stays true until the last finger has left.
        rig.tracker().pointerUp(2);
        drawer.startDrag(10);
        QVERIFY(drawer.isDragging());
        drawer.endDrag(0);
        QVERIFY(ReaderPinchSignal::instance().multiTouch());
        rig.tracker().pointerUp(1);
        QTRY_VERIFY(!ReaderPinchSignal::instance().multiTouch());
        // The drawer store outlives this test, but the window it was given does not, so it is
        // disposed of while the rig still exists.
        drawer.dispose();
    }

    void trackpadDeadZone_data()
    {
        QTest::addColumn<QList<double>>("increments");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("badge");
        // Increments add up from 1: 1.004, 1.008, 0.993, none of which leaves the dead zone, so
        // neither size nor badge appears.
        QTest::newRow("within 0.99..1.01") << QList<double>{0.004, 0.004, -0.015} << 17.0 << false;
        // 1 + 0.2 + 0.2 + 0.1 = 1.5 gives 25.5 and so 26. Multiplying the steps would give 1.584
        // and a size of 27.
        QTest::newRow("1.5 in steps") << QList<double>{0.2, 0.2, 0.1} << 26.0 << true;
    }
    void trackpadDeadZone()
    {
        QFETCH(QList<double>, increments);
        QFETCH(double, size);
        QFETCH(bool, badge);
        ReaderRig rig;
        sendZoom(*rig.gesture, Qt::BeginNativeGesture, 0);
        for (double step : increments)
            sendZoom(*rig.gesture, Qt::ZoomNativeGesture, step);
        QTRY_COMPARE(rig.store.fontSize(), size);
        // Checked before the end event, while the trackpad pinch is still going on.
        QCOMPARE(bool(rig.tracker().badge()), badge);
        sendZoom(*rig.gesture, Qt::EndNativeGesture, 0);
    }

    void scoreZoomLimits_data()
    {
        QTest::addColumn<double>("maxZoom");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("badge");
        QTest::newRow("inline stops at 1.0") << 1.0 << 1.8 << 1.0 << "Zoom: 100%";
        QTest::newRow("full screen to 3.0") << 3.0 << 5.0 << 3.0 << "Zoom: 300%";
        QTest::newRow("never below 0.6") << 3.0 << 0.1 << 0.6 << "Zoom: 60%";
    }
    void scoreZoomLimits()
    {
        QFETCH(double, maxZoom);
        QFETCH(double, factor);
        QFETCH(double, zoom);
        QFETCH(QString, badge);
        // Declared before the store, so that the temporary preferences are in place when it is
        // made and still there when it goes.
        TempPreferences prefs;
        HymnPreferencesStore store;
        QWidget window;
        window.resize(600, 800);
        auto *gesture = new PinchHymnScoreZoomGesture(new QWidget, store, 0.6, maxZoom, &window);
        window.show();
        spread(*gesture->tracker(), factor);
        QTRY_COMPARE(store.scoreZoom(), zoom);
        QCOMPARE(gesture->tracker()->badge()->text(), badge);
        // A zoom of 1.0 is expected to leave no key behind, which value_or turns into -1; the
        // other rows must find 3.0 or 0.6 written.
        QCOMPARE(prefs.store().getDouble(QStringLiteral("hymn_score_zoom")).value_or(-1), zoom == 1.0 ? -1.0 : zoom);
        lift(*gesture->tracker(), {1, 2});
    }
};

LECTORIO_TEST(PinchGestureTest)
#include "pinch_gesture_test.moc"
