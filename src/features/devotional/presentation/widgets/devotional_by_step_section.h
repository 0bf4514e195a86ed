#pragma once

// "BY STEP · LAST 30 DAYS": per step kind, the share of active days on
// which it was done, with today's count beside the heading.

#include "features/devotional/application/devotional_kind_stats.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace lectorio {

class DevotionalByStepSection final : public QWidget {
    Q_OBJECT
public:
    DevotionalByStepSection(QList<DevotionalKindStat> stats, int todayDone, int todayTotal, QWidget *parent = nullptr);

    // The first stat's active days, 0 for none.
    [[nodiscard]] static int activeDaysOf(const QList<DevotionalKindStat> &stats);
    // days ÷ activeDays, 0 without active days.
    [[nodiscard]] static double shareOf(const DevotionalKindStat &stat);
    // "Over 1 active day", "Over 5 active days".
    [[nodiscard]] static QString footnote(int activeDays);
};

} // namespace lectorio
