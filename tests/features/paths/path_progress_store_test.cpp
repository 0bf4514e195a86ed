/*
 * Tests the store of path progress on one device, from single queries to the merging of synced
 * rows, along with the text format, the percentage helper and the cache of paths per set.
 * PathsDevice gives a store its own preferences, a clock the test can move and a banker whose
 * answer the test sets, so a test can check the saved state and the banked steps separately. Most
 * store calls are coroutines that runWithin drives to the end before the next check. The merge
 * tests need no device, because mergeAll is static and works on plain values.
 */
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_for_set.h"
#include "path_progress_fixture.h"
#include "services/session/user_session.h"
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

// Entry keys are the set id, a colon and the path number, so the first path of this set is "s:1".
const QString kSet = QStringLiteral("s");

// Leaves correct and total at 0, since the merge cases vary just completion, question, runs and
// stamp.
PathProgress progressOf(bool completed, int question, int runs, qint64 stamp)
{
    return pathProgressOf(completed, question, 0, 0, runs, stamp);
}

// The row's time is taken from the progress's own stamp, so the two agree. The empty last field
// marks the row as live; a tombstone carries a time there.
SyncedRow rowOf(const QString &id, const PathProgress &p)
{
    return {id, p.toJson(), QDateTime::fromMSecsSinceEpoch(p.updatedAtMs), std::nullopt};
}

// A signed-out device: its own preferences, a fixed clock and a banker that answers as told.
struct PathsDevice {
    // Both lambdas capture this, so the store sees later changes to now and bankAnswer. It also
    // means a device must stay where it was built: a copy or a move would leave the lambdas
    // pointing at the old object.
    PathsDevice()
        : store(&prefs.store(), [this] { return now; }, [this](QString step) -> QCoro::Task<bool> {
              banked.append(step);
              co_return bankAnswer;
          })
    {
    }
    void load(const std::optional<QString> &stored = std::nullopt)
    {
        // The text has to be in place before initialize(), which is where the store reads it.
        if (stored)
            prefs.store().setString(UserSession::key(PathProgressStore::kProgressKey), *stored);
        runWithin(store.initialize(), 5s);
        // Waits until the store reports no outstanding work, so that a test starts from a settled
        // state. QTRY_VERIFY returns from the enclosing function when it fails, so this helper has
        // to return void.
        QTRY_VERIFY(!store.hasPendingRemoteWork());
    }
    [[nodiscard]] QString stored() const
    {
        return prefs.store().getString(UserSession::key(PathProgressStore::kProgressKey)).value_or(QString());
    }

    // Mutable so that the const stored() can still call prefs.store(). It is declared before the
    // store, which is handed a pointer to it and must be destroyed first.
    mutable TempPreferences prefs;
    QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    QStringList banked;
    bool bankAnswer = true;
    PathProgressStore store;
};

// Builds one chapter with sections numbered from 1. The tests below use nine sections, which the
// path builder splits into three paths.
ConfessionDocument documentOfSections(const QString &id, int count)
{
    ConfessionDocument document;
    document.meta.id = id;
    ConfessionChapter chapter{1, QStringLiteral("Ch"), QStringLiteral("Only"), {}};
    for (int i = 1; i <= count; ++i)
        chapter.sections.append({QString::number(i), QStringLiteral("Q. %1").arg(i), {}, 1, {}, {}, {}});
    document.chapters = {chapter};
    return document;
}

} // namespace

class PathProgressStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function, failed or not. The refresh registry is static,
    // so anything left in it would carry over into the next test.
    void cleanup() { UserRowSyncRefresh::clearForTesting(); }

    void queriesOverTheEntries()
    {
        PathsDevice device;
        device.load();
        QCOMPARE(device.store.activeIndex(kSet, 12), 1);
        runWithin(device.store.complete(QStringLiteral("s:1"), 3, 3), 5s);
        runWithin(device.store.complete(QStringLiteral("s:2"), 3, 3), 5s);
        runWithin(device.store.complete(QStringLiteral("s:5"), 3, 3), 5s);
        // This set id merely begins with "s". The count of 3 below shows that sets are matched on
        // the whole id and not on a bare prefix.
        runWithin(device.store.complete(QStringLiteral("s-long:1"), 3, 3), 5s);
        // Paths 1, 2 and 5 are done, so the active one is the first gap, 3, and not the one after
        // the highest completed path.
        QCOMPARE(device.store.activeIndex(kSet, 12), 3);
        // With no paths at all the index still falls back to 1, yet an empty set does not count as
        // complete.
        QCOMPARE(device.store.activeIndex(kSet, 0), 1);
        QCOMPARE(device.store.completedCount(kSet), 3);
        QVERIFY(!device.store.setComplete(kSet, 0));
        QVERIFY(device.store.completedToday());
        // Fills the gaps and completes 1, 2 and 5 a second time. With nothing left to do, the
        // active index stays on the last path, 12, and does not run on to 13.
        for (int n = 1; n <= 12; ++n)
            runWithin(device.store.complete(QStringLiteral("s:%1").arg(n), 1, 1), 5s);
        QCOMPARE(device.store.activeIndex(kSet, 12), 12);
        QVERIFY(device.store.setComplete(kSet, 12));
        // Moving the clock one day on is enough to end "today", because the store asks the clock
        // again at each query.
        device.now = device.now.addDays(1);
        QVERIFY(!device.store.completedToday());
    }

    void completingAgainBanksTheStepAndCountsTheRun()
    {
        PathsDevice device;
        device.load();
        const QString key = QStringLiteral("westminster-shorter-catechism:1");
        QVERIFY(runWithin(device.store.complete(key, 2, 3), 5s));
        runWithin(device.store.advance(key, 1, 2, 3), 5s);
        QVERIFY(device.store.progressFor(key).completed); // a replay keeps the completion
        QCOMPARE(device.store.progressFor(key).question, 2);
        device.bankAnswer = false;
        // The result of complete() is the banker's answer, not a sign of whether the progress was
        // saved: it is false here, and the second run is still recorded below.
        QVERIFY(!runWithin(device.store.complete(key, 3, 3), 5s));
        const PathProgress done = device.store.progressFor(key);
        QCOMPARE(done.runs, 2);
        // The replay had left question at 2; completing puts it back to 0, and correct goes from 2
        // to the new run's 3.
        QCOMPARE(done.question, 0);
        QCOMPARE(done.correct, 3);
        QCOMPARE(done.completedAtMs, device.now.toMSecsSinceEpoch());
        // The same step is sent to the banker once per completion, so two runs give two equal
        // entries. Refusing a duplicate is left to the banker.
        QCOMPARE(device.banked, QStringList(2, QStringLiteral("paths:") + key));
    }

    void aCompletionBanksTheDevotionalStreak()
    {
        TempPreferences prefs;
        DevotionalStreakStore &streak = DevotionalStreakStore::instance();
        runWithin(streak.initialize(), 5s);
        // No clock and no banker are passed, so this store runs on its defaults, which reach the
        // shared streak store read below.
        PathProgressStore store(&prefs.store());
        runWithin(store.initialize(), 5s);
        QVERIFY(runWithin(store.complete(QStringLiteral("westminster-shorter-catechism:1"), 3, 3), 5s));
        QVERIFY(streak.isStepDone(QStringLiteral("paths:westminster-shorter-catechism:1")));
        QVERIFY(streak.isTodayBanked());
        // The day is banked already: the next completion does not bank it again.
        QVERIFY(!runWithin(store.complete(QStringLiteral("westminster-shorter-catechism:2"), 2, 3), 5s));
        QVERIFY(store.completedToday());
    }

    void writesPersistAndResetRemovesTheSet()
    {
        PathsDevice device;
        device.load();
        QSignalSpy changed(&device.store, &PathProgressStore::changed);
        runWithin(device.store.advance(QStringLiteral("s:1"), 1, 1, 4), 5s);
        runWithin(device.store.advance(QStringLiteral("t:1"), 1, 1, 4), 5s);
        runWithin(device.store.chooseSet(QStringLiteral("t")), 5s);
        runWithin(device.store.chooseSet(QStringLiteral("t")), 5s);
        // Two advances and the first choice of "t" make three signals. Choosing the set that is
        // already chosen stays silent, as does resetting "u", which has no entries.
        QCOMPARE(changed.count(), 3);
        runWithin(device.store.resetSet(QStringLiteral("u")), 5s);
        QCOMPARE(changed.count(), 3);
        runWithin(device.store.resetSet(kSet), 5s);
        QCOMPARE(changed.count(), 4);

        // Stands in for a restart: a fresh store gets the saved text and the chosen set through
        // its preferences. The reset of "s" came before the copy, so "t:1" is the one entry to
        // come back.
        PathsDevice again;
        again.prefs.store().setString(UserSession::key(PathProgressStore::kProgressKey), device.stored());
        again.prefs.store().setString(UserSession::key(PathProgressStore::kSetKey), QStringLiteral("t"));
        again.load();
        QCOMPARE(again.store.entries().size(), 1);
        QCOMPARE(again.store.progressFor(QStringLiteral("t:1")).total, 4);
        QCOMPARE(again.store.selectedSetId(), QStringLiteral("t"));
    }

    // The stored and synced text: its seven keys in order, read back whole.
    void aProgressIsWrittenAsItsKeysInOrderAndReadBack()
    {
        const PathProgress progress = pathProgressOf(true, 0, 4, 5, 2, 3000);
        const QString text = encodePathProgress({{QStringLiteral("s:1"), progress}});
        // Compares the exact text, so a renamed, added or reordered field fails here. Any such
        // change also affects text already saved or synced.
        QCOMPARE(text, QStringLiteral(R"({"s:1":{"completed":true,"question":0,"correct":4,"total":5,"runs":2,)"
                                      R"("completedAtMs":0,"updatedAtMs":3000}})"));
        const DecodedPathProgress decoded = decodePathProgress(text);
        QCOMPARE(decoded.skipped, 0);
        QCOMPARE(decoded.entries, (PathProgressEntries{{QStringLiteral("s:1"), progress}}));
        // Lenient reading: null and missing keys become false or 0, and a fraction is cut, so 2.7
        // runs become 2. A value of the wrong type, such as the string "2" below, throws instead.
        QCOMPARE(PathProgress::fromJson(Json::parse(R"({"completed":null,"runs":2.7})")),
                 pathProgressOf(false, 0, 0, 0, 2, 0));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)PathProgress::fromJson(Json::parse(R"({"question":"2"})")));
    }

    void aPartlyReadableTextKeepsItsGoodEntriesAndTheWhole()
    {
        // Entries s:1 and s:4 can be read. In s:2 a string stands where a boolean belongs, and s:3
        // is a number instead of an object, so two of the four survive.
        const QString text = QStringLiteral(R"({"s:1":{"completed":true,"question":0,"total":3.9,"runs":1},)"
                                            R"("s:2":{"completed":"yes"},"s:3":7,"s:4":{"question":2}})");
        PathsDevice device;
        device.load(text);
        QCOMPARE(device.store.entries().size(), 2);
        QCOMPARE(device.store.progressFor(QStringLiteral("s:1")).total, 3);
        QCOMPARE(device.store.progressFor(QStringLiteral("s:4")).question, 2);
        // This write replaces the main text with the readable entries. The check after it shows
        // that the full original, with s:2 and s:3, is still held under the backup key.
        runWithin(device.store.advance(QStringLiteral("s:5"), 0, 1, 2), 5s);
        const QString backup = UserSession::key(PathProgressStore::kProgressKey) + QStringLiteral("_unreadable");
        QCOMPARE(device.prefs.store().getString(backup), text);

        PathsDevice broken;
        // Text that is not JSON at all leaves the store empty but usable, and the backup is there
        // straight after loading, before any write.
        broken.load(QStringLiteral("not json"));
        QVERIFY(broken.store.entries().isEmpty());
        QCOMPARE(broken.prefs.store().getString(backup), QStringLiteral("not json"));
    }

    void mergingRows()
    {
        const PathProgressEntries local{{QStringLiteral("s:1"), progressOf(false, 3, 1, 100)},
                                        {QStringLiteral("s:2"), progressOf(true, 5, 4, 300)}};
        // Equal stamps combine field by field.
        auto [changedEqual, equal] = PathProgressStore::mergeAll(local, {rowOf(QStringLiteral("s:1"), progressOf(true, 0, 2, 100))});
        QVERIFY(changedEqual);
        // With both stamps at 100 neither side wins: completion comes from the remote, question 3
        // from the local entry over 0, and runs 2 from the remote over 1.
        QCOMPARE(equal.front().second, progressOf(true, 3, 2, 100));
        // A newer remote is taken whole; an older one changes nothing.
        auto [changedNewer, newer] = PathProgressStore::mergeAll(
                local, {rowOf(QStringLiteral("s:2"), progressOf(false, 0, 0, 400)),
                        rowOf(QStringLiteral("s:1"), progressOf(true, 9, 9, 50))});
        QVERIFY(changedNewer);
        // The stamp decides, not the amount of progress: the remote at 400 beats the local 300
        // although it undoes a completion, while the row for s:1 at 50 loses to 100 despite its
        // higher numbers.
        QCOMPARE(newer[1].second, progressOf(false, 0, 0, 400));
        QCOMPARE(newer[0].second, local[0].second);
        // A remote entry without a local one is added; an unreadable row is skipped.
        SyncedRow unreadable{QStringLiteral("s:9"), Json::parse(R"({"runs":"many"})"), QDateTime::fromMSecsSinceEpoch(900),
                             std::nullopt};
        // The unreadable row comes first, so the good row behind it also shows that one bad row
        // does not stop the merge. Two local entries plus s:3 make three.
        auto [changedAdded, added] =
                PathProgressStore::mergeAll(local, {unreadable, rowOf(QStringLiteral("s:3"), progressOf(false, 1, 0, 10))});
        QVERIFY(changedAdded);
        QCOMPARE(added.size(), 3);
        QCOMPARE(added.back().first, QStringLiteral("s:3"));
        // A tombstone newer than the entry removes it; an older one does not.
        const auto tombstone = [](const QString &id, qint64 at) {
            // A tombstone has an empty object as its data and a deletion time. At 200 it is newer
            // than s:1 at 100 and older than s:2 at 300.
            return SyncedRow{id, Json::object(), QDateTime::fromMSecsSinceEpoch(at), QDateTime::fromMSecsSinceEpoch(at)};
        };
        auto [changedTomb, tombed] = PathProgressStore::mergeAll(
                local, {tombstone(QStringLiteral("s:1"), 200), tombstone(QStringLiteral("s:2"), 200)});
        QVERIFY(changedTomb);
        QCOMPARE(tombed.size(), 1);
        QCOMPARE(tombed.front().first, QStringLiteral("s:2"));
        // A row identical to the local entry must not report a change.
        QVERIFY(!PathProgressStore::mergeAll(local, {rowOf(QStringLiteral("s:2"), local[1].second)}).first);
    }

    void percentages_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("a third") << 1 << 3 << 33;
        // 2 of 3 is 66.7 and rounds to 67, while 1 of 3 is 33.3 and rounds to 33. The other rows
        // pin the limits: 5 of 4 is held at 100, and a total of 0 gives 0 without a division.
        QTest::newRow("two thirds round up") << 2 << 3 << 67;
        QTest::newRow("more than all") << 5 << 4 << 100;
        QTest::newRow("no paths") << 3 << 0 << 0;
    }
    void percentages()
    {
        // QFETCH looks a column up by name and type, so these must match the addColumn calls
        // above.
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(int, percent);
        QCOMPARE(pathsPercent(done, total), percent);
    }

    void pathsOfASetAreSharedAndAFailureIsNotKept()
    {
        int loads = 0;
        bool fail = true;
        PathsForSet paths([&](QString id) -> QCoro::Task<ConfessionDocument> {
            ++loads;
            // Suspends the load so that it is still under way when the second request for "good"
            // arrives. Without it the test would cover a finished result being reused, but not two
            // callers sharing one running load.
            co_await nextTurn();
            if (fail && id == QLatin1String("broken"))
                throw std::runtime_error("no such document");
            co_return documentOfSections(id, 9);
        });
        auto first = paths.paths(QStringLiteral("good"));
        auto second = paths.paths(QStringLiteral("good"));
        QCOMPARE(runWithin(std::move(first), 5s).size(), 3);
        QCOMPARE(runWithin(std::move(second), 5s).size(), 3);
        QCOMPARE(runWithin(paths.paths(QStringLiteral("good")), 5s).size(), 3);
        QCOMPARE(loads, 1);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runWithin(paths.paths(QStringLiteral("broken")), 5s));
        fail = false;
        QCOMPARE(runWithin(paths.paths(QStringLiteral("broken")), 5s).size(), 3);
        // One load for the three "good" requests, one for the failed "broken" and one for its
        // retry. Had the failure been kept, the retry would have thrown again.
        QCOMPARE(loads, 3);

        // The set summary leaves out a set that fails to load.
        fail = true;
        PathsDevice device;
        device.load();
        runWithin(device.store.complete(QStringLiteral("good:1"), 1, 1), 5s);
        const QList<CatechismSourceOption> sources{{QStringLiteral("good"), QStringLiteral("catechism"), {}},
                                                   {QStringLiteral("creed"), QStringLiteral("creed"), {}},
                                                   {QStringLiteral("broken2"), QStringLiteral("catechism"), {}}};
        // This loader would serve "creed" without trouble, so its absence from the summary comes
        // from its kind, while "broken2" is missing because its load throws.
        PathsForSet failing([](QString id) -> QCoro::Task<ConfessionDocument> {
            if (id == QLatin1String("broken2"))
                throw std::runtime_error("no such document");
            co_return documentOfSections(id, 9);
        });
        const auto summary = runWithin(pathsSetProgress(device.store, failing, sources), 5s);
        QCOMPARE(summary.keys(), QStringList{QStringLiteral("good")});
        // One completed path out of the three that nine questions make.
        QCOMPARE(summary.value(QStringLiteral("good")), (PathsSetSummary{1, 3}));
    }
};

LECTORIO_TEST(PathProgressStoreTest)
#include "path_progress_store_test.moc"
