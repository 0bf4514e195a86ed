/*
 * Checks the device id: its UUID form, that overlapping requests share one id, and that a stored
 * id is used again. The service is one process-wide object, so it is reset before and after each
 * test.
 */
#include "support/run_task.h"
#include "platform/preference_store.h"
#include "services/session/device_registration_service.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace lectorio;
using lectorio::test::TempPreferences;

namespace {

// Writes through out only once the id has arrived, so the target must outlive the task.
QCoro::Task<> askInto(QString *out)
{
    *out = co_await DeviceRegistrationService::instance().getDeviceId();
}

} // namespace

class DeviceIdTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { DeviceRegistrationService::instance().resetForTesting(); }
    void cleanup() { DeviceRegistrationService::instance().resetForTesting(); }

    void generatedIdsAreVersion4()
    {
        static const QRegularExpression shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
        QSet<QString> seen;
        for (int i = 0; i < 2000; ++i) {
            const QString id = DeviceRegistrationService::_generateUuidV4();
            QCOMPARE(id.size(), 36);
            // Index 14 follows "8-4-" (8+1+4+1) and holds the version. Index 19 holds the variant,
            // whose top bits 10 allow only 8, 9, a or b.
            QCOMPARE(id.at(14), QLatin1Char('4'));
            QVERIFY2(QStringLiteral("89ab").contains(id.at(19)), qPrintable(id));
            QVERIFY2(shape.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
        }
        QCOMPARE(seen.size(), 2000);
    }

    void concurrentFirstRequestsShareOneId()
    {
        TempPreferences prefs;
        QString first;
        QString second;
        // A QCoro task starts running when called, so both requests are made before either is
        // waited for.
        auto a = askInto(&first);
        auto b = askInto(&second);
        lectorio::test::runToEnd(std::move(a));
        lectorio::test::runToEnd(std::move(b));
        QVERIFY(!first.isEmpty());
        QCOMPARE(second, first);
        QCOMPARE(prefs.store().getString("device_id_v1"), std::optional<QString>(first));
        // Nothing but the id itself may be left in preferences.
        QCOMPARE(prefs.store().keys(), QStringList{"device_id_v1"});
    }

    void storedIdNeverChanges()
    {
        TempPreferences prefs;
        const QString id = lectorio::test::runToEnd(DeviceRegistrationService::instance().getDeviceId());
        // Forces the next answer to come from what was stored.
        DeviceRegistrationService::instance().resetForTesting();
        prefs.reopen();
        QCOMPARE(lectorio::test::runToEnd(DeviceRegistrationService::instance().getDeviceId()), id);
    }
};

LECTORIO_TEST(DeviceIdTest)
#include "device_id_test.moc"
