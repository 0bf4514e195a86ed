/*
 * Drives the two confession stores through stored lists, session changes and a fake row-sync
 * backend. Tests that sync sign in through the backend, put remote rows and local lists in place,
 * and then let the store pull and push by itself, polling until both sides agree. Stored lists go
 * under keys that depend on the current session, so the order of signing in, writing a key and
 * loading the store decides which list a test sees. The session and the refresh registrations
 * outlive a single test and are reset after each one.
 */
#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "services/sync/user_row_sync_refresh.h"
#include "support/row_sync_backend.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kBookmarks = ConfessionReaderStore::kBookmarksCollection;
const QString kHighlights = ConfessionHighlightStore::kHighlightsCollection;

// Rows differ by day alone, so a higher day means a newer row. A day must exist in May, since
// QDate turns 0 or 32 into an invalid date.
QDateTime rowTime(int day) { return QDateTime(QDate(2026, 5, day), QTime(10, 0)); }

// Waits for the upsert to finish, so the row is on the backend before the next step. The payload
// is an empty object because the row's id already holds the whole entry. Callers sign in first.
void putLiveRow(const QString &collection, const QString &id, int day)
{
    runWithin(UserRowSync::upsert(collection, Json::object(), id, rowTime(day)), 10s);
}

// False both for a missing row and for a live one, so polling it waits for the deletion mark
// itself and not for the row to vanish.
bool hasTombstone(RowSyncBackend &backend, const QString &collection, const QString &id)
{
    const auto row = backend.row(collection, id);
    return row && row->deletedAt.has_value();
}

} // namespace

class ConfessionReaderStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // Qt Test runs this after a failed test too, so a store registered by one test can't be
        // refreshed in the next and no user stays signed in.
        UserRowSyncRefresh::clearForTesting();
        UserSession::setFromSupabaseUserId(std::nullopt);
    }

    void storedListsLoadSanitisedAndSectionRefsSplitAtTheFirstSeparator()
    {
        TempPreferences prefs;
        // Repeats and malformed entries go: the second "a::1", "::x" without a document, "b::"
        // without a section and "nothing" without a separator. "c::2::3" stays and splits into "c"
        // and "2::3". "d::*" stays as a mark on the whole document, which is why three bookmarks
        // give two section refs.
        prefs.store().setStringList(UserSession::key(ConfessionReaderStore::kBookmarksKey),
                                    {"a::1", "a::1", "::x", "b::", "c::2::3", "nothing", "d::*"});
        ConfessionReaderStore store;
        QSignalSpy changed(&store, &ConfessionReaderStore::changed);
        runWithin(store.initialize(), 5s);
        QCOMPARE(store.bookmarks(), QStringList({"a::1", "c::2::3", "d::*"}));
        // The whole load reports one change, however many entries it took in or dropped.
        QCOMPARE(changed.count(), 1);
        const QList<ConfessionBookmarkRef> sections = store.sectionBookmarks();
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections.last(), (ConfessionBookmarkRef{"c", "2::3"}));
        QVERIFY(store.isDocumentBookmarked("d"));
        QVERIFY(store.isBookmarked("c", "2::3"));
        // A second initialize reads nothing; reload reads the key again.
        prefs.store().setStringList(UserSession::key(ConfessionReaderStore::kBookmarksKey), {"e::5"});
        runWithin(store.initialize(), 5s);
        QCOMPARE(store.bookmarks().size(), 3);
        runWithin(store.reload(), 5s);
        QCOMPARE(store.bookmarks(), QStringList({"e::5"}));
    }

    void recentVisitsKeepTheTwelveNewestWithoutRepeats()
    {
        TempPreferences prefs;
        ConfessionReaderStore store;
        runWithin(store.initialize(), 5s);
        for (int i = 1; i <= 13; ++i)
            runWithin(store.recordRecent("wsc", QString::number(i)), 5s);
        // Thirteen visits go into a list of twelve, so visit 1 falls off and the expected order
        // runs from 13 down to 2.
        QStringList expected;
        for (int i = 13; i >= 2; --i)
            expected.append(QString::number(i));
        QCOMPARE(store.recentSectionIdsForDocument("wsc"), expected);
        // Section 5 is already in the list, so it moves to the front and the size stays at twelve
        // instead of pushing out another visit.
        runWithin(store.recordRecent("wsc", "5"), 5s);
        QCOMPARE(store.recentSectionIdsForDocument("wsc").first(), QStringLiteral("5"));
        QCOMPARE(store.recent().size(), 12);
        QCOMPARE(prefs.store().getStringList(UserSession::key(ConfessionReaderStore::kRecentKey)).value_or(QStringList()), store.recent());
    }

    void toggleTwiceUpsertsThenTombstonesAndLeavesTheListAsBefore()
    {
        RowSyncBackend backend;
        TempPreferences prefs;
        ConfessionReaderStore store;
        // Loaded before signing in, so no pull of the load runs beside the toggles.
        runWithin(store.initialize(), 5s);
        backend.signIn("reader@example.org");
        const QStringList before = store.bookmarks();
        const QString id = QStringLiteral("westminster-confession::wcf-21.8");

        // With nothing stored for the user, the first toggle adds the id at the front, both in
        // memory and under the signed-in user's key.
        runWithin(store.toggleBookmark("westminster-confession", "wcf-21.8"), 5s);
        QCOMPARE(store.bookmarks().first(), id);
        QCOMPARE(prefs.store().getStringList(UserSession::key(ConfessionReaderStore::kBookmarksKey)).value_or(QStringList()), QStringList{id});
        // The remote row is polled because its write may land after the toggle's own task has
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(backend.row(kBookmarks, id).has_value(), 10000);
        const SyncedRow live = *backend.row(kBookmarks, id);
        QVERIFY(live.data == Json::object());
        QVERIFY(!live.deletedAt);

        runWithin(store.toggleBookmark("westminster-confession", "wcf-21.8"), 5s);
        QCOMPARE(store.bookmarks(), before);
        // Removing a bookmark keeps the row and marks it deleted, so other devices can learn of
        // the removal.
        QTRY_VERIFY_WITH_TIMEOUT(hasTombstone(backend, kBookmarks, id), 10000);
    }

    void pullPutsNewRemoteRowsFirstDropsTombstonesAndPushesTheRestInOneBatch()
    {
        // Remote holds C (day 20), D (day 3) and a tombstone for B; local holds A and B. The new
        // rows come first, newest before oldest, then what is left of the local list: C, D, A. B
        // goes because of its tombstone, and A is pushed since the backend has no row for it.
        RowSyncBackend backend;
        backend.signIn("puller@example.org");
        putLiveRow(kBookmarks, "doc::C", 20);
        putLiveRow(kBookmarks, "doc::D", 3);
        putLiveRow(kBookmarks, "doc::B", 2);
        runWithin(UserRowSync::tombstone(kBookmarks, "doc::B"), 10s);
        // The set-up's own writes must not count, so that the final count of one covers the
        // store's push alone.
        backend.rowWrites = 0;

        TempPreferences prefs;
        prefs.store().setStringList(UserSession::key(ConfessionReaderStore::kBookmarksKey), {"doc::A", "doc::B"});
        ConfessionReaderStore store;
        // No sync call follows: loading while signed in starts the pull, which is why the merged
        // list is polled.
        runWithin(store.initialize(), 5s);
        const QStringList merged{"doc::C", "doc::D", "doc::A"};
        QTRY_COMPARE_WITH_TIMEOUT(store.bookmarks(), merged, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(backend.row(kBookmarks, "doc::A").has_value(), 10000);
        QCOMPARE(backend.rowWrites, 1);
        QCOMPARE(prefs.store().getStringList(UserSession::key(ConfessionReaderStore::kBookmarksKey)).value_or(QStringList()), merged);
        QVERIFY(UserRowSyncRefresh::names().contains(kBookmarks));
    }

    void aPullThatReturnsAfterTheNamespaceChangedChangesNothing()
    {
        RowSyncBackend backend;
        TempPreferences prefs;
        ConfessionReaderStore store;
        runWithin(store.initialize(), 5s);
        backend.signIn("switcher@example.org");
        putLiveRow(kBookmarks, "doc::remote", 4);
        backend.rowWrites = 0;

        // A QCoro task starts running as soon as it is called, so the pull begins under the first
        // user. The session then changes before the task is awaited, and its result must reach
        // neither the list nor the backend.
        QCoro::Task<> pull = store.syncFromRemote();
        UserSession::setFromSupabaseUserId(QStringLiteral("someone-else"));
        runWithin(std::move(pull), 10s);
        QVERIFY(store.bookmarks().isEmpty());
        QCOMPARE(backend.rowWrites, 0);
    }
};

class ConfessionHighlightStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        UserRowSyncRefresh::clearForTesting();
        UserSession::setFromSupabaseUserId(std::nullopt);
    }

    // Loading completes even when no key is stored, so isLoaded tells a loaded empty list from one
    // not read yet.
    void signedOutWithNothingStoredNothingIsHighlighted()
    {
        TempPreferences prefs;
        ConfessionHighlightStore store;
        runWithin(store.initialize(), 5s);
        QVERIFY(store.isLoaded());
        QVERIFY(!store.isHighlighted("westminster-shorter-catechism", "wsc-1"));
        QVERIFY(store.highlights().isEmpty());
    }

    void pullTakesInRowsOfOtherDevicesAndDropsTombstoned()
    {
        RowSyncBackend backend;
        backend.signIn("highlighter@example.org");
        putLiveRow(kHighlights, "wsc::wsc-1", 9);
        putLiveRow(kHighlights, "wsc::wsc-2", 8);
        runWithin(UserRowSync::tombstone(kHighlights, "wsc::wsc-2"), 10s);
        TempPreferences prefs;
        // Of the two local entries, wsc-2 is dropped by its tombstone and wsc-3 is pushed, while
        // the remote wsc-1 goes in front.
        prefs.store().setStringList(UserSession::key(ConfessionHighlightStore::kHighlightsKey), {"wsc::wsc-2", "wsc::wsc-3"});
        ConfessionHighlightStore store;
        runWithin(store.initialize(), 5s);
        QTRY_VERIFY_WITH_TIMEOUT(store.isHighlighted("wsc", "wsc-1"), 10000);
        QCOMPARE(store.highlights(), QStringList({"wsc::wsc-1", "wsc::wsc-3"}));
        QTRY_VERIFY_WITH_TIMEOUT(backend.row(kHighlights, "wsc::wsc-3").has_value(), 10000);
    }

    void highlightsOfOneNamespaceAreNotSeenInAnother()
    {
        TempPreferences prefs;
        UserSession::setFromSupabaseUserId(QStringLiteral("first-user"));
        // The key is built after the session is set, so this list belongs to the first user.
        prefs.store().setStringList(UserSession::key(ConfessionHighlightStore::kHighlightsKey), {"apostles-creed::apc-1"});
        ConfessionHighlightStore store;
        runWithin(store.initialize(), 5s);
        QVERIFY(store.isHighlighted("apostles-creed", "apc-1"));
        UserSession::setFromSupabaseUserId(QStringLiteral("second-user"));
        // The test reloads after each switch, so the answer comes from the new user's key. Going
        // back to the first user proves that the list was hidden and not erased.
        runWithin(store.reload(), 5s);
        QVERIFY(!store.isHighlighted("apostles-creed", "apc-1"));
        UserSession::setFromSupabaseUserId(QStringLiteral("first-user"));
        runWithin(store.reload(), 5s);
        QVERIFY(store.isHighlighted("apostles-creed", "apc-1"));
    }
};

LECTORIO_TEST(ConfessionReaderStoreTest)
LECTORIO_TEST(ConfessionHighlightStoreTest)
#include "confession_stores_test.moc"
