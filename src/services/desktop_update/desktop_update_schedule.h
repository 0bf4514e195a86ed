#pragma once

#include "services/desktop_update/desktop_update_types.h"

#include <QDateTime>

#include <chrono>
#include <optional>

namespace lectorio {

// When a trigger may start a check: never within a minute of the last
// attempt, and a resume or reconnection not within 30 minutes of a success.
struct DesktopUpdateSchedule {
    std::chrono::milliseconds minCheckInterval{std::chrono::minutes(30)};
    std::chrono::milliseconds minAttemptGap{std::chrono::seconds(60)};
    std::optional<QDateTime> lastAttempt;
    std::optional<QDateTime> lastSuccess;

    [[nodiscard]] bool isDue(const QDateTime &now, DesktopUpdateTrigger trigger) const;
};

} // namespace lectorio
