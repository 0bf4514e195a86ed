/*
 * Reads vendor, quota and per-kind figures from a report, and turns a gauge into a fraction of its
 * limit and a short text. Members are read strictly, so a malformed count ends the read, while a
 * real number that yields no value becomes 0.0.
 */
#include "features/admin/application/admin_health_models.h"

#include "features/admin/application/admin_report_reading.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

using admin_json::strictCount;
using admin_json::strictReal;
using admin_json::textAt;

std::optional<VendorHealth> VendorHealth::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    // The members are read before the test on requests, so a malformed one throws even for a
    // vendor without calls.
    VendorHealth health;
    health.requests = strictCount(value, "requests");
    health.errors = strictCount(value, "errors");
    health.errorRate = strictReal(value, "errorRate").value_or(0.0);
    health.avgLatencyMs = admin_json::strictCountOrNone(value, "avgLatencyMs");
    // A vendor without calls has no health at all.
    if (health.requests <= 0)
        return std::nullopt;
    return health;
}

std::optional<UsageGauge> UsageGauge::fromJson(const Json &value)
{
    return admin_json::objectOrNone<UsageGauge>(value, [&](UsageGauge &gauge) {
        gauge.label = textAt(value, "label");
        gauge.used = strictReal(value, "used").value_or(0.0);
        gauge.limit = strictReal(value, "limit").value_or(0.0);
        gauge.unit = admin_json::textOr(value, "unit", QString());
        gauge.detail = admin_json::optionalText(value, "detail");
    });
}

double UsageGauge::fraction() const
{
    // The test on limit keeps zero out of the division. 50 used of 200 gives 0.25, and 300 of 200
    // is held at 1.0.
    return limit > 0 ? std::clamp(used / limit, 0.0, 1.0) : 0.0;
}

QString UsageGauge::_format(double value) const
{
    if (unit.isEmpty())
        return QString::number(std::round(value), 'f', 0);
    // One decimal below 100, none from there on: with the unit "GB", 12.34 gives "12.3GB" and
    // 150.4 gives "150GB". No space is put before the unit.
    return QString::number(value, 'f', value < 100 ? 1 : 0) + unit;
}

std::optional<KindHealth> KindHealth::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    KindHealth health{.kind = admin_json::textAt(value, "kind")};
    // These counts are read for their type check alone; only kind is kept.
    for (const char *count : {"ok", "failed", "cached", "abandoned"})
        (void)admin_json::strictCount(value, count);
    return health;
}

} // namespace lectorio
