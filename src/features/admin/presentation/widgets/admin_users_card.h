#pragma once

// Who uses the service: installs by device id with their guests, or, when the
// report counts no installs, signed-in accounts; then their device platforms.

#include <QWidget>

namespace lectorio {

struct AdminMetrics;
struct AdminUserCounts;
class AdminPlatformBreakdown;

// Accounts whose platform is not recorded: the report's own count, else
// accounts less those with a device when that is above 0, else 0.
[[nodiscard]] qint64 adminAccountsWithoutPlatform(const AdminUserCounts &users);

class AdminUsersCard final : public QWidget {
    Q_OBJECT
public:
    AdminUsersCard(const AdminMetrics &metrics, qint64 hours, QWidget *parent = nullptr);
    // None when there is nothing to break down.
    [[nodiscard]] AdminPlatformBreakdown *breakdown() const { return _breakdown; }
    // The rows of stats shown, one list of "value label" per row.
    [[nodiscard]] QList<QStringList> statRows() const { return _rows; }

private:
    AdminPlatformBreakdown *_breakdown = nullptr;
    QList<QStringList> _rows;
};

} // namespace lectorio
