/*
 * Shows an onboarding funnel as a card, and wraps that card in a section that can swap the
 * snapshot for a report of its own. The text helpers turn counts into headline, note and
 * durations; the row helpers append to the card's column in order, after the constructor has
 * checked that each has something to show. The section hands factories to the usage section, so
 * cards and switches are built anew on each call and reach the include-my switch through the
 * providers, which must outlive them.
 */
#include "features/admin/presentation/widgets/admin_onboarding_card.h"

#include "features/admin/application/admin_billing_format.h"
#include "features/admin/application/admin_onboarding_live_flow.h"
#include "features/admin/application/admin_onboarding_models.h"
#include "features/admin/application/admin_providers.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "features/admin/presentation/widgets/admin_include_my_toggle.h"
#include "features/admin/presentation/widgets/admin_onboarding_funnel_rows.h"
#include "features/admin/presentation/widgets/admin_usage_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

const QString kOnboardingTitle = QStringLiteral("Onboarding funnel");

// Member pointers bind the general toggle widget to the runs switch, so a toggle built for the
// card and one built for the section act on the same switch.
QWidget *includeMyRunsToggle(AdminProviders &providers)
{
    return new AdminIncludeMyActivityToggle(providers.includeMy, &AdminIncludeMySwitches::runs,
                                            &AdminIncludeMySwitches::setRuns, QStringLiteral("Include my test runs"));
}

QLayout *onboardingLine(const QString &label, const QString &value)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new KitText(label, {.font = kitFont(13), .wrap = false}), 1);
    line->addWidget(new KitText(value, {.font = kitFont(13, 700), .wrap = false}));
    return line;
}

// Needs at least one step, because first() sets the base for each row; the constructor checks
// this. Each row is thus a share of the first step, not of the step before: steps reaching 200,
// 150 and 90 are all set against 200.
void addSteps(QVBoxLayout *column, const OnboardingFunnel &funnel)
{
    const qint64 base = funnel.steps.first().reached;
    QList<RetiredSlideCount> signedIn;
    for (const OnboardingFunnelStep &step : funnel.steps) {
        // Signing in gets no bar of its own: its count is held back and goes into the note about
        // older builds under the last row.
        if (step.step == QLatin1String("signed_in")) {
            signedIn << RetiredSlideCount{.count = step.reached, .label = step.label()};
            continue;
        }
        // Without slide data the carousel falls through to an ordinary row, as there would be no
        // slides to unfold.
        if (step.step == QLatin1String("carousel") && !funnel.slideReach.isEmpty()) {
            column->addWidget(adminCarouselFunnelRow(step.label(), step.reached, base, funnel.slideReach, funnel.dwell));
            continue;
        }
        std::optional<QString> detail;
        // The first matching entry wins; a step without one keeps an empty optional, so its row is
        // given no time.
        for (const OnboardingSlideDwell &entry : funnel.dwell)
            if (entry.slide == step.step) {
                detail = formatDwellMs(entry.avgMs);
                break;
            }
        column->addWidget(new AdminFunnelRow(step.label(), step.reached, base, false, nullptr, detail));
    }
    column->addWidget(adminFinishedFunnelRow(funnel.completed, base, funnel.finishers));
    column->addWidget(new AdminRetiredNote(retiredSummary(signedIn)));
}

void addGuestRows(QVBoxLayout *column, const OnboardingGuestStats &guests)
{
    column->addWidget(adminBoldText(QStringLiteral("Guests"), 13.5));
    column->addLayout(onboardingLine(QStringLiteral("Finished as a guest"), QString::number(guests.completedAsGuest)));
    QString later = QString::number(guests.guestsLaterSignedIn);
    // The share needs a base: 3 of 12 guests reads "3 · 25%", and with no guest finishes the bare
    // number stays.
    if (guests.completedAsGuest > 0)
        later += QStringLiteral(" · %1%").arg(adminPercent(guests.guestsLaterSignedIn, guests.completedAsGuest));
    column->addLayout(onboardingLine(QStringLiteral("Guests who later created an account"), later));
    column->addLayout(
        onboardingLine(QStringLiteral("Finished with an account"), QString::number(guests.completedWithAccount)));
}

void addSlideStops(QVBoxLayout *column, const QList<OnboardingSlideStall> &stalls)
{
    column->addWidget(adminBoldText(QStringLiteral("Stopped mid-carousel at"), 13.5));
    QList<RetiredSlideCount> retired;
    for (const OnboardingSlideStall &stall : stalls) {
        // Retired slides are pooled into the closing note instead of getting lines, and the note
        // hides itself when its summary is empty.
        if (isRetiredSlide(stall.slide))
            retired << RetiredSlideCount{.count = stall.stalled, .label = stall.label()};
        else
            column->addLayout(onboardingLine(stall.label(), QString::number(stall.stalled)));
    }
    column->addWidget(new AdminRetiredNote(retiredSummary(retired)));
}

} // namespace

// The form is chosen before rounding, so values just under a limit keep their own: 9.96 gives
// "10.0 min" and 59.7 gives "60 min", while 96 gives "1.6 h".
QString adminFormatMinutes(double minutes)
{
    if (minutes >= 60)
        return QStringLiteral("%1 h").arg(minutes / 60, 0, 'f', 1);
    if (minutes < 10)
        return QStringLiteral("%1 min").arg(minutes, 0, 'f', 1);
    return QStringLiteral("%1 min").arg(std::lround(minutes));
}

QString adminOnboardingHeadline(const OnboardingFunnel &funnel, const QString &windowLabel)
{
    // Installs that signed in to an existing account are not counted as runs: 50 started, 10
    // existing and 20 completed give 20 of 40, or 50%. The check for zero or less covers a window
    // where nobody else began, and keeps the divisor positive.
    const qint64 runs = funnel.started - funnel.existing;
    if (runs <= 0)
        return QStringLiteral("no runs · ") + windowLabel;
    return QStringLiteral("%1% finish · %2").arg(adminPercent(funnel.completed, runs)).arg(windowLabel);
}

QString adminOnboardingNote(const OnboardingFunnel &funnel)
{
    QStringList parts{QStringLiteral("Installs that began onboarding · abandoned = untouched for 24h")};
    if (funnel.medianMinutes)
        parts << QStringLiteral("median %1 to finish").arg(adminFormatMinutes(*funnel.medianMinutes));
    if (funnel.skippedTour > 0)
        parts << QStringLiteral("%1 skipped the tour (%2 finished)").arg(funnel.skippedTour).arg(funnel.skippedCompleted);
    if (funnel.existing > 0)
        parts << QStringLiteral("%1 signed in to an existing account instead").arg(funnel.existing);
    return parts.join(QStringLiteral(" · "));
}

AdminOnboardingCard::AdminOnboardingCard(const OnboardingFunnel &funnel, const QString &windowLabel,
                                         AdminProviders *providers, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminOnboardingCard"));
    QVBoxLayout *column = adminCardColumn(this, kOnboardingTitle, adminOnboardingHeadline(funnel, windowLabel));
    column->addSpacing(4);
    column->addLayout(adminStatRow({{QString::number(funnel.started), QStringLiteral("started")},
                                    {QString::number(funnel.completed), QStringLiteral("completed")},
                                    {QString::number(funnel.inProgress), QStringLiteral("in progress")},
                                    {QString::number(funnel.abandoned), QStringLiteral("abandoned")}}));
    column->addWidget(adminMutedText(adminOnboardingNote(funnel), 11.5));
    if (providers)
        column->addWidget(includeMyRunsToggle(*providers));
    if (!funnel.steps.isEmpty()) {
        column->addWidget(adminCardDivider());
        addSteps(column, funnel);
    }
    const OnboardingGuestStats &guests = funnel.guestStats;
    if (guests.completedAsGuest != 0 || guests.completedWithAccount != 0 || guests.guestsLaterSignedIn != 0) {
        column->addWidget(adminCardDivider());
        addGuestRows(column, guests);
    }
    if (!funnel.slides.isEmpty()) {
        column->addWidget(adminCardDivider());
        addSlideStops(column, funnel.slides);
    }
}

QWidget *adminOnboardingSection(const OnboardingFunnel &funnel, qint64 hours, AdminProviders &providers)
{
    const QString w = formatWindowLabel(hours);
    AdminProviders *owner = &providers;
    // The callbacks hold copies of the funnel and label because they can run after this function
    // returns; the providers are held only by pointer.
    AdminUsageSectionSpec spec{
        .title = kOnboardingTitle,
        .unavailable = QStringLiteral("Funnel unavailable: "),
        .includeMine = [owner] { return owner->includeMy.runs(); },
        .toggle = [owner] { return includeMyRunsToggle(*owner); },
        .snapshotCard = [funnel, w, owner] { return new AdminOnboardingCard(funnel, w, owner); },
    };
    // This completes the spec, so it has to come before the spec is moved into the section.
    adminWatchOwnReport<OnboardingFunnel>(spec, providers.onboardingFunnel, hours,
                                          [w, owner](const OnboardingFunnel &own) -> QWidget * {
                                              return new AdminOnboardingCard(own, w, owner);
                                          });
    auto *section = new AdminUsageSection(std::move(spec), providers.includeMy);
    section->setObjectName(QStringLiteral("AdminOnboardingSection"));
    return section;
}

} // namespace lectorio
