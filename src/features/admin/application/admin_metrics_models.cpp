/*
 * Reads the snapshot's metrics object into AdminMetrics, which gathers the accounts, the request
 * kinds and the usage reports. AdminMetrics::fromJson hands nested objects to their readers
 * through memberAt and lists through listAt. Counts in this code are strict, so a wrong type
 * throws and no partly filled metrics come back.
 */
#include "features/admin/application/admin_metrics_models.h"

#include "features/admin/application/admin_bible_labels.h"
#include "features/admin/application/admin_billing_models.h"
#include "features/admin/application/admin_health_models.h"
#include "features/admin/application/admin_report_reading.h"

namespace lectorio {

using admin_json::listAt;
using admin_json::memberAt;
using admin_json::strictCount;

// The lambda fills the record that objectOrNone hands it, and value is captured by reference
// because the lambda is used only within this call.
std::optional<AdminUserCounts> AdminUserCounts::fromJson(const Json &value)
{
    return admin_json::objectOrNone<AdminUserCounts>(value, [&](AdminUserCounts &counts) {
        counts.total = strictCount(value, "total");
        counts.new_ = strictCount(value, "new");
        counts.active = strictCount(value, "active");
        counts.withDevice = strictCount(value, "withDevice");
        // Kept as an optional, so a report that leaves the count out can be told from one that
        // counts zero.
        counts.noDevice = admin_json::strictCountOrNone(value, "noDevice");
    });
}

std::optional<KindUsage> KindUsage::fromJson(const Json &value)
{
    return admin_json::objectOrNone<KindUsage>(value, [&](KindUsage &kind) {
        kind.kind = admin_json::textAt(value, "kind");
        kind.requests = strictCount(value, "requests");
        kind.users = strictCount(value, "users");
        // A missing cost becomes 0.0, so it cannot be told from a cost of zero; a wrong type still
        // throws.
        kind.usd = admin_json::strictReal(value, "usd").value_or(0.0);
        kind.tokens = strictCount(value, "tokens");
    });
}

QString KindUsage::label() const
{
    return readableLabel(kind);
}

std::optional<TopUserUsage> TopUserUsage::fromJson(const Json &value)
{
    return admin_json::objectOrNone<TopUserUsage>(value, [&](TopUserUsage &user) {
        user.ref = admin_json::textAt(value, "ref");
        user.requests = strictCount(value, "requests");
    });
}

std::optional<AdminMetrics> AdminMetrics::fromJson(const Json &value)
{
    return admin_json::objectOrNone<AdminMetrics>(value, [&](AdminMetrics &metrics) {
        // Members held as optionals let a reader tell a report that was not sent from one whose
        // figures are all 0.
        metrics.users = memberAt(value, "users", AdminUserCounts::fromJson);
        metrics.kinds = listAt(value, "kinds", KindUsage::fromJson);
        // Read for their types and shown by no view.
        (void)listAt(value, "health", KindHealth::fromJson);
        // Unlike the lists, a rateLimits member that is absent or not an object is passed over
        // without failing. Inside an object, each member's value is read and the result dropped;
        // its key plays no part.
        if (const auto rateLimits = value.find("rateLimits"); rateLimits != value.end() && rateLimits->is_object()) {
            for (const auto &limits : rateLimits->items())
                (void)VendorRateLimits::fromJson(limits.value());
        }
        metrics.platforms = listAt(value, "platforms", PlatformShare::fromJson);
        metrics.topUsers = listAt(value, "topUsers", TopUserUsage::fromJson);
        metrics.devices = memberAt(value, "devices", AdminDeviceCounts::fromJson);
        metrics.devicePlatforms = listAt(value, "devicePlatforms", PlatformShare::fromJson);
        metrics.onboarding = memberAt(value, "onboarding", OnboardingFunnel::fromJson);
        metrics.devotional = memberAt(value, "devotional", DevotionalUsage::fromJson);
        metrics.paths = memberAt(value, "paths", PathsUsage::fromJson);
        metrics.features = memberAt(value, "features", FeatureUsage::fromJson);
        metrics.insights = memberAt(value, "insights", InsightsUsage::fromJson);
        metrics.bible = memberAt(value, "bible", BibleUsage::fromJson);
        metrics.error = admin_json::optionalText(value, "error");
    });
}

// Adds up the requests of the kinds, so 40 and 2 give 42 and an empty list gives 0. Saturating
// addition holds huge sums at the limit, where plain signed overflow would be undefined.
qint64 AdminMetrics::totalRequests() const
{
    qint64 total = 0;
    for (const KindUsage &kind : kinds)
        total = admin_json::saturatingAdd(total, kind.requests);
    return total;
}

} // namespace lectorio
