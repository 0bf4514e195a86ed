/*
 * Plants reading-plan JSON in the preferences and checks which chapter a day gets from it, and how
 * reading a chapter, switching books and merging remote counts change that. The store derives the
 * next chapter from the number of chapters completed in the active book, and a pin holds that
 * chapter for one day. Later tests hand the store and a profile to free functions that turn a
 * reading mode and a date into a chapter. The data has to be in place first: the text is stored
 * before the plan reads it, and the shared McHeyne and weekly plans are loaded before they are
 * asked.
 */
#include "devotional_store_fixture.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_modes.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/daily/mcheyne_plan.h"
#include "services/daily/weekly_reading_plan.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Writes the raw text under the fixture's namespaced key, bypassing the store, so broken JSON can
// be planted too. Call it before the plan initializes, since that is when the text is read.
void storePlanText(DevotionalStoreFixture &f, const QString &text)
{
    f.prefs.store().setString(devotionalKeyIn("devotional_reading_plan", f.ns), text);
}

} // namespace

// Every test builds its own fixture, so plan text and pins are not shared between them. The
// McHeyne and weekly plans are shared instances and stay loaded once a test has loaded them.
class DevotionalReadingPlanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theDaysChapterStaysPinnedAfterItIsRead()
    {
        DevotionalStoreFixture f;
        storePlanText(f, R"({"activeBookId":"genesis","completed":{"genesis":12}})");
        DevotionalReadingPlanStore plan(f.keys(), f.clock());
        runToEnd(plan.initialize());
        // Twelve chapters of Genesis are completed, so the first reading is 12 + 1 = 13. The
        // second argument counts readings within the day from 1, so 2 and 3 give the chapters
        // after it.
        QCOMPARE(plan.chapterForBuild(f.today(), 1), std::optional<int>(13));
        QCOMPARE(plan.chapterForBuild(f.today(), 2), std::optional<int>(14));
        QCOMPARE(plan.chapterForBuild(f.today(), 3), std::optional<int>(15));

        // The pin must be set before the chapter is marked. Afterwards the completed count is 13
        // and the next unread chapter is 14, so without the pin today's step would jump ahead as
        // soon as it was read.
        plan.ensurePinnedFor(f.today());
        runToEnd(plan.markChapterRead(QStringLiteral("genesis"), 13));
        QCOMPARE(plan.completedChapters().value("genesis"), 13);
        QCOMPARE(plan.chapterForBuild(f.today(), 1), std::optional<int>(13));
        // A new day key moves the pin on: with 13 chapters completed it now holds chapter 14.
        plan.ensurePinnedFor(f.dayKey(1));
        QCOMPARE(plan.pinnedChapter(), 14);
        QCOMPARE(plan.chapterForBuild(f.dayKey(1), 1), std::optional<int>(14));

        // The stored form holds all five keys in order, and reads back.
        QTRY_VERIFY(f.stored("devotional_reading_plan").has_value());
        const Json stored = json::parse(*f.stored("devotional_reading_plan"));
        QStringList keys;
        // Collects the keys in iteration order. The expected list is not alphabetical, as
        // pinnedDayKey comes before pinnedBookId, so a JSON type that sorts its keys would fail
        // here.
        for (auto it = stored.begin(); it != stored.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"activeBookId", "completed", "pinnedDayKey", "pinnedBookId", "pinnedChapter"}));
        // A second store on the same keys has nothing but the saved text to go by, so a matching
        // pin proves it was written and read back.
        DevotionalReadingPlanStore again(f.keys(), f.clock());
        runToEnd(again.initialize());
        QCOMPARE(again.pinnedDayKey(), f.dayKey(1));
        QCOMPARE(again.pinnedChapter(), 14);
    }

    void aFinishedBookKeepsItsLastChapter()
    {
        DevotionalStoreFixture f;
        storePlanText(f, R"({"activeBookId":"genesis","completed":{"genesis":50}})");
        DevotionalReadingPlanStore plan(f.keys(), f.clock());
        runToEnd(plan.initialize());
        // Genesis has 50 chapters, so the next one would be 51. The result is held at 50, for the
        // third reading of the day as well.
        QCOMPARE(plan.chapterForBuild(f.today(), 1), std::optional<int>(50));
        QCOMPARE(plan.chapterForBuild(f.today(), 3), std::optional<int>(50));
        QVERIFY(plan.isBookFinished(QStringLiteral("genesis")));
        QVERIFY(!plan.isBookFinished(QStringLiteral("exodus")));
        // An unknown book has no last chapter to reach and is therefore not finished. With no
        // completed count either, its next unread chapter is 1.
        QVERIFY(!plan.isBookFinished(QStringLiteral("nosuchbook")));
        QCOMPARE(plan._nextUnread(QStringLiteral("nosuchbook")), 1);
    }

    void startBookResumesAndPinsToday()
    {
        DevotionalStoreFixture f;
        storePlanText(f, R"({"activeBookId":"genesis","completed":{"genesis":3,"mark":4}})");
        DevotionalReadingPlanStore plan(f.keys(), f.clock());
        QSignalSpy changes(&plan, &DevotionalReadingPlanStore::changed);
        // startBook runs here without an earlier initialize(), and the stored counts still apply:
        // four chapters of Mark are completed, so the pin lands on 5 and the book does not restart
        // at 1.
        runToEnd(plan.startBook(QStringLiteral("mark")));
        QCOMPARE(plan.activeBookId(), std::optional<QString>(QStringLiteral("mark")));
        QCOMPARE(plan.pinnedDayKey(), f.today());
        QCOMPARE(plan.pinnedChapter(), 5);
        // Only the difference matters, not how often the first start signalled. Starting the book
        // that is already active must add no further change.
        const int seen = int(changes.size());
        runToEnd(plan.startBook(QStringLiteral("mark")));
        QCOMPARE(int(changes.size()), seen);
    }

    // Today's Scripture counts as read only for the chapter the plan has
    // reached: switched to Ruth after Genesis 13, Ruth 1 is still to read.
    void aStepsPassageIsReadOnceThePlanReachedIt_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("bookByBook");
        QTest::addColumn<bool>("read");
        QTest::newRow("the chapter read") << QStringLiteral("/bible?book=genesis&chapter=13") << true << true;
        QTest::newRow("an earlier chapter") << QStringLiteral("/bible?book=genesis&chapter=2&verse=4") << true << true;
        // Genesis is completed up to 13, so 2 and 13 count as read and 14 does not.
        QTest::newRow("the next chapter") << QStringLiteral("/bible?book=genesis&chapter=14") << true << false;
        QTest::newRow("another book") << QStringLiteral("/bible?book=ruth&chapter=1") << true << false;
        // A route without book and chapter names nothing the plan could still be waiting for, so
        // it counts as read.
        QTest::newRow("no chapter") << QStringLiteral("/bible") << true << true;
        // The same Ruth route as two rows above, with the opposite result: outside book-by-book
        // reading the plan's progress does not hold the passage back.
        QTest::newRow("a curated day") << QStringLiteral("/bible?book=ruth&chapter=1") << false << true;
    }
    void aStepsPassageIsReadOnceThePlanReachedIt()
    {
        QFETCH(QString, route);
        QFETCH(bool, bookByBook);
        const ScriptureReadingMode mode = bookByBook ? ScriptureReadingMode::canonical : ScriptureReadingMode::curated;
        QFETCH(bool, read);
        DevotionalStoreFixture f;
        storePlanText(f, R"({"activeBookId":"genesis","completed":{"genesis":13}})");
        DevotionalReadingPlanStore plan(f.keys(), f.clock());
        runToEnd(plan.initialize());
        DevotionalStep step;
        step.id = QStringLiteral("scripture-1");
        step.kind = DevotionalStepKind::scripture;
        step.route = route;
        QCOMPARE(devotionalPassageRead(step, mode, plan), read);
    }

    void projection_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("toBook");
        QTest::addColumn<int>("toChapter");
        // Five days on from Genesis 48 pass through 49, 50, Exodus 1 and 2 and end at Exodus 3.
        QTest::newRow("into the next book") << "genesis" << 48 << 5 << "exodus" << 3;
        // After the last chapter of Revelation the count starts again at Genesis 1.
        QTest::newRow("around the canon") << "revelation" << 22 << 1 << "genesis" << 1;
        QTest::newRow("within the book") << "john" << 3 << 4 << "john" << 7;
        QTest::newRow("no days") << "john" << 3 << 0 << "john" << 3;
        // A book the canon does not know comes back unchanged, whatever the number of days.
        QTest::newRow("an unknown book") << "enoch" << 3 << 9 << "enoch" << 3;
    }
    void projection()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, days);
        QFETCH(QString, toBook);
        QFETCH(int, toChapter);
        DevotionalStoreFixture f;
        DevotionalReadingPlanStore plan(f.keys(), f.clock());
        runToEnd(plan.initialize()); // loads the canon
        QCOMPARE(projectCanonicalChapter({book, chapter}, days), (DevotionalChapter{toBook, toChapter}));
    }

    void remoteCountsMergeUpward()
    {
        DevotionalStoreFixture f;
        storePlanText(f, R"({"activeBookId":null,"completed":{"a":5}})");
        DevotionalReadingPlanStore plan(f.keys(), f.clock());
        runToEnd(plan.initialize());
        // The larger count wins for each book: a stays at 5 against 3, and b is added with 7. The
        // remote active book is taken because none was set locally. The result is true when the
        // merge changed something.
        QVERIFY(runToEnd(plan.mergeRemote(QStringLiteral("john"), {{"a", 3}, {"b", 7}})));
        QCOMPARE(plan.completedChapters(), (QMap<QString, int>{{"a", 5}, {"b", 7}}));
        QCOMPARE(plan.activeBookId(), std::optional<QString>(QStringLiteral("john")));
        // Taken after the first merge, so the comparison at the end shows that a merge without
        // news leaves the stored text as it was.
        const std::optional<QString> written = f.stored("devotional_reading_plan");
        // Nothing larger, and the local active book wins.
        QVERIFY(!runToEnd(plan.mergeRemote(QStringLiteral("mark"), {{"a", 2}})));
        QCOMPARE(plan.activeBookId(), std::optional<QString>(QStringLiteral("john")));
        QCOMPARE(f.stored("devotional_reading_plan"), written);
    }

    void storedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("activeBook");
        QTest::addColumn<int>("genesisRead");
        QTest::addColumn<QString>("pinnedDay");
        // The active book survives, while the unusable count reads as 0 and the day key after it
        // is not taken over, though it looks valid by itself.
        QTest::newRow("completed holds a text")
            << R"({"activeBookId":"ruth","completed":{"genesis":"x"},"pinnedDayKey":"2026-06-14","pinnedChapter":2})"
            << "ruth" << 0 << "";
        // A fractional count is cut, not rounded: 4.7 gives 4. Nulls read as unset.
        QTest::newRow("nulls") << R"({"activeBookId":null,"completed":{"genesis":4.7},"pinnedDayKey":null,"pinnedBookId":null,"pinnedChapter":null})"
                               << "" << 4 << "";
        // A number where the day key should be text costs the pin only; the active book and the
        // count of 2 are kept.
        QTest::newRow("a bad pin keeps the counts")
            << R"({"activeBookId":"ruth","completed":{"genesis":2},"pinnedDayKey":7})" << "ruth" << 2 << "";
        QTest::newRow("not JSON") << R"({"activeBookId")" << "" << 0 << "";
    }
    void storedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, activeBook);
        QFETCH(int, genesisRead);
        QFETCH(QString, pinnedDay);
        DevotionalStoreFixture f;
        storePlanText(f, text);
        DevotionalReadingPlanStore plan(f.keys(), f.clock());
        runToEnd(plan.initialize());
        QCOMPARE(plan.activeBookId().value_or(QString()), activeBook);
        QCOMPARE(plan.completedChapters().value("genesis"), genesisRead);
        QCOMPARE(plan.pinnedDayKey(), pinnedDay);
        // Holds for every row: none of these texts may leave a chapter or book pinned, including
        // the first, which does contain a pinnedChapter.
        QCOMPARE(plan.pinnedChapter(), 0);
        QVERIFY(!plan.pinnedBookId());
    }

    void theDailyResolverFollowsTheMode()
    {
        DevotionalStoreFixture f;
        storePlanText(f, R"({"activeBookId":"genesis","completed":{"genesis":48}})");
        DevotionalReadingPlanStore plan(f.keys(), f.clock());
        DevotionalProfileStore profiles(f.keys(), f.clock());
        runToEnd(plan.initialize());
        runToEnd(profiles.initialize());
        // Taken from the fixture's clock, so the date passed in agrees with the day the stores
        // believe it is.
        const QDate today = f.now.date();
        // In the new profile's mode there is no resolver at all. The optional itself is empty, as
        // opposed to a resolver that finds no chapter.
        QVERIFY(!dailyChapterResolver(profiles, plan, today));

        runToEnd(profiles.update([](const DevotionalProfile &p) { return p.withReadingMode(ScriptureReadingMode::canonical); }));
        QCOMPARE(currentCanonicalChapter(profiles, plan, today), std::optional<DevotionalChapter>({"genesis", 49}));
        const std::optional<DailyChapterResolver> canonical = dailyChapterResolver(profiles, plan, today);
        QVERIFY(canonical);
        QCOMPARE((*canonical)(today), std::optional<DevotionalChapter>({"genesis", 49}));
        // Today is Genesis 49, so three days later is 50, Exodus 1, Exodus 2. Future days are
        // projected from today's chapter and do not depend on anything being read.
        QCOMPARE((*canonical)(today.addDays(3)), std::optional<DevotionalChapter>({"exodus", 2}));

        // Must come first, because readingForLoaded answers directly from loaded data and cannot
        // wait for it.
        runToEnd(McheynePlan::instance().ensureLoaded());
        runToEnd(profiles.update([](const DevotionalProfile &p) { return p.withReadingMode(ScriptureReadingMode::mcheyne); }));
        const std::optional<DailyChapterResolver> mcheyne = dailyChapterResolver(profiles, plan, today);
        QVERIFY(mcheyne);
        QCOMPARE((*mcheyne)(today), McheynePlan::instance().readingForLoaded(today, 1, profiles.profile().mcheynePlanStartDate()));
        // The comparison above would also pass if both sides were empty, so this asks for a real
        // chapter.
        QVERIFY((*mcheyne)(today).has_value());
        const std::optional<DevotionalChapter> resolved = runToEnd(resolveCanonicalChapter(
            f.today(), 2, profiles.profile().mcheynePlanStartDate(), ScriptureReadingMode::mcheyne, std::nullopt, &plan));
        QCOMPARE(resolved, McheynePlan::instance().readingForLoaded(today, 2, profiles.profile().mcheynePlanStartDate()));
    }

    void aWeeklyRestDayHasNoChapter()
    {
        WeeklyReadingPlan &plan = WeeklyReadingPlan::genreWeekly();
        runToEnd(plan.ensureLoaded());
        std::optional<QDate> restDay;
        std::optional<QDate> readingDay;
        // Walks the seven days from 15 to 21 June and keeps the last reading day and the last rest
        // day found. A day without a column is a rest day.
        for (QDate day(2026, 6, 15); day < QDate(2026, 6, 22); day = day.addDays(1)) {
            if (plan._columnFor(day))
                readingDay = day;
            else
                restDay = day;
        }
        QVERIFY(readingDay);
        // The weekly mode works from the date and its start date, so it needs no reading plan
        // store and gets a null pointer.
        const std::optional<DevotionalChapter> reading = runToEnd(resolveCanonicalChapter(
            readingDay->toString(Qt::ISODate), 1, std::nullopt, ScriptureReadingMode::genreWeekly, QDate(2026, 6, 15), nullptr));
        QVERIFY(reading);
        // If the plan has a column for all seven days there is no rest day to check, and this part
        // is skipped.
        if (restDay) {
            const std::optional<DevotionalChapter> none = runToEnd(resolveCanonicalChapter(
                restDay->toString(Qt::ISODate), 1, std::nullopt, ScriptureReadingMode::genreWeekly, QDate(2026, 6, 15), nullptr));
            QVERIFY(!none);
        }
        // The curated mode has no computed chapter, so the result is empty even for a valid date,
        // and neither a start date nor a plan store is needed.
        QVERIFY(!runToEnd(resolveCanonicalChapter(QStringLiteral("2026-06-15"), 1, std::nullopt,
                                                  ScriptureReadingMode::curated, std::nullopt, nullptr)));
    }
};

LECTORIO_TEST(DevotionalReadingPlanTest)
#include "devotional_reading_plan_test.moc"
