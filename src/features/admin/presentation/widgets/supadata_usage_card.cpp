/*
 * Turns one vendor's billing record into a card and the sentences on it. The chart, its subtitle
 * and the choice to draw it all rest on the same series, picked by supadataCycle, so they cannot
 * disagree about whether usage was metered. The chart, the plan details and the warning are
 * independent: each is added only when its data is present. The footnote is worded here and passed
 * to the details widget as finished text.
 */
#include "features/admin/presentation/widgets/supadata_usage_card.h"

#include "features/admin/application/admin_billing_format.h"
#include "features/admin/application/admin_billing_models.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_usage_bar_chart.h"
#include "features/admin/presentation/widgets/supadata_usage_details.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kChartHeight = 150;

const QList<BillingPoint> &supadataCycle(const VendorBilling &vendor)
{
    // Returns a reference into the vendor record, so the result must not outlive it.
    return vendor.periodSeries.isEmpty() ? vendor.series : vendor.periodSeries;
}

} // namespace

bool supadataHasMeteredUsage(const VendorBilling &vendor)
{
    const QList<BillingPoint> &cycle = supadataCycle(vendor);
    // An empty series, or one holding only zeros, counts as no metered usage.
    return std::any_of(cycle.begin(), cycle.end(), [](const BillingPoint &point) { return point.units > 0; });
}

QString supadataChartSubtitle(const VendorBilling &vendor)
{
    if (!supadataHasMeteredUsage(vendor))
        return QStringLiteral("Supadata publishes no per-day history, so this is our own count.");
    // The dates are named only when the plan has both ends of its period; with one missing the
    // general wording is used.
    const QString cycle = vendor.plan && vendor.plan->periodStart && vendor.plan->periodEnd
                              ? QStringLiteral("this billing cycle (%1)")
                                    .arg(formatCycleRange(*vendor.plan->periodStart, *vendor.plan->periodEnd))
                              : QStringLiteral("the current billing cycle");
    return QStringLiteral("Credits used in ") + cycle + QStringLiteral(", metered at our call sites.");
}

QString supadataFootnote(const VendorBilling &vendor)
{
    if (!vendor.health || vendor.health->requests == 0)
        return QStringLiteral("No transcript calls metered yet");
    // With 12 requests, the label "calls", a 480 ms average and no errors this reads "12 calls
    // metered · 480ms avg": an absent latency or a zero error count drops its part.
    const VendorHealth &health = *vendor.health;
    QStringList parts{QStringLiteral("%1 %2 metered").arg(health.requests).arg(vendor.unitLabel)};
    if (health.avgLatencyMs)
        parts << QStringLiteral("%1ms avg").arg(*health.avgLatencyMs);
    if (health.errors > 0)
        parts << QStringLiteral("%1 failed").arg(health.errors);
    return parts.join(QStringLiteral(" · "));
}

SupadataUsageCard::SupadataUsageCard(const VendorBilling &vendor, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SupadataUsageCard"));
    QVBoxLayout *column = adminCardColumn(this, QStringLiteral("Supadata Used Credits"));
    column->addWidget(adminMutedText(supadataChartSubtitle(vendor), 11.5));
    if (supadataHasMeteredUsage(vendor)) {
        QList<QDateTime> days;
        QList<double> units;
        // Days without usage stay in the chart: units of 0, 0 and 3 give three entries. The two
        // lists are filled together so that each index means the same day in both.
        for (const BillingPoint &point : supadataCycle(vendor)) {
            days << point.day;
            units << double(point.units);
        }
        column->addWidget(adminCardDivider());
        _chart = new AdminUsageBarChart(days, units, kChartHeight);
        column->addWidget(_chart);
    }
    // The footnote is shown only inside the plan details, so without a plan the card has none.
    if (vendor.plan) {
        const BillingPlan &plan = *vendor.plan;
        column->addWidget(adminCardDivider());
        _details = new SupadataUsageDetails({.planName = plan.name,
                                             .used = plan.used,
                                             .limit = plan.limit,
                                             .fraction = plan.fraction(),
                                             .footnote = supadataFootnote(vendor),
                                             .resetText = plan.periodEnd ? std::optional(formatCycleReset(*plan.periodEnd))
                                                                         : std::nullopt});
        column->addWidget(_details);
    }
    if (vendor.warning)
        column->addWidget(new KitText(*vendor.warning, {.font = kitFont(12), .colour = &AppColors::warning}));
}

} // namespace lectorio
