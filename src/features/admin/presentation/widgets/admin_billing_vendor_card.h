#pragma once

// The spend cards of the dashboard's vendors: the generic card of spend,
// sparkline, plan, breakdown and health, and the allowance card of gauges.

#include "features/admin/application/admin_billing_models.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"

#include <QWidget>

namespace lectorio {

class AdminBillingVendorCard final : public QWidget {
    Q_OBJECT
public:
    explicit AdminBillingVendorCard(const VendorBilling &vendor, QWidget *parent = nullptr);
    // None unless the address is a web address with a host.
    [[nodiscard]] QWidget *dashboardLink() const { return _link; }

private:
    QWidget *_link = nullptr;
};

// Draws nothing and takes no room while the vendor has neither gauges nor a warning.
class AllowanceUsageCard final : public QWidget {
    Q_OBJECT
public:
    explicit AllowanceUsageCard(const VendorBilling &vendor, QWidget *parent = nullptr);
    [[nodiscard]] static bool showsAnything(const VendorBilling &vendor);
};

// The plan name, with its monthly price to the dollar when above 0.
[[nodiscard]] QString adminAllowancePlanLabel(const BillingPlan &plan, std::optional<double> monthlyUsd);

} // namespace lectorio
