/*
 * Reads the billing report from JSON into a snapshot, and computes plan use and the subscription
 * total from it. The snapshot reader works downwards: it hands the vendor list to the vendor
 * reader, which passes its series, breakdown, plan, health and gauges to their own readers. Strict
 * members throw on a wrong type, and since nothing here catches that, one such member fails the
 * whole snapshot. The rate-limit reader stands apart and yields empty values instead.
 */
#include "features/admin/application/admin_billing_models.h"

#include "features/admin/application/admin_report_reading.h"
#include "utils/json_lenient.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {

using admin_json::dateAt;
using admin_json::listAt;
using admin_json::memberAt;
using admin_json::strictCount;
using admin_json::strictReal;
using admin_json::textAt;
using admin_json::textOr;

std::optional<BillingPoint> BillingPoint::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    // A point without a readable day has no place in a series, so it is given up before the
    // amounts are read.
    const std::optional<QDateTime> day = dateAt(value, "day");
    if (!day)
        return std::nullopt;
    BillingPoint point{.day = *day};
    // A missing amount counts as 0, but one of the wrong type throws.
    point.usd = strictReal(value, "usd").value_or(0.0);
    point.units = strictCount(value, "units");
    return point;
}

std::optional<BillingBreakdown> BillingBreakdown::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    BillingBreakdown item{.label = textAt(value, "label")};
    // The "units" read after this has its result dropped; it still fails the report when the
    // member has the wrong type.
    item.usd = strictReal(value, "usd").value_or(0.0);
    (void)strictCount(value, "units");
    return item;
}

std::optional<BillingPlan> BillingPlan::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    BillingPlan plan{.name = textAt(value, "name")};
    plan.used = strictCount(value, "used");
    plan.limit = strictCount(value, "limit");
    // Either end of the cycle may be absent; the plan is kept without it.
    plan.periodStart = dateAt(value, "periodStart");
    plan.periodEnd = dateAt(value, "periodEnd");
    return plan;
}

double BillingPlan::fraction() const
{
    // The test on the limit also prevents a division by zero. 150 used of 100 gives 1.0, not 1.5.
    return limit < 1 ? 0.0 : std::clamp(double(used) / double(limit), 0.0, 1.0);
}

std::optional<VendorRateLimits> VendorRateLimits::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto payload = value.find("payload");
    if (payload == value.end() || !payload->is_object())
        return std::nullopt;
    static const QString kLimit = QStringLiteral("-limit");
    // Parses the member's text form, so a value that is not a whole number within range yields
    // none rather than an exception.
    const auto integerAt = [&](const QString &key) -> std::optional<qint64> {
        const auto entry = payload->find(key.toStdString());
        if (entry == payload->end())
            return std::nullopt;
        bool ok = false;
        const qint64 number = json::textForm(*entry).toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    };
    VendorRateLimits limits;
    // The "-limit" keys drive the loop: "input-tokens-limit" gives the name "input-tokens", which
    // then finds "input-tokens-remaining". A remaining count without its limit key makes no
    // window.
    for (const auto &entry : payload->items()) {
        const QString key = QString::fromStdString(entry.key());
        if (!key.endsWith(kLimit))
            continue;
        const QString name = key.chopped(kLimit.size());
        // The name keeps its dashes because the second lookup is built from it; only the label has
        // blanks.
        limits.windows.append({.name = name,
                               .label = QString(name).replace(QLatin1Char('-'), QLatin1Char(' ')),
                               .limit = integerAt(key),
                               .remaining = integerAt(name + QStringLiteral("-remaining"))});
    }
    std::sort(limits.windows.begin(), limits.windows.end(),
              [](const RateLimitWindow &a, const RateLimitWindow &b) { return a.label < b.label; });
    if (const auto observedAt = dateAt(value, "observedAt"))
        limits.observedAt = observedAt->toLocalTime();
    return limits;
}

std::optional<VendorBilling> VendorBilling::fromJson(const Json &value)
{
    return admin_json::objectOrNone<VendorBilling>(value, [&](VendorBilling &vendor) {
        vendor.id = textAt(value, "id");
        vendor.label = textAt(value, "label");
        vendor.source = textAt(value, "source");
        vendor.sourceNote = textOr(value, "sourceNote", QString());
        vendor.dashboardUrl = textOr(value, "dashboardUrl", QString());
        // Spend falls back to 0, while savings and the monthly fee stay empty when absent, so that
        // "not reported" differs from zero.
        vendor.spendUsd = strictReal(value, "spendUsd").value_or(0.0);
        vendor.savedUsd = strictReal(value, "savedUsd");
        vendor.units = strictCount(value, "units");
        // The fallback noun for the units when the reply names none.
        vendor.unitLabel = textOr(value, "unitLabel", QStringLiteral("calls"));
        vendor.series = listAt(value, "series", BillingPoint::fromJson);
        vendor.breakdown = listAt(value, "breakdown", BillingBreakdown::fromJson);
        vendor.periodSeries = listAt(value, "periodSeries", BillingPoint::fromJson);
        vendor.plan = memberAt(value, "plan", BillingPlan::fromJson);
        vendor.health = memberAt(value, "health", VendorHealth::fromJson);
        vendor.gauges = listAt(value, "gauges", UsageGauge::fromJson);
        vendor.monthlyUsd = strictReal(value, "monthlyUsd");
        vendor.warning = admin_json::optionalText(value, "warning");
    });
}

AdminBillingSnapshot AdminBillingSnapshot::fromJson(const Json &value, const QDateTime &readAt)
{
    json::requireObject(value, "admin-billing reply");
    AdminBillingSnapshot snapshot;
    // Hours win over days. When hours are given, "days" is not even read, so a faulty value there
    // goes unnoticed.
    const std::optional<qint64> hours = admin_json::strictCountOrNone(value, "hours");
    // Without hours the window is given in days, a month when neither is there.
    qint64 dayHours = 0;
    // 7 days give 168 hours, and neither member gives 30 * 24 = 720. The builtin reports a product
    // too large for 64 bits, which a plain multiplication would leave undefined.
    if (!hours && __builtin_mul_overflow(admin_json::strictCountOrNone(value, "days").value_or(30), 24, &dayHours))
        throw JsonError(std::string("days: out of range"));
    snapshot.hours = hours ? *hours : dayHours;
    // The fallback goes through the same conversion, so the time is local in both cases.
    snapshot.generatedAt = dateAt(value, "generatedAt").value_or(readAt).toLocalTime();
    // The total is the reply's own figure, not a sum over the vendors.
    snapshot.totalSpendUsd = strictReal(value, "totalSpendUsd").value_or(0.0);
    snapshot.vendors = listAt(value, "vendors", VendorBilling::fromJson);
    snapshot.metrics = memberAt(value, "metrics", AdminMetrics::fromJson);
    return snapshot;
}

double AdminBillingSnapshot::subscriptionsUsd() const
{
    double total = 0;
    // A vendor without a fee adds nothing: 20, none and 5 make 25.
    for (const VendorBilling &vendor : vendors)
        total += vendor.monthlyUsd.value_or(0.0);
    return total;
}

} // namespace lectorio
