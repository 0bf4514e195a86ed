/*
 * Checks how the JSON of a billing report becomes a snapshot, and what the snapshot's vendors,
 * plans and gauges work out from their figures. The input is a stored default report or a short
 * literal parsed on the spot, with no backend involved. The default report covers the well-formed
 * case; the other tests feed in missing, null, mistyped and out-of-range values. Many of those
 * fall back to a default or drop out, while a reply that is an array fails as a whole.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_billing_models.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The default time is taken anew at each call, so a test that compares generatedAt passes a fixed
// readAt instead.
AdminBillingSnapshot snapshotFrom(const QByteArray &text, const QDateTime &readAt = QDateTime::currentDateTime())
{
    return AdminBillingSnapshot::fromJson(json::parse(text), readAt);
}

} // namespace

class AdminBillingSnapshotTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheDefaultReport()
    {
        const AdminBillingSnapshot snapshot =
            AdminBillingSnapshot::fromJson(adminFixture(QStringLiteral("default_report.json")));
        QCOMPARE(snapshot.hours, 720);
        QCOMPARE(snapshot.generatedAt, QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC));
        // Comparing two QDateTime values compares the instant, so the line above passes in any
        // time zone. This one checks that the time was also converted to local.
        QCOMPARE(snapshot.generatedAt.timeSpec(), Qt::LocalTime);
        QCOMPARE(snapshot.totalSpendUsd, 61.37);
        QCOMPARE(snapshot.vendors.size(), 5);
        QCOMPARE(snapshot.subscriptionsUsd(), 45.0);

        const VendorBilling &ai = snapshot.vendors[0];
        QVERIFY(!ai.isLive());
        QCOMPARE(ai.savedUsd, std::optional<double>(4.5));
        QCOMPARE(ai.unitLabel, QStringLiteral("tokens"));
        QCOMPARE(ai.series.size(), 2);
        QCOMPARE(ai.series[1].units, 66000);
        QCOMPARE(ai.breakdown[1], (BillingBreakdown{.label = QStringLiteral("Assistant"), .usd = 17.12}));
        // 13 errors in 1288 requests are about 0.0101, so the rate is a share of one and not a
        // percentage.
        QCOMPARE(ai.health, (VendorHealth{.requests = 1288, .errors = 13, .errorRate = 0.0101, .avgLatencyMs = 2140}));
        QCOMPARE(ai.warning, std::nullopt);
        QCOMPARE(ai.monthlyUsd, std::nullopt);

        const VendorBilling &backend = snapshot.vendors[1];
        QVERIFY(backend.isLive());
        QCOMPARE(backend.sourceNote, QString());
        QCOMPARE(backend.unitLabel, QStringLiteral("calls"));
        QCOMPARE(backend.plan->fraction(), 0.41);
        QCOMPARE(*backend.plan->periodEnd, QDateTime(QDate(2027, 1, 4), QTime(0, 0), Qt::UTC));
        // Gigabytes below 100 keep one decimal, even a zero one as in 8.0GB; the second gauge is a
        // plain count without decimals.
        QCOMPARE(backend.gauges[0].usedLabel(), QStringLiteral("1.8GB"));
        QCOMPARE(backend.gauges[0].limitLabel(), QStringLiteral("8.0GB"));
        QCOMPARE(backend.gauges[1].usedLabel(), QStringLiteral("212"));
        QCOMPARE(backend.gauges[1].detail, std::optional<QString>(QStringLiteral("Resets with the plan")));
        QVERIFY(snapshot.metrics);
        QCOMPARE(snapshot.metrics->users->total, 412);
    }

    // Hours win over days and are cut, not rounded: 24.9 gives 24. Days are multiplied by 24, so 7
    // gives 168. With neither, the window is 30 days, or 720 hours. A null counts as missing,
    // which lets the days beside it decide.
    void windows_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("hours");
        QTest::newRow("hours truncated") << QByteArray("{\"hours\":24.9}") << qint64(24);
        QTest::newRow("days") << QByteArray("{\"days\":7}") << qint64(168);
        QTest::newRow("hours before days") << QByteArray("{\"hours\":2,\"days\":7}") << qint64(2);
        QTest::newRow("neither is a month") << QByteArray("{}") << qint64(720);
        QTest::newRow("null hours") << QByteArray("{\"hours\":null,\"days\":1}") << qint64(24);
    }

    void windows()
    {
        QFETCH(QByteArray, reply);
        QFETCH(qint64, hours);
        QCOMPARE(snapshotFrom(reply).hours, hours);
    }

    void aReplyWithoutItsTimeWasMadeWhenRead()
    {
        const QDateTime readAt(QDate(2026, 12, 28), QTime(7, 30), Qt::LocalTime);
        QCOMPARE(snapshotFrom("{}", readAt).generatedAt, readAt);
        // A time that cannot be read is treated like a missing one and does not fail the snapshot.
        QCOMPARE(snapshotFrom("{\"generatedAt\":\"soon\"}", readAt).generatedAt, readAt);
        QCOMPARE(snapshotFrom("{}", readAt).metrics, std::nullopt);
        QCOMPARE(snapshotFrom("{\"metrics\":[]}", readAt).metrics, std::nullopt);
        // Inside the reply an array in place of metrics is just no metrics, but as the reply
        // itself it fails.
        QVERIFY(readFailure([] { (void)snapshotFrom("[]"); }));
    }

    void vendorsThatCannotBeReadAreSkipped()
    {
        const AdminBillingSnapshot snapshot =
            snapshotFrom("{\"vendors\":[\"openai\",{\"label\":\"Mystery\",\"source\":\"Live\"},null,"
                         "{\"id\":\"email\",\"series\":[{\"day\":\"2026-12-27\"},{\"day\":\"last week\",\"usd\":2},"
                         "{\"usd\":1},{\"day\":\"2026-12-28T10:00:00.123456+00:00\",\"usd\":0.5}]}]}");
        // Of the four entries the text and the null are dropped, since they are not objects. The
        // one without an id stays.
        QCOMPARE(snapshot.vendors.size(), 2);
        // A missing id becomes the text "null", not an empty string.
        QCOMPARE(snapshot.vendors[0].id, QStringLiteral("null"));
        // The source was "Live" with a capital, and the match is exact.
        QVERIFY(!snapshot.vendors[0].isLive());
        QCOMPARE(snapshot.vendors[1].id, QStringLiteral("email"));
        // Four points go in: the one with an unreadable day and the one without a day are dropped,
        // whatever their usd.
        QCOMPARE(snapshot.vendors[1].series.size(), 2);
        // A day without a time is read as midnight in local time, not UTC.
        QCOMPARE(snapshot.vendors[1].series[0].day, QDateTime(QDate(2026, 12, 27), QTime(0, 0), Qt::LocalTime));
        QCOMPARE(snapshot.vendors[1].series[1].usd, 0.5);
    }

    void plansAndHealth()
    {
        // The fraction stays between 0 and 1: 150 of 100 gives 1 and -5 of 10 gives 0. A limit of
        // 0 gives 0 instead of a division by zero.
        const std::pair<QByteArray, double> plans[] = {
            {"{\"used\":150,\"limit\":100}", 1.0},
            {"{\"used\":5,\"limit\":0}", 0.0},
            {"{\"used\":-5,\"limit\":10}", 0.0},
            {"{\"used\":25,\"limit\":100}", 0.25},
        };
        for (const auto &[plan, fraction] : plans)
            QCOMPARE(BillingPlan::fromJson(json::parse(plan))->fraction(), fraction);
        QCOMPARE(BillingPlan::fromJson(json::parse(QByteArray("{}")))->name, QStringLiteral("null"));

        // Without requests there is nothing to measure errors against, so 4 errors with zero or
        // missing requests give no health at all.
        QCOMPARE(VendorHealth::fromJson(json::parse(QByteArray("{\"requests\":0,\"errors\":4}"))), std::nullopt);
        QCOMPARE(VendorHealth::fromJson(json::parse(QByteArray("{\"errors\":4}"))), std::nullopt);
        QCOMPARE(VendorHealth::fromJson(json::parse(QByteArray("{\"requests\":3}")))->avgLatencyMs, std::nullopt);
    }

    void gaugeFigures_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        // The number of decimals depends on the value before rounding: 99.96 is below 100, keeps
        // its decimal and becomes 100.0%, while exactly 100 gives 100%.
        QTest::newRow("percent just below 100") << 99.96 << "%"
                                                << "100.0%";
        QTest::newRow("percent 100") << 100.0 << "%"
                                     << "100%";
        QTest::newRow("gigabytes with a decimal") << 12.34 << "GB"
                                                  << "12.3GB";
        QTest::newRow("gigabytes from 100 up") << 512.0 << "GB"
                                               << "512GB";
        QTest::newRow("plain count rounds half away from zero") << 7.5 << ""
                                                                << "8";
        QTest::newRow("plain count") << 212.0 << ""
                                     << "212";
    }

    void gaugeFigures()
    {
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        // The same value is both used and limit, so one row checks that the two labels are
        // formatted alike.
        const UsageGauge gauge{.used = value, .limit = value, .unit = unit};
        QCOMPARE(gauge.usedLabel(), text);
        QCOMPARE(gauge.limitLabel(), text);
    }

    void gaugeShares()
    {
        QCOMPARE((UsageGauge{.used = 3, .limit = 0}).fraction(), 0.0);
        QCOMPARE((UsageGauge{.used = 30, .limit = 10}).fraction(), 1.0);
        QCOMPARE((UsageGauge{.used = 2, .limit = 8}).fraction(), 0.25);
        // The label is missing, the unit is null and the detail is a number: they become the text
        // "null", an empty string and no detail.
        const auto gauge = UsageGauge::fromJson(json::parse(QByteArray("{\"unit\":null,\"detail\":4}")));
        QCOMPARE(gauge->label, QStringLiteral("null"));
        QCOMPARE(gauge->unit, QString());
        QCOMPARE(gauge->detail, std::nullopt);
    }

    void subscriptions()
    {
        // A null price adds nothing, so 25 and 20 make 45. The vendors have no id here and still
        // count.
        const AdminBillingSnapshot snapshot =
            snapshotFrom("{\"vendors\":[{\"monthlyUsd\":25},{\"monthlyUsd\":null},{\"monthlyUsd\":20}]}");
        QCOMPARE(snapshot.subscriptionsUsd(), 45.0);
        QCOMPARE(snapshotFrom("{}").subscriptionsUsd(), 0.0);
    }
};

LECTORIO_TEST(AdminBillingSnapshotTest)
#include "admin_billing_snapshot_test.moc"
