/*
 * Drives the process-wide telemetry recorder through real route changes and checks the snapshot
 * that the test backend receives. The router feeds the recorder, manual timers stand in for its
 * five-second debounce, and the send goes through the shared backend client. Recorder, device
 * registration and backend service are singletons, so the test prepares the services before it
 * first asks for the recorder, and restores clocks and services at the end.
 */
#include "services/onboarding/onboarding_store.h"
#include "features/telemetry/application/feature_telemetry.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "services/backend/session_vault.h"
#include "services/session/device_registration_service.h"
#include "services/session/supabase_service.h"
#include "support/manual_timers.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/precise_one_shot_timers.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// The process's recorder, fed by the route table and sent to the process's
// backend client. The test executable switches telemetry off for every other
// test; this class turns it on before the recorder is first made.
class FeatureTelemetryProcessTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qunsetenv("LECTORIO_TELEMETRY_OFF"); }
    void cleanupTestCase() { qputenv("LECTORIO_TELEMETRY_OFF", "1"); }

    void routeChangesReachTheBackendAfterFiveQuietSeconds()
    {
        TempPreferences prefs;
        TelemetryBackend backend;
        DeviceRegistrationService::instance().resetForTesting();
        runWithin(SupabaseService::instance().initialize(backend.config(), std::make_shared<MemorySessionVault>()), 10s);
        FeatureTelemetry &telemetry = FeatureTelemetry::instance();
        QVERIFY(telemetry.isEnabled());
        ManualTimers timers;
        const QDateTime now(QDate(2026, 3, 1), QTime(10, 0));
        // The dwell lambda holds a copy of the timers and still has to see later advance() calls,
        // so this relies on copies of ManualTimers sharing one time. The calendar clock stands
        // still, which keeps the whole run on one day.
        telemetry.useClocks(timers.factory(), [timers] { return timers.nowMs(); }, [now] { return now; });

        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        const std::unique_ptr<Router> router = buildRouter(onboarding);
        for (const char *location : {"/bible?book=john", "/topics/grace", "/topics/love", "/settings"}) {
            router->go(QString::fromLatin1(location));
            timers.advance(60ms);
        }
        const QString function = QStringLiteral("record_feature_activity");
        // Five quiet seconds after the last change, not before.
        timers.advance(5s - 60ms - 1ms);
        drainQueuedWork();
        QCOMPARE(backend.functions().callCount(function), 0);
        timers.advance(1ms);
        QTRY_COMPARE_WITH_TIMEOUT(backend.functions().callCount(function), 1, 5000);

        const QString deviceId = runWithin(DeviceRegistrationService::instance().getDeviceId(), 5s);
        const QString today = QStringLiteral("2026-03-01");
        const Json payload = backend.functions().latest(function, deviceId, today);
        QCOMPARE(payload["p_device_id"], deviceId.toStdString());
        QCOMPARE(payload["p_day"], today.toStdString());
        QCOMPARE(payload["p_platform"], "windows");
        // Both topic pages count under one key: going from one to the other adds no second open,
        // while their two visits of 60 ms add up to 120 ms.
        QCOMPARE(payload["p_screen_opens"], (Json{{"bible", 1}, {"settings", 1}, {"topic_detail", 1}}));
        QCOMPARE(payload["p_screen_ms"]["bible"].get<qint64>(), 60);
        QCOMPARE(payload["p_screen_ms"]["topic_detail"].get<qint64>(), 120);

        // Leave the recorder with nothing in front and nothing unsent, so that
        // it does not act in later tests.
        QTRY_VERIFY(!telemetry.isFlushing());
        // Leaving settings ends its dwell time, so the flush has a changed day to send; that is
        // the second call counted below.
        telemetry.locationChanged(QStringLiteral("/welcome"));
        runWithin(telemetry._flush(), 10s);
        QCOMPARE(backend.functions().callCount(function), 2);
        QVERIFY(!telemetry.isFlushing());
        telemetry.useClocks(preciseEventLoopTimers(), steadyDwellClock(), systemTelemetryClock());
        SupabaseService::instance().resetForTesting();
        DeviceRegistrationService::instance().resetForTesting();
    }
};

LECTORIO_TEST(FeatureTelemetryProcessTest)
#include "feature_telemetry_process_test.moc"
