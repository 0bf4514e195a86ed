/*
 * Exercises the store that holds the learning state of review cards: grading, saving, reloading,
 * choosing due cards and resetting. Tests work through ReviewDevice, which joins temporary
 * preferences, a clock held in a field and a store; a grade goes into the store and is then
 * checked in memory, in the saved JSON text or through a second store opened on the same
 * preferences. The user session and the sync refresh names outlive a single test, so cleanup()
 * resets both. One test starts this same program again as a child process to fix the time zone
 * before any date is computed.
 */
#include "features/review/application/review_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync_refresh.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Spelled out as literals, so a change of the key format fails the tests. With a user set, that
// user's id takes the place of the final 1, as in review_leitner_user_someone.
const QString kSignedOutKey = QStringLiteral("review_leitner_user_1");
const QString kSignedOutBackup = QStringLiteral("review_leitner_user_1_unreadable");

// Local time keeps the calendar day the same in whatever zone the tests run. The milliseconds
// since the epoch still differ by zone, so expected text holding them needs a fixed zone or a
// computed value.
QDateTime reviewMorning(int day) { return QDateTime(QDate(2026, 3, day), QTime(9, 30), Qt::LocalTime); }

// Only the id varies between cards, and the assertions on decks tell cards apart by it.
ReviewCard reviewCardOf(const QString &id) { return ReviewCard{id, QStringLiteral("deck"), {}, {}, {}, {}, {}, QStringLiteral("Test")}; }

// One device signed out: its preferences and a store on a clock the test sets.
struct ReviewDevice {
    // The clock lambda reads now through this on each call, so the store follows a later change of
    // the field. It also ties the store to this object's address: a device has to stay where it
    // was built.
    explicit ReviewDevice(QDateTime at = reviewMorning(4)) : now(std::move(at)), store(&prefs.store(), [this] { return now; }) {}

    void load() { runWithin(store.initialize(), 5s); }
    // Works on a store that was not loaded: the first grade loads it, which costs one extra
    // changed signal.
    void grade(const QString &id, bool correct) { runWithin(store.grade(id, correct), 5s); }
    // An absent key reads as an empty string, so comparisons fail with a message instead of
    // touching an empty optional.
    [[nodiscard]] QString stored() const { return prefs.store().getString(kSignedOutKey).value_or(QString()); }

    // Members are built in declared order, and the store takes a pointer into prefs and a clock
    // over now, so both must stand before it. mutable lets the const stored() reach the
    // preferences.
    mutable TempPreferences prefs;
    QDateTime now;
    ReviewStore store;
};

// Run with TZ=UTC: grades one card and prints what was stored.
const bool kReviewUtcChild = registerChildMode("review-grade-in-utc", [](const QStringList &) {
    ReviewDevice device(reviewMorning(4));
    device.grade(QStringLiteral("lexicon:G2316"), true);
    // The parent compares the whole of standard output, so nothing else may be printed in this
    // mode.
    std::printf("%s\n", device.stored().toUtf8().constData());
    return 0;
});

} // namespace

class ReviewStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row. Without it, the user set by
    // the namespace test would stay signed in, and later devices would no longer use the
    // signed-out key.
    void cleanup()
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    void aFirstRightAnswerIsStoredUnderTheSignedOutKey()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable is set in the child's environment because g holds milliseconds and depends
        // on the zone in which 09:30 is read.
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--child", "review-grade-in-utc"});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        // A card never graded before goes to box 2 on a right answer and falls due one day later,
        // 4 March to 5 March. The g value is 09:30 UTC on 4 March 2026 in milliseconds; trimmed()
        // drops the child's final newline.
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
                 QStringLiteral("{\"lexicon:G2316\":{\"box\":2,\"due\":\"2026-03-05\",\"g\":1772616600000}}"));
    }

    void gradingNotifiesPersistsAndKeepsTheOrder()
    {
        ReviewDevice device;
        QSignalSpy changed(&device.store, &ReviewStore::changed);
        device.grade(QStringLiteral("topic:b"), true);
        device.grade(QStringLiteral("topic:a"), false);
        device.grade(QStringLiteral("topic:b"), true);
        QVERIFY(device.store.isLoaded());
        // The first grade loads the store (one notification) before grading.
        QCOMPARE(changed.count(), 4);
        // Order is that of the first grade: grading topic:b again does not move it behind topic:a.
        QCOMPARE(device.store.states().ids(), (QStringList{"topic:b", "topic:a"}));
        // Two right answers take topic:b from 2 to 3; the wrong one in between belongs to another
        // card.
        QCOMPARE(device.store.stateOf(QStringLiteral("topic:b"))->box, 3);

        // A second store on the same preferences stands for a restart: it can know the states only
        // from what was written.
        ReviewStore restarted(&device.prefs.store());
        runWithin(restarted.initialize(), 5s);
        QCOMPARE(restarted.states(), device.store.states());
        QVERIFY(UserRowSyncRefresh::names().contains(QStringLiteral("review_leitner")));
    }

    // Card ids are opaque text: quotes, backslashes, line breaks and letters beyond ASCII come back as written.
    void anyCardIdSurvivesTheStoredForm()
    {
        ReviewDevice device;
        const QString id = QString::fromUtf8("topic:a\"b\\c\nd\t\u03b8");
        device.grade(id, true);
        // The saved text is parsed before the key is compared, so the check holds for whichever
        // valid JSON escapes were written.
        QCOMPARE(json::parse(device.stored()).begin().key(), id.toStdString());
        ReviewStore restarted(&device.prefs.store());
        runWithin(restarted.initialize(), 5s);
        QCOMPARE(restarted.states().ids(), QStringList{id});
    }

    // The second grade starts while the first one's write is pending and builds on it.
    void aGradeDuringAWriteSeesTheOneBefore()
    {
        ReviewDevice device;
        // Loading first means the two grades below start from a store that is ready, leaving the
        // write as what overlaps.
        device.load();
        auto first = device.store.grade(QStringLiteral("lexicon:G26"), true);
        auto second = device.store.grade(QStringLiteral("lexicon:G26"), true);
        runWithin(std::move(first), 5s);
        runWithin(std::move(second), 5s);
        // The card goes 1 to 2 to 3. If the second grade had started from the state before the
        // first, it would end at 2.
        QCOMPARE(device.store.stateOf(QStringLiteral("lexicon:G26"))->box, 3);
        QVERIFY(device.stored().contains(QStringLiteral("\"box\":3")));
    }

    void storedStatesLoseOnlyTheirUnreadableEntries_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("ids");
        // Entry a is dropped for its wrong type, while c stays although it has no due and no g: a
        // missing field is accepted, a field of the wrong type is not.
        QTest::newRow("a box that is text")
                << "{\"a\":{\"box\":\"x\"},\"b\":{\"box\":3,\"due\":\"2026-03-01\",\"g\":5},\"c\":{\"box\":1}}"
                << QStringList{"b", "c"};
        QTest::newRow("a due that is a number") << "{\"a\":{\"due\":3},\"b\":{}}" << QStringList{"b"};
        // The nested value under extra does no harm, since unknown fields do not make an entry
        // unreadable.
        QTest::newRow("a nested g") << "{\"a\":{\"g\":{\"n\":1}},\"b\":{\"extra\":[1,{\"x\":2}]}}" << QStringList{"b"};
        QTest::newRow("values that are not objects") << "{\"a\":3,\"b\":[1],\"c\":{\"box\":2}}" << QStringList{"c"};
        QTest::newRow("the stored order") << "{\"z\":{},\"a\":{},\"m\":{}}" << QStringList{"z", "a", "m"};
    }
    void storedStatesLoseOnlyTheirUnreadableEntries()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, ids);
        ReviewDevice device;
        device.prefs.store().setString(kSignedOutKey, stored);
        device.load();
        QCOMPARE(device.store.states().ids(), ids);
        // Dropping single entries makes no backup; that is kept for text that cannot be read as a
        // whole.
        QVERIFY(!device.prefs.store().contains(kSignedOutBackup));
    }

    void unreadableTextIsKeptBeforeTheFirstWrite_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not json") << "not json";
        // Valid JSON, but its top level is not an object keyed by card id, so it counts as
        // unreadable as a whole.
        QTest::newRow("an array") << "[{\"box\":2}]";
        QTest::newRow("cut short") << "{\"a\":{\"box\":2}";
    }
    void unreadableTextIsKeptBeforeTheFirstWrite()
    {
        QFETCH(QString, stored);
        ReviewDevice device;
        device.prefs.store().setString(kSignedOutKey, stored);
        device.load();
        QVERIFY(device.store.isLoaded());
        QVERIFY(device.store.states().isEmpty());
        // The backup is there right after loading, character for character, before any grade could
        // overwrite the main key.
        QCOMPARE(device.prefs.store().getString(kSignedOutBackup), std::optional(stored));

        device.grade(QStringLiteral("lexicon:G26"), true);
        QVERIFY(device.stored().startsWith(QStringLiteral("{\"lexicon:G26\":")));
        // The main key now holds the new state, and the write has left the backup alone.
        QCOMPARE(device.prefs.store().getString(kSignedOutBackup), std::optional(stored));
    }

    void decksAreReadByDueDayPrefixAndBox()
    {
        // The clock stands at 5 March, so a due day of the 5th is reached and one of the 6th is
        // not.
        ReviewDevice device(reviewMorning(5));
        device.prefs.store().setString(kSignedOutKey,
                                       "{\"lexicon:G1\":{\"box\":5,\"due\":\"2026-03-19\",\"g\":1},"
                                       "\"lexicon:G2\":{\"box\":2,\"due\":\"2026-03-05\"},"
                                       "\"topic:grace:john.3.16\":{\"box\":3,\"due\":\"2026-03-06\"},"
                                       "\"lexicon:G3\":{\"box\":6,\"due\":\"\"}}");
        device.load();
        const QList<ReviewCard> cards{reviewCardOf("lexicon:G1"), reviewCardOf("lexicon:G2"),
                                      reviewCardOf("topic:grace:john.3.16"), reviewCardOf("lexicon:G9"),
                                      reviewCardOf("lexicon:G3")};
        QList<QString> due;
        for (const ReviewCard &card : device.store.dueCards(cards))
            due.append(card.id);
        // A learned card whose day has come is still due; so is one never asked.
        QCOMPARE(due, (QList<QString>{"lexicon:G2", "lexicon:G9", "lexicon:G3"}));
        // G1 in box 5 and G3 in box 6 count as learned; box 3, box 2 and the unknown G9 do not.
        QCOMPARE(device.store.learnedCount(cards), 2);
        QCOMPARE(device.store.learnedCount({reviewCardOf("lexicon:G9")}), 0);

        const QList<LeitnerState> lexicon = device.store.statesWithPrefix(QStringLiteral("lexicon:"));
        // The prefix keeps G1, G2 and G3 in stored order, hence box 5 first and box 6 last.
        // Matching is case-sensitive.
        QCOMPARE(lexicon.size(), 3);
        QCOMPARE(lexicon.first().box, 5);
        QCOMPARE(lexicon.last().box, 6);
        QVERIFY(device.store.statesWithPrefix(QStringLiteral("Lexicon:")).isEmpty());
    }

    void resetRemovesOnlyWhatIsThere()
    {
        ReviewDevice device;
        device.grade(QStringLiteral("catechism:wsc:wsc-1"), true);
        device.grade(QStringLiteral("catechism:wsc:wsc-2"), true);
        // The spies are attached after the two grades, so their counts cover the resets alone.
        QSignalSpy changed(&device.store, &ReviewStore::changed);
        QSignalSpy written(&device.prefs.store(), &PreferenceStore::valueChanged);

        runWithin(device.store.resetCards({QStringLiteral("catechism:wsc:wsc-9")}), 5s);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(written.count(), 0);

        runWithin(device.store.resetCards({QStringLiteral("catechism:wsc:wsc-9"), QStringLiteral("catechism:wsc:wsc-1")}), 5s);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(device.store.states().ids(), QStringList{"catechism:wsc:wsc-2"});
        QVERIFY(!device.stored().contains(QStringLiteral("wsc-1")));

        // Works on the states passed in and returns the ids really removed: x is unknown and is
        // left out. The store itself keeps its one card, as the last check shows.
        auto [removed, remaining] = ReviewStore::withoutCards(device.store.states(), {"x", "catechism:wsc:wsc-2", "x"});
        QCOMPARE(removed, QStringList{"catechism:wsc:wsc-2"});
        QVERIFY(remaining.isEmpty());
        QCOMPARE(device.store.states().size(), 1);
    }

    // States read for one user go back under that user's key, never the next one's.
    void writesStayUnderTheNamespaceTheyWereReadFrom()
    {
        ReviewDevice device;
        device.grade(QStringLiteral("lexicon:G26"), true);
        UserSession::setFromSupabaseUserId(QStringLiteral("someone"));
        // The session has changed but the store has not been loaded again, so this grade still
        // goes to the signed-out key.
        device.grade(QStringLiteral("lexicon:G27"), true);
        QVERIFY(device.stored().contains(QStringLiteral("lexicon:G27")));
        QVERIFY(!device.prefs.store().contains(QStringLiteral("review_leitner_user_someone")));

        // Loading again switches the store to the new user, who has nothing saved yet.
        device.load();
        QVERIFY(device.store.states().isEmpty());
        device.grade(QStringLiteral("lexicon:G28"), false);
        // A wrong first answer gives box 1, due the same day. The g value is computed here because
        // this test runs in the machine's own time zone.
        QCOMPARE(device.prefs.store().getString(QStringLiteral("review_leitner_user_someone")).value_or(QString()),
                 QStringLiteral("{\"lexicon:G28\":{\"box\":1,\"due\":\"2026-03-04\",\"g\":%1}}").arg(reviewMorning(4).toMSecsSinceEpoch()));
    }
};

LECTORIO_TEST(ReviewStoreTest)
#include "review_store_test.moc"
