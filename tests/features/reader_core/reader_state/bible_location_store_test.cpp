/*
 * Checks how BibleLocationStore remembers the last chapter and scroll offset of a user and when it
 * writes them to preferences. A LocationRig holds real temporary preferences, the user's namespace
 * and a clock, and the store reads the last two through callbacks. A store is initialized first,
 * which restores the chapter from reading progress and then its offset; saveOffset keeps a value
 * in memory until flushSettled or flush writes it. The tests compare the raw stored text with what
 * the store answers, also when the database is locked or the user changes midway.
 */
#include "features/reader_core/application/bible_location_store.h"
#include "platform/preference_store.h"
#include "services/recents/reading_progress_service.h"
#include "support/database_lock.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// The signed-in user and a clock the test moves by hand.
struct LocationRig {
    // The stores made below call back into this rig, so it has to outlive them; declaring it first
    // in a test sees to that.
    test::TempPreferences prefs;
    QString ns = QStringLiteral("user_1");
    // Stands still unless a test adds to it, so the gap between two writes is exact.
    std::chrono::microseconds now{100s};

    // The lambdas read ns when they are called, so assigning rig.ns switches the user for stores
    // that already exist. With "user_1" the base "bible_scroll_offset" becomes
    // "bible_scroll_offset_user_1".
    UserKeys keys()
    {
        return UserKeys{[this]() -> PreferenceStore & { return prefs.store(); }, [this] { return ns; },
                        [this](const QString &base) { return base + QLatin1Char('_') + ns; }};
    }
    // A second call gives a new store over the same preferences, which is how a restart is acted
    // out.
    std::unique_ptr<BibleLocationStore> store()
    {
        return std::make_unique<BibleLocationStore>(keys(), [this] { return now; });
    }
    // Writes through a service of its own, under whatever ns is at that moment, so set ns before
    // calling it.
    void storeProgress(const QString &bookId, int chapter)
    {
        ReadingProgressService(keys()).save(bookId, chapter, QStringLiteral("kjv"), std::nullopt);
    }
    // Reads the raw text past the store. The user is a parameter and does not follow ns, so one
    // user's value can be checked while another is signed in.
    [[nodiscard]] std::optional<QString> storedOffset(const QString &user = QStringLiteral("user_1"))
    {
        return prefs.store().getString(QStringLiteral("bible_scroll_offset_") + user);
    }
};

// The spy records changes to other keys as well, so the signals are filtered by their first
// argument, the key.
int writesOfKey(const QSignalSpy &spy, const QString &key)
{
    int n = 0;
    for (const auto &args : spy)
        n += args.at(0).toString() == key;
    return n;
}

} // namespace

class BibleLocationStoreTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void settledWritesAreThreeSecondsApart()
    {
        LocationRig rig;
        auto store = rig.store();
        test::runToEnd(store->initialize());
        // Attached after initialize, so the spy sees the writes made by the saves and flushes that
        // follow.
        QSignalSpy writes(&rig.prefs.store(), &PreferenceStore::valueChanged);

        store->saveOffset("john", 3, 812.5);
        // With no earlier write to wait for, the first one goes through at once.
        test::runToEnd(store->flushSettled());
        QCOMPARE(rig.storedOffset(), std::optional<QString>("{\"bookId\":\"john\",\"chapter\":3,\"offset\":812.5}"));
        rig.now += 1s;
        store->saveOffset("john", 3, 900.0);
        test::runToEnd(store->flushSettled());
        // One second on, the new offset is held back: still one write, with 900.0 pending but
        // already answered from memory.
        QCOMPARE(writesOfKey(writes, "bible_scroll_offset_user_1"), 1);
        QVERIFY(store->hasPendingOffset());
        QCOMPARE(store->offsetFor("john", 3), 900.0);

        rig.now += 1999ms; // 2.999 s after the first write
        test::runToEnd(store->flushSettled());
        QCOMPARE(writesOfKey(writes, "bible_scroll_offset_user_1"), 1);
        // 1 s + 1.999 s + 0.001 s makes exactly 3 s, and that is enough: the limit itself counts
        // as elapsed.
        rig.now += 1ms;
        test::runToEnd(store->flushSettled());
        QCOMPARE(writesOfKey(writes, "bible_scroll_offset_user_1"), 2);
        QCOMPARE(rig.storedOffset(), std::optional<QString>("{\"bookId\":\"john\",\"chapter\":3,\"offset\":900.0}"));
        QVERIFY(!store->hasPendingOffset());
        // Nothing pending: nothing written.
        rig.now += 10s;
        test::runToEnd(store->flushSettled());
        QCOMPARE(writesOfKey(writes, "bible_scroll_offset_user_1"), 2);
    }

    void leavingTheForegroundWritesAtOnce()
    {
        LocationRig rig;
        auto store = rig.store();
        test::runToEnd(store->initialize());
        store->saveOffset("ruth", 1, 40.0);
        test::runToEnd(store->flushSettled());
        store->saveOffset("ruth", 2, 75.25);
        // Chapter 1 is saved last, so its offset is the one written, not that of chapter 2.
        store->saveOffset("ruth", 1, 41.0);
        // The clock has not moved since the write above, so flushSettled would hold this back;
        // flush does not wait for the gap.
        test::runToEnd(store->flush());
        QCOMPARE(rig.storedOffset(), std::optional<QString>("{\"bookId\":\"ruth\",\"chapter\":1,\"offset\":41.0}"));
        // Other chapters live in memory only.
        QCOMPARE(store->offsetFor("ruth", 2), 75.25);
        // A chapter with no known offset answers 0.0.
        QCOMPARE(store->offsetFor("ruth", 3), 0.0);
    }

    void overlappingFlushesWriteOnce()
    {
        LocationRig rig;
        auto store = rig.store();
        test::runToEnd(store->initialize());
        QSignalSpy writes(&rig.prefs.store(), &PreferenceStore::valueChanged);
        store->saveOffset("john", 1, 10.0);
        // The scroll end's write is under way when the app pauses.
        auto settled = store->flushSettled();
        test::runToEnd(store->flush());
        // Both tasks are run to their end before counting, so a late second write would show.
        test::runToEnd(std::move(settled));
        // Counts changes to any key, not just the offset's.
        QCOMPARE(writes.count(), 1);
    }

    // Rows whose text is rejected expect 0.0, the same answer as for a chapter without an offset.
    void theStoredOffsetRestoresItsChapter_data()
    {
        QTest::addColumn<QString>("stored"); // empty: no key
        QTest::addColumn<double>("johnThree");
        QTest::newRow("valid") << "{\"bookId\":\"john\",\"chapter\":3,\"offset\":640.5}" << 640.5;
        // A JSON number without a decimal point is accepted as an offset.
        QTest::newRow("whole offset") << "{\"bookId\":\"john\",\"chapter\":3,\"offset\":12}" << 12.0;
        QTest::newRow("offset 0") << "{\"bookId\":\"john\",\"chapter\":3,\"offset\":0}" << 0.0;
        QTest::newRow("negative offset") << "{\"bookId\":\"john\",\"chapter\":3,\"offset\":-4}" << 0.0;
        // Types are strict: a number written as text is not converted, for the chapter here or the
        // offset below.
        QTest::newRow("chapter as text") << "{\"bookId\":\"john\",\"chapter\":\"3\",\"offset\":640.5}" << 0.0;
        QTest::newRow("fractional chapter") << "{\"bookId\":\"john\",\"chapter\":3.5,\"offset\":640.5}" << 0.0;
        QTest::newRow("offset as text") << "{\"bookId\":\"john\",\"chapter\":3,\"offset\":\"640\"}" << 0.0;
        QTest::newRow("no offset") << "{\"bookId\":\"john\",\"chapter\":3}" << 0.0;
        QTest::newRow("no book") << "{\"chapter\":3,\"offset\":640.5}" << 0.0;
        QTest::newRow("not an object") << "[1,2]" << 0.0;
        QTest::newRow("not json") << "{\"bookId\":" << 0.0;
        QTest::newRow("no key") << "" << 0.0;
    }
    void theStoredOffsetRestoresItsChapter()
    {
        QFETCH(QString, stored);
        QFETCH(double, johnThree);
        LocationRig rig;
        // Reading progress names the chapter to restore. Without it the offset would not be looked
        // at, and the valid rows would give 0.0 too.
        rig.storeProgress("john", 3);
        if (!stored.isEmpty())
            rig.prefs.store().setString("bible_scroll_offset_user_1", stored);
        auto store = rig.store();
        test::runToEnd(store->initialize());
        QCOMPARE(store->bookId(), std::optional<QString>("john"));
        QCOMPARE(store->chapter(), std::optional<int>(3));
        QCOMPARE(store->offsetFor("john", 3), johnThree);
        // A value of the wrong shape stays where it is.
        QCOMPARE(rig.storedOffset().value_or(QString()), stored);
    }

    void withoutReadingProgressNothingIsRestored()
    {
        LocationRig rig;
        rig.prefs.store().setString("bible_scroll_offset_user_1", "{\"bookId\":\"john\",\"chapter\":3,\"offset\":5}");
        auto store = rig.store();
        test::runToEnd(store->initialize());
        // The stored offset names John 3, yet on its own it restores neither the book nor the
        // position.
        QVERIFY(!store->bookId());
        QCOMPARE(store->offsetFor("john", 3), 0.0);

        // Progress that cannot be parsed counts as no progress, and loading it does not fail.
        rig.prefs.store().setString("reading_progress_user_1", "not json");
        test::runToEnd(store->initialize());
        QVERIFY(!store->bookId());
    }

    void aFailedWriteKeepsTheOffsetPending()
    {
        LocationRig rig;
        auto store = rig.store();
        test::runToEnd(store->initialize());
        store->saveOffset("mark", 4, 300.0);
        {
            // Holding the database keeps the write from going through. The lock is released at the
            // end of the block, before the retry.
            const test::DatabaseLock lock(rig.prefs.path());
            QVERIFY(lock.held());
            test::runWithin(store->flush(), 20s);
        }
        QVERIFY(store->hasPendingOffset());
        // The failed value must not be readable from the preferences either, or they would
        // disagree with the disk.
        QVERIFY(!rig.storedOffset());
        test::runToEnd(store->flush());
        QCOMPARE(rig.storedOffset(), std::optional<QString>("{\"bookId\":\"mark\",\"chapter\":4,\"offset\":300.0}"));
        // Reading again after a reopen shows that the retry reached the disk and not just memory.
        rig.prefs.reopen();
        QCOMPARE(rig.storedOffset(), std::optional<QString>("{\"bookId\":\"mark\",\"chapter\":4,\"offset\":300.0}"));
    }

    void aFailedWriteYieldsToANewerOffset()
    {
        LocationRig rig;
        auto store = rig.store();
        test::runToEnd(store->initialize());
        store->saveOffset("mark", 4, 300.0);
        {
            const test::DatabaseLock lock(rig.prefs.path());
            auto writing = store->flush();
            // Saved while the write of chapter 4 is still under way. When that write fails, its
            // 300.0 must not go back over this newer value.
            store->saveOffset("mark", 5, 20.0);
            test::runWithin(std::move(writing), 20s);
        }
        test::runToEnd(store->flush());
        QCOMPARE(rig.storedOffset(), std::optional<QString>("{\"bookId\":\"mark\",\"chapter\":5,\"offset\":20.0}"));
    }

    void eachUserHasTheirOwnOffset()
    {
        LocationRig rig;
        rig.storeProgress("john", 3);
        auto store = rig.store();
        test::runToEnd(store->initialize());
        store->saveOffset("john", 3, 120.0);
        // The user changes while the write is on its way: it still lands under the first user.
        auto writing = store->flush();
        rig.ns = QStringLiteral("user_2");
        // Has to follow the change of ns, or the progress would be stored for the first user.
        rig.storeProgress("acts", 2);
        rig.prefs.store().setString("bible_scroll_offset_user_2", "{\"bookId\":\"acts\",\"chapter\":2,\"offset\":55}");
        // The store reloads for the second user before the first user's write is waited for, so
        // the two overlap.
        test::runToEnd(store->initialize());
        test::runToEnd(std::move(writing));
        QCOMPARE(rig.storedOffset("user_1"), std::optional<QString>("{\"bookId\":\"john\",\"chapter\":3,\"offset\":120.0}"));
        // Still "55" as set above. The store writes whole numbers with a decimal, so "55.0" would
        // mean it had written here.
        QCOMPARE(rig.storedOffset("user_2"), std::optional<QString>("{\"bookId\":\"acts\",\"chapter\":2,\"offset\":55}"));
        QCOMPARE(store->bookId(), std::optional<QString>("acts"));
        QCOMPARE(store->offsetFor("acts", 2), 55.0);
        // Reloading drops the offsets held in memory for the previous user.
        QCOMPARE(store->offsetFor("john", 3), 0.0);
        // The first user's late write leaves nothing pending that a later flush could store for
        // the second.
        QVERIFY(!store->hasPendingOffset());
    }

    // At a sign-in the session's namespace changes before the store reloads;
    // a reader that saves the chapter it still shows in between (a guest's)
    // writes it as the guest's, and the account's place is what loads.
    void aSaveBeforeTheReloadIsTheShownUsers_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("reading progress") << QStringLiteral("progress");
        QTest::newRow("scroll offset") << QStringLiteral("offset");
    }
    void aSaveBeforeTheReloadIsTheShownUsers()
    {
        QFETCH(QString, what);
        LocationRig rig;
        // The account's place is stored first, then ns goes back to the guest, whose Psalm 23 is
        // what the store loads.
        rig.ns = QStringLiteral("user_acct");
        rig.storeProgress("john", 4);
        rig.prefs.store().setString("bible_scroll_offset_user_acct", "{\"bookId\":\"john\",\"chapter\":4,\"offset\":30}");
        rig.ns = QStringLiteral("user_1");
        rig.storeProgress("psalms", 23);
        auto store = rig.store();
        test::runToEnd(store->initialize());
        QCOMPARE(store->bookId(), std::optional<QString>("psalms"));

        // From here ns names the account while the store still shows the guest's chapter;
        // initialize has not run again yet.
        rig.ns = QStringLiteral("user_acct");
        if (what == QLatin1String("progress")) {
            store->saveProgress("psalms", 23, QStringLiteral("kjv"), std::nullopt);
        } else {
            // Flushed before the reload, so the write happens while ns and the shown user differ.
            store->saveOffset("psalms", 23, 75.0);
            test::runToEnd(store->flush());
        }
        test::runToEnd(store->initialize());
        QCOMPARE(store->bookId(), std::optional<QString>("john"));
        QCOMPARE(store->chapter(), std::optional<int>(4));
        QCOMPARE(store->offsetFor("john", 4), 30.0);
        // Unchanged down to the "30" without a decimal, so neither kind of save touched the
        // account's key.
        QCOMPARE(rig.storedOffset("user_acct"), std::optional<QString>("{\"bookId\":\"john\",\"chapter\":4,\"offset\":30}"));
        // After a restart signed in, the account's place still loads.
        auto restarted = rig.store();
        test::runToEnd(restarted->initialize());
        QCOMPARE(restarted->bookId(), std::optional<QString>("john"));
        QCOMPARE(restarted->chapter(), std::optional<int>(4));
    }
};

LECTORIO_TEST(BibleLocationStoreTest)
#include "bible_location_store_test.moc"
