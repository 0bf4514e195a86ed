/*
 * Checks the admin billing card for the transcript vendor, from its text helpers up to the
 * widgets. The first tests take one VendorBilling, add fields step by step and read the subtitle
 * or footnote after each addition; the card takes its vendor in the constructor, so a changed
 * vendor needs a new card. The layout test calls the bar and axis functions with plain numbers,
 * and the last test hands the billing body two vendors to see which one gets the card.
 */
#include "features/admin/application/admin_billing_models.h"
#include "features/admin/presentation/widgets/admin_billing_body.h"
#include "features/admin/presentation/widgets/admin_usage_bar_chart.h"
#include "features/admin/presentation/widgets/supadata_usage_card.h"
#include "features/admin/presentation/widgets/supadata_usage_details.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Only units vary between points, as usd stays 0. The time is local midnight, while the billing
// periods below are given in UTC.
BillingPoint day(int dayOfMonth, qint64 units)
{
    return {.day = QDateTime(QDate(2026, 12, dayOfMonth), QTime(0, 0)), .usd = 0, .units = units};
}

// The body test turns this same vendor into an ordinary one by changing id and label, so the two
// differ in nothing else.
VendorBilling transcripts()
{
    VendorBilling vendor;
    vendor.id = QStringLiteral("supadata");
    vendor.label = QStringLiteral("Transcripts");
    vendor.unitLabel = QStringLiteral("calls");
    return vendor;
}

} // namespace

class AdminTranscriptCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSubtitleTellsWhoseCountItIs()
    {
        VendorBilling vendor = transcripts();
        vendor.series = {day(1, 0), day(2, 0)};
        // Two days of zero units are not metered usage. With no plan set either, the card has
        // neither chart nor details.
        QVERIFY(!supadataHasMeteredUsage(vendor));
        QCOMPARE(supadataChartSubtitle(vendor), QStringLiteral("Supadata publishes no per-day history, so this is our own count."));
        SupadataUsageCard bare(vendor);
        QVERIFY(!bare.chart() && !bare.details());

        // The cycle's own series wins over the window's.
        vendor.periodSeries = {day(5, 0), day(6, 3)};
        QVERIFY(supadataHasMeteredUsage(vendor));
        QCOMPARE(supadataChartSubtitle(vendor),
                 QStringLiteral("Credits used in the current billing cycle, metered at our call sites."));
        // The plan's dates now enter the subtitle and must be shown as UTC days: in local time
        // west of Greenwich, midnight on Dec 5 would read Dec 4.
        vendor.plan = BillingPlan{.name = QStringLiteral("Basic"), .used = 394, .limit = 1000,
                                  .periodStart = QDateTime(QDate(2026, 12, 5), QTime(0, 0), Qt::UTC),
                                  .periodEnd = QDateTime(QDate(2027, 1, 4), QTime(0, 0), Qt::UTC)};
        QCOMPARE(supadataChartSubtitle(vendor),
                 QStringLiteral("Credits used in this billing cycle (Dec 5 \u2013 Jan 4), metered at our call sites."));
        vendor.warning = QStringLiteral("quota read failed");
        SupadataUsageCard card(vendor);
        QVERIFY(card.chart() && card.details());
        QCOMPARE(card.chart()->axisLabels(), (QStringList{"Dec 5", "Dec 6"}));
        const QStringList texts = visibleKitTexts(card);
        // 394 of 1000 is 0.394, shown with two decimals. The warning set above appears beside the
        // figures and does not replace them.
        QVERIFY(texts.contains(QStringLiteral("39.40% of your limit used")));
        QVERIFY(texts.contains(QStringLiteral("Max credits in plan")));
        QVERIFY(texts.contains(QStringLiteral("quota read failed")));
        // The footnote reads health, which is still unset, so the 3 units in periodSeries do not
        // count as a call here.
        QVERIFY(texts.contains(QStringLiteral("No transcript calls metered yet")));
    }

    void theFootnoteCountsTheMeteredCalls()
    {
        VendorBilling vendor = transcripts();
        QCOMPARE(supadataFootnote(vendor), QStringLiteral("No transcript calls metered yet"));
        // A health record with zero requests must read like a missing one.
        vendor.health = VendorHealth{.requests = 0};
        QCOMPARE(supadataFootnote(vendor), QStringLiteral("No transcript calls metered yet"));
        vendor.health = VendorHealth{.requests = 12};
        QCOMPARE(supadataFootnote(vendor), QStringLiteral("12 calls metered"));
        // The failed part comes from the error count; errorRate does not appear in the text.
        vendor.health = VendorHealth{.requests = 12, .errors = 1, .errorRate = 0.08, .avgLatencyMs = 480};
        QCOMPARE(supadataFootnote(vendor), QStringLiteral("12 calls metered · 480ms avg · 1 failed"));
    }

    void theDetailsBarWarnsAboveItsShare()
    {
        // Of a limit of 1000 these are shares of 0.90 and 0.85. The first warns, the second does
        // not, so 0.85 itself must keep the text colour.
        const QList<std::tuple<qint64, QColor>> cases{{900, AppColors::warning()}, {850, AppColors::text()}};
        for (const auto &[used, colour] : cases) {
            SupadataUsageDetails details({.planName = QStringLiteral("Basic"), .used = used, .limit = 1000,
                                          .fraction = double(used) / 1000, .footnote = QStringLiteral("n")});
            QCOMPARE(details.barColour(), colour);
            details.resize(500, details.sizeHint().height());
            details.show();
            QVERIFY(QTest::qWaitForWindowExposed(&details));
            QVERIFY(details.changePlanButton()->isVisible() && details.changePlanButton()->width() >= 100);
        }
        QCOMPARE(supadataShareText(0.394), QStringLiteral("39.40% of your limit used"));
    }

    void barsStandOnTheBottomAndStubsMarkEmptyDays()
    {
        const QSizeF box(300, 150);
        // The largest value fills the box less 6 at the top: 150 - 6 = 144. The zeros become stubs
        // 1.5 high on the same bottom edge.
        const QList<AdminChartBar> bars = adminChartBars({0, 0, 5}, box);
        QCOMPARE(bars.size(), 3);
        QVERIFY(bars[0].stub && bars[1].stub && !bars[2].stub);
        QCOMPARE(bars[0].rect.height(), 1.5);
        QCOMPARE(bars[0].rect.bottom(), 150.0);
        QCOMPARE(bars[2].rect.height(), 144.0);
        QCOMPARE(bars[2].rect.bottom(), 150.0);
        // Slots of 100: bars of 28 at most, centred.
        QCOMPARE(bars[2].rect.width(), 28.0);
        // The third slot runs from 200 to 300, which puts its centre at 250.
        QCOMPARE(bars[2].rect.center().x(), 250.0);
        // Narrow slots keep bars 1.5 wide; no positive value leaves only stubs.
        const QList<AdminChartBar> thin = adminChartBars(QList<double>(200, 0), QSizeF(100, 150));
        QCOMPARE(thin.first().rect.width(), 1.5);
        QVERIFY(std::all_of(thin.begin(), thin.end(), [](const AdminChartBar &bar) { return bar.stub; }));
        // Height goes by the share of the largest value: 2 of 4 is half of 50 - 6, which is 22.
        QCOMPARE(adminChartBars({2, 4}, QSizeF(100, 50)).first().rect.height(), 22.0);

        // Each pair holds a number of days and the positions that get a label. The step is a
        // quarter of the count rounded up: 30 gives 8, so 0, 8, 16, 24, and 5 gives 2, so 0, 2, 4.
        const QList<std::pair<qsizetype, QList<qsizetype>>> axes{
            {0, {}}, {1, {0}}, {2, {0, 1}}, {5, {0, 2, 4}}, {30, {0, 8, 16, 24}}, {4, {0, 1, 2, 3}},
        };
        for (const auto &[count, positions] : axes)
            QCOMPARE(adminDateAxisPositions(count), positions);

        QList<double> values{0, 0, 5};
        AdminUsageBarChart chart({QDateTime(QDate(2026, 12, 5), QTime(0, 0))}, values, 150);
        // The result tells whether the chart took something new. The list it was built with is no
        // change, yet a fresh list of equal numbers is one, so the comparison does not go by the
        // numbers alone.
        QVERIFY(!chart.setValues(values, &AppColors::primary));
        QVERIFY(chart.setValues({0, 0, 5}, &AppColors::primary));
        QVERIFY(chart.setValues(values, &AppColors::warning));
        QVERIFY(AdminUsageBarChart({}, {}, 150).isHidden());
    }

    void theBodyGivesTheTranscriptVendorItsCard()
    {
        AdminBillingSnapshot snapshot;
        snapshot.hours = 720;
        snapshot.generatedAt = QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC);
        VendorBilling generic = transcripts();
        generic.id = QStringLiteral("search");
        generic.label = QStringLiteral("Search");
        snapshot.vendors = {transcripts(), generic};
        AdminBillingBody body(snapshot);
        // Both vendors have the same shape of data, so a single card shows that the choice is made
        // by who the vendor is.
        QCOMPARE(body.findChildren<SupadataUsageCard *>().size(), 1);
        const QStringList texts = body.shownTexts();
        QVERIFY(texts.contains(QStringLiteral("Search")));
        QVERIFY(texts.indexOf(QStringLiteral("Supadata Used Credits")) < texts.indexOf(QStringLiteral("Search")));
    }
};

LECTORIO_TEST(AdminTranscriptCardTest)
#include "admin_transcript_card_test.moc"
