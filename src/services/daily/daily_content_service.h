#pragma once

#include <QDate>

namespace lectorio {

// The day's home-screen content; here only the day number its daily choices
// are seeded with.
class DailyContentService final {
public:
    // year × 372 + month × 31 + day: increasing with the date, with gaps, the
    // same on every device for a calendar day.
    [[nodiscard]] static qint64 dayOrdinal(const QDate &date);
};

} // namespace lectorio
