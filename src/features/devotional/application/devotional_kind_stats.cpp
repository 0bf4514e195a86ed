/*
 * Filters the days to those in the window with at least one step, then counts for each kind the
 * days that hold it.
 */
#include "features/devotional/application/devotional_kind_stats.h"

#include "services/devotional/progress/devotional_streak_codec.h"

#include <algorithm>

namespace lectorio {
namespace {

struct CountedStepKind {
    const char *baseId;
    const char *label;
    const char *icon;
};

constexpr CountedStepKind kCountedStepKinds[] = {{"scripture", "Scripture", "menu_book_outlined"}};

// The base id itself or any of its level ids ("scripture~L5").
bool isStepOfKind(const QString &stepId, const QString &baseId)
{
    // The tilde keeps a longer id that merely starts alike, such as "scripture2", from matching.
    return stepId == baseId || stepId.startsWith(baseId + QLatin1Char('~'));
}

} // namespace

QList<DevotionalKindStat> devotionalKindStats(const QMap<QString, QStringList> &dayStepIds, const QDateTime &now)
{
    // 29 days back plus today makes thirty: from 30 March the window starts on 1 March. The
    // comparison below relies on keys whose text order is their date order.
    const QString windowStart = devotionalDateKey(now.addSecs(-29LL * 24 * 60 * 60));
    QList<QStringList> activeDays;
    for (auto it = dayStepIds.cbegin(); it != dayStepIds.cend(); ++it) {
        if (it.key().compare(windowStart) >= 0 && !it.value().isEmpty())
            activeDays.append(it.value());
    }
    QList<DevotionalKindStat> stats;
    for (const CountedStepKind &kind : kCountedStepKinds) {
        const QString baseId = QLatin1String(kind.baseId);
        // Counts days, not steps: with "scripture~L1" and "scripture~L5" on one day and another
        // step on a second, days is 1 and activeDays is 2.
        const auto days = std::count_if(activeDays.cbegin(), activeDays.cend(), [&](const QStringList &ids) {
            return std::any_of(ids.cbegin(), ids.cend(), [&](const QString &id) { return isStepOfKind(id, baseId); });
        });
        stats.append({.label = QLatin1String(kind.label),
                      .icon = QLatin1String(kind.icon),
                      .days = int(days),
                      .activeDays = int(activeDays.size())});
    }
    return stats;
}

} // namespace lectorio
