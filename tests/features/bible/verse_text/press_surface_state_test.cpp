/*
 * Drives the press state machine without an event loop or real time. The state asks its owner to
 * start and cancel timers through hooks. Here a fake owner records those requests, and a test
 * fires a timer when it wants the delay to have passed. Pointer calls go in by id and position,
 * and the tests then read the flags, the timers still running and the number of change notices.
 */
#include "shared/state/press_surface_state.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// The owner's two timers, fired by hand.
struct ManualTimers {
    // Armed timers with their delay in milliseconds; a timer that was cancelled or has fired is
    // absent.
    QMap<PressSurfaceState::Timer, int> running;
    int changes = 0;
    // The hooks capture this object's address, so it must stay in place and outlive the state;
    // each test therefore declares the timers before the state.
    PressSurfaceState::Hooks hooks()
    {
        return {.start = [this](PressSurfaceState::Timer timer, int ms) { running.insert(timer, ms); },
                .cancel = [this](PressSurfaceState::Timer timer) { running.remove(timer); },
                .changed = [this] { ++changes; }};
    }
    void fire(PressSurfaceState &state, PressSurfaceState::Timer timer)
    {
        QVERIFY(running.contains(timer));
        // Removed before the state is told, so a timer that the state starts again while handling
        // the call stays recorded.
        running.remove(timer);
        state.fired(timer);
    }
};

using Timer = PressSurfaceState::Timer;

} // namespace

class PressSurfaceStateTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdShowsThePressAfter100ms()
    {
        ManualTimers timers;
        PressSurfaceState state(timers.hooks());
        state.down(1, {10, 10});
        // value() gives 0 for a missing key, so a match with 100 also proves that the timer was
        // started.
        QCOMPARE(timers.running.value(Timer::press), 100);
        QVERIFY(!state.pressed());
        timers.fire(state, Timer::press);
        QVERIFY(state.pressed());
        // The look was already visible, so the release counts as a tap and clears the look at
        // once, with no release timer.
        QVERIFY(state.up(1));
        QVERIFY(!state.pressed());
        QVERIFY(!timers.running.contains(Timer::release));
    }

    void quickTapStillShowsFor110ms()
    {
        ManualTimers timers;
        PressSurfaceState state(timers.hooks());
        state.down(1, {10, 10});
        // Released before the 100 ms timer fired: the state drops that timer, shows the press now
        // and arms the 110 ms timer that will end it.
        QVERIFY(state.up(1));
        QVERIFY(!timers.running.contains(Timer::press));
        QVERIFY(state.pressed());
        QCOMPARE(timers.running.value(Timer::release), 110);
        timers.fire(state, Timer::release);
        QVERIFY(!state.pressed());
        // One notice for showing the press and one for clearing it.
        QCOMPARE(timers.changes, 2);
    }

    void dragBeyond18Cancels()
    {
        ManualTimers timers;
        PressSurfaceState state(timers.hooks());
        state.down(1, {0, 0});
        state.move(1, {12, 12}); // 16.97 away: still a press
        QVERIFY(state.pointerActive());
        // The distance is sqrt(13² + 13²) = 18.38, just past the limit of 18.
        state.move(1, {13, 13});
        QVERIFY(!state.pointerActive());
        // The pending press timer has to go too, or the look would appear after the drag had ended
        // the press.
        QVERIFY(timers.running.isEmpty());
        QVERIFY(!state.up(1));
        QVERIFY(!state.pressed());
    }

    void cancelAfterThePressShowedClearsIt()
    {
        ManualTimers timers;
        PressSurfaceState state(timers.hooks());
        state.down(1, {0, 0});
        timers.fire(state, Timer::press);
        state.cancel(2); // another pointer's cancel is ignored
        QVERIFY(state.pressed());
        // Without a pointer id the cancel applies to whichever pointer is down.
        state.cancel();
        QVERIFY(!state.pressed());
    }

    void claimedPressIsSkippedOnce()
    {
        ManualTimers timers;
        PressSurfaceState state(timers.hooks());
        // The claim comes before the press it covers. The next down uses it up and starts nothing,
        // and the down after that is handled as usual.
        state.claim();
        state.down(1, {0, 0});
        QVERIFY(!state.claimed());
        QVERIFY(!state.pointerActive());
        QVERIFY(timers.running.isEmpty());
        QVERIFY(!state.up(1));
        QVERIFY(!state.pressed());
        state.down(1, {0, 0});
        QVERIFY(state.pointerActive());
        QVERIFY(state.up(1));
        QVERIFY(state.pressed());
    }

    void secondPointerWhileOneIsDownIsIgnored()
    {
        ManualTimers timers;
        PressSurfaceState state(timers.hooks());
        state.down(1, {0, 0});
        state.down(2, {50, 50});
        // The second pointer never took over, so its release is no tap and leaves the first
        // pointer's press intact.
        QVERIFY(!state.up(2));
        QVERIFY(state.up(1));
    }

    void newPressEndsTheShortPress()
    {
        ManualTimers timers;
        PressSurfaceState state(timers.hooks());
        state.down(1, {0, 0});
        state.up(1);
        // The quick tap left the release timer running. If it were not cancelled here, it could
        // end the look of the new press too early.
        state.down(1, {0, 0});
        QVERIFY(!timers.running.contains(Timer::release));
        QVERIFY(timers.running.contains(Timer::press));
    }

    void hoverOnlyWhenHoverable()
    {
        ManualTimers timers;
        PressSurfaceState state(timers.hooks());
        state.hover(true, false);
        QVERIFY(!state.hovered());
        state.hover(true, true);
        QVERIFY(state.hovered());
        state.hover(true, true);
        // The first call changed nothing, as hovering was not allowed, and the third repeated the
        // second, so one notice remains.
        QCOMPARE(timers.changes, 1);
    }
};

LECTORIO_TEST(PressSurfaceStateTest)
#include "press_surface_state_test.moc"
