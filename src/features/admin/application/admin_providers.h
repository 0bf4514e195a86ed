#pragma once

// What the dashboard and its sections watch: one snapshot per window, the
// three usage reports without the operators' own activity, and the sections'
// include-my switches (on at every start, never stored).

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_report_family.h"

#include <QObject>

#include <compare>
#include <optional>

namespace lectorio {

// A usage report's key: includeMyRuns only tells members apart; the request
// never includes the operators' activity.
struct AdminUsageKey {
    qint64 hours = 0;
    bool includeMyRuns = false;

    friend auto operator<=>(const AdminUsageKey &, const AdminUsageKey &) = default;
};

// The devotional, onboarding and paths sections' "Include my activity".
class AdminIncludeMySwitches final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] bool devotions() const { return _devotions; }
    [[nodiscard]] bool runs() const { return _runs; }
    [[nodiscard]] bool paths() const { return _paths; }
    void setDevotions(bool on) { set(_devotions, on); }
    void setRuns(bool on) { set(_runs, on); }
    void setPaths(bool on) { set(_paths, on); }

Q_SIGNALS:
    void changed();

private:
    void set(bool &flag, bool on)
    {
        if (flag == on)
            return;
        flag = on;
        Q_EMIT changed();
    }

    bool _devotions = true;
    bool _runs = true;
    bool _paths = true;
};

class AdminProviders final {
public:
    explicit AdminProviders(AdminBillingService &service);

    ReportFamily<qint64, AdminBillingSnapshot> billing;
    ReportFamily<AdminUsageKey, std::optional<DevotionalUsage>> devotionalUsage;
    ReportFamily<AdminUsageKey, std::optional<OnboardingFunnel>> onboardingFunnel;
    ReportFamily<AdminUsageKey, std::optional<PathsUsage>> pathsUsage;
    AdminIncludeMySwitches includeMy;
};

} // namespace lectorio
