#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

class QDateTime;

namespace lectorio {

// The weekly span the program treats as the Lord's day. Weekdays are ISO
// (Monday 1 to Sunday 7), minutes count from local midnight; the default is
// the whole of Sunday.
struct LordsDayWindow {
    bool enabled = true;
    int startWeekday = 7;
    int startMinutes = 0;
    int endWeekday = 7;
    int endMinutes = 1440;
    bool eveningToEvening = false;

    // Saturday 18:00 to Sunday 18:00, the settings' evening-to-evening choice.
    [[nodiscard]] static LordsDayWindow eveningWindow();

    // Each key when present with the right type, else its default; another type throws JsonError.
    [[nodiscard]] static LordsDayWindow fromJson(const Json &object);
    // The stored text; anything unreadable gives the default window.
    [[nodiscard]] static LordsDayWindow decode(const std::optional<QString> &text);
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] QString encode() const;

    // Judged in local time.
    [[nodiscard]] bool contains(const QDateTime &moment) const;
    // The 24 hours before the window starts.
    [[nodiscard]] bool isPreparation(const QDateTime &moment) const;

    [[nodiscard]] LordsDayWindow copyWith(std::optional<bool> enabled = {}, std::optional<int> startWeekday = {},
                                          std::optional<int> startMinutes = {}, std::optional<int> endWeekday = {},
                                          std::optional<int> endMinutes = {},
                                          std::optional<bool> eveningToEvening = {}) const;

    friend bool operator==(const LordsDayWindow &, const LordsDayWindow &) = default;
};

} // namespace lectorio
