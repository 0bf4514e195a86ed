/*
 * Drives the onboarding telemetry recorder from slide, step, sign-up and ending events to the JSON
 * snapshots that a local backend accepts. Each test builds a rig that joins the recorder, its
 * transport, temporary preferences, hand-moved timers and a dwell clock. Ordinary events wait for
 * a 600 ms quiet period before they send, while endings and restarts go out without it. A snapshot
 * that cannot be delivered is parked in the preferences, where the tests read it back.
 */
#include "services/onboarding/onboarding_telemetry.h"
#include "platform/preference_store.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kOnboardingFunction = QStringLiteral("record_onboarding_progress");
// Preference key under which the transport parks an undelivered snapshot; parked() reads the same
// key.
const QString kOnboardingPending = QStringLiteral("onboarding_telemetry_pending_v1");

// A fixed id, so that whole payloads can be compared; it returns as "p_device_id".
QCoro::Task<QString> onboardingTestDevice() { co_return QStringLiteral("device-7"); }

// A recorder over its own transport to a local backend, with timers and a
// dwell clock the test moves.
struct OnboardingRig {
    // The members below are all built before this body runs, so the lambdas may use them. They
    // capture this, so a rig has to stay where it was built.
    explicit OnboardingRig(bool enabled = true)
    {
        transport = std::make_unique<TelemetrySnapshotTransport>(kOnboardingFunction, kOnboardingPending,
                                                                 [this] { return backend.client(); });
        OnboardingTelemetry::Options options;
        options.enabled = enabled;
        options.timers = timers.factory();
        options.dwellClock = [this] { return monotonic; };
        options.deviceId = onboardingTestDevice;
        telemetry = std::make_unique<OnboardingTelemetry>(*transport, std::move(options));
    }

    // A send still in flight ends before the backend goes.
    ~OnboardingRig() { (void)QTest::qWaitFor([this] { return !telemetry->isSending(); }); }

    // The clock moves before the timers fire, so a snapshot sent from a timer already counts the
    // full wait. In the other order the last stretch of dwell time would be missing from it.
    void wait(std::chrono::milliseconds ms)
    {
        monotonic += ms.count();
        timers.advance(ms);
    }
    [[nodiscard]] int calls() { return backend.functions().callCount(kOnboardingFunction); }
    [[nodiscard]] QList<Json> accepted() { return backend.functions().accepted(kOnboardingFunction); }
    // Gives nullopt when nothing is parked, which is how the tests tell a delivered snapshot from
    // a waiting one.
    [[nodiscard]] std::optional<Json> parked()
    {
        const std::optional<QString> text = prefs.store().getString(kOnboardingPending);
        return text ? std::optional<Json>(Json::parse(text->toStdString())) : std::nullopt;
    }

    // The order matters: members are destroyed from the bottom up, so the recorder goes first,
    // then the transport, and the backend, timers and preferences they work with go last.
    TempPreferences prefs;
    TelemetryBackend backend;
    ManualTimers timers;
    qint64 monotonic = 10000;
    std::unique_ptr<TelemetrySnapshotTransport> transport;
    std::unique_ptr<OnboardingTelemetry> telemetry;
};

} // namespace

class OnboardingTelemetryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test, even one that stopped at a failed check, so being offline does not
    // leak into the next test.
    void cleanup() { setTelemetryOnline(true); }

    void slidesInQuickSuccessionSendOnce()
    {
        OnboardingRig rig;
        rig.telemetry->slideReached("welcome", 0);
        rig.wait(200ms);
        rig.telemetry->slideReached("appearance", 1);
        rig.wait(200ms);
        rig.telemetry->stepReached("library_setup");
        // Each event starts the 600 ms wait again. At 599 ms after the last one nothing has gone
        // out, and just one timer is pending for the three events.
        rig.wait(599ms);
        QCOMPARE(rig.calls(), 0);
        QCOMPARE(rig.timers.pending(), 1);
        rig.wait(1ms);
        // The timer fires at once in wait(), but the request itself needs the event loop, hence
        // the QTRY form.
        QTRY_COMPARE(rig.calls(), 1);
        QTRY_VERIFY(!rig.telemetry->isSending());
        QCOMPARE(rig.accepted().size(), 1);
        const Json sent = rig.accepted().front();
        // "appearance" was current for 200 ms, and "library_setup" for 599 + 1 = 600 ms. "welcome"
        // was also current for 200 ms but is not timed, so it has no entry. The step does not
        // replace the slide, so "p_slide" stays "appearance".
        QCOMPARE(sent, (Json{{"p_device_id", "device-7"},
                             {"p_platform", "windows"},
                             {"p_slide", "appearance"},
                             {"p_slide_index", 1},
                             {"p_step", "library_setup"},
                             {"p_status", "in_progress"},
                             {"p_restart", false},
                             {"p_skipped_tour", false},
                             {"p_slide_ms", {{"appearance", 200}, {"library_setup", 600}}}}));
        QVERIFY(!rig.parked());
    }

    void aSnapshotBeforeAnySlide()
    {
        OnboardingRig rig;
        // Builds the payload directly, with no send. Before any slide, "p_slide" is present as
        // null, while the dwell times and the sign-up stage are left out altogether.
        const Json payload = rig.telemetry->_buildPayload("device-7");
        QVERIFY(payload.at("p_slide").is_null());
        QCOMPARE(payload.at("p_slide_index"), Json(0));
        QVERIFY(!payload.contains("p_slide_ms"));
        QVERIFY(!payload.contains("p_auth_stage"));
    }

    void goingBackKeepsTheFurthestSlideAndStopsTiming()
    {
        OnboardingRig rig;
        rig.telemetry->slideReached("appearance", 1);
        rig.wait(300ms);
        rig.telemetry->slideReached("welcome", 0);
        // These 5000 ms pass on the untimed "welcome" slide, so "appearance" must keep just its
        // 300 ms.
        rig.wait(5000ms);
        rig.telemetry->stepReached("library_setup");
        // The clock has not moved since "library_setup", so that step earns no dwell entry. The
        // tracker moves on to "profile", yet "p_step" keeps "library_setup".
        rig.telemetry->stepReached("profile");
        const Json payload = rig.telemetry->_buildPayload("device-7");
        QCOMPARE(payload.at("p_slide"), Json("appearance"));
        QCOMPARE(payload.at("p_step"), Json("library_setup"));
        QCOMPARE(payload.at("p_slide_ms"), (Json{{"appearance", 300}}));
        QCOMPARE(rig.telemetry->tracker().currentKey(), std::optional<QString>("profile"));
    }

    void theFirstEndWinsAndTheSecondSendsNothing()
    {
        OnboardingRig rig;
        // No timer is advanced here: an ending is sent without the quiet period.
        rig.telemetry->completedExistingAccount();
        QTRY_COMPARE(rig.calls(), 1);
        QTRY_VERIFY(!rig.telemetry->isSending());
        // Once an ending is recorded a later one is ignored: no request, no timer and no change of
        // status.
        rig.telemetry->completed();
        QVERIFY(!rig.telemetry->isSending());
        QCOMPARE(rig.timers.pending(), 0);
        QCOMPARE(rig.telemetry->status(), QStringLiteral("completed_existing_account"));
        QCOMPARE(rig.calls(), 1);
    }

    void offlineParksAndTheBootResendsIt()
    {
        OnboardingRig rig;
        setTelemetryOnline(false);
        rig.telemetry->slideReached("appearance", 1);
        // The ending tries to send at once, finds the app offline and parks its snapshot without
        // calling the backend.
        rig.telemetry->completed();
        QTRY_VERIFY(rig.parked());
        QTRY_VERIFY(!rig.telemetry->isSending());
        QCOMPARE(rig.parked()->at("p_status"), Json("completed"));
        QCOMPARE(rig.calls(), 0);

        setTelemetryOnline(true);
        // The boot flush delivers the parked snapshot with its original status, then clears the
        // key.
        runWithin(rig.telemetry->flushPendingOnBoot(), 10s);
        QCOMPARE(rig.accepted().size(), 1);
        QCOMPARE(rig.accepted().front().at("p_status"), Json("completed"));
        QVERIFY(!rig.parked());
    }

    void aRestartIsCarriedUntilOneSendSucceeds()
    {
        OnboardingRig rig;
        rig.backend.functions().setFailing(kOnboardingFunction, true);
        rig.telemetry->skippedTour();
        rig.telemetry->slideReached("appearance", 1);
        // A restart drops the skipped-tour mark and the furthest slide set just above, and raises
        // "p_restart". The backend refuses the snapshot, so it is parked.
        rig.telemetry->restarted();
        QTRY_VERIFY(rig.parked());
        QTRY_VERIFY(!rig.telemetry->isSending());
        QCOMPARE(rig.parked()->at("p_restart"), Json(true));
        QCOMPARE(rig.parked()->at("p_skipped_tour"), Json(false));
        QVERIFY(rig.parked()->at("p_slide").is_null());

        rig.backend.functions().setFailing(kOnboardingFunction, false);
        // The restart has not been delivered yet, so this ordinary slide event must carry it. Its
        // success also removes the older parked snapshot.
        rig.telemetry->slideReached("appearance", 1);
        rig.wait(600ms);
        QTRY_COMPARE(rig.accepted().size(), 1);
        QTRY_VERIFY(!rig.telemetry->isSending());
        QCOMPARE(rig.accepted().back().at("p_restart"), Json(true));
        QVERIFY(!rig.parked());
        // After one accepted send the restart mark is gone. The tour is skipped again here because
        // the restart had cleared that earlier.
        rig.telemetry->skippedTour();
        rig.wait(600ms);
        QTRY_COMPARE(rig.accepted().size(), 2);
        QCOMPARE(rig.accepted().back().at("p_restart"), Json(false));
        QCOMPARE(rig.accepted().back().at("p_skipped_tour"), Json(true));
    }

    void theSignUpFunnelMovesForwardOnly()
    {
        OnboardingRig rig;
        rig.telemetry->authSheetShown();
        rig.telemetry->authProviderTapped("email");
        rig.telemetry->authSubmitted();
        rig.wait(600ms);
        QTRY_COMPARE(rig.accepted().size(), 1);
        QTRY_VERIFY(!rig.telemetry->isSending());
        // The funnel already stands at "submitted", so going back to an earlier stage changes
        // nothing and does not even start a timer.
        rig.telemetry->authProviderTapped("email");
        rig.telemetry->authSheetShown();
        QCOMPARE(rig.timers.pending(), 0);
        // A failure is recorded beside the stage instead of replacing it: the snapshot still says
        // "submitted" and "email", now with the error added.
        rig.telemetry->authFailed("cancelled");
        rig.wait(600ms);
        QTRY_COMPARE(rig.accepted().size(), 2);
        const Json sent = rig.accepted().back();
        QCOMPARE(sent.at("p_auth_stage"), Json("submitted"));
        QCOMPARE(sent.at("p_auth_provider"), Json("email"));
        QCOMPARE(sent.at("p_auth_error"), Json("cancelled"));
    }

    void offSendsAndParksNothing()
    {
        OnboardingRig rig(false);
        // Seeds a snapshot as if parked by an earlier run, to show that a disabled recorder
        // neither sends it nor deletes it.
        rig.prefs.store().setString(kOnboardingPending, R"({"p_status":"completed"})");
        rig.telemetry->slideReached("appearance", 1);
        rig.telemetry->skippedTour();
        rig.telemetry->completed();
        rig.telemetry->restarted();
        QVERIFY(!rig.telemetry->isSending());
        QCOMPARE(rig.timers.pending(), 0);
        runToEnd(rig.telemetry->flushPendingOnBoot());
        QCOMPARE(rig.calls(), 0);
        QCOMPARE(rig.parked()->at("p_status"), Json("completed"));
        // When disabled, events are not even remembered: the slide reached above leaves no trace.
        QVERIFY(!rig.telemetry->furthestSlide());
    }
};

LECTORIO_TEST(OnboardingTelemetryTest)
#include "onboarding_telemetry_test.moc"
