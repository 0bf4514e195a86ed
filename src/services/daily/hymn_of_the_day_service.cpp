/*
 * Picks a hymn by day number from a sorted copy of the list, leaving the caller's order untouched.
 */
#include "services/daily/hymn_of_the_day_service.h"

#include "services/daily/daily_content_service.h"

#include <algorithm>

namespace lectorio {

HymnOfTheDayService &HymnOfTheDayService::instance()
{
    static HymnOfTheDayService service;
    return service;
}

std::optional<Hymn> HymnOfTheDayService::hymnForDay(const QList<Hymn> &hymns, std::optional<QDateTime> now) const
{
    if (hymns.isEmpty())
        return std::nullopt;
    QList<Hymn> sorted = hymns;
    // Sorting by id removes the effect of the incoming order; hymns with equal ids keep theirs.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Hymn &a, const Hymn &b) { return a.id < b.id; });
    const QDate day = now.value_or(QDateTime::currentDateTime()).toLocalTime().date();
    // For 1 February 2024 the ordinal is 752991, so ten hymns give index 1.
    return sorted.at(DailyContentService::dayOrdinal(day) % sorted.size());
}

} // namespace lectorio
