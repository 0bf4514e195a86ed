#pragma once

// The onboarding funnel: finish rate, totals, the steps with the carousel's
// slides and the finishing devices, guest outcomes and where installs stopped.

#include <QString>
#include <QWidget>

namespace lectorio {

struct OnboardingFunnel;
class AdminProviders;

// "10.0 min", "37 min", "1.6 h".
[[nodiscard]] QString adminFormatMinutes(double minutes);
// "38% finish · 30d", or "no runs · 30d".
[[nodiscard]] QString adminOnboardingHeadline(const OnboardingFunnel &funnel, const QString &windowLabel);
// The note under the totals.
[[nodiscard]] QString adminOnboardingNote(const OnboardingFunnel &funnel);

class AdminOnboardingCard final : public QWidget {
    Q_OBJECT
public:
    // providers: whose switch the card's "Include my test runs" shows; none shows no switch.
    AdminOnboardingCard(const OnboardingFunnel &funnel, const QString &windowLabel, AdminProviders *providers,
                        QWidget *parent = nullptr);
};

// The section: the snapshot's funnel, or its own without the operators' test runs.
[[nodiscard]] QWidget *adminOnboardingSection(const OnboardingFunnel &funnel, qint64 hours, AdminProviders &providers);

} // namespace lectorio
