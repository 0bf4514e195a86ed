#pragma once

// The dashboard's and the vendor cards' sentences, apart from their widgets
// so that their wording can be checked alone.

#include "features/admin/application/admin_billing_models.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lectorio {

// "+ $46/mo subscriptions"; none at 0 or below.
[[nodiscard]] std::optional<QString> adminSubscriptionsLine(double subscriptionsUsd);
// The local time of day in the system's short form, hour and minute.
[[nodiscard]] QString adminShortTime(const QDateTime &moment);
// What window the report covers, as its own hours state it, and when it was made (local short time).
[[nodiscard]] QString adminWindowLine(qint64 hours, const QDateTime &generatedAt);
// "$3.00", or "—" for no spend.
[[nodiscard]] QString adminSpendText(double spendUsd);
// "1.5k calls".
[[nodiscard]] QString adminUnitsText(qint64 units, const QString &unitLabel);
// "3 calls · 480ms avg · 1 failed (33.3%)" or "3 calls · no errors".
[[nodiscard]] QString adminHealthLine(const VendorHealth &health);
// "$1.20" from 1 up, "$0.0123" below.
[[nodiscard]] QString adminBreakdownAmount(double usd);
// Above this share of an allowance a bar turns to the warning colour.
inline constexpr double kAdminAllowanceWarnFraction = 0.85;

} // namespace lectorio
