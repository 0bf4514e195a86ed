#pragma once

#include "services/daily/daily_content_service.h"

#include <QDateTime>
#include <QList>

namespace lectorio {

// The day's items of a rotating rail: `count` items from a start that moves
// on by `count` every day (day ordinal × count, modulo the length), wrapping
// round; the list itself when it holds no more than `count` items.
template <typename Item>
[[nodiscard]] QList<Item> dailyRailPick(const QList<Item> &items, int count,
                                        const QDateTime &now = QDateTime::currentDateTime())
{
    if (count >= items.size())
        return items;
    const qint64 length = items.size();
    const qint64 ordinal = DailyContentService::dayOrdinal(now.toLocalTime().date());
    qint64 start = (ordinal * count) % length;
    if (start < 0)
        start += length;
    QList<Item> picked;
    picked.reserve(qMax(count, 0));
    for (int i = 0; i < count; ++i)
        picked.push_back(items.at(qsizetype((start + i) % length)));
    return picked;
}

} // namespace lectorio
