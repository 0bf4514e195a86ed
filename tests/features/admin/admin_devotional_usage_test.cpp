/*
 * Checks how a devotional usage report is read from JSON and turned into what the admin screens
 * show: typed figures, labels and a daily series. Most cases pass short JSON literals through
 * devotionalFrom, while the full report and the wrong-type cases come from fixtures. The
 * expectations separate three outcomes: a top level that is not an object gives no report, a wrong
 * type in a strict member raises an error naming its path, and a tolerant member falls back to a
 * default. The later cases turn to the values themselves, among them the series that usersSeries
 * builds by matching day texts against telemetryDayKey.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_devotional_models.h"
#include "services/telemetry/telemetry_streams.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Unwraps the optional so that cases can use the report directly. A missing report becomes a
// JsonError because QVERIFY leaves a function with a plain return, which does not fit one that
// returns a value.
DevotionalUsage devotionalFrom(const QByteArray &text)
{
    const std::optional<DevotionalUsage> usage = DevotionalUsage::fromJson(json::parse(text));
    if (!usage)
        throw JsonError(QStringLiteral("no report"));
    return *usage;
}

} // namespace

class AdminDevotionalUsageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAWholeReport()
    {
        // The fixture is already parsed JSON, so it goes straight to fromJson. The optional is
        // kept and verified first, because the checks after it dereference it.
        const auto usage = DevotionalUsage::fromJson(adminFixture(QStringLiteral("devotional_report.json")));
        QVERIFY(usage);
        QCOMPARE(usage->users, 42);
        QCOMPARE(usage->guests, 9);
        QCOMPARE(usage->opens, 311);
        QCOMPARE(usage->bankedDays, 164);
        QCOMPARE(usage->sessionsCompleted, 151);
        QCOMPARE(usage->longestStreak, 27);
        QCOMPARE(usage->steps.size(), 3);
        QCOMPARE(usage->steps[0].avgMs, std::optional<qint64>(48210));
        QCOMPARE(usage->steps[1].label(), QStringLiteral("Topic quiz"));
        QCOMPARE(usage->steps[2].label(), QStringLiteral("Reflect & pray"));
        QCOMPARE(usage->steps[2].avgMs, std::nullopt);
        QCOMPARE(usage->streaks.size(), 5);
        // The extra parentheses are needed: the preprocessor splits macro arguments at commas
        // inside braces, so without them QCOMPARE would see too many arguments.
        QCOMPARE(usage->streaks[4], (DevotionalStreakBucket{.bucket = 4, .users = 4}));
        QCOMPARE(usage->levels[2].label(), QStringLiteral("4+ journeys"));
        QCOMPARE(usage->progress[0], (DevotionalProgressShare{.steps = 8, .days = 96}));
        QCOMPARE(usage->daily.size(), 2);
        // Retention may be absent, so this holds only when it is present and all the figures
        // agree.
        QCOMPARE(usage->retention, (DevotionalRetention{.people = 14,
                                                        .bankedDay1 = 11,
                                                        .openedDay2 = 8,
                                                        .bankedDay2 = 6,
                                                        .returnedWithin7 = 9,
                                                        .returnedAny = 10}));
        QCOMPARE(usage->modes[1].label(), QStringLiteral("M'Cheyne calendar"));
        QCOMPARE(usage->depths[0], (DevotionalDepthShare{.depth = QStringLiteral("passage"), .users = 22}));
        QCOMPARE(usage->reading,
                 (DevotionalReadingProgress{.readers = 17, .finishers = 3, .chapters = 402, .readingDays = 233}));
        QCOMPARE(usage->history, (DevotionalHistory{.journeyDays = 58, .quizAnswers = 212, .multiLevelUsers = 6}));
        QVERIFY(!usage->history.isEmpty());
    }

    void anEmptyObjectIsAnEmptyReport()
    {
        const DevotionalUsage usage = devotionalFrom("{}");
        // Comparing with a default-constructed report covers all members that take part in
        // equality, so a missing member has to leave its default rather than fail the read.
        QCOMPARE(usage, DevotionalUsage{});
        QVERIFY(!usage.retention);
        QVERIFY(usage.history.isEmpty());
        // A top level of the wrong kind gives nullopt and not an exception, unlike the wrong types
        // inside a report that the next case covers.
        QCOMPARE(DevotionalUsage::fromJson(json::parse(QByteArray("[]"))), std::nullopt);
        QCOMPARE(DevotionalUsage::fromJson(json::parse(QByteArray("\"devotional\""))), std::nullopt);
    }

    // Each family of strict members fails the whole read, naming where.
    void wrongTypesFailTheWholeReport()
    {
        // The fixture is keyed by case name. Each entry holds the report to read and the path its
        // error must name, so a new case needs only a new entry with both members.
        const Json cases = adminFixture(QStringLiteral("devotional_wrong_types.json"));
        // Guards the loop: with an empty fixture it would run zero times and the test would pass
        // without checking a thing.
        QVERIFY(cases.size() >= 5);
        for (const auto &[name, wrong] : cases.items()) {
            const QString path = json::toQString(wrong.at("path"));
            // Only the failure matters here, so the report itself is discarded. A read that
            // succeeds leaves no failure text, and the next check then reports the case by name.
            const auto failure = readFailure([&] { (void)DevotionalUsage::fromJson(wrong.at("report")); });
            QVERIFY2(failure, name.c_str());
            // The colon closes the path. Without it an expected path "a" would also accept a
            // message about "ab".
            QVERIFY2(failure->startsWith(path + QLatin1Char(':')),
                     qPrintable(QString::fromStdString(name) + ": " + *failure));
        }
    }

    // The counterpart of the strict cases: here a wrong type costs only the member or list entry
    // that holds it. In the last check the readers given as "9" read 0 and 12.8 chapters are cut
    // to 12, so only the chapters differ from the default.
    void membersThatAreNotObjectsFallBack()
    {
        // Retention, reading and history each get a different wrong type. Of the three modes the
        // bare 5 is dropped, which leaves the two objects counted below.
        const DevotionalUsage usage =
            devotionalFrom("{\"retention\":[1,2],\"reading\":\"lots\",\"history\":7,"
                           "\"modes\":[{\"users\":3},{\"mode\":\"curated\",\"users\":\"4\"},5]}");
        QVERIFY(!usage.retention);
        QCOMPARE(usage.reading, DevotionalReadingProgress{});
        QCOMPARE(usage.history, DevotionalHistory{});
        // A mode without its id still counts; a tolerant count holding digits reads 0.
        QCOMPARE(usage.modes.size(), 2);
        // A missing id reads as the text "null" rather than an empty one, and the label passes it
        // through like any other id it does not know.
        QCOMPARE(usage.modes[0].mode, QStringLiteral("null"));
        QCOMPARE(usage.modes[0].label(), QStringLiteral("null"));
        QCOMPARE(usage.modes[0].users, 3);
        QCOMPARE(usage.modes[1].users, 0);
        // Tolerant members of the reading progress never fail.
        QCOMPARE(devotionalFrom("{\"reading\":{\"readers\":\"9\",\"chapters\":12.8}}").reading,
                 (DevotionalReadingProgress{.chapters = 12}));
    }

    void stepTimeAbsentIsNoneAndZeroIsZero()
    {
        // The four steps are a missing time, a null, a zero and a fraction. The first two mean no
        // time was given, while zero is kept as a real value. 1500.7 becomes 1500, so the fraction
        // is cut off and not rounded to 1501.
        const DevotionalUsage usage =
            devotionalFrom("{\"steps\":[{\"kind\":\"hymn\"},{\"kind\":\"hymn\",\"avgMs\":null},"
                           "{\"kind\":\"hymn\",\"avgMs\":0},{\"kind\":\"hymn\",\"avgMs\":1500.7}]}");
        QCOMPARE(usage.steps.size(), 4);
        QCOMPARE(usage.steps[0].avgMs, std::nullopt);
        QCOMPARE(usage.steps[1].avgMs, std::nullopt);
        QCOMPARE(usage.steps[2].avgMs, std::optional<qint64>(0));
        QCOMPARE(usage.steps[3].avgMs, std::optional<qint64>(1500));
    }

    // Qt Test calls this before modeLabels and runs that slot once for each row. The values of a
    // row are streamed in the order of the columns: id, label, read-through.
    void modeLabels_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("readThrough");
        QTest::newRow("curated") << "curated"
                                 << "Curated rotation" << false;
        QTest::newRow("shuffle") << "shuffle"
                                 << "Shuffled rotation" << false;
        QTest::newRow("wholeCanon") << "wholeCanon"
                                    << "Whole canon" << true;
        QTest::newRow("canonical") << "canonical"
                                   << "Book by book" << true;
        QTest::newRow("mcheyne") << "mcheyne"
                                 << "M'Cheyne calendar" << true;
        QTest::newRow("genreWeekly") << "genreWeekly"
                                     << "Bible in a year" << true;
        QTest::newRow("ntYear") << "ntYear"
                                << "NT in a year" << true;
        QTest::newRow("psalmsProverbs") << "psalmsProverbs"
                                        << "Psalms & Proverbs" << true;
        // Same letters as "mcheyne" but different capitals, so the id is not recognised: it is
        // shown as it stands and does not count as a read-through.
        QTest::newRow("labels compare exactly") << "McHeyne"
                                                << "McHeyne" << false;
        QTest::newRow("unknown") << "lectionary"
                                 << "lectionary" << false;
    }

    void modeLabels()
    {
        // The names and types fetched here must agree with the columns added in modeLabels_data,
        // since Qt Test looks them up by name at run time.
        QFETCH(QString, mode);
        QFETCH(QString, label);
        QFETCH(bool, readThrough);
        const DevotionalModeShare share{.mode = mode, .users = 1};
        QCOMPARE(share.label(), label);
        QCOMPARE(share.isReadThrough(), readThrough);
    }

    void stepAndLevelLabels()
    {
        // The last two rows are ids without a label of their own. "Scripture" differs from the id
        // "scripture" by its capital and comes back unchanged, which happens to be the same text.
        const std::pair<const char *, const char *> steps[] = {
            {"scripture", "Scripture"},
            {"commentary", "Commentary (retired)"},
            {"topic_quiz", "Topic quiz"},
            {"confession", "Creed & confession"},
            {"catechism", "Catechism"},
            {"hymn", "Hymn"},
            {"word_study", "Word study"},
            {"letter", "Letter"},
            {"synthesis", "Synthesis"},
            {"reflect", "Reflect & pray"},
            {"practice", "Practice"},
            {"Scripture", "Scripture"},
            {"null", "null"},
        };
        for (const auto &[kind, label] : steps)
            QCOMPARE(DevotionalStepUsage{.kind = QString::fromLatin1(kind)}.label(), QString::fromLatin1(label));

        // Levels below 4 show their plain number, even -1, and from 4 upwards they share one
        // label, so 7 reads "4+ journeys" just as 4 does.
        const std::pair<qint64, const char *> levels[] = {{-1, "-1"}, {0, "0"},           {1, "1"},
                                                          {3, "3"},   {4, "4+ journeys"}, {7, "4+ journeys"}};
        for (const auto &[level, label] : levels)
            QCOMPARE(DevotionalLevelShare{.level = level}.label(), QString::fromLatin1(label));
    }

    void historyIsEmptyUntilAFigureIsAboveZero()
    {
        QVERIFY(DevotionalHistory{}.isEmpty());
        // A negative figure tells "above zero" from "not zero": -2 still counts as empty.
        QVERIFY((DevotionalHistory{.journeyDays = -2}).isEmpty());
        QVERIFY(!(DevotionalHistory{.multiLevelUsers = 1}).isEmpty());
        QVERIFY(!(DevotionalHistory{.quizAnswers = 1}).isEmpty());
    }

    void dayPointsSkipWhatIsNotADay()
    {
        // A numeric day, a missing day and a bare text are dropped. Two entries remain, in their
        // order, since a day only has to be a text here: the unpadded "2026-1-5" is kept as it is.
        // 7.9 users are cut to 7.
        const DevotionalUsage usage =
            devotionalFrom("{\"daily\":[{\"day\":20260105,\"users\":4},{\"users\":5},\"2026-01-05\","
                           "{\"day\":\"2026-1-5\",\"users\":6},{\"day\":\"2026-01-05\",\"users\":7.9}]}");
        QCOMPARE(usage.daily, (QList<DevotionalDayPoint>{{.day = QStringLiteral("2026-1-5"), .users = 6},
                                                         {.day = QStringLiteral("2026-01-05"), .users = 7}}));
    }

    void usersSeriesRunsOldestFirstToToday()
    {
        // A fixed moment keeps the result independent of the clock. The time is local, so the last
        // day of the series is 5 January in whatever zone the test runs.
        const QDateTime now(QDate(2026, 1, 5), QTime(12, 0), Qt::LocalTime);
        const DevotionalUsage usage =
            devotionalFrom("{\"daily\":[{\"day\":\"2026-01-03\",\"users\":2},{\"day\":\"2026-01-05\",\"users\":4},"
                           "{\"day\":\"2026-01-05\",\"users\":9},{\"day\":\"2026-1-4\",\"users\":5},"
                           "{\"day\":\"2025-12-01\",\"users\":8}]}");
        // The later of two points for one day counts; "2026-1-4" is kept but never matches.
        QCOMPARE(usage.usersSeries(3, now), (QList<double>{2.0, 0.0, 9.0}));
        // The count includes today, so a series of one day is today alone.
        QCOMPARE(usage.usersSeries(1, now), (QList<double>{9.0}));
        // Zero or a negative number of days gives an empty series and not an error.
        QVERIFY(usage.usersSeries(0, now).isEmpty());
        QVERIFY(usage.usersSeries(-3, now).isEmpty());
        QCOMPARE(usage.usersSeries(40, now).size(), 40);
        // Forty days ending on 5 January start on 27 November, so 1 December, 35 days before the
        // end, sits at index 39 - 35 = 4.
        QCOMPARE(usage.usersSeries(40, now)[4], 8.0);

        // Without a moment given, the series ends today: the day the test began, or the
        // next one when midnight passed meanwhile.
        const QDate day = QDate::currentDate();
        // Today and tomorrow get different counts, 3 and 4, so the single value of the series
        // tells which day it ended on.
        const DevotionalUsage today = devotionalFrom("{\"daily\":[{\"day\":\"" + telemetryDayKey(day).toUtf8()
                                                     + "\",\"users\":3},{\"day\":\""
                                                     + telemetryDayKey(day.addDays(1)).toUtf8() + "\",\"users\":4}]}");
        const QList<double> series = today.usersSeries(1);
        // The 4 is accepted only when the date has really moved on since the day was taken. For
        // the message, value(0) gives 0 on an empty series instead of reading out of range.
        QVERIFY2(series == QList<double>{3.0} || (series == QList<double>{4.0} && QDate::currentDate() > day),
                 qPrintable(QString::number(series.value(0))));
    }

    void dayKeys_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        QTest::newRow("padded month and day") << QDate(2026, 1, 5) << "2026-01-05";
        QTest::newRow("last day of a year") << QDate(2026, 12, 31) << "2026-12-31";
        // Years are padded to at least four digits, and the five-digit row shows that longer ones
        // are not cut.
        QTest::newRow("year below 1000 padded to four") << QDate(999, 3, 9) << "0999-03-09";
        QTest::newRow("one-digit year") << QDate(7, 11, 20) << "0007-11-20";
        QTest::newRow("five-digit year in full") << QDate(12345, 6, 7) << "12345-06-07";
    }

    // The one routine that writes a day: the admin series, the telemetry
    // streams' days and the review engine's due days.
    void dayKeys()
    {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        QCOMPARE(telemetryDayKey(date), key);
        // Puts the written key into a report and looks the same date up again. If the series built
        // its keys in another form, the day would not match and the result would be 0 instead of
        // 1.
        const DevotionalUsage usage = devotionalFrom("{\"daily\":[{\"day\":\"" + key.toUtf8() + "\",\"users\":1}]}");
        QCOMPARE(usage.usersSeries(1, QDateTime(date, QTime(9, 0), Qt::LocalTime)), (QList<double>{1.0}));
    }
};

// A Q_OBJECT class defined in a source file needs its moc output included there, after the class
// definition, which is why the include below closes the file.
LECTORIO_TEST(AdminDevotionalUsageTest)
#include "admin_devotional_usage_test.moc"
