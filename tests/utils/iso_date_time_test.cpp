/*
 * Checks toIso8601String and parseIso8601 in both directions. Local times are written without a
 * suffix, while UTC and offset times come out in UTC with a Z, and the parser keeps that
 * difference in the time spec it returns. Text it cannot read gives an empty optional.
 */
#include "support/test_registry.h"
#include "utils/iso_date_time.h"

#include <QTest>

using namespace lectorio;

class IsoDateTimeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesLocalAndUtcForms()
    {
        const QDate day(2024, 3, 1);
        QCOMPARE(toIso8601String(QDateTime(day, QTime(9, 30, 5, 7))), QStringLiteral("2024-03-01T09:30:05.007"));
        QCOMPARE(toIso8601String(QDateTime(day, QTime(9, 30), Qt::UTC)), QStringLiteral("2024-03-01T09:30:00.000Z"));
        // 7200 seconds are two hours, so 11:30 is written as 09:30 in UTC.
        QCOMPARE(toIso8601String(QDateTime(day, QTime(11, 30), Qt::OffsetFromUTC, 7200)),
                 QStringLiteral("2024-03-01T09:30:00.000Z"));
    }

    void parsesCommonForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDate day(2024, 3, 1);
        QTest::newRow("local millis") << "2024-03-01T09:30:00.123" << QDateTime(day, QTime(9, 30, 0, 123));
        QTest::newRow("utc millis") << "2024-03-01T09:30:00.123Z" << QDateTime(day, QTime(9, 30, 0, 123), Qt::UTC);
        // Digits past the milliseconds are lost: .123456 reads as 123 ms.
        QTest::newRow("utc micros") << "2024-03-01T09:30:00.123456Z" << QDateTime(day, QTime(9, 30, 0, 123), Qt::UTC);
        QTest::newRow("no fraction") << "2024-03-01T09:30:00" << QDateTime(day, QTime(9, 30));
        QTest::newRow("offset") << "2024-03-01T11:30:00+02:00" << QDateTime(day, QTime(9, 30), Qt::UTC);
    }
    void parsesCommonForms()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> parsed = parseIso8601(text);
        QVERIFY(parsed);
        QCOMPARE(*parsed, expected);
        // QDateTime equality compares moments, so the local or UTC kind needs its own check.
        QCOMPARE(parsed->timeSpec(), expected.timeSpec());
        QCOMPARE(parseIso8601(toIso8601String(*parsed)), parsed);
    }

    void rejectsOtherText()
    {
        QVERIFY(!parseIso8601(QStringLiteral("yesterday")));
        QVERIFY(!parseIso8601(QString()));
        // The right shape is not enough; month 13 is refused.
        QVERIFY(!parseIso8601(QStringLiteral("2024-13-01T00:00:00")));
    }
};

LECTORIO_TEST(IsoDateTimeTest)
#include "iso_date_time_test.moc"
