/*
 * Checks that registering a device stores one id in the preferences and writes one user_devices
 * row for the signed-in user. Each test builds its own preferences and local backend, runs
 * DeviceRegistrationService against a client of that backend, and reads the table back through the
 * same kind of client. The service is a process-wide instance, so its state is reset around every
 * test. The id belongs to the device and not to the user: a second account on it gets the same id
 * but its own row.
 */
#include "support/run_task.h"
#include "support/local_backend_env.h"
#include "platform/preference_store.h"
#include "services/session/device_registration_service.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QDateTime>
#include <QTest>

using namespace lectorio;
using lectorio::test::LocalBackendEnv;
using lectorio::test::TempPreferences;

class DeviceRegistrationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without the reset, what the shared instance kept from one test would reach the next, whose
    // preferences and backend are new.
    void init() { DeviceRegistrationService::instance().resetForTesting(); }
    void cleanup() { DeviceRegistrationService::instance().resetForTesting(); }

    void registerUpsertsOneRow()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        auto client = env.signedUpClient("device@example.org");
        auto &service = DeviceRegistrationService::instance();

        const auto id = lectorio::test::runToEnd(service.registerDevice(*client));
        QVERIFY(id);
        QCOMPARE(prefs.store().getString("device_id_v1"), id);
        // Registering again gives the same id, and the single row counted below shows that the
        // second write merged into the first.
        QCOMPARE(lectorio::test::runToEnd(service.registerDevice(*client)), id);

        const Json rows = lectorio::test::runToEnd(client->from("user_devices").select().execute());
        QCOMPARE(rows.size(), 1u);
        QCOMPARE(rows[0]["id"], Json(id->toStdString()));
        QCOMPARE(rows[0]["user_id"], Json(client->auth().currentUserId().toStdString()));
        QCOMPARE(rows[0]["platform"], Json("windows"));
        const QString seen = QString::fromStdString(rows[0]["last_seen_at"].get<std::string>());
        // The trailing Z marks the time as UTC; without it the text would be parsed as local time
        // and the comparison below would be off by the zone's offset.
        QVERIFY2(seen.endsWith('Z'), qPrintable(seen));
        const QDateTime at = QDateTime::fromString(seen, Qt::ISODateWithMs);
        QVERIFY(at.isValid());
        // The minute of tolerance covers the time between the write and this check, in either
        // direction.
        QVERIFY(qAbs(at.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    }

    void signedOutRegistersNothing()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        auto client = env.newClient();
        // With nobody signed in there is no id to give, and the next check shows that none was
        // stored for later either.
        QCOMPARE(lectorio::test::runToEnd(DeviceRegistrationService::instance().registerDevice(*client)), std::nullopt);
        QVERIFY(!prefs.store().contains("device_id_v1"));
    }

    void failedUpsertStillGivesTheId()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        auto first = env.signedUpClient("first@example.org");
        auto second = env.signedUpClient("second@example.org");
        const auto id = lectorio::test::runToEnd(DeviceRegistrationService::instance().registerDevice(*first));
        // The backend refuses the write: the device keeps its id all the same.
        env.server().failTable(QStringLiteral("user_devices"), "POST", 500);
        QCOMPARE(lectorio::test::runToEnd(DeviceRegistrationService::instance().registerDevice(*second)), id);
        // A user's select gives only that user's rows, so 0 means the refused write left nothing,
        // although the first user's row exists.
        QCOMPARE(lectorio::test::runToEnd(second->from("user_devices").select().execute()).size(), 0u);
        // Two users of one device each have a row of it, neither taking the other's.
        env.server().failTable(QStringLiteral("user_devices"), "POST", 0);
        QCOMPARE(lectorio::test::runToEnd(DeviceRegistrationService::instance().registerDevice(*second)), id);
        QCOMPARE(lectorio::test::runToEnd(second->from("user_devices").select().execute()).size(), 1u);
        // The first user's row must still name the first user after the second has registered the
        // same device id.
        const Json firsts = lectorio::test::runToEnd(first->from("user_devices").select().execute());
        QCOMPARE(firsts.size(), 1u);
        QCOMPARE(firsts[0]["user_id"], Json(first->auth().currentUserId().toStdString()));
    }
};

LECTORIO_TEST(DeviceRegistrationTest)
#include "device_registration_test.moc"
