#pragma once

// The paths block: accuracy, who plays, the two walks, trivia by difficulty,
// catechism questions by kind, what gets played, how far people get, day two.

#include <QString>
#include <QWidget>

namespace lectorio {

struct PathsUsage;
class AdminProviders;

// "68% right · 30d", or "no answers · 7d".
[[nodiscard]] QString adminPathsHeadline(const PathsUsage &usage, const QString &windowLabel);
[[nodiscard]] QString adminPathsSubtitle(const PathsUsage &usage);

class AdminPathsCard final : public QWidget {
    Q_OBJECT
public:
    // providers: whose switch "Include my activity" shows; none shows no switch.
    AdminPathsCard(const PathsUsage &usage, qint64 hours, AdminProviders *providers, QWidget *parent = nullptr);
};

// The section: the snapshot's report, or its own without the operators' activity.
[[nodiscard]] QWidget *adminPathsSection(const PathsUsage &usage, qint64 hours, AdminProviders &providers);

} // namespace lectorio
