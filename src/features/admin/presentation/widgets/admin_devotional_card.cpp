/*
 * Presents devotional usage as one admin card and wraps that card in a section that can switch
 * reports. The headline and subtitle are plain functions of the usage figures, while the card adds
 * the stats, the daily line and labelled blocks whose rows are built elsewhere. The section
 * describes its behaviour through callbacks in a spec, and uses the same card class for the
 * snapshot's figures and for a report it fetches itself. The include-mine switch in the providers
 * ties the toggle and the section together.
 */
#include "features/admin/presentation/widgets/admin_devotional_card.h"

#include "features/admin/application/admin_billing_format.h"
#include "features/admin/application/admin_devotional_models.h"
#include "features/admin/application/admin_providers.h"
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_devotional_history.h"
#include "features/admin/presentation/widgets/admin_devotional_rows.h"
#include "features/admin/presentation/widgets/admin_include_my_toggle.h"
#include "features/admin/presentation/widgets/admin_usage_section.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

const QString kDevotionalTitle = QStringLiteral("Devotional");

// The toggle gets the reader and writer of the devotions switch as member pointers, so it acts on
// this switch and not on those of other cards.
QWidget *includeMyDevotionsToggle(AdminProviders &providers)
{
    return new AdminIncludeMyActivityToggle(providers.includeMy, &AdminIncludeMySwitches::devotions,
                                            &AdminIncludeMySwitches::setDevotions);
}

} // namespace

QString adminDevotionalHeadline(const DevotionalUsage &usage, const QString &windowLabel)
{
    // Also guards the percentage below, which divides by activeDays. With 3 banked of 4 active
    // days the headline starts "75% of days banked".
    if (usage.activeDays <= 0)
        return QStringLiteral("no activity · ") + windowLabel;
    return QStringLiteral("%1% of days banked · %2").arg(adminPercent(usage.bankedDays, usage.activeDays)).arg(windowLabel);
}

// The first and last parts are fixed; guests and sessions appear only when there are some. With 20
// sessions started and 15 completed the middle part reads "20 sessions started, 75% reached the
// finish". The check on sessionsStarted keeps that division valid.
QString adminDevotionalSubtitle(const DevotionalUsage &usage)
{
    QStringList parts{QStringLiteral("People with any devotional activity in the window")};
    if (usage.guests >= 1)
        parts << QStringLiteral("%1 of them guests (no account, counted by device)").arg(usage.guests);
    if (usage.sessionsStarted > 0)
        parts << QStringLiteral("%1 sessions started, %2% reached the finish")
                     .arg(usage.sessionsStarted)
                     .arg(adminPercent(usage.sessionsCompleted, usage.sessionsStarted));
    parts << QStringLiteral("streak shared with Paths");
    return parts.join(QStringLiteral(" · "));
}

// Without providers the card has no toggle, but the figures are the same.
AdminDevotionalCard::AdminDevotionalCard(const DevotionalUsage &usage, qint64 hours, AdminProviders *providers,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminDevotionalCard"));
    QVBoxLayout *column =
        adminCardColumn(this, kDevotionalTitle, adminDevotionalHeadline(usage, formatWindowLabel(hours)));
    column->addSpacing(4);
    column->addLayout(adminStatRow({{QString::number(usage.users), QStringLiteral("people")},
                                    {QString::number(usage.opens), QStringLiteral("page opens")},
                                    {QString::number(usage.bankedUsers), QStringLiteral("banked a day")},
                                    {QString::number(usage.reading.readingDays), QStringLiteral("readings done")}}));
    column->addWidget(adminMutedText(adminDevotionalSubtitle(usage), 11.5));
    if (providers)
        column->addWidget(includeMyDevotionsToggle(*providers));
    // One day count serves both the series and its label, so the two cannot disagree.
    const int days = adminSeriesDays(hours);
    // Null when no day had anyone, and the card then goes straight on to its blocks.
    if (QWidget *perDay = adminPeoplePerDay(usage.usersSeries(days), days))
        column->addWidget(perDay);
    adminAddCardBlock(column, QStringLiteral("READING PLAN"), adminDevotionalPlanRows(usage.modes, usage.depths));
    adminAddCardBlock(column, QStringLiteral("READ-THROUGH"), adminDevotionalReadingRows(usage.reading, usage.bankedDays));
    adminAddCardBlock(column, QStringLiteral("STREAKS"), adminDevotionalStreakRows(usage.streaks, usage.longestStreak));
    // Retention is optional, and a report about 0 people is left out too.
    if (usage.retention && usage.retention->people > 0)
        adminAddCardBlock(column, QStringLiteral("DAY TWO"), adminDevotionalRetentionRows(*usage.retention));
    column->addWidget(adminDevotionalHistorySections(usage));
}

// The section keeps callbacks that use providers, so providers must outlive it.
QWidget *adminDevotionalSection(const DevotionalUsage &usage, qint64 hours, AdminProviders &providers)
{
    // The callbacks can run after this function has returned, so they copy this pointer, and
    // snapshotCard holds its own copy of usage.
    AdminProviders *owner = &providers;
    AdminUsageSectionSpec spec{
        .title = kDevotionalTitle,
        .unavailable = QStringLiteral("Devotional usage unavailable: "),
        .includeMine = [owner] { return owner->includeMy.devotions(); },
        .toggle = [owner] { return includeMyDevotionsToggle(*owner); },
        .snapshotCard = [usage, hours, owner] { return new AdminDevotionalCard(usage, hours, owner); },
    };
    // Has to come before the spec is moved into the section, since it works on the local one. The
    // builder passed here draws the fetched report with the same hours and providers as the
    // snapshot card.
    adminWatchOwnReport<DevotionalUsage>(spec, providers.devotionalUsage, hours,
                                         [hours, owner](const DevotionalUsage &own) -> QWidget * {
                                             return new AdminDevotionalCard(own, hours, owner);
                                         });
    auto *section = new AdminUsageSection(std::move(spec), providers.includeMy);
    section->setObjectName(QStringLiteral("AdminDevotionalSection"));
    return section;
}

} // namespace lectorio
