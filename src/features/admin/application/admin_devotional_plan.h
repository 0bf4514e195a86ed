#pragma once

// The devotional report's read-through progress and first-timer return.

#include "utils/json.h"

#include <optional>

namespace lectorio {

// Progress of read-through plans; all zeros when the report has no object for it.
struct DevotionalReadingProgress {
    qint64 readers = 0;
    qint64 finishers = 0;
    qint64 chapters = 0;
    qint64 readingDays = 0;

    // Tolerant counts; never fails.
    [[nodiscard]] static DevotionalReadingProgress fromJson(const Json &value);
    friend bool operator==(const DevotionalReadingProgress &, const DevotionalReadingProgress &) = default;
};

// People whose first devotional day was in the window and at least three days ago.
struct DevotionalRetention {
    qint64 people = 0;
    qint64 bankedDay1 = 0;
    qint64 openedDay2 = 0;
    qint64 bankedDay2 = 0;
    qint64 returnedWithin7 = 0;
    qint64 returnedAny = 0;

    // None unless value is an object; strict counts.
    [[nodiscard]] static std::optional<DevotionalRetention> fromJson(const Json &value);
    friend bool operator==(const DevotionalRetention &, const DevotionalRetention &) = default;
};

} // namespace lectorio
