/*
 * Checks the store that keeps saved and recent analysis entries in preferences and syncs them as
 * rows of the signed-in user. The local tests record entries, reload them from the same
 * preferences or call the merge directly; the others sign in to a test backend and follow the rows
 * there and back. The user is process-wide state that selects both the preference key and the
 * account's rows, so it is set before a store is used and reset after each test. Uploads run in
 * the background, so the tests poll the backend before they rely on them.
 */
#include "services/analysis/analysis_activity_store.h"
#include "services/session/user_session.h"
#include "services/sync/study_sync_fixture.h"
#include "services/sync/user_row_sync_refresh.h"
#include "support/requests_answered.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The reference is always chapter 3 under the name John; book changes just the id. Two entries
// with equal book, verse and kind count as the same analysis, whatever their times.
AnalysisActivityEntry activityAt(const QString &book, int verse, const QDateTime &at, const QString &kind = QStringLiteral("reference"))
{
    return AnalysisActivityEntry{kind, {AnalysisActivityRef{book, QStringLiteral("John"), 3, verse, std::nullopt}}, {}, {}, at};
}

// updatedAt is separate from the entry's own time, and a deleted row gets it as its deletion time
// too. The data stays in a deleted row, so a merge must look at the deletion mark.
SyncedRow activityRow(const AnalysisActivityEntry &entry, const QDateTime &updatedAt, bool deleted = false)
{
    return SyncedRow{entry.dedupKey(), entry.toJson(), updatedAt, deleted ? std::optional(updatedAt) : std::nullopt};
}

// A fixed start makes the order of entries depend on nothing but the seconds a test adds.
const QDateTime kBase(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC);

// The cast turns the iterator difference type into int, since QCOMPARE wants both sides to have
// the same type.
int postsTo(const QList<QByteArray> &methods)
{
    return int(std::count(methods.cbegin(), methods.cend(), QByteArray("POST")));
}

} // namespace

class AnalysisActivityStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this after every test function and data row, also after a failed one. Without it
    // the next test would start with the previous user and with refresh callbacks of stores that
    // no longer exist.
    void cleanup()
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    void recordingKeepsTheNewestTwentyAndOneEntryPerAnalysis()
    {
        TempPreferences prefs;
        AnalysisActivityStore store(&prefs.store());
        for (int verse = 1; verse <= 21; ++verse)
            runWithin(store.recordRecent(activityAt(QStringLiteral("john"), verse, kBase.addSecs(verse))), 5s);
        // Twenty-one entries go in and twenty stay, newest first: verse 21 leads, verse 1 has
        // dropped out, and verse 2 is last.
        QCOMPARE(store.recent().size(), 20);
        QCOMPARE(store.recent().first().refs.first().v, 21);
        QCOMPARE(store.recent().last().refs.first().v, 2);

        LogCapture log;
        const QDateTime later = kBase.addSecs(100);
        // Verse 16 is already in the full list. Recording it again with a later time moves it to
        // the front in place of its old entry, so nothing else is pushed out.
        runWithin(store.recordRecent(activityAt(QStringLiteral("john"), 16, later)), 5s);
        QCOMPARE(store.recent().size(), 20);
        QCOMPARE(store.recent().first().at, later);
        QCOMPARE(std::count_if(store.recent().cbegin(), store.recent().cend(),
                               [](const AnalysisActivityEntry &e) { return e.refs.first().v == 16; }),
                 1);
        QVERIFY(log.contains(QStringLiteral("AnalysisActivityStore: recorded RECENT reference John 3:16")));
        QVERIFY(store.saved().isEmpty());

        // A second store on the same preferences acts as a restart: whatever it shows must have
        // been written out by the first.
        AnalysisActivityStore restarted(&prefs.store());
        runWithin(restarted.ensureLoaded(), 5s);
        QCOMPARE(restarted.recent(), store.recent());
    }

    // The rows cover three depths of damage: text that does not parse, valid JSON that is no
    // object, and an object whose members are no lists.
    void damagedStoredListsLoadEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not json") << "{\"saved\": [";
        QTest::newRow("not an object") << "[1, 2]";
        QTest::newRow("lists of the wrong kind") << R"({"saved": 3, "recent": "x"})";
    }
    void damagedStoredListsLoadEmpty()
    {
        QFETCH(QString, stored);
        TempPreferences prefs;
        // The text must lie under the key the store reads for the current user. Under another key
        // the store would find nothing, load empty, and the test would prove nothing.
        prefs.store().setString(UserSession::key(QStringLiteral("analysis_activity")), stored);
        AnalysisActivityStore store(&prefs.store());
        runWithin(store.ensureLoaded(), 5s);
        QVERIFY(store.saved().isEmpty());
        QVERIFY(store.recent().isEmpty());
    }

    void mergeTakesNewerLiveRowsAndKeepsTwenty()
    {
        const AnalysisActivityEntry local = activityAt(QStringLiteral("john"), 16, kBase);
        const AnalysisActivityEntry newer = activityAt(QStringLiteral("john"), 16, kBase.addSecs(60));
        const AnalysisActivityEntry deleted = activityAt(QStringLiteral("john"), 17, kBase.addSecs(90));

        // The row for verse 16 is 60 seconds newer and replaces the local entry. The one for verse
        // 17 is newer still but deleted, and since no local entry matches it, it adds nothing.
        auto [changed, merged] = AnalysisActivityStore::mergeEntries({local}, {activityRow(newer, newer.at), activityRow(deleted, deleted.at, true)});
        QVERIFY(changed);
        QCOMPARE(merged, QList<AnalysisActivityEntry>{newer});

        // With the sides swapped the older row loses, and the first result is false, so a caller
        // can tell that there is nothing new.
        auto [same, unchanged] = AnalysisActivityStore::mergeEntries({newer}, {activityRow(local, local.at)});
        QVERIFY(!same);
        QCOMPARE(unchanged, QList<AnalysisActivityEntry>{newer});

        QList<SyncedRow> many;
        for (int verse = 1; verse <= 25; ++verse) {
            const AnalysisActivityEntry entry = activityAt(QStringLiteral("john"), verse, kBase.addSecs(verse));
            many.append(activityRow(entry, entry.at));
        }
        // The rows arrive oldest first, so the merge has to sort before it cuts: of 25 verses, 25
        // down to 6 remain.
        auto [grew, capped] = AnalysisActivityStore::mergeEntries({}, many);
        QVERIFY(grew);
        QCOMPARE(capped.size(), 20);
        QCOMPARE(capped.first().refs.first().v, 25);
        QCOMPARE(capped.last().refs.first().v, 6);
    }

    void syncUploadsOnlyWhatTheBackendLacks()
    {
        TempPreferences prefs;
        ProcessBackend backend;
        UserSession::setFromSupabaseUserId(backend.signIn(QStringLiteral("analyst@example.org")));
        AnalysisActivityStore store(&prefs.store());
        const AnalysisActivityEntry entry = activityAt(QStringLiteral("john"), 16, QDateTime::currentDateTime());
        runWithin(store.recordSaved(entry), 5s);
        // The upload runs after recordSaved() has returned, so the backend is polled; a fetch
        // without a result counts as an empty list and is tried again.
        QTRY_COMPARE_WITH_TIMEOUT(backend.fetch(QStringLiteral("analysis_saved")).value_or(QList<SyncedRow>{}).size(), 1, 10000);
        QVERIFY(UserRowSyncRefresh::names().contains(QStringLiteral("analysis_activity")));
        // The sync that the first load started has finished its uploads.
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);

        QList<QByteArray> methods;
        // Set after the earlier requests have been answered, so the list holds just what the next
        // sync sends for this table.
        backend.server().setRequestObserver([&methods](const local::HttpRequest &request) {
            if (request.path.startsWith(QLatin1String("/rest/v1/user_synced_rows")))
                methods.append(request.method);
        });
        runWithin(store.syncFromRemote(), 10s);
        // Its uploads, had it any, were sent as it ended.
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);
        QCOMPARE(postsTo(methods), 0);
        QCOMPARE(methods.size(), 2);
        const SyncedRow row = backend.fetch(QStringLiteral("analysis_saved"))->first();
        // The row's time is the entry's own, not the moment of upload. That lets a later sync find
        // both sides equal and send nothing.
        QCOMPARE(row.updatedAt, entry.at);
        QCOMPARE(AnalysisActivityEntry::fromJson(row.data), std::optional(entry));
    }

    void aNamespaceChangeDuringTheFetchDiscardsTheResult()
    {
        TempPreferences prefs;
        ProcessBackend backend;
        const QString userA = backend.signIn(QStringLiteral("a@example.org"));
        UserSession::setFromSupabaseUserId(userA);
        AnalysisActivityStore writer(&prefs.store());
        runWithin(writer.recordRecent(activityAt(QStringLiteral("john"), 16, QDateTime::currentDateTime())), 5s);
        QTRY_COMPARE_WITH_TIMEOUT(backend.fetch(QStringLiteral("analysis_recent")).value_or(QList<SyncedRow>{}).size(), 1, 10000);

        TempPreferences otherDevice;
        AnalysisActivityStore store(&otherDevice.store());
        // A QCoro task starts running when it is called, so the sync has begun for the first user
        // before the next line switches to another. Awaiting it earlier would end the sync before
        // the change.
        auto sync = store.syncFromRemote();
        UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
        runWithin(std::move(sync), 10s);
        QVERIFY(store.recent().isEmpty());
        // The fetched rows must not be stored for the first user either, not just be absent from
        // the list in memory.
        QVERIFY(!otherDevice.store().contains(QStringLiteral("analysis_activity_user_") + userA));
    }

    void twoDevicesOfOneUserConverge()
    {
        ProcessBackend backend;
        UserSession::setFromSupabaseUserId(backend.signIn(QStringLiteral("both@example.org")));
        TempPreferences prefsA;
        TempPreferences prefsB;
        AnalysisActivityStore deviceA(&prefsA.store());
        AnalysisActivityStore deviceB(&prefsB.store());
        const QDateTime now = QDateTime::currentDateTime();
        runWithin(deviceA.recordRecent(activityAt(QStringLiteral("john"), 16, now)), 5s);
        runWithin(deviceB.recordRecent(activityAt(QStringLiteral("romans"), 28, now.addSecs(1))), 5s);
        // Both uploads must have arrived before either device syncs, or the first one could miss
        // the other's entry.
        QTRY_COMPARE_WITH_TIMEOUT(backend.fetch(QStringLiteral("analysis_recent")).value_or(QList<SyncedRow>{}).size(), 2, 10000);

        runWithin(deviceA.syncFromRemote(), 10s);
        runWithin(deviceB.syncFromRemote(), 10s);
        QCOMPARE(deviceA.recent().size(), 2);
        // List equality includes the order. The "romans" entry is one second later, so it comes
        // first on both devices, whichever of them recorded it.
        QCOMPARE(deviceA.recent(), deviceB.recent());
        QCOMPARE(deviceA.recent().first().refs.first().id, QStringLiteral("romans"));
    }
};

LECTORIO_TEST(AnalysisActivityStoreTest)
#include "analysis_activity_store_test.moc"
