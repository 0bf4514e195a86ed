#pragma once

// The five-box Leitner schedule: a right answer moves a card up one box and
// waits longer before asking again; a wrong one sends it back to box 1, due
// the same day.

#include "features/review/application/leitner_state.h"

#include <QDateTime>

#include <optional>

namespace lectorio {

class Leitner final {
public:
    Leitner() = delete;

    // Days until a card in that box is due again after a right answer.
    [[nodiscard]] static int intervalDays(int box);
    // The new state as of `now`: due today plus the box's interval in
    // calendar days of now's local date.
    [[nodiscard]] static LeitnerState grade(const std::optional<LeitnerState> &prior, bool correct, const QDateTime &now);
    // No state, no due day, or a due day not after now's local day.
    [[nodiscard]] static bool isDue(const std::optional<LeitnerState> &state, const QDateTime &now);
    // Now's local date as "yyyy-MM-dd".
    [[nodiscard]] static QString dayKey(const QDateTime &now);
};

} // namespace lectorio
