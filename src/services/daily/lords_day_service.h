#pragma once

#include "models/confessions/lords_day_window.h"

#include <QDateTime>

namespace lectorio {

enum class LordsDayDisplayState { ordinary, sabbathPrep, lordsDay };

// Where a moment falls against the user's weekly Lord's-day window.
class LordsDayService final {
public:
    [[nodiscard]] static LordsDayService &instance();

    // lordsDay inside the enabled window, sabbathPrep in the 24 hours before
    // it starts, ordinary otherwise.
    [[nodiscard]] LordsDayDisplayState stateFor(const QDateTime &moment, const LordsDayWindow &window) const;

private:
    LordsDayService() = default;
};

} // namespace lectorio
