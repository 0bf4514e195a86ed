/*
 * Builds the dashboard card of stat rows and platform shares from one metrics report. The
 * constructor does all the work once: it picks installs or accounts as the population, adds that
 * population's rows, then hands the matching platform list to the breakdown. A new report
 * therefore needs a new card. Both populations end in the same breakdown step, which is skipped
 * when there is nothing to divide.
 */
#include "features/admin/presentation/widgets/admin_users_card.h"

#include "features/admin/application/admin_billing_format.h"
#include "features/admin/application/admin_metrics_models.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_platform_breakdown.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

qint64 adminAccountsWithoutPlatform(const AdminUserCounts &users)
{
    if (users.noDevice)
        return *users.noDevice;
    // With 12 accounts and 9 with a device this gives 3; with 9 and 12 the difference of -3
    // becomes 0.
    return std::max<qint64>(users.total - users.withDevice, 0);
}

AdminUsersCard::AdminUsersCard(const AdminMetrics &metrics, qint64 hours, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminUsersCard"));
    auto *outer = flushColumn(this);
    auto *card = new AdminCard;
    outer->addWidget(card);
    QVBoxLayout *column = card->column();
    const QString w = formatWindowLabel(hours);
    // A report without user counts reads as zero accounts, so the texts below still have numbers
    // to show.
    const AdminUserCounts users = metrics.users.value_or(AdminUserCounts{});
    const auto addStats = [&](const QList<std::pair<QString, QString>> &stats) {
        column->addLayout(adminStatRow(stats));
        QStringList shown;
        for (const auto &[value, label] : stats)
            shown << value + QLatin1Char(' ') + label;
        // Each row is kept as text as it is laid out, so statRows() follows the order on screen.
        _rows << shown;
    };
    const auto number = [](qint64 n) { return QString::number(n); };
    const auto plus = [](qint64 n) { return QStringLiteral("+%1").arg(n); };
    QList<PlatformShare> platforms;
    qint64 notRecorded = 0;
    if (const auto &devices = metrics.devices) {
        addStats({{number(devices->total), QStringLiteral("devices")},
                  {plus(devices->new_), QStringLiteral("new · ") + w},
                  {number(devices->active), QStringLiteral("active · ") + w}});
        if (devices->guests > 0) {
            column->addSpacing(8);
            addStats({{plus(devices->newGuests), QStringLiteral("new guests · ") + w},
                      {number(devices->guests), QStringLiteral("guests, all time")},
                      {number(devices->activeGuests), QStringLiteral("guests active · ") + w}});
        }
        column->addSpacing(6);
        column->addWidget(adminMutedText(
            QStringLiteral("Every install seen, by device id — a guest is one no account has claimed. Accounts: "
                           "%1 · +%2 new · %3 signed in · %4")
                .arg(users.total)
                .arg(users.new_)
                .arg(users.active)
                .arg(w),
            11.5));
        // notRecorded stays 0 here: these shares count installs, and the accounts without a
        // platform belong to the other population.
        platforms = metrics.devicePlatforms;
    } else {
        addStats({{number(users.total), QStringLiteral("accounts")},
                  {plus(users.new_), QStringLiteral("new · ") + w},
                  {number(users.active), QStringLiteral("signed in · ") + w}});
        platforms = metrics.platforms;
        notRecorded = adminAccountsWithoutPlatform(users);
    }
    // Leaving here keeps _breakdown null, which breakdown() hands to its callers.
    if (platforms.isEmpty() && notRecorded <= 0)
        return;
    column->addWidget(adminCardDivider());
    _breakdown = new AdminPlatformBreakdown(platforms, notRecorded, w, metrics.devices.has_value());
    column->addWidget(_breakdown);
}

} // namespace lectorio
