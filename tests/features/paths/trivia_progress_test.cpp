/*
 * Checks how trivia answers and finished chapters turn into stored progress, from the pure scoring
 * and JSON functions up to whole stores. A small device fixture joins temporary preferences, a
 * clock moved by hand and a recorded banking callback to one store, which has to be loaded before
 * it is used. Restarts are played by opening a second store on the same preferences, and syncing
 * by two devices that share one backend. Merging is also tested directly on hand-made rows, where
 * each row stands for one conflict or one kind of bad data.
 */
#include "features/paths/application/trivia_progress_store.h"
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

const QString kTriviaRows = TriviaProgressStore::kCollection;

// Book and chapter are cut from the id, so "genesis.1.2" gives book "genesis" and chapter 1. A
// missing part would leave an empty book or chapter 0, because value() returns a default instead
// of failing.
TriviaQuestion triviaQuestionOf(const QString &id, TriviaDifficulty difficulty)
{
    TriviaQuestion q;
    q.id = id;
    const QStringList parts = id.split(QLatin1Char('.'));
    q.book = parts.value(0);
    q.chapter = parts.value(1).toInt();
    q.difficulty = difficulty;
    return q;
}

// One device of one user, on a clock the test moves, banking into a list.
struct TriviaDevice {
    // Both callbacks capture this, so a device has to stay where it was built; moving or copying
    // it would leave the store calling into the old object.
    TriviaDevice()
        : store(&prefs.store(), [this] { return now; },
                [this](QString step) -> QCoro::Task<bool> {
                    // Only the first banked step reports true. This lets a test see whether
                    // completeChapter passes the callback's answer on.
                    banked.append(step);
                    co_return banked.size() == 1;
                })
    {
    }

    void load()
    {
        runWithin(store.initialize(), 5s);
        settle();
    }
    void answer(const QString &id, TriviaDifficulty difficulty, bool right)
    {
        // The clock moves before the answer is recorded, so each answer has a later stamp than the
        // one before and "newest first" is never a tie.
        now = now.addSecs(1);
        runWithin(store.recordAnswer(triviaQuestionOf(id, difficulty), right), 5s);
    }
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!store.hasPendingRemoteWork(), 10000); }

    // These members come before the store because it is built from prefs and calls back into now
    // and banked; in this order they exist before it and are destroyed after it.
    TempPreferences prefs;
    QDateTime now = QDateTime(QDate(2026, 5, 2), QTime(8, 0));
    QStringList banked;
    TriviaProgressStore store;
};

} // namespace

class TriviaProgressTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function. The refresh registry is shared by the whole process, and a
    // name left by one test's store would otherwise still be there for the next.
    void cleanup() { UserRowSyncRefresh::clearForTesting(); }

    void answersKeepRunsPerDifficulty()
    {
        TriviaStats stats;
        using enum TriviaDifficulty;
        // The medium run goes 1, 2, stays 2 through the wrong easy answer, reaches 3, is untouched
        // by the hard answer and falls to 0 at the last one, while its best stays 3.
        for (const auto &[difficulty, right] :
             QList<std::pair<TriviaDifficulty, bool>>{{medium, true}, {medium, true}, {easy, false}, {medium, true},
                                                      {hard, true}, {medium, false}})
            stats = applyTriviaAnswer(stats, difficulty, right);
        QCOMPARE(stats.mediumRun, 0);
        QCOMPARE(stats.bestMediumRun, 3);
        QCOMPARE(stats.hardRun, 1);
        QCOMPARE(stats.bestHardRun, 1);
        QCOMPARE(stats.answered, 6);
        QCOMPARE(stats.correct, 4);

        // Accuracy is a rounded percentage: 2 of 3 is 66.7 and gives 67, 1 of 8 is 12.5 and gives
        // 13. With nothing answered there is no value at all, not 0.
        QCOMPARE((TriviaStats{.answered = 3, .correct = 2}).accuracy(), std::optional<int>(67));
        QCOMPARE((TriviaStats{.answered = 8, .correct = 1}).accuracy(), std::optional<int>(13));
        QCOMPARE(TriviaStats{}.accuracy(), std::nullopt);
        QCOMPARE(triviaChapterKey(QStringLiteral("genesis"), 3), QStringLiteral("genesis.3"));
    }

    void recordsReadBackAndRefuseWrongTypes()
    {
        // Comparing the dumped text pins the key names and their order, which a plain round trip
        // through fromJson would not notice.
        TriviaChapterResult result{4, 5, 2, 1000, {QStringLiteral("genesis.1.2")}, 2000};
        QCOMPARE(QString::fromStdString(result.toJson().dump()),
                 QStringLiteral(R"({"best":4,"total":5,"runs":2,"completedAtMs":1000,"missed":["genesis.1.2"],"updatedAtMs":2000})"));
        QCOMPARE(TriviaChapterResult::fromJson(result.toJson()), result);
        // Reading bends in small things: 3.9 is cut to 3, null and absent numbers become 0, and
        // the 7 among the missed ids is dropped. A field of the wrong type throws instead, as the
        // checks below show, and a boolean does not pass for a number.
        const TriviaChapterResult lenient =
                TriviaChapterResult::fromJson(Json::parse(R"({"best":3.9,"runs":null,"missed":["a",7,"b"]})"));
        QCOMPARE(lenient.best, 3);
        QCOMPARE(lenient.runs, 0);
        QCOMPARE(lenient.missed, (QStringList{"a", "b"}));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)TriviaChapterResult::fromJson(Json::parse(R"({"best":"4"})")));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)TriviaChapterResult::fromJson(Json::parse(R"({"missed":"genesis.1.2"})")));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)TriviaStats::fromJson(Json::parse(R"({"answered":true})")));
    }

    void answersUpdateStatsAndMissedIds()
    {
        TriviaDevice device;
        device.load();
        const QString id = QStringLiteral("genesis.1.2");
        device.answer(id, TriviaDifficulty::medium, false);
        device.answer(QStringLiteral("genesis.1.3"), TriviaDifficulty::easy, false);
        device.answer(id, TriviaDifficulty::medium, false);
        // The list runs newest first without duplicates. After two misses 1.3 leads; missing 1.2
        // again moves it back to the front instead of adding it twice.
        QCOMPARE(device.store.resultFor(QStringLiteral("genesis"), 1).missed, (QStringList{id, "genesis.1.3"}));
        // A right answer takes the id off the list but leaves the earlier wrong answers in the
        // totals, hence 4 answered and 1 correct.
        device.answer(id, TriviaDifficulty::medium, true);
        QCOMPARE(device.store.resultFor(QStringLiteral("genesis"), 1).missed, QStringList{"genesis.1.3"});
        QCOMPARE(device.store.stats().answered, 4);
        QCOMPARE(device.store.stats().correct, 1);
        QCOMPARE(device.store.stats().updatedAtMs, device.now.toMSecsSinceEpoch());
        // A missed id alone does not complete the chapter.
        QCOMPARE(device.store.completedCount(), 0);

        device.answer(QStringLiteral("exodus.3.1"), TriviaDifficulty::hard, false);
        // Across chapters the one updated last comes first. The new miss in genesis.1 then lifts
        // that whole chapter above exodus.3, including its older id 1.3.
        QCOMPARE(device.store.missedIds(), (QStringList{"exodus.3.1", "genesis.1.3"}));
        device.answer(QStringLiteral("genesis.1.9"), TriviaDifficulty::hard, false);
        QCOMPARE(device.store.missedIds(), (QStringList{"genesis.1.9", "genesis.1.3", "exodus.3.1"}));

        // A restart reads everything back.
        TriviaProgressStore again(&device.prefs.store(), [&] { return device.now; });
        runWithin(again.initialize(), 5s);
        QCOMPARE(again.chapters(), device.store.chapters());
        QCOMPARE(again.stats(), device.store.stats());
    }

    void completingAChapterKeepsTheBestAndBanksTheStreak()
    {
        TriviaDevice device;
        device.load();
        QVERIFY(runWithin(device.store.completeChapter(QStringLiteral("ruth"), 2, 4, 5), 5s));
        device.now = device.now.addSecs(60);
        // The weaker second run keeps the best score of 4, yet total, run count and completion
        // time follow the latest run. Its false result is the callback's answer to the second
        // banking, not a refusal to store the run.
        QVERIFY(!runWithin(device.store.completeChapter(QStringLiteral("ruth"), 2, 2, 3), 5s));
        const TriviaChapterResult result = device.store.resultFor(QStringLiteral("ruth"), 2);
        QCOMPARE(result.best, 4);
        QCOMPARE(result.total, 3);
        QCOMPARE(result.runs, 2);
        QCOMPARE(result.completedAtMs, device.now.toMSecsSinceEpoch());
        QCOMPARE(device.banked, (QStringList{"paths:trivia", "paths:trivia"}));
        runWithin(device.store.completeChapter(QStringLiteral("ruth"), 3, 1, 1), 5s);
        // "ruthless" begins with "ruth", so a count that matched keys by bare prefix would give 3
        // for ruth instead of 2.
        runWithin(device.store.completeChapter(QStringLiteral("ruthless"), 1, 1, 1), 5s);
        QCOMPARE(device.store.completedCount(QStringLiteral("ruth")), 2);
        QCOMPARE(device.store.completedCount(), 3);
    }

    void anUnreadableStoredChapterIsSetAsideAndTheStoreStillLoads()
    {
        using Case = std::pair<QString, QStringList>;
        // The three cases fail at different depths: single chapters are bad, the whole chapters
        // value has the wrong type, and the text is not JSON. Only the first has a chapter left to
        // keep.
        for (const auto &[stored, keptKeys] : QList<Case>{
                     {R"({"chapters":{"genesis.1":{"best":2,"runs":1},"genesis.2":{"best":"x"},"genesis.3":7},
                         "stats":{"answered":4,"correct":3}})",
                      {"genesis.1"}},
                     {R"({"chapters":[1,2],"stats":{"answered":4}})", {}},
                     {R"(not json)", {}},
             }) {
            TriviaDevice device;
            // The text has to be in place before load(), since initialising is what reads it.
            device.prefs.store().setString(UserSession::key(TriviaProgressStore::kProgressKey), stored);
            device.load();
            QVERIFY(device.store.isInitialized());
            QStringList keys;
            for (const auto &entry : device.store.chapters())
                keys.append(entry.first);
            QCOMPARE(keys, keptKeys);
            // The full original text is kept under the suffixed key even when part of it could be
            // read, so the next save cannot destroy the unreadable rest.
            QCOMPARE(device.prefs.store().getString(UserSession::key(TriviaProgressStore::kProgressKey)
                                                    + QStringLiteral("_unreadable")),
                     std::optional<QString>(stored));
            // A later write keeps what could be read.
            device.answer(QStringLiteral("genesis.5.1"), TriviaDifficulty::easy, true);
            TriviaProgressStore again(&device.prefs.store());
            runWithin(again.initialize(), 5s);
            QCOMPARE(again.chapters().size(), keptKeys.size() + 1);
        }
    }

    void mergeKeepsTheHigherBestAndTheNewerMissedList()
    {
        const TriviaChapterResults local = {{"genesis.1", {5, 5, 1, 100, {"genesis.1.1"}, 1000}}};
        const TriviaStats localStats{10, 8, 2, 1, 6, 4, 1000};
        QList<SyncedRow> rows;
        // This row is newer than the local result but has a lower best and no completion time, so
        // each field shows which side it was taken from: best and total from the local one, missed
        // list and stamp from the row.
        rows.append({"ch:genesis.1", TriviaChapterResult{3, 4, 1, 0, {"genesis.1.4"}, 2000}.toJson(),
                     QDateTime::fromMSecsSinceEpoch(2000), std::nullopt});
        rows.append({"ch:exodus.2", TriviaChapterResult{1, 1, 1, 50, {}, 1500}.toJson(),
                     QDateTime::fromMSecsSinceEpoch(1500), std::nullopt});
        // A row that cannot be parsed is passed over without stopping the merge of the others.
        rows.append({"ch:exodus.9", Json::parse(R"({"best":"broken"})"), QDateTime::fromMSecsSinceEpoch(1500),
                     std::nullopt});
        rows.append({"stats", TriviaStats{20, 15, 0, 3, 5, 7, 3000}.toJson(), QDateTime::fromMSecsSinceEpoch(3000),
                     std::nullopt});
        // The last value is a deletion time. The row must not bring levit.1 in, although its
        // scores and stamp are the highest here.
        rows.append({"ch:levit.1", TriviaChapterResult{9, 9, 9, 9, {}, 9000}.toJson(),
                     QDateTime::fromMSecsSinceEpoch(9000), QDateTime::fromMSecsSinceEpoch(9500)});
        rows.append({"other", Json::object(), QDateTime::fromMSecsSinceEpoch(1), std::nullopt});

        const TriviaProgressStore::Merged merged = TriviaProgressStore::mergeRows(local, localStats, rows);
        QVERIFY(merged.changed);
        QCOMPARE(merged.chapters.size(), 2);
        const TriviaChapterResult genesis = merged.chapters[0].second;
        QCOMPARE(genesis.best, 5);
        QCOMPARE(genesis.total, 5);
        QCOMPARE(genesis.missed, QStringList{"genesis.1.4"});
        QCOMPARE(genesis.updatedAtMs, 2000);
        // The newer side has no completion time: the older one's stays.
        QCOMPARE(genesis.completedAtMs, 100);
        QCOMPARE(merged.chapters[1].first, QStringLiteral("exodus.2"));
        QCOMPARE(merged.stats.answered, 20);
        // The current run comes from the newer stats, even though 0 is below the local 2. The best
        // runs are taken as the higher of both sides: 6 over 5 for medium, 7 over 4 for hard.
        QCOMPARE(merged.stats.mediumRun, 0);
        QCOMPARE(merged.stats.bestMediumRun, 6);
        QCOMPARE(merged.stats.bestHardRun, 7);

        // The same rows again change nothing.
        QVERIFY(!TriviaProgressStore::mergeRows(merged.chapters, merged.stats, rows).changed);
    }

    void devicesShareProgressThroughRows()
    {
        RowSyncBackend backend;
        // Sign-in and the malformed row both come before the phone loads, so its first sync
        // already meets the bad data.
        backend.signIn(QStringLiteral("trivia-sync@example.org"));
        runWithin(UserRowSync::upsert(kTriviaRows, Json::parse(R"({"best":[1]})"), QStringLiteral("ch:ruth.1"),
                                      QDateTime::fromMSecsSinceEpoch(10)),
                  10s);
        TriviaDevice phone;
        phone.load();
        QVERIFY(UserRowSyncRefresh::names().contains(kTriviaRows));
        // Untouched stats reach a server that has none; the unreadable row is skipped.
        QVERIFY(backend.row(kTriviaRows, QStringLiteral("stats")));
        phone.answer(QStringLiteral("genesis.1.2"), TriviaDifficulty::hard, false);
        QVERIFY(runWithin(phone.store.completeChapter(QStringLiteral("genesis"), 1, 3, 4), 5s));
        phone.settle();
        const auto row = backend.row(kTriviaRows, QStringLiteral("ch:genesis.1"));
        QVERIFY(row);
        QCOMPARE(TriviaChapterResult::fromJson(row->data), phone.store.resultFor(QStringLiteral("genesis"), 1));

        TriviaDevice laptop;
        // The laptop's clock is an hour behind, so the phone's rows carry stamps from its future;
        // they have to be taken over all the same.
        laptop.now = phone.now.addSecs(-3600);
        laptop.load();
        QCOMPARE(laptop.store.resultFor(QStringLiteral("genesis"), 1).best, 3);
        QCOMPARE(laptop.store.missedIds(), QStringList{"genesis.1.2"});
        QCOMPARE(laptop.store.stats().answered, 1);
        // The phone's only hard answer was wrong, so the shared best hard run is still 0.
        QCOMPARE(laptop.store.stats().bestHardRun, 0);
    }
};

LECTORIO_TEST(TriviaProgressTest)

#include "trivia_progress_test.moc"
