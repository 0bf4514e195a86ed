/*
 * Pins down the rules shared by the admin reports: how single JSON values are read and how figures
 * are put into words. The readers come in a tolerant form, which turns anything unusable into 0,
 * and a strict form, which raises a JsonError naming the key; listAt extends that name with the
 * element's place. The second half covers dollars, unit counts, window labels and billing cycle
 * dates. Most slots are table-driven: Qt Test calls the slot ending in _data for the rows and runs
 * its partner once per row.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_billing_format.h"
#include "features/admin/application/admin_report_reading.h"
#include "support/test_registry.h"

#include <QTest>
#include <QTimeZone>

using namespace lectorio;
using namespace lectorio::test;

namespace {

struct CountRow {
    qint64 value = 0;
};

// The sample reader for listAt, showing both ways to refuse an element: returning none skips it,
// while the JsonError from strictCount fails the whole list.
std::optional<CountRow> countRow(const Json &element)
{
    if (!element.is_object())
        return std::nullopt;
    return CountRow{.value = admin_json::strictCount(element, "n")};
}

} // namespace

class AdminReportReadingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tolerantCountNeverFails_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("count");
        QTest::newRow("integer") << QByteArray("7") << qint64(7);
        QTest::newRow("real truncated down") << QByteArray("3.9") << qint64(3);
        // Cut toward zero, not down: -2.5 gives -2, where a floor would give -3.
        QTest::newRow("negative real truncated toward zero") << QByteArray("-2.5") << qint64(-2);
        QTest::newRow("digits in a text") << QByteArray("\"5\"") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
        QTest::newRow("boolean") << QByteArray("true") << qint64(0);
        QTest::newRow("list") << QByteArray("[4]") << qint64(0);
        QTest::newRow("object") << QByteArray("{\"n\":4}") << qint64(0);
        // The value does not fit into qint64, and converting it directly would be undefined. It
        // counts as unusable and gives 0, not the largest number.
        QTest::newRow("beyond 64 bits") << QByteArray("1e30") << qint64(0);
    }

    void tolerantCountNeverFails()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, count);
        QCOMPARE(_int(json::parse(value)), count);
        // The same rule reads a member; an absent one is 0.
        QCOMPARE(admin_json::tolerantCount(json::parse("{\"n\":" + value + "}"), "n"), count);
        QCOMPARE(admin_json::tolerantCount(json::parse(QByteArray("{}")), "n"), qint64(0));
    }

    // A strict count takes numbers and null; anything else fails the read,
    // the error naming the key.
    void strictCountFailsOnAnythingButANumber_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<qint64>("count");
        QTest::newRow("integer") << QByteArray("{\"n\":12}") << false << qint64(12);
        QTest::newRow("real") << QByteArray("{\"n\":12.9}") << false << qint64(12);
        QTest::newRow("negative real") << QByteArray("{\"n\":-3.7}") << false << qint64(-3);
        // Absent and null are no failure even in the strict form; both count as 0.
        QTest::newRow("absent") << QByteArray("{}") << false << qint64(0);
        QTest::newRow("null") << QByteArray("{\"n\":null}") << false << qint64(0);
        QTest::newRow("digits in a text") << QByteArray("{\"n\":\"5\"}") << true << qint64(0);
        // Booleans are not taken for 0 or 1, so even false is refused.
        QTest::newRow("boolean") << QByteArray("{\"n\":false}") << true << qint64(0);
        QTest::newRow("list") << QByteArray("{\"n\":[5]}") << true << qint64(0);
        QTest::newRow("object") << QByteArray("{\"n\":{}}") << true << qint64(0);
    }

    void strictCountFailsOnAnythingButANumber()
    {
        QFETCH(QByteArray, object);
        QFETCH(bool, fails);
        QFETCH(qint64, count);
        const Json value = json::parse(object);
        // Starts at -1, a value no row expects, so a read that set nothing cannot pass for a
        // correct 0.
        qint64 read = -1;
        const auto failure = readFailure([&] { read = admin_json::strictCount(value, "n"); });
        QCOMPARE(failure.has_value(), fails);
        // Only the start of the message is compared, that is the key and the expected type; the
        // rest is free to change.
        if (fails)
            QVERIFY2(failure->startsWith(QStringLiteral("n: expected number")), qPrintable(*failure));
        else
            QCOMPARE(read, count);
    }

    void strictCountOrNoneTellsAbsentFromZero()
    {
        // For callers to whom a missing figure means something else than 0: absent and null give
        // none, a written 0 stays 0.
        QCOMPARE(admin_json::strictCountOrNone(json::parse(QByteArray("{}")), "n"), std::nullopt);
        QCOMPARE(admin_json::strictCountOrNone(json::parse(QByteArray("{\"n\":null}")), "n"), std::nullopt);
        QCOMPARE(admin_json::strictCountOrNone(json::parse(QByteArray("{\"n\":0}")), "n"), std::optional<qint64>(0));
        QCOMPARE(admin_json::strictReal(json::parse(QByteArray("{\"n\":0}")), "n"), std::optional<double>(0.0));
        // The strict rule holds for reals too: a number inside a text fails the read.
        QVERIFY(readFailure([] { (void)admin_json::strictReal(json::parse(QByteArray("{\"n\":\"0\"}")), "n"); }));
    }

    void textForms_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("text");
        QTest::newRow("text as it is") << QByteArray("{\"k\":\"topic_quiz\"}") << "topic_quiz";
        QTest::newRow("empty text") << QByteArray("{\"k\":\"\"}") << "";
        // A missing key and a null both become the word null, so a row without an id still has a
        // text to show.
        QTest::newRow("absent") << QByteArray("{}") << "null";
        QTest::newRow("null") << QByteArray("{\"k\":null}") << "null";
        QTest::newRow("integer") << QByteArray("{\"k\":-4}") << "-4";
        // The number keeps its kind: 12.0 was written as a real and stays distinct from the
        // integer 12.
        QTest::newRow("whole real keeps .0") << QByteArray("{\"k\":12.0}") << "12.0";
        QTest::newRow("real in its shortest form") << QByteArray("{\"k\":0.1}") << "0.1";
        QTest::newRow("true") << QByteArray("{\"k\":true}") << "true";
        QTest::newRow("false") << QByteArray("{\"k\":false}") << "false";
    }

    void textForms()
    {
        QFETCH(QByteArray, object);
        QFETCH(QString, text);
        QCOMPARE(admin_json::textAt(json::parse(object), "k"), text);
    }

    void listsSkipWhatTheirReaderTurnsDown()
    {
        // The 1, the text and the null are turned down by countRow, which leaves the two objects
        // in their order; 3.5 is cut to 3.
        const Json report = json::parse(QByteArray("{\"rows\":[1,{\"n\":2},\"x\",null,{\"n\":3.5}],\"none\":null}"));
        const QList<CountRow> rows = admin_json::listAt(report, "rows", countRow);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value, 2);
        QCOMPARE(rows[1].value, 3);
        // A null or absent list is an empty one, unlike the object further down, which is of the
        // wrong type and fails.
        QVERIFY(admin_json::listAt(report, "none", countRow).isEmpty());
        QVERIFY(admin_json::listAt(report, "absent", countRow).isEmpty());

        const Json notAList = json::parse(QByteArray("{\"rows\":{\"n\":2}}"));
        const auto notAListFailure = readFailure([&] { (void)admin_json::listAt(notAList, "rows", countRow); });
        // QVERIFY leaves the slot when it fails, so the optional is not dereferenced if the read
        // went through after all.
        QVERIFY(notAListFailure);
        QVERIFY2(notAListFailure->startsWith(QStringLiteral("rows: expected array")), qPrintable(*notAListFailure));

        // An element that fails fails the list, named by its place.
        const Json badElement = json::parse(QByteArray("{\"rows\":[{\"n\":1},7,{\"n\":\"2\"}]}"));
        const auto elementFailure = readFailure([&] { (void)admin_json::listAt(badElement, "rows", countRow); });
        QVERIFY(elementFailure);
        // The index is the place in the JSON list. The 7 at place 1 is skipped but still counted,
        // so the bad element is rows[2], although it would have been only the second row kept.
        QVERIFY2(elementFailure->startsWith(QStringLiteral("rows[2].n: expected number")), qPrintable(*elementFailure));
    }

    void usd_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole dollars") << 3.0 << "$3.00";
        QTest::newRow("one dollar") << 1.0 << "$1.00";
        QTest::newRow("cents rounded") << 12.345678 << "$12.35";
        // Amounts under a dollar get four decimals, since two would reduce 0.0123 to a single
        // cent.
        QTest::newRow("below a dollar") << 0.0123 << "$0.0123";
        QTest::newRow("nothing") << 0.0 << "$0.0000";
        // The number of decimals is chosen from the amount before rounding. 0.99999 is below 1, so
        // it takes four places and then rounds up to $1.0000, while an exact 1.0 shows $1.00.
        QTest::newRow("just below a dollar keeps four places") << 0.99999 << "$1.0000";
        QTest::newRow("no grouping") << 12345.5 << "$12345.50";
    }

    void usd()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(formatUsd(amount), text);
    }

    void units_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1.0k";
        // The unit too is chosen before rounding: 999999 is below a million, so it is divided by
        // 1000, and 999.999 rounds to 1000.0k instead of moving on to 1.0M.
        QTest::newRow("999999") << qint64(999999) << "1000.0k";
        QTest::newRow("999960") << qint64(999960) << "1000.0k";
        QTest::newRow("1000000") << qint64(1000000) << "1.0M";
        QTest::newRow("1234567") << qint64(1234567) << "1.2M";
        // The count lies above the 32-bit range, so this row also needs the 64-bit parameter.
        // Millions are the largest unit here.
        QTest::newRow("no grouping in millions") << qint64(4321000000) << "4321.0M";
    }

    void units()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(formatUnits(count), text);
    }

    void windowLabels_data()
    {
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << qint64(1) << "1h";
        // Up to and including 24 the label stays in hours. Above that it is whole days by integer
        // division: 25 / 24 and 47 / 24 both give 1d.
        QTest::newRow("24") << qint64(24) << "24h";
        QTest::newRow("25") << qint64(25) << "1d";
        QTest::newRow("47 drops the remainder") << qint64(47) << "1d";
        QTest::newRow("168") << qint64(168) << "7d";
        QTest::newRow("720") << qint64(720) << "30d";
        QTest::newRow("2160") << qint64(2160) << "90d";
    }

    void windowLabels()
    {
        QFETCH(qint64, hours);
        QFETCH(QString, text);
        QCOMPARE(formatWindowLabel(hours), text);
    }

    void cycleDaysAreUtcDates()
    {
        const QDateTime start(QDate(2026, 1, 5), QTime(0, 0), Qt::UTC);
        // Late on the last day, yet still February 4: the range shows the date as it stands in
        // UTC, whatever the time zone of the machine.
        const QDateTime end(QDate(2026, 2, 4), QTime(23, 59), Qt::UTC);
        QCOMPARE(formatCycleRange(start, end), QStringLiteral("Jan 5 \u2013 Feb 4"));
        // Early morning ten hours ahead of UTC is still the day before in UTC.
        QCOMPARE(formatCycleDay(QDateTime(QDate(2026, 12, 1), QTime(5, 0), QTimeZone(10 * 3600))),
                 QStringLiteral("Nov 30"));
    }

    void cycleResets_data()
    {
        QTest::addColumn<qint64>("minutesAhead");
        QTest::addColumn<QString>("text");
        // Counted from February 3, 12:00 UTC. 25 hours ahead is February 4, 13:00, and the begun
        // second day counts in full, hence 2 days left.
        QTest::newRow("25 hours") << qint64(25 * 60) << "Resets Feb 4 \u00b7 2 days left";
        QTest::newRow("30 minutes") << qint64(30) << "Resets Feb 3 \u00b7 1 day left";
        QTest::newRow("exactly two days") << qint64(2 * 1440) << "Resets Feb 5 \u00b7 2 days left";
        // The border of rounding up: 2880 minutes are exactly 2 days, 2881 already make 3, though
        // the date remains February 5.
        QTest::newRow("a minute past two days") << qint64(2 * 1440 + 1) << "Resets Feb 5 \u00b7 3 days left";
        QTest::newRow("now") << qint64(0) << "resets today";
        // A cycle end that has passed reads the same as one that is due now, so no negative number
        // of days appears.
        QTest::newRow("past") << qint64(-90) << "resets today";
    }

    void cycleResets()
    {
        QFETCH(qint64, minutesAhead);
        QFETCH(QString, text);
        // The current time is fixed and passed in, so dates and remaining days do not depend on
        // when the test runs.
        const QDateTime now(QDate(2026, 2, 3), QTime(12, 0), Qt::UTC);
        QCOMPARE(formatCycleReset(now.addSecs(minutesAhead * 60), now), text);
        // A part minute is dropped: 59 seconds ahead is no minute left.
        QCOMPARE(formatCycleReset(now.addSecs(59), now), QStringLiteral("resets today"));
    }
};

LECTORIO_TEST(AdminReportReadingTest)
#include "admin_report_reading_test.moc"
