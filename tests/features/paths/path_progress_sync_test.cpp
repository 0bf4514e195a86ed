/*
 * Tests how path progress travels between devices through synced rows, against a backend that
 * plays the server. Each device has its own preferences and store, so two devices of one user
 * share nothing but the rows. The user must be signed in before a device loads, because both the
 * preference keys and the visible rows depend on the session. Local changes are pushed in the
 * background, which is why the tests settle a device before they look at the backend or let
 * another device read.
 */
#include "features/paths/application/path_progress_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "services/sync/user_row_sync_refresh.h"
#include "support/row_sync_backend.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kRows = PathProgressStore::kCollection;

// One device of a signed-in user, its clock well before the server's.
struct SyncedPathsDevice {
    // The banker refuses every step, which has no effect on the progress that is saved and synced.
    SyncedPathsDevice() : store(&prefs.store(), [this] { return now; }, [](QString) -> QCoro::Task<bool> { co_return false; }) {}

    void load()
    {
        runWithin(store.initialize(), 5s);
        // Loading a signed-in device also pulls the remote rows, and settle() waits for that to
        // end.
        settle();
    }
    void sync()
    {
        runWithin(store.syncFromRemote(), 10s);
        settle();
    }
    // The wait is given 10 seconds, since outstanding work here includes calls to the backend.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!store.hasPendingRemoteWork(), 10000); }

    TempPreferences prefs;
    QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    PathProgressStore store;
};

PathProgress progressOfQuestion(int question, qint64 stamp)
{
    PathProgress p;
    p.question = question;
    p.total = 8;
    p.updatedAtMs = stamp;
    return p;
}

} // namespace

class PathProgressSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Loading a store registers its collection for refresh in a static registry, so the entry is
    // cleared before the next test builds new stores.
    void cleanup() { UserRowSyncRefresh::clearForTesting(); }

    void eachUserSeesOnlyItsRows()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("paths-first@example.org"));
        SyncedPathsDevice first;
        first.load();
        QVERIFY(UserRowSyncRefresh::names().contains(kRows));
        runWithin(first.store.advance(QStringLiteral("wsc:1"), 1, 2, 3), 5s);
        first.settle();
        const auto row = backend.row(kRows, QStringLiteral("wsc:1"));
        QVERIFY(row);
        QCOMPARE(PathProgress::fromJson(row->data), first.store.progressFor(QStringLiteral("wsc:1")));
        // The row carries the device's clock, not the server's. Merging compares these stamps, so
        // a server time here would distort which side counts as newer.
        QCOMPARE(row->updatedAt.toMSecsSinceEpoch(), first.now.toMSecsSinceEpoch());

        backend.signIn(QStringLiteral("paths-second@example.org"));
        SyncedPathsDevice second;
        second.load();
        QVERIFY(second.store.entries().isEmpty());
        // The backend shows the rows of whoever is signed in, so the first user's row is out of
        // sight now.
        QVERIFY(backend.rows(kRows).isEmpty());
    }

    void aPullWhoseNamespaceChangedIsDropped()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("paths-switch@example.org"));
        runWithin(UserRowSync::upsert(kRows, progressOfQuestion(4, 1000).toJson(), QStringLiteral("wsc:2"),
                                      QDateTime::fromMSecsSinceEpoch(1000)),
                  10s);
        SyncedPathsDevice device;
        // Calls initialize() directly instead of load(), which would settle and so finish a pull
        // under the first user before the switch.
        runWithin(device.store.initialize(), 5s);
        auto pull = device.store.syncFromRemote();
        // The session changes after the pull has begun and before it is awaited. Its rows belong
        // to the former user, so the result must not reach the store.
        UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
        runWithin(std::move(pull), 10s);
        device.settle();
        // A path without an entry reads as question 0, whereas an applied pull would give 4.
        QVERIFY(device.store.progressFor(QStringLiteral("wsc:2")).question == 0);
    }

    void aMalformedRowDoesNotBlockTheOthers()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("paths-malformed@example.org"));
        Json bad = Json::object();
        bad["completed"] = "yes";
        runWithin(UserRowSync::upsert(kRows, bad, QStringLiteral("wsc:1"), QDateTime::fromMSecsSinceEpoch(5000)), 10s);
        runWithin(UserRowSync::upsert(kRows, progressOfQuestion(6, 5000).toJson(), QStringLiteral("wsc:2"),
                                      QDateTime::fromMSecsSinceEpoch(5000)),
                  10s);
        SyncedPathsDevice device;
        // Written after signing in, so that the key belongs to this user, and before load(), which
        // reads it.
        device.prefs.store().setString(UserSession::key(PathProgressStore::kProgressKey),
                                       QStringLiteral(R"({"wsc:3":{"question":1,"total":8,"updatedAtMs":7000}})"));
        // The two rows set up above were writes too; counting starts afresh with the load.
        backend.rowWrites = 0;
        device.load();
        QCOMPARE(device.store.progressFor(QStringLiteral("wsc:2")).question, 6);
        QVERIFY(!device.store.entries().isEmpty());
        // The local entry the server lacked was pushed in the same pull.
        const auto pushed = backend.row(kRows, QStringLiteral("wsc:3"));
        QVERIFY(pushed);
        QCOMPARE(PathProgress::fromJson(pushed->data).question, 1);
        // The one write is wsc:3. The pulled wsc:2 is not sent back, and the malformed wsc:1 is
        // not overwritten.
        QCOMPARE(backend.rowWrites, 1);
    }

    void aResetOnOneDeviceClearsTheOther()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("paths-reset@example.org"));
        SyncedPathsDevice phone;
        phone.load();
        runWithin(phone.store.complete(QStringLiteral("wsc:1"), 3, 3), 5s);
        runWithin(phone.store.advance(QStringLiteral("hc:1"), 1, 1, 4), 5s);
        phone.settle();
        SyncedPathsDevice laptop;
        laptop.load();
        QVERIFY(laptop.store.progressFor(QStringLiteral("wsc:1")).completed);

        runWithin(phone.store.resetSet(QStringLiteral("wsc")), 5s);
        phone.settle();
        // A reset keeps the row and marks it deleted. That mark is what tells the laptop to drop
        // its copy; a row that had simply vanished would look like one still to be pushed.
        QVERIFY(backend.row(kRows, QStringLiteral("wsc:1"))->deletedAt);
        laptop.sync();
        QVERIFY(!laptop.store.progressFor(QStringLiteral("wsc:1")).completed);
        // The entry left is hc:1, which belongs to another set.
        QCOMPARE(laptop.store.entries().size(), 1);
        // The saved text is checked as well, since an entry left there would return at the next
        // start.
        QVERIFY(!laptop.prefs.store().getString(UserSession::key(PathProgressStore::kProgressKey))->contains(
                QStringLiteral("wsc:1")));
        // The removed entry is not pushed back.
        QVERIFY(backend.row(kRows, QStringLiteral("wsc:1"))->deletedAt);
    }
};

LECTORIO_TEST(PathProgressSyncTest)
#include "path_progress_sync_test.moc"
