#pragma once

// Ids of new user records: the prefix, "-" and the epoch milliseconds, and
// from the second id of the same millisecond on a further "-" and a counter.
// The millisecond and the counter are shared by every prefix.

#include <QString>

#include <functional>

namespace lectorio {

[[nodiscard]] QString mintId(const QString &prefix);

// Replaces the clock mintId reads (epoch milliseconds); none restores the
// system clock.
void setMintIdClockForTesting(std::function<qint64()> clock);

} // namespace lectorio
