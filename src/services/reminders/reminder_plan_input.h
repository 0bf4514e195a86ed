#pragma once

#include "models/confessions/lords_day_window.h"

namespace lectorio {

// The reminder settings as one value, each field with the store's default;
// the store keeps its state in one, and a resync takes a copy. Times of day
// are minutes after local midnight.
struct ReminderPlanInput {
    bool remindersEnabled = false;
    bool votdEnabled = false;
    int votdMinutes = 480;
    bool catechismEnabled = false;
    int catechismMinutes = 480;
    bool devotionalEnabled = false;
    int devotionalMinutes = 480;
    bool hymnEnabled = false;
    int hymnMinutes = 480;
    bool letterEnabled = false;
    int letterMinutes = 480;
    bool analysisEnabled = false;
    int analysisMinutes = 480;
    LordsDayWindow lordsDayWindow;
    bool suppressOnLordsDay = true;

    bool operator==(const ReminderPlanInput &) const = default;
};

} // namespace lectorio
