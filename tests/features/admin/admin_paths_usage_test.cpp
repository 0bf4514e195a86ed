/*
 * Checks how PathsUsage is read from JSON and what it derives from the figures. Two rules meet in
 * one report: top-level figures are strict and fail the read with an error naming the path, while
 * rows, reach and retention are tolerant and turn a wrong type into 0. On top of the parsed model
 * the tests check the sums, the accuracy over paths and trivia together, and the daily series.
 * Whole reports come from fixtures, small ones from inline JSON through pathsFrom.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_paths_models.h"
#include "support/test_registry.h"

#include <QTest>

#include <limits>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Unwraps the optional, so that the tests can work on a plain value. A report that is turned down
// becomes a JsonError; a test that expects no report has to call fromJson itself.
PathsUsage pathsFrom(const QByteArray &text)
{
    const std::optional<PathsUsage> usage = PathsUsage::fromJson(json::parse(text));
    if (!usage)
        throw JsonError(QStringLiteral("no report"));
    return *usage;
}

} // namespace

class AdminPathsUsageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAWholeReport()
    {
        const auto usage = PathsUsage::fromJson(adminFixture(QStringLiteral("paths_report.json")));
        QVERIFY(usage);
        QCOMPARE(usage->users, 57);
        QCOMPARE(usage->guests, 12);
        QCOMPARE(usage->pathsCompleted, 29);
        QCOMPARE(usage->triviaCompleted, 118);
        QCOMPARE(usage->modes.size(), 2);
        // The expected side is spelled as an optional of qint64 because avgMs may be missing,
        // which is not the same as 0.
        QCOMPARE(usage->modes[0].avgMs, std::optional<qint64>(95400));
        QCOMPARE(usage->kinds.size(), 5);
        QCOMPARE(usage->kinds[3].label(), QStringLiteral("Creed & Confession"));
        QCOMPARE(usage->kinds[4].label(), QStringLiteral("Interpretive Analysis"));
        QCOMPARE(usage->levels[1].label(), QStringLiteral("Medium"));
        QCOMPARE(usage->scopes[1].label(), QStringLiteral("Old Testament"));
        QCOMPARE(usage->quick[0].label(), QStringLiteral("Easy to hard"));
        QCOMPARE(usage->reach, (PathsReach{.pathsDone = 6,
                                           .chaptersDone = 143,
                                           .booksDone = 4,
                                           .bestMediumRun = 38,
                                           .bestHardRun = 15,
                                           .medianChapters = 9,
                                           .walkers = 33}));
        QCOMPARE(usage->retention, (PathsRetention{.people = 19,
                                                   .finishedDay1 = 15,
                                                   .returnedDay2 = 8,
                                                   .finishedDay2 = 6,
                                                   .returnedWithin7 = 11,
                                                   .returnedAny = 13}));
        // Path figures sum up the kinds and trivia figures the levels. Together they give 354 +
        // 1000 = 1354 answers, of which 269 + 796 = 1065 were right, so the accuracy is about
        // 0.787.
        QCOMPARE(usage->pathAnswers(), 354);
        QCOMPARE(usage->pathRight(), 269);
        QCOMPARE(usage->triviaAnswers(), 1000);
        QCOMPARE(usage->triviaRight(), 796);
        QCOMPARE(usage->answered(), 1354);
        QCOMPARE(*usage->accuracy(), (269.0 + 796.0) / 1354.0);
        // The series runs oldest first and ends on the day of now, here December 26 to 28. Passing
        // now in keeps the result independent of the clock.
        const QDateTime now(QDate(2026, 12, 28), QTime(15, 0), Qt::LocalTime);
        QCOMPARE(usage->usersSeries(3, now), (QList<double>{0.0, 22.0, 26.0}));
    }

    void anEmptyObjectIsAnEmptyReport()
    {
        const PathsUsage usage = pathsFrom("{}");
        QCOMPARE(usage, PathsUsage{});
        QCOMPARE(usage.reach, PathsReach{});
        // Reach falls back to an empty struct, but retention stays absent, so a caller can tell a
        // report without a cohort from one with an empty cohort.
        QVERIFY(!usage.retention);
        QCOMPARE(usage.accuracy(), std::nullopt);
        // Only an object is a report. A bare number gives no value instead of raising an error.
        QCOMPARE(PathsUsage::fromJson(json::parse(QByteArray("7"))), std::nullopt);
    }

    void topLevelFiguresAreStrict()
    {
        // Strict still allows reals and null: 7.9 is cut to 7 and null counts as 0.
        QCOMPARE(pathsFrom("{\"users\":7.9}").users, 7);
        QCOMPARE(pathsFrom("{\"users\":null}").users, 0);
        const Json cases = adminFixture(QStringLiteral("paths_wrong_types.json"));
        // Guards the loop below, which would pass without checking anything if the fixture were
        // empty.
        QVERIFY(cases.size() >= 5);
        for (const auto &[name, wrong] : cases.items()) {
            const QString path = json::toQString(wrong.at("path"));
            const auto failure = readFailure([&] { (void)PathsUsage::fromJson(wrong.at("report")); });
            QVERIFY2(failure, name.c_str());
            // The colon closes the path, so an error for a longer key that merely starts with the
            // same letters does not match.
            QVERIFY2(failure->startsWith(path + QLatin1Char(':')),
                     qPrintable(QString::fromStdString(name) + ": " + *failure));
        }
    }

    void rowsAreTolerant()
    {
        // Elements that are not objects (the 3 and the null) are dropped, while objects stay with
        // whatever can be read. In the hard row, answered 2.9 becomes 2, and right true and users
        // [1] become 0. A missing id is read as the text null, which also serves as its label.
        const PathsUsage usage = pathsFrom(
            "{\"kinds\":[3,{\"kind\":\"topic\",\"answered\":4,\"right\":3}],"
            "\"levels\":[{\"answered\":\"4\"},{\"level\":\"hard\",\"answered\":2.9,\"right\":true,\"users\":[1]}],"
            "\"scopes\":[{\"scope\":\"old_testament\",\"rounds\":\"9\"},null],"
            "\"quick\":[{\"level\":\"ramp\",\"rounds\":5},{\"rounds\":1}],"
            "\"modes\":[{\"opens\":\"3\",\"users\":2}],"
            "\"reach\":{\"walkers\":\"33\",\"booksDone\":4.5},\"retention\":{\"people\":\"x\",\"returnedAny\":2}}");
        QCOMPARE(usage.kinds.size(), 1);
        QCOMPARE(usage.kinds[0].label(), QStringLiteral("Topic quiz"));
        QCOMPARE(usage.levels.size(), 2);
        QCOMPARE(usage.levels[0], (PathsAccuracyRow{.id = QStringLiteral("null")}));
        QCOMPARE(usage.levels[0].label(), QStringLiteral("null"));
        QCOMPARE(usage.levels[1], (PathsAccuracyRow{.id = QStringLiteral("hard"), .answered = 2}));
        QCOMPARE(usage.scopes, (QList<PathsScopeUsage>{{.scope = QStringLiteral("old_testament")}}));
        QCOMPARE(usage.scopes[0].label(), QStringLiteral("Old Testament"));
        QCOMPARE(usage.quick[1].level, QStringLiteral("null"));
        QCOMPARE(usage.modes, (QList<PathsModeUsage>{{.mode = QStringLiteral("null"), .users = 2}}));
        // The text "33" is not taken for a number, so walkers stays 0, while 4.5 books are cut to
        // 4.
        QCOMPARE(usage.reach, (PathsReach{.booksDone = 4}));
        QCOMPARE(usage.retention, (PathsRetention{.returnedAny = 2}));
    }

    void reachAndRetentionThatAreNotObjects()
    {
        // A reach of the wrong type reads as empty and a retention of the wrong type as absent. An
        // empty object is enough to make retention present.
        const PathsUsage usage = pathsFrom("{\"reach\":5,\"retention\":[]}");
        QCOMPARE(usage.reach, PathsReach{});
        QVERIFY(!usage.retention);
        QVERIFY(pathsFrom("{\"retention\":{}}").retention);
    }

    void modeTimes()
    {
        const PathsUsage usage =
            pathsFrom("{\"modes\":[{\"mode\":\"trivia\",\"avgMs\":1500.7},{\"mode\":\"catechism\"},{\"avgMs\":0}]}");
        QCOMPARE(usage.modes[0].avgMs, std::optional<qint64>(1500));
        QCOMPARE(usage.modes[1].avgMs, std::nullopt);
        // A measured 0 is kept as 0; only a missing avgMs is none.
        QCOMPARE(usage.modes[2].avgMs, std::optional<qint64>(0));
    }

    void accuracy_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<double>("accuracy");
        // The -1.0 stands for no accuracy at all, since a double column cannot hold an empty
        // optional. A right count of 2 without any answers must not lead to a division by zero.
        QTest::newRow("no answers") << QByteArray("{\"kinds\":[{\"kind\":\"topic\",\"right\":2}]}") << -1.0;
        QTest::newRow("3 of 4") << QByteArray("{\"kinds\":[{\"kind\":\"topic\",\"answered\":4,\"right\":3}]}") << 0.75;
        // Totals are added before dividing: (1 + 0) / (1 + 3) = 0.25, not the mean of 1.0 and 0.0.
        QTest::newRow("paths and trivia together")
            << QByteArray("{\"kinds\":[{\"answered\":1,\"right\":1}],\"levels\":[{\"answered\":3,\"right\":0}]}")
            << 0.25;
        QTest::newRow("more right than answered is not clamped")
            << QByteArray("{\"levels\":[{\"level\":\"easy\",\"answered\":2,\"right\":3}]}") << 1.5;
    }

    void accuracy()
    {
        QFETCH(QByteArray, report);
        QFETCH(double, accuracy);
        const std::optional<double> read = pathsFrom(report).accuracy();
        if (accuracy < 0)
            QCOMPARE(read, std::nullopt);
        else
            QCOMPARE(read, std::optional<double>(accuracy));
    }

    // Sums saturate at the 64-bit limit instead of overflowing.
    void hugeTotalsDoNotOverflow()
    {
        // The path answers, max + max, stop at max, and adding the trivia answers stays there.
        // Accuracy cannot be taken from that capped total, which would give max / max = 1.0. The
        // expected 0.5 is max right over the two halves added as reals, max + max.
        const qint64 max = std::numeric_limits<qint64>::max();
        const QByteArray big = QByteArray::number(max);
        const PathsUsage usage = pathsFrom("{\"kinds\":[{\"answered\":" + big + ",\"right\":" + big +
                                           "},{\"answered\":" + big + "}],\"levels\":[{\"answered\":" + big + "}]}");
        QCOMPARE(usage.pathAnswers(), max);
        QCOMPARE(usage.answered(), max);
        QCOMPARE(*usage.accuracy(), 0.5);
    }

    void usersSeries()
    {
        // Three days back from March 2 cross the month end: February 28, March 1, March 2. March 1
        // has no entry and is filled with 0, the second entry for March 2 replaces the 4 with 5,
        // and the day that is a number matches no date.
        const QDateTime now(QDate(2026, 3, 2), QTime(8, 0), Qt::LocalTime);
        const PathsUsage usage =
            pathsFrom("{\"daily\":[{\"day\":\"2026-03-02\",\"users\":4},{\"day\":\"2026-02-28\",\"users\":6},"
                      "{\"day\":\"2026-03-02\",\"users\":5},{\"day\":7,\"users\":1}]}");
        QCOMPARE(usage.usersSeries(3, now), (QList<double>{6.0, 0.0, 5.0}));
        QCOMPARE(usage.usersSeries(1, now), (QList<double>{5.0}));
        // A window of no days is an empty list, not an error.
        QVERIFY(usage.usersSeries(0, now).isEmpty());
    }
};

LECTORIO_TEST(AdminPathsUsageTest)
#include "admin_paths_usage_test.moc"
