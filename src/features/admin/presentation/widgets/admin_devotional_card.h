#pragma once

// The devotional block: the share of days banked, headline figures, people
// per day, reading plans, read-through progress, streaks and day two.

#include <QString>
#include <QWidget>

namespace lectorio {

struct DevotionalUsage;
class AdminProviders;

// "38% of days banked · 30d", or "no activity · 30d".
[[nodiscard]] QString adminDevotionalHeadline(const DevotionalUsage &usage, const QString &windowLabel);
[[nodiscard]] QString adminDevotionalSubtitle(const DevotionalUsage &usage);

class AdminDevotionalCard final : public QWidget {
    Q_OBJECT
public:
    // providers: whose switch "Include my activity" shows; none shows no switch.
    AdminDevotionalCard(const DevotionalUsage &usage, qint64 hours, AdminProviders *providers, QWidget *parent = nullptr);
};

// The section: the snapshot's report, or its own without the operators' activity.
[[nodiscard]] QWidget *adminDevotionalSection(const DevotionalUsage &usage, qint64 hours, AdminProviders &providers);

} // namespace lectorio
