#pragma once

#include "models/hymns/hymn.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace lectorio {

// One hymn a day from a list, the same on every device whatever the list's order.
class HymnOfTheDayService final {
public:
    [[nodiscard]] static HymnOfTheDayService &instance();

    // The hymn at the local day's number modulo the count, the hymns sorted
    // by id; none for an empty list. `now` defaults to the current time.
    [[nodiscard]] std::optional<Hymn> hymnForDay(const QList<Hymn> &hymns,
                                                 std::optional<QDateTime> now = std::nullopt) const;

private:
    HymnOfTheDayService() = default;
};

} // namespace lectorio
