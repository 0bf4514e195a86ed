#pragma once

// How often each step kind was done over the last thirty days.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace lectorio {

struct DevotionalKindStat {
    QString label;
    // A Material icon name for paintIcon.
    QString icon;
    // Active days of the window on which a step of this kind was done.
    int days = 0;
    // Days of the window on which any step was done; the same for every stat of one list.
    int activeDays = 0;

    friend bool operator==(const DevotionalKindStat &, const DevotionalKindStat &) = default;
};

// One stat per counted kind, in display order, over the days from 29 days
// before now on (keys compare as text; the window has no upper end).
[[nodiscard]] QList<DevotionalKindStat> devotionalKindStats(const QMap<QString, QStringList> &dayStepIds,
                                                            const QDateTime &now);

} // namespace lectorio
