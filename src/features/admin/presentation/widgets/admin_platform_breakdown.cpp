/*
 * Lays out a heading and a wrapping row of chips, one per platform in the order given, with the
 * unrecorded count last. Each chip's text is also kept as a string, which is what chipTexts
 * returns.
 */
#include "features/admin/presentation/widgets/admin_platform_breakdown.h"

#include "features/admin/application/admin_device_models.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Neither text wraps, so a narrow card breaks the line between chips and keeps a count beside its
// platform.
QWidget *platformChip(const QString &label, qint64 count)
{
    auto *chip = new QWidget;
    chip->setObjectName(QStringLiteral("adminPlatformChip"));
    auto *row = flushRow(chip, 5);
    row->addWidget(new KitText(QString::number(count), {.font = kitFont(14, 700), .wrap = false}));
    row->addWidget(new KitText(label, {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .wrap = false}));
    return chip;
}

} // namespace

AdminPlatformBreakdown::AdminPlatformBreakdown(const QList<PlatformShare> &platforms, qint64 notRecorded,
                                               const QString &windowLabel, bool countsInstalls, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminPlatformBreakdown"));
    auto *column = flushColumn(this, 8);
    column->addWidget(adminSectionLabel(QStringLiteral("DEVICE OS · ") + windowLabel));
    auto *chips = new WrapLayout(14, 8);
    // Adds the chip and its text in one step, so the stored list cannot drift from the chips on
    // screen.
    const auto add = [&](const QString &label, qint64 count) {
        chips->addWidget(platformChip(label, count));
        _chips << QStringLiteral("%1 %2").arg(count).arg(label);
    };
    // Platforms are not filtered, so one with a count of 0 still shows its chip, unlike the
    // unrecorded count below.
    for (const PlatformShare &share : platforms)
        add(share.label(), countsInstalls ? share.devices : share.users);
    if (notRecorded > 0)
        add(QStringLiteral("not recorded"), notRecorded);
    column->addLayout(chips);
}

} // namespace lectorio
