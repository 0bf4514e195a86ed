/*
 * Checks how a ReviewStore keeps one user's card states in step across devices through a row
 * backend. A case signs in first, then builds one or two SyncDevices, each with its own
 * preferences, clock and store, and compares the saved states with the backend rows. Every state
 * carries a moment g that decides merges, and a reset leaves a tombstone instead of removing the
 * row. The counter backend.rowWrites tells whether a device pushed anything, so tests set it to
 * zero after their own setup writes.
 */
#include "features/review/application/review_store.h"
#include "support/row_sync_backend.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "services/sync/user_row_sync_refresh.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kReviewRows = QStringLiteral("review_leitner");

// Nine in the morning UTC on a day of March 2026 unless told otherwise. Used as g, a larger day
// means a newer grade: syncMoment(5) beats syncMoment(4).
qint64 syncMoment(int day, int hour = 9) { return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC).toMSecsSinceEpoch(); }

// Built with the state's own toJson so that the text can be searched for in what the store saves.
// The default g of 0 stands for a state that has none.
QString stateText(int box, const QString &due, qint64 g = 0)
{
    return json::dump(LeitnerState{box, due, g}.toJson());
}

// One device of the signed-in user: its own preferences and store.
struct SyncDevice {
    // The store keeps a pointer to the preferences, and its clock reads now through this, so a
    // test may change now later but must not copy or move the device.
    SyncDevice() : store(&prefs.store(), [this] { return now; }) {}

    // Stores the states as this device's saved ones and loads them (and so syncs).
    void loadWith(const QString &storedObject)
    {
        // The key depends on the signed-in user, so signIn has to come before this call or the
        // states land under another key.
        prefs.store().setString(UserSession::key(ReviewStore::kKey), storedObject);
        load();
    }
    void load()
    {
        // initialize returns while the sync it started may still be running. Without settle() a
        // test could compare states before the merge.
        runWithin(store.initialize(), 5s);
        settle();
    }
    void sync()
    {
        runWithin(store.syncFromRemote(), 10s);
        settle();
    }
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!store.hasPendingRemoteWork(), 10000); }
    [[nodiscard]] std::optional<LeitnerState> state(const QString &id) const { return store.stateOf(id); }

    // Together with now this has to precede store: members are built in this order, and the store
    // gets the address of these preferences.
    TempPreferences prefs;
    QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    ReviewStore store;
};

// Writes a row as another device would, with the state's g as the row's time. It counts as a
// backend write too, so tests that count must reset rowWrites afterwards.
void putRemoteState(const QString &id, const LeitnerState &state)
{
    runWithin(UserRowSync::upsert(kReviewRows, state.toJson(), id, QDateTime::fromMSecsSinceEpoch(state.g)), 10s);
}

} // namespace

class ReviewStoreSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and table row. The refresh list is shared by the whole
    // program, while the stores it reaches end with their test.
    void cleanup() { UserRowSyncRefresh::clearForTesting(); }

    void aGradeUpsertsItsRowAtTheMomentOfGrading()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("grader@example.org"));
        SyncDevice device;
        device.load();
        runWithin(device.store.grade(QStringLiteral("lexicon:G2316"), true), 5s);
        device.settle();
        const auto row = backend.row(kReviewRows, QStringLiteral("lexicon:G2316"));
        QVERIFY(row);
        QCOMPARE(LeitnerState::fromJson(row->data), device.state(QStringLiteral("lexicon:G2316")));
        // The row's time is the device's fixed clock, 9:30 on 4 March 2026, not the time at which
        // the test runs or the row arrives.
        QCOMPARE(row->updatedAt.toMSecsSinceEpoch(), device.now.toMSecsSinceEpoch());
        QVERIFY(!row->deletedAt);
    }

    // Each row: the local state, the remote state, what the device keeps, and whether it pushes.
    void liveRowsMergeByGThenBox_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("writes");
        const QString remote = stateText(2, "2026-03-05", syncMoment(4));
        QTest::newRow("a higher remote g is adopted") << stateText(4, "2026-03-10", syncMoment(3)) << remote << remote << 0;
        QTest::newRow("equal g and box change nothing") << remote << remote << remote << 0;
        QTest::newRow("equal g, the higher box wins") << stateText(1, "2026-03-04", syncMoment(4)) << remote << remote << 0;
        // On equal g the higher local box is kept but not sent: a push needs a newer g, so the
        // backend stays at box 2.
        QTest::newRow("equal g, the local higher box stays")
                << stateText(3, "2026-03-07", syncMoment(4)) << remote << stateText(3, "2026-03-07", syncMoment(4)) << 0;
        QTest::newRow("a newer local state is pushed")
                << stateText(3, "2026-03-08", syncMoment(5)) << remote << stateText(3, "2026-03-08", syncMoment(5)) << 1;
        // Box 5 against box 2 does not help, since g is compared first and 0 is below any real
        // moment.
        QTest::newRow("a state without g loses") << stateText(5, "2026-03-20") << remote << remote << 0;
    }
    void liveRowsMergeByGThenBox()
    {
        QFETCH(QString, local);
        QFETCH(QString, remote);
        QFETCH(QString, kept);
        QFETCH(int, writes);
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("merge@example.org"));
        const QString id = QStringLiteral("lexicon:G26");
        putRemoteState(id, *LeitnerState::fromJson(json::parse(remote)));
        // Clears the write made by putRemoteState, so the count below covers the device alone.
        backend.rowWrites = 0;

        SyncDevice device;
        device.loadWith(QStringLiteral("{\"") + id + QStringLiteral("\":") + local + QLatin1Char('}'));
        QCOMPARE(device.state(id), LeitnerState::fromJson(json::parse(kept)));
        QCOMPARE(backend.rowWrites, writes);
        // The backend ends with the higher g of the two sides: day 5 where the local state was
        // pushed, day 4 in the other rows.
        QCOMPARE(LeitnerState::fromJson(backend.row(kReviewRows, id)->data)->g, std::max(device.state(id)->g, syncMoment(4)));
        // The merged state must also be in the saved preferences, not just in memory, or a restart
        // would bring the old one back.
        QVERIFY(device.prefs.store().getString(UserSession::key(ReviewStore::kKey))->contains(kept));
    }

    void aStateWithoutRowIsPushedWithTheEpochAsItsTime()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("epoch@example.org"));
        SyncDevice device;
        // This state has no g, so the row is sent with time 0, and its data must still be without
        // a g.
        device.loadWith(QStringLiteral("{\"topic:grace:john.3.16\":{\"box\":3,\"due\":\"2026-03-07\"}}"));
        QCOMPARE(backend.rowWrites, 1);
        const auto row = backend.row(kReviewRows, QStringLiteral("topic:grace:john.3.16"));
        QVERIFY(row);
        QCOMPARE(row->updatedAt.toMSecsSinceEpoch(), qint64(0));
        QCOMPARE(json::dump(row->data), QStringLiteral("{\"box\":3,\"due\":\"2026-03-07\"}"));

        // Once the backend has it, the next sync sends nothing.
        backend.rowWrites = 0;
        device.sync();
        QCOMPARE(backend.rowWrites, 0);
    }

    void aResetReachesTheOtherDeviceWithoutComingBack()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("reset@example.org"));
        const QString id = QStringLiteral("catechism:westminster-shorter-catechism:wsc-1");
        SyncDevice deviceA;
        deviceA.load();
        runWithin(deviceA.store.grade(id, true), 5s);
        deviceA.settle();
        // Created after the first device has settled, so it receives the grade from the backend
        // when it loads.
        SyncDevice deviceB;
        deviceB.load();
        QCOMPARE(deviceB.state(id), deviceA.state(id));

        runWithin(deviceA.store.resetCards({id}), 5s);
        deviceA.settle();
        // The row stays with deletedAt set. If it vanished, the other device would see a state
        // without a row and push it back, as the epoch test above shows.
        QVERIFY(backend.row(kReviewRows, id)->deletedAt);
        backend.rowWrites = 0;

        // Set up after the load, so the single signal counted below comes from taking over the
        // reset.
        QSignalSpy changed(&deviceB.store, &ReviewStore::changed);
        deviceB.sync();
        QVERIFY(!deviceB.state(id));
        QCOMPARE(changed.count(), 1);
        // No write, and deletedAt is still set below: the second device drops its copy without
        // reviving the row.
        QCOMPARE(backend.rowWrites, 0);
        QVERIFY(!deviceB.prefs.store().getString(UserSession::key(ReviewStore::kKey))->contains(id));
        QVERIFY(backend.row(kReviewRows, id)->deletedAt);
    }

    // A grade made after the reset, not yet sent, outlives the tombstone and revives the row.
    void aGradeAfterTheResetSurvivesAndIsPushed()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("regrade@example.org"));
        const QString id = QStringLiteral("lexicon:H0430");
        putRemoteState(id, LeitnerState{3, QStringLiteral("2026-03-07"), syncMoment(4)});
        runWithin(UserRowSync::tombstone(kReviewRows, id), 10s);
        const QDateTime resetAt = *backend.row(kReviewRows, id)->deletedAt;
        backend.rowWrites = 0;

        SyncDevice device;
        // One minute after the tombstone, so the state is newer than the reset. It has to survive,
        // be pushed in one write and clear deletedAt.
        const LeitnerState later{4, QStringLiteral("2026-03-14"), resetAt.toMSecsSinceEpoch() + 60000};
        device.loadWith(QStringLiteral("{\"") + id + QStringLiteral("\":") + json::dump(later.toJson()) + QLatin1Char('}'));
        QCOMPARE(device.state(id), std::optional(later));
        QCOMPARE(backend.rowWrites, 1);
        const auto row = backend.row(kReviewRows, id);
        QVERIFY(!row->deletedAt);
        QCOMPARE(LeitnerState::fromJson(row->data), std::optional(later));
    }

    void aFetchThatReturnsAfterASignOutMergesNothing()
    {
        RowSyncBackend backend;
        const QString userId = backend.signIn(QStringLiteral("leaving@example.org"));
        putRemoteState(QStringLiteral("lexicon:G26"), LeitnerState{2, QStringLiteral("2026-03-05"), syncMoment(4)});
        SyncDevice device;
        device.prefs.store().setString(UserSession::key(ReviewStore::kKey), QStringLiteral("{}"));
        // Returns with the first sync still under way, which leaves a gap for the sign-out. The
        // later settle() lets that fetch finish before the checks.
        runWithin(device.store.initialize(), 5s);
        // The sync the load started is still fetching when the user signs out.
        UserSession::setFromSupabaseUserId(std::nullopt);
        device.settle();
        QVERIFY(device.store.states().isEmpty());
        // The key is spelled out with the old user's id because UserSession::key no longer names
        // that user after the sign-out. The saved object must still be empty.
        QCOMPARE(device.prefs.store().getString(QStringLiteral("review_leitner_user_") + userId), std::optional(QStringLiteral("{}")));
        QVERIFY(!device.prefs.store().contains(QStringLiteral("review_leitner_user_1")));
    }

    void aResetOfCardsWithoutStatesSendsNothing()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("idle@example.org"));
        SyncDevice device;
        device.load();
        backend.rowWrites = 0;
        // Both spies start after the load, so they catch what the reset does: for unknown cards
        // there is no signal, no saved preference and no remote work.
        QSignalSpy changed(&device.store, &ReviewStore::changed);
        QSignalSpy written(&device.prefs.store(), &PreferenceStore::valueChanged);
        runWithin(device.store.resetCards({QStringLiteral("lexicon:G1"), QStringLiteral("lexicon:G2")}), 5s);
        QVERIFY(!device.store.hasPendingRemoteWork());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(written.count(), 0);
        QCOMPARE(backend.rowWrites, 0);
    }

    void theResumeRefreshSyncsTheStore()
    {
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("resume@example.org"));
        SyncDevice device;
        device.load();
        // Written after the device has loaded, so the state can reach the store just through
        // refreshAll.
        putRemoteState(QStringLiteral("topic:faith:hebrews.11.1"), LeitnerState{3, QStringLiteral("2026-03-07"), syncMoment(4)});
        runWithin(UserRowSyncRefresh::refreshAll(), 10s);
        QCOMPARE(device.state(QStringLiteral("topic:faith:hebrews.11.1"))->box, 3);
    }

    // A live row without a readable state stops the merge before it changes anything.
    void anUnreadableLiveRowStopsTheMerge()
    {
        ReviewStates local;
        local.put(QStringLiteral("a"), LeitnerState{2, QStringLiteral("2026-03-05"), 1});
        // The readable row for b comes first, yet the broken row for a still makes the whole call
        // throw, so no partly merged result is returned.
        const QList<SyncedRow> rows{
                SyncedRow{QStringLiteral("b"), LeitnerState{3, QString(), 9}.toJson(), QDateTime::currentDateTime(), std::nullopt},
                SyncedRow{QStringLiteral("a"), json::parse(QStringLiteral("{\"box\":\"two\"}")), QDateTime::currentDateTime(),
                          std::nullopt}};
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)ReviewStore::mergeStates(local, rows));
        // A tombstone's data is not read.
        const QList<SyncedRow> tombstone{SyncedRow{QStringLiteral("a"), json::parse(QStringLiteral("{\"box\":\"two\"}")),
                                                   QDateTime::fromMSecsSinceEpoch(1), QDateTime::fromMSecsSinceEpoch(1)}};
        // The tombstone's time of 1 ms equals the local g of 1, and the state is still removed: on
        // a tie the reset wins. A grade has to be later than the reset to survive.
        auto [changed, merged] = ReviewStore::mergeStates(local, tombstone);
        QVERIFY(changed);
        QVERIFY(merged.isEmpty());
    }
};

LECTORIO_TEST(ReviewStoreSyncTest)
#include "review_store_sync_test.moc"
