#pragma once

// The admin function's default report: every vendor's spend and usage over
// the window, and the service's own metrics.

#include "features/admin/application/admin_health_models.h"
#include "features/admin/application/admin_metrics_models.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One day of a vendor's spend.
struct BillingPoint {
    QDateTime day;
    double usd = 0;
    qint64 units = 0;

    // None unless value is an object whose "day" is a date.
    [[nodiscard]] static std::optional<BillingPoint> fromJson(const Json &value);
    friend bool operator==(const BillingPoint &, const BillingPoint &) = default;
};

// One item of the window's spend.
struct BillingBreakdown {
    QString label;
    double usd = 0;

    [[nodiscard]] static std::optional<BillingBreakdown> fromJson(const Json &value);
    friend bool operator==(const BillingBreakdown &, const BillingBreakdown &) = default;
};

// The vendor plan's credit allowance over its billing cycle.
struct BillingPlan {
    QString name;
    qint64 used = 0;
    qint64 limit = 0;
    std::optional<QDateTime> periodStart;
    std::optional<QDateTime> periodEnd;

    [[nodiscard]] static std::optional<BillingPlan> fromJson(const Json &value);
    // used over limit within 0..1; 0 when the limit is below 1.
    [[nodiscard]] double fraction() const;
    friend bool operator==(const BillingPlan &, const BillingPlan &) = default;
};

// One window of a vendor's rate limit, as last observed.
struct RateLimitWindow {
    QString name;
    QString label;
    std::optional<qint64> limit;
    std::optional<qint64> remaining;

    friend bool operator==(const RateLimitWindow &, const RateLimitWindow &) = default;
};

// Read with the metrics and shown by no view.
struct VendorRateLimits {
    // Sorted by label.
    QList<RateLimitWindow> windows;
    std::optional<QDateTime> observedAt;

    // None unless value is an object whose "payload" is an object; never fails.
    [[nodiscard]] static std::optional<VendorRateLimits> fromJson(const Json &value);
};

struct VendorBilling {
    QString id;
    QString label;
    QString source;
    QString sourceNote;
    QString dashboardUrl;
    double spendUsd = 0;
    std::optional<double> savedUsd;
    qint64 units = 0;
    QString unitLabel;
    QList<BillingPoint> series;
    QList<BillingBreakdown> breakdown;
    QList<BillingPoint> periodSeries;
    std::optional<BillingPlan> plan;
    std::optional<VendorHealth> health;
    QList<UsageGauge> gauges;
    std::optional<double> monthlyUsd;
    std::optional<QString> warning;

    [[nodiscard]] static std::optional<VendorBilling> fromJson(const Json &value);
    // Read from the vendor's own usage interface, not counted by the service.
    [[nodiscard]] bool isLive() const { return source == QLatin1String("live"); }
};

struct AdminBillingSnapshot {
    qint64 hours = 0;
    QDateTime generatedAt;
    double totalSpendUsd = 0;
    QList<VendorBilling> vendors;
    std::optional<AdminMetrics> metrics;

    // A strict member of the wrong type throws JsonError naming its path;
    // a reply that is not an object is no snapshot and throws too. A reply
    // without "generatedAt" was generated at `readAt`.
    [[nodiscard]] static AdminBillingSnapshot fromJson(const Json &value,
                                                       const QDateTime &readAt = QDateTime::currentDateTime());
    // The vendors' fixed monthly subscriptions.
    [[nodiscard]] double subscriptionsUsd() const;
};

} // namespace lectorio
