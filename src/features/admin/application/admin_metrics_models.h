#pragma once

// The service's own figures in the admin snapshot's "metrics" member:
// accounts and installs, requests by kind, the heaviest accounts, platforms,
// page activity and the usage reports.

#include "features/admin/application/admin_bible_models.h"
#include "features/admin/application/admin_device_models.h"
#include "features/admin/application/admin_devotional_models.h"
#include "features/admin/application/admin_feature_usage.h"
#include "features/admin/application/admin_insights_models.h"
#include "features/admin/application/admin_onboarding_models.h"
#include "features/admin/application/admin_paths_models.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct AdminUserCounts {
    qint64 total = 0;
    qint64 new_ = 0;
    qint64 active = 0;
    qint64 withDevice = 0;
    // None when the report does not say.
    std::optional<qint64> noDevice;

    [[nodiscard]] static std::optional<AdminUserCounts> fromJson(const Json &value);
    friend bool operator==(const AdminUserCounts &, const AdminUserCounts &) = default;
};

// Requests of one kind in the window.
struct KindUsage {
    QString kind;
    qint64 requests = 0;
    qint64 users = 0;
    double usd = 0;
    qint64 tokens = 0;

    [[nodiscard]] static std::optional<KindUsage> fromJson(const Json &value);
    [[nodiscard]] QString label() const;
    friend bool operator==(const KindUsage &, const KindUsage &) = default;
};

// One heavy account, by a short id.
struct TopUserUsage {
    QString ref;
    qint64 requests = 0;

    [[nodiscard]] static std::optional<TopUserUsage> fromJson(const Json &value);
    friend bool operator==(const TopUserUsage &, const TopUserUsage &) = default;
};

struct AdminMetrics {
    std::optional<AdminUserCounts> users;
    QList<KindUsage> kinds;
    QList<PlatformShare> platforms;
    QList<TopUserUsage> topUsers;
    std::optional<AdminDeviceCounts> devices;
    QList<PlatformShare> devicePlatforms;
    std::optional<OnboardingFunnel> onboarding;
    std::optional<DevotionalUsage> devotional;
    std::optional<PathsUsage> paths;
    std::optional<FeatureUsage> features;
    std::optional<InsightsUsage> insights;
    std::optional<BibleUsage> bible;
    // Why the metrics are unavailable; every other member is read all the same.
    std::optional<QString> error;

    // None unless value is an object; a strict member of the wrong type
    // throws JsonError naming its path.
    [[nodiscard]] static std::optional<AdminMetrics> fromJson(const Json &value);
    [[nodiscard]] qint64 totalRequests() const;
};

} // namespace lectorio
