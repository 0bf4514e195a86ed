#pragma once

// The seeded shuffle behind every daily pick: the same step, salt and count
// give the same index on every device and run.

#include <QDate>

namespace lectorio {

// An index 0 <= i < count (0 when count <= 1). Each run of `count`
// consecutive steps is one cycle that visits every index once, in an order
// drawn from the cycle number and the salt; the offset moves the whole cycle
// along that order (negative counts from the end).
[[nodiscard]] int shuffledIndexForStep(qint64 step, qint64 salt, qint64 count, qint64 positionOffset = 0);

// Whole days from 2020-01-01 to the date (negative before).
[[nodiscard]] qint64 dailyRotationDayIndex(const QDate &date);

// shuffledIndexForStep of the date's rotation day.
[[nodiscard]] int shuffledVerseIndex(const QDate &date, qint64 salt, qint64 count, qint64 offset);

} // namespace lectorio
