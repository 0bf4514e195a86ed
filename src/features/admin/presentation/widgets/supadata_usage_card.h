#pragma once

// The transcript vendor's card: credits metered day by day over its billing
// cycle, then its plan's usage details.

#include <QString>
#include <QWidget>

namespace lectorio {

struct VendorBilling;
struct VendorHealth;
class AdminUsageBarChart;
class SupadataUsageDetails;

// Some day of the cycle (the billing-cycle series when it has any, else the
// window's) has metered units.
[[nodiscard]] bool supadataHasMeteredUsage(const VendorBilling &vendor);
[[nodiscard]] QString supadataChartSubtitle(const VendorBilling &vendor);
// "No transcript calls metered yet", or "12 calls metered · 480ms avg · 1 failed".
[[nodiscard]] QString supadataFootnote(const VendorBilling &vendor);

class SupadataUsageCard final : public QWidget {
    Q_OBJECT
public:
    explicit SupadataUsageCard(const VendorBilling &vendor, QWidget *parent = nullptr);
    // None without metered usage.
    [[nodiscard]] AdminUsageBarChart *chart() const { return _chart; }
    // None without a plan.
    [[nodiscard]] SupadataUsageDetails *details() const { return _details; }

private:
    AdminUsageBarChart *_chart = nullptr;
    SupadataUsageDetails *_details = nullptr;
};

} // namespace lectorio
