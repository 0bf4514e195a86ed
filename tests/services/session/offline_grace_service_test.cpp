/*
 * Checks whether a user's last server confirmation, stored in milliseconds under a key per user
 * id, still lies within a 31-day window. Tests set that time directly or through seedIfMissing and
 * recordServerAuth, then ask isWithinGraceWindow.
 */
#include "support/run_task.h"
#include "platform/preference_store.h"
#include "services/session/offline_grace_service.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::TempPreferences;

namespace {

constexpr qint64 kHour = 3'600'000;
constexpr qint64 kDay = 24 * kHour;

} // namespace

class OfflineGraceServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window_data()
    {
        // Age is subtracted from the current time. Exactly 31 days is already outside, and a
        // negative age, meaning a time in the future, counts as inside.
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("inside");
        QTest::newRow("exactly 31 days") << 31 * kDay << false;
        QTest::newRow("30 days 23 hours") << 30 * kDay + 23 * kHour << true;
        QTest::newRow("a year") << 365 * kDay << false;
        QTest::newRow("just now") << qint64(0) << true;
        QTest::newRow("in the future") << -40 * kDay << true;
    }

    void window()
    {
        QFETCH(qint64, age);
        QFETCH(bool, inside);
        TempPreferences prefs;
        // The clock moves on before the check, so the real age is slightly larger; the row just
        // under the limit leaves an hour of room.
        prefs.store().setInt(OfflineGraceService::keyFor("u1"), OfflineGraceService::_nowMs() - age);
        QCOMPARE(lectorio::test::runToEnd(OfflineGraceService::instance().isWithinGraceWindow("u1")), inside);
    }

    void extremeStoredTimesDoNotOverflow()
    {
        // Plain subtraction would overflow qint64 both times: 1000 minus the minimum is too large,
        // and -1000 minus the maximum too small.
        QVERIFY(!OfflineGraceService::isWithinWindow(std::numeric_limits<qint64>::min(), 1'000));
        QVERIFY(OfflineGraceService::isWithinWindow(std::numeric_limits<qint64>::max(), -1'000));
    }

    void missingTimeIsSeededWithNow()
    {
        TempPreferences prefs;
        auto &grace = OfflineGraceService::instance();
        // With no stored time the user counts as inside.
        QVERIFY(lectorio::test::runToEnd(grace.isWithinGraceWindow("u2")));
        const qint64 before = OfflineGraceService::_nowMs();
        lectorio::test::runToEnd(grace.seedIfMissing("u2"));
        const auto stored = prefs.store().getInt("last_server_auth_at_user_u2");
        QVERIFY(stored);
        QVERIFY(*stored >= before && *stored <= OfflineGraceService::_nowMs());
        QVERIFY(lectorio::test::runToEnd(grace.isWithinGraceWindow("u2")));

        // An existing time is kept by seeding, replaced by a server confirmation.
        prefs.store().setInt("last_server_auth_at_user_u2", 5);
        // The stored 5 is just after the epoch, so it is far outside the window, yet seeding
        // leaves it alone.
        lectorio::test::runToEnd(grace.seedIfMissing("u2"));
        QCOMPARE(prefs.store().getInt("last_server_auth_at_user_u2"), std::optional<qint64>(5));
        QVERIFY(!lectorio::test::runToEnd(grace.isWithinGraceWindow("u2")));
        lectorio::test::runToEnd(grace.recordServerAuth("u2"));
        QVERIFY(*prefs.store().getInt("last_server_auth_at_user_u2") >= before);
    }

    // An empty user id is never written, but still counts as inside.
    void emptyUserIdWritesNothing()
    {
        TempPreferences prefs;
        auto &grace = OfflineGraceService::instance();
        lectorio::test::runToEnd(grace.seedIfMissing(QString()));
        lectorio::test::runToEnd(grace.recordServerAuth(QString()));
        QVERIFY(prefs.store().keys().isEmpty());
        QVERIFY(lectorio::test::runToEnd(grace.isWithinGraceWindow(QString())));
    }
};

LECTORIO_TEST(OfflineGraceServiceTest)
#include "offline_grace_service_test.moc"
