#pragma once

#include <QString>

namespace lectorio {

// One chapter a reading plan gives for a date.
struct PlanReading {
    QString bookId;
    int chapter = 0;

    friend bool operator==(const PlanReading &, const PlanReading &) = default;
};

} // namespace lectorio
