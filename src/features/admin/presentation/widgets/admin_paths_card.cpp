/*
 * Builds the admin card for one Paths usage report and the section that chooses which report the
 * card shows. The two text functions turn the report into a headline and a subtitle; the card's
 * constructor stacks those, the stat row, the per-day series and the row groups top to bottom.
 * adminPathsSection wraps the card in an AdminUsageSection, which calls back into the lambdas
 * given here whenever it needs a fresh card or switch. The card keeps no copy of the report: a new
 * report means a new card.
 */
#include "features/admin/presentation/widgets/admin_paths_card.h"

#include "features/admin/application/admin_billing_format.h"
#include "features/admin/application/admin_paths_models.h"
#include "features/admin/application/admin_providers.h"
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_include_my_toggle.h"
#include "features/admin/presentation/widgets/admin_paths_rows.h"
#include "features/admin/presentation/widgets/admin_usage_section.h"

#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Shared by the card and the section's spec, so the loaded card and the section's placeholder
// carry the same title.
const QString kPathsTitle = QStringLiteral("Paths");

// Bound to the paths getter and setter of the switches. Each call makes a new toggle without a
// parent, and the layout it is added to takes it over.
QWidget *includeMyPathsToggle(AdminProviders &providers)
{
    return new AdminIncludeMyActivityToggle(providers.includeMy, &AdminIncludeMySwitches::paths,
                                            &AdminIncludeMySwitches::setPaths);
}

} // namespace

// The accuracy is a fraction rounded to a whole percent: 0.684 over "30d" gives "68% right · 30d".
// With no accuracy the text says so, because "0% right" would read as all wrong.
QString adminPathsHeadline(const PathsUsage &usage, const QString &windowLabel)
{
    const std::optional<double> accuracy = usage.accuracy();
    if (!accuracy)
        return QStringLiteral("no answers · ") + windowLabel;
    return QStringLiteral("%1% right · %2").arg(std::lround(*accuracy * 100)).arg(windowLabel);
}

// The opening sentence stands in every case; each further part joins it only when its count is
// above zero. That also keeps adminPercent from being asked for a share of nothing: 40 rounds
// started and 30 completed add "40 rounds dealt, 75% finished".
QString adminPathsSubtitle(const PathsUsage &usage)
{
    QStringList parts{QStringLiteral("People with any Paths activity in the window")};
    if (usage.guests > 0)
        parts << QStringLiteral("%1 of them guests (no account, counted by device)").arg(usage.guests);
    if (usage.triviaStarted > 0)
        parts << QStringLiteral("%1 rounds dealt, %2% finished")
                     .arg(usage.triviaStarted)
                     .arg(adminPercent(usage.triviaCompleted, usage.triviaStarted));
    if (usage.pathsStarted > 0)
        parts << QStringLiteral("%1 paths dealt, %2% finished")
                     .arg(usage.pathsStarted)
                     .arg(adminPercent(usage.pathsCompleted, usage.pathsStarted));
    return parts.join(QStringLiteral(" · "));
}

AdminPathsCard::AdminPathsCard(const PathsUsage &usage, qint64 hours, AdminProviders *providers, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminPathsCard"));
    QVBoxLayout *column = adminCardColumn(this, kPathsTitle, adminPathsHeadline(usage, formatWindowLabel(hours)));
    column->addSpacing(4);
    column->addLayout(adminStatRow({{QString::number(usage.users), QStringLiteral("people")},
                                    {QString::number(usage.answered()), QStringLiteral("questions")},
                                    {QString::number(usage.triviaCompleted), QStringLiteral("rounds finished")},
                                    {QString::number(usage.pathsCompleted), QStringLiteral("paths finished")}}));
    column->addWidget(adminMutedText(adminPathsSubtitle(usage), 11.5));
    // Without providers there are no switches to bind to, so the card is built without a toggle.
    if (providers)
        column->addWidget(includeMyPathsToggle(*providers));
    // The same day count goes to the series and to its widget, so the two agree on the length.
    const int days = adminSeriesDays(hours);
    // May come back null, in which case the card goes straight on to the row groups.
    if (QWidget *perDay = adminPeoplePerDay(usage.usersSeries(days), days))
        column->addWidget(perDay);
    adminAddCardBlock(column, QStringLiteral("THE TWO WALKS"), adminPathsModeRows(usage.modes));
    adminAddCardBlock(column, QStringLiteral("TRIVIA BY DIFFICULTY"),
                  adminPathsAccuracyRows(usage.levels, QStringLiteral("No trivia answered yet."),
                                         QStringLiteral("Bar = questions answered · detail = percent right. The ratings "
                                                        "are the question writer's own, so this is the check on whether "
                                                        "Easy/Medium/Hard mean anything to readers.")));
    adminAddCardBlock(column, QStringLiteral("CATECHISM PATHS BY QUESTION KIND"),
                  adminPathsAccuracyRows(usage.kinds, QStringLiteral("No path questions answered yet."),
                                         QStringLiteral("Bar = questions answered · detail = percent right. A kind dealt "
                                                        "often and answered badly is one pitched too hard, which the "
                                                        "totals alone cannot show.")));
    adminAddCardBlock(column, QStringLiteral("WHAT GETS PLAYED"), adminPathsScopeRows(usage.scopes, usage.quick));
    adminAddCardBlock(column, QStringLiteral("HOW FAR THEY GET"), adminPathsReachRows(usage.reach));
    // Two conditions: the report may carry no retention at all, or a cohort of nobody. Either way
    // the whole block is left out, heading included, so adminPathsRetentionRows gets a cohort of
    // at least one from here.
    if (usage.retention && usage.retention->people > 0)
        adminAddCardBlock(column, QStringLiteral("DAY TWO"), adminPathsRetentionRows(*usage.retention));
    column->addSpacing(8);
    column->addWidget(adminNote(QStringLiteral(
        "Paths and the Devotional bank ONE study-day streak, so the days banked here overlap the Devotional card by "
        "design — finishing either banks the day.")));
}

QWidget *adminPathsSection(const PathsUsage &usage, qint64 hours, AdminProviders &providers)
{
    // The lambdas below hold this pointer and run long after this function returns, so the
    // providers must outlive the section.
    AdminProviders *owner = &providers;
    // The snapshot is captured by value, since the section may build its card again each time the
    // switch is turned back on. The toggle is a factory for the same reason: a replaced view takes
    // its toggle with it.
    AdminUsageSectionSpec spec{
        .title = kPathsTitle,
        .unavailable = QStringLiteral("Paths usage unavailable: "),
        .includeMine = [owner] { return owner->includeMy.paths(); },
        .toggle = [owner] { return includeMyPathsToggle(*owner); },
        .snapshotCard = [usage, hours, owner] { return new AdminPathsCard(usage, hours, owner); },
    };
    // Ties the spec to the report for these hours that leaves out the operators' activity, and
    // says how to make a card from it. It has to run before the spec is moved into the section
    // below.
    adminWatchOwnReport<PathsUsage>(spec, providers.pathsUsage, hours,
                                    [hours, owner](const PathsUsage &own) -> QWidget * {
                                        return new AdminPathsCard(own, hours, owner);
                                    });
    auto *section = new AdminUsageSection(std::move(spec), providers.includeMy);
    // Replaces the general object name that the AdminUsageSection constructor sets.
    section->setObjectName(QStringLiteral("AdminPathsSection"));
    return section;
}

} // namespace lectorio
