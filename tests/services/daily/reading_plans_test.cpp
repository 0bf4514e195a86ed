/*
 * Checks two reading plans that load from JSON assets: one of 365 days with four tracks, one of 52
 * weeks with a column for each weekday it names. Generated fixture plans put the day or week
 * number into the chapter, so a wrong lookup shows up as a wrong chapter. The ForLoaded calls
 * answer from what is already in memory and give nothing before a load, while readingFor and
 * ensureLoaded are run to their end first. A failed load must leave the plan unloaded and open to
 * another try.
 */
#include "services/daily/mcheyne_plan.h"
#include "services/daily/weekly_reading_plan.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kOneYearAsset = QStringLiteral("assets/devotional/test_one_year.json");
const QString kWeeklyAsset = QStringLiteral("assets/devotional/test_weekly.json");

// `days` plan days of four readings: day d reads Genesis d on track 1, Exodus d on 2, …
QByteArray oneYearPlanJson(int days)
{
    Json out = Json::array();
    const char *books[] = {"genesis", "exodus", "leviticus", "numbers"};
    for (int d = 1; d <= days; ++d) {
        Json readings = Json::array();
        for (const char *book : books)
            readings.push_back(Json{{"bookId", book}, {"chapter", d}, {"citation", std::string(book) + " " + std::to_string(d)}});
        out.push_back(readings);
    }
    return json::dumpUtf8(Json{{"days", out}});
}

// Monday to Saturday; column 1 reads Romans 1–3 every week, the others one
// chapter of Psalms numbered after the week.
QByteArray weeklyPlanJson()
{
    Json weeks = Json::array();
    for (int w = 1; w <= 52; ++w) {
        Json cells = Json::array({Json{{"bookId", "romans"}, {"chapter", 1}, {"end", 3}, {"citation", "Romans 1-3"}}});
        for (int c = 2; c <= 6; ++c)
            cells.push_back(Json{{"bookId", "psalms"}, {"chapter", w}, {"end", w}, {"citation", "Psalms " + std::to_string(w)}});
        weeks.push_back(cells);
    }
    // The weekday numbers are those of QDate::dayOfWeek(), 1 for Monday to 6 for Saturday; Sunday,
    // 7, gets no column. Column n of a week belongs to entry n of weekdays and of trackLabels, so
    // the three must stay equally long.
    return json::dumpUtf8(Json{{"weekdays", {1, 2, 3, 4, 5, 6}},
                               {"trackLabels", {"Letters", "Psalms", "Psalms", "Psalms", "Psalms", "Psalms"}},
                               {"weeks", weeks}});
}

// The plans take the path with its assets/ prefix, the fixture writer without it. The prefix is
// cut by length and not compared, so a path must begin with it.
QString onDisk(const QString &assetPath) { return assetPath.mid(QStringLiteral("assets/").size()); }

const QDate kMonday(2025, 3, 3);
const QDate kSunday(2025, 3, 9);

} // namespace

class ReadingPlansTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dayOfYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("day");
        QTest::newRow("1 January") << QDate(2024, 1, 1) << 1;
        QTest::newRow("28 February 2024") << QDate(2024, 2, 28) << 59;
        // 29 February shares day 59 with the 28th, so 1 March is day 60 in leap years too and no
        // year runs past 365.
        QTest::newRow("29 February 2024") << QDate(2024, 2, 29) << 59;
        QTest::newRow("1 March 2024") << QDate(2024, 3, 1) << 60;
        QTest::newRow("1 March 2023") << QDate(2023, 3, 1) << 60;
        QTest::newRow("31 December 2024") << QDate(2024, 12, 31) << 365;
        QTest::newRow("31 December 2023") << QDate(2023, 12, 31) << 365;
        QTest::newRow("1 March 1900, no leap year") << QDate(1900, 3, 1) << 60;
    }
    void dayOfYear()
    {
        QFETCH(QDate, date);
        QFETCH(int, day);
        QCOMPARE(McheynePlan::dayOfYear(date), day);
        QCOMPARE(McheynePlan::dayFor(date), day);
    }

    void weeksAndDaysFromAStart()
    {
        const QDate start(2024, 5, 10);
        // Day 365 would open a 53rd week, as 364 / 7 = 52 full weeks come before it; the last day
        // stays in week 52 instead.
        QCOMPARE(WeeklyReadingPlan::weekOfYear(QDate(2024, 12, 31)), 52);
        QCOMPARE(WeeklyReadingPlan::weekOfYear(QDate(2023, 12, 31)), 52);
        QCOMPARE(WeeklyReadingPlan::weekOfYear(QDate(2025, 1, 7)), 1);
        QCOMPARE(WeeklyReadingPlan::weekOfYear(QDate(2025, 1, 8)), 2);
        QCOMPARE(WeeklyReadingPlan::weekFor(start, start), 1);
        // A date before the start counts as the first week, so no week number of zero or less
        // comes out.
        QCOMPARE(WeeklyReadingPlan::weekFor(start.addDays(-30), start), 1);
        QCOMPARE(WeeklyReadingPlan::weekFor(start.addDays(6), start), 1);
        QCOMPARE(WeeklyReadingPlan::weekFor(start.addDays(7), start), 2);
        QCOMPARE(WeeklyReadingPlan::weekFor(start.addDays(363), start), 52);
        // 364 days are 52 * 7, so the plan begins again at week 1; the one-year plan does the same
        // after 365 days.
        QCOMPARE(WeeklyReadingPlan::weekFor(start.addDays(364), start), 1);
        QCOMPARE(McheynePlan::dayFor(start, start), 1);
        QCOMPARE(McheynePlan::dayFor(start.addDays(-3), start), 1);
        QCOMPARE(McheynePlan::dayFor(start.addDays(1), start), 2);
        QCOMPARE(McheynePlan::dayFor(start.addDays(364), start), 365);
        QCOMPARE(McheynePlan::dayFor(start.addDays(365), start), 1);
    }

    void oneYearTracks()
    {
        FixtureAssets assets;
        assets.write(onDisk(kOneYearAsset), oneYearPlanJson(365));
        McheynePlan plan(kOneYearAsset);
        QVERIFY(plan.citationsForLoaded(QDate(2025, 1, 2)).isEmpty());
        QVERIFY(!plan.readingForLoaded(QDate(2025, 1, 2), 1));

        const PlanReading first = runToEnd(plan.readingFor(QDate(2025, 1, 2), 1));
        QCOMPARE(first, (PlanReading{QStringLiteral("genesis"), 2}));
        // Track numbers are clamped to 1 to 4: 9 gives the last track and 0 the first. Wrapping 9
        // around the four tracks would give Genesis instead.
        QCOMPARE(plan.readingForLoaded(QDate(2025, 1, 2), 9), (PlanReading{QStringLiteral("numbers"), 2}));
        QCOMPARE(plan.readingForLoaded(QDate(2025, 1, 2), 0), (PlanReading{QStringLiteral("genesis"), 2}));
        QCOMPARE(plan.readingForLoaded(QDate(2024, 12, 31), 2), (PlanReading{QStringLiteral("exodus"), 365}));
        QCOMPARE(plan.citationsForLoaded(QDate(2025, 1, 5), QDate(2025, 1, 1)),
                 (QStringList{"genesis 5", "exodus 5", "leviticus 5", "numbers 5"}));
    }

    void oneYearLoadFailuresAreTriedAgain()
    {
        FixtureAssets assets;
        McheynePlan plan(kOneYearAsset);
        // No asset has been written yet, so the first load fails; the same plan object is then
        // used for the next two tries.
        QVERIFY(!failureTextOf(plan.ensureLoaded()).isEmpty());
        // A short plan would index past its end on the last days of a year.
        assets.write(onDisk(kOneYearAsset), oneYearPlanJson(300));
        QVERIFY(failureTextOf(plan.ensureLoaded()).contains(QStringLiteral("365 days")));
        QVERIFY(!plan.isLoaded());
        assets.write(onDisk(kOneYearAsset), oneYearPlanJson(365));
        runToEnd(plan.ensureLoaded());
        QVERIFY(plan.isLoaded());
    }

    void weeklyCellsAndColumns()
    {
        FixtureAssets assets;
        assets.write(onDisk(kWeeklyAsset), weeklyPlanJson());
        WeeklyReadingPlan plan(kWeeklyAsset);
        QVERIFY(plan.citationsForLoaded(kMonday).isEmpty());
        QVERIFY(!plan.todayIndexForLoaded(kMonday));

        QCOMPARE(runToEnd(plan.readingFor(kMonday, 1)), std::optional(PlanReading{QStringLiteral("romans"), 1}));
        // The cell covers Romans 1 to 3. Readings beyond the third stay on chapter 3, and reading
        // 0 counts as the first.
        for (int reading : {3, 4, 10})
            QCOMPARE(plan.readingForLoaded(kMonday, reading), std::optional(PlanReading{QStringLiteral("romans"), 3}));
        QCOMPARE(plan.readingForLoaded(kMonday, 0), std::optional(PlanReading{QStringLiteral("romans"), 1}));
        // Tuesday 2025-03-04 lies in week 9 of the year.
        QCOMPARE(plan.readingForLoaded(kMonday.addDays(1), 1), std::optional(PlanReading{QStringLiteral("psalms"), 9}));
        QCOMPARE(plan.todayIndexForLoaded(kMonday.addDays(5)), std::optional(5));
        QCOMPARE(plan.trackLabelForLoaded(kMonday), std::optional(QStringLiteral("Letters")));
        // A start 7 days earlier puts this Monday in week 2 instead of week 9 of the year, hence
        // Psalms 2 in the second column.
        QCOMPARE(plan.citationsForLoaded(kMonday, kMonday.addDays(-7)).size(), 6);
        QCOMPARE(plan.citationsForLoaded(kMonday, kMonday.addDays(-7)).at(1), QStringLiteral("Psalms 2"));

        // Sunday has no column even with the plan loaded: the answer is empty, not a failure and
        // not the reading of a neighbouring day.
        QCOMPARE(runToEnd(plan.readingFor(kSunday, 1)), std::nullopt);
        QVERIFY(!plan.readingForLoaded(kSunday, 1));
        QVERIFY(!plan.todayIndexForLoaded(kSunday));
        QVERIFY(!plan.trackLabelForLoaded(kSunday));
    }

    void weeklyLoadFailuresAreTriedAgain()
    {
        FixtureAssets assets;
        WeeklyReadingPlan plan(kWeeklyAsset);
        // Well-formed JSON that is still refused: two weekdays but a single cell, one week and no
        // trackLabels.
        assets.write(onDisk(kWeeklyAsset), R"({"weekdays":[1,2],"weeks":[[{"bookId":"romans","chapter":1,"end":1}]]})");
        QVERIFY(!failureTextOf(plan.ensureLoaded()).isEmpty());
        QVERIFY(!plan.isLoaded());
        QVERIFY(!plan.todayIndexForLoaded(kMonday));
        assets.write(onDisk(kWeeklyAsset), weeklyPlanJson());
        runToEnd(plan.ensureLoaded());
        QCOMPARE(plan.todayIndexForLoaded(kMonday), std::optional(0));
    }
};

LECTORIO_TEST(ReadingPlansTest)
#include "reading_plans_test.moc"
