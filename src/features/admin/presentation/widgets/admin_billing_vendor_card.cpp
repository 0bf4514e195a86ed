/*
 * Builds two kinds of vendor card from a VendorBilling: one centred on money spent, one on how
 * much of an allowance is used. Both fill an AdminCard from top to bottom in their constructors,
 * adding optional parts only when the data has them, and end their figures with the vendor's
 * source note. The small helpers above them make the rows, chips and coloured texts, and the
 * sentences come from the admin line functions.
 */
#include "features/admin/presentation/widgets/admin_billing_vendor_card.h"

#include "features/admin/presentation/widgets/admin_billing_lines.h"
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "services/links/external_link.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

QVBoxLayout *fill(QWidget *owner)
{
    auto *layout = flushColumn(owner);
    return layout;
}

// The left widget takes all spare width and the right one keeps its own size at the far end. A
// null right leaves the row to the left widget. The layout has no parent yet, so the caller must
// hand it on with addLayout.
QHBoxLayout *row(QWidget *left, QWidget *right)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(left, 1);
    if (right)
        line->addWidget(right, 0, Qt::AlignRight | Qt::AlignVCenter);
    return line;
}

KitText *sourceChip(bool live)
{
    auto *chip = new KitText(live ? QStringLiteral("live") : QStringLiteral("self-metered"),
                             {.font = kitFont(11, 600),
                              .colour = live ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::textMuted),
                              .wrap = false});
    chip->setObjectName(QStringLiteral("adminSourceChip"));
    return chip;
}

KitText *coloured(const QString &text, ColourRole colour, double size = 12)
{
    return new KitText(text, {.font = kitFont(size), .colour = std::move(colour)});
}

// Gives no widget at all for an address that cannot be opened, so the card never shows a dead
// link.
QWidget *dashboardLinkOf(const QString &address)
{
    const QUrl url(address);
    if (address.isEmpty() || !isOpenableWebLink(url))
        return nullptr;
    // The tap handler holds its own copy of the URL, since the local one is gone when the tap
    // comes.
    auto *link = new TapSurface([url] { openWebLink(url); });
    link->setObjectName(QStringLiteral("adminVendorDashboardLink"));
    link->setCursor(Qt::PointingHandCursor);
    fill(link)->addWidget(new KitText(QStringLiteral("Open vendor dashboard"),
                                      {.font = kitFont(13, 600), .colour = &AppColors::primary, .wrap = false}));
    return link;
}

} // namespace

// The data is read during construction only; a changed vendor needs a new card.
AdminBillingVendorCard::AdminBillingVendorCard(const VendorBilling &vendor, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminBillingVendorCard"));
    auto *card = new AdminCard;
    fill(this)->addWidget(card);
    QVBoxLayout *column = card->column();
    column->addLayout(row(adminBoldText(vendor.label), sourceChip(vendor.isLive())));

    auto *figures = new QHBoxLayout;
    figures->setSpacing(10);
    auto *spend = new KitText(adminSpendText(vendor.spendUsd), {.font = kitFont(24, 700), .wrap = false});
    spend->setObjectName(QStringLiteral("adminVendorSpend"));
    // Both figures are aligned to the bottom, so the small unit text sits at the foot of the large
    // amount and not at its middle.
    figures->addWidget(spend, 0, Qt::AlignBottom);
    figures->addWidget(adminMutedText(adminUnitsText(vendor.units, vendor.unitLabel), 13), 1, Qt::AlignBottom);
    column->addLayout(figures);

    // The amount is optional, and a present 0 is left out like a missing one.
    if (vendor.savedUsd && *vendor.savedUsd > 0)
        column->addWidget(
            coloured(QStringLiteral("%1 saved by the shared cache").arg(adminSpendText(*vendor.savedUsd)), &AppColors::primary));

    // Negative days count as 0, because the sparkline's scale starts at 0 and a value below it
    // would be drawn under the base line.
    QList<double> spendByDay;
    for (const BillingPoint &point : vendor.series)
        spendByDay << std::max(point.usd, 0.0);
    // Added for every vendor: with no spend in the series it shows just its base line, so the
    // cards keep the same structure.
    column->addWidget(new AdminBillingSparkline(spendByDay, &AppColors::primary));

    if (vendor.plan) {
        const BillingPlan &plan = *vendor.plan;
        column->addWidget(adminMutedText(
            QStringLiteral("%1 · %2 of %3 credits used").arg(plan.name).arg(plan.used).arg(plan.limit)));
        column->addWidget(new AdminFractionBar(plan.fraction()));
    }
    for (const BillingBreakdown &item : vendor.breakdown) {
        auto *label = new KitText(item.label, {.font = kitFont(13), .wrap = false});
        column->addLayout(row(label, new KitText(adminBreakdownAmount(item.usd), {.font = kitFont(13, 600), .wrap = false})));
    }
    if (vendor.warning)
        column->addWidget(coloured(*vendor.warning, &AppColors::warning));
    if (vendor.health) {
        // One failed call is enough to turn the whole line to the warning colour.
        auto *health = coloured(adminHealthLine(*vendor.health),
                                vendor.health->errors >= 1 ? ColourRole(&AppColors::warning)
                                                           : ColourRole(&AppColors::textMuted));
        health->setObjectName(QStringLiteral("adminVendorHealth"));
        column->addWidget(health);
    }
    column->addWidget(adminMutedText(vendor.sourceNote, 11));
    // Stays null when there is no usable address, which is also what dashboardLink() then returns.
    _link = dashboardLinkOf(vendor.dashboardUrl);
    if (_link)
        column->addWidget(_link, 0, Qt::AlignLeft);
}

// The price is rounded, not cut: 24.6 gives "$25/mo" after the plan name. Without a price, or with
// 0, the name stands alone.
QString adminAllowancePlanLabel(const BillingPlan &plan, std::optional<double> monthlyUsd)
{
    if (monthlyUsd && *monthlyUsd > 0)
        return QStringLiteral("%1 · $%2/mo").arg(plan.name).arg(qint64(std::llround(*monthlyUsd)));
    return plan.name;
}

// A plan alone is not enough. The dashboard body asks this before it creates a card, and the
// constructor asks it again for other callers.
bool AllowanceUsageCard::showsAnything(const VendorBilling &vendor)
{
    return !vendor.gauges.isEmpty() || vendor.warning;
}

AllowanceUsageCard::AllowanceUsageCard(const VendorBilling &vendor, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AllowanceUsageCard"));
    auto *layout = fill(this);
    if (!showsAnything(vendor)) {
        // Hidden explicitly, so showing the parent later does not bring the empty card up.
        setVisible(false);
        return;
    }
    auto *card = new AdminCard;
    layout->addWidget(card);
    QVBoxLayout *column = card->column();
    // Without a plan the title has the row to itself.
    column->addLayout(row(adminBoldText(vendor.label),
                          vendor.plan ? adminMutedText(adminAllowancePlanLabel(*vendor.plan, vendor.monthlyUsd)) : nullptr));
    // Each gauge is a label with "used / limit" at the right, a bar for the same share, and a
    // detail line if it has one.
    for (const UsageGauge &gauge : vendor.gauges) {
        column->addSpacing(4);
        column->addLayout(row(new KitText(gauge.label, {.font = kitFont(13), .wrap = false}),
                              new KitText(QStringLiteral("%1 / %2").arg(gauge.usedLabel(), gauge.limitLabel()),
                                          {.font = kitFont(13, 600), .wrap = false})));
        column->addWidget(new AdminFractionBar(gauge.fraction()));
        if (gauge.detail)
            column->addWidget(adminMutedText(*gauge.detail, 11));
    }
    // A warning here means the usage could not be read, so it gets a prefix; the spend card shows
    // its warning text as it is. Gauges and a warning can appear together.
    if (vendor.warning)
        column->addWidget(coloured(QStringLiteral("Usage unavailable: %1").arg(*vendor.warning), &AppColors::warning));
    column->addWidget(adminMutedText(vendor.sourceNote, 11));
}

} // namespace lectorio
