#pragma once

#include "utils/json.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// The devotional walk's state as it moves to and from the user's backend row.
// Sets are kept as lists in the stores' order.
struct DevotionalRemoteState final {
    QStringList bankedDays;
    QMap<QString, int> dayStepCounts;
    std::optional<QString> todayKey;
    QStringList todaySteps;
    std::optional<Json> profile;
    // Epoch milliseconds; 0 when the profile was never changed.
    qint64 profileUpdatedAt = 0;
    QMap<QString, int> completed;
    std::optional<QString> activeBookId;

    bool operator==(const DevotionalRemoteState &) const = default;
};

} // namespace lectorio
