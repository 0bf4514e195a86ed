/*
 * Computes a card's next box and due day from its previous state and the answer. Days are local
 * dates kept as text, which grading writes and the due check compares.
 */
#include "features/review/application/leitner.h"

#include "services/telemetry/telemetry_streams.h"

#include <algorithm>

namespace lectorio {

int Leitner::intervalDays(int box)
{
    switch (box) {
    case 2: return 1;
    case 3: return 3;
    case 4: return 7;
    case 5: return 14;
    default: return 0;
    }
}

QString Leitner::dayKey(const QDateTime &now) { return telemetryDayKey(now.toLocalTime().date()); }

LeitnerState Leitner::grade(const std::optional<LeitnerState> &prior, bool correct, const QDateTime &now)
{
    LeitnerState next;
    next.g = now.toMSecsSinceEpoch();
    if (!correct) {
        next.box = 1;
        next.due = dayKey(now);
        return next;
    }
    // A card without a state counts as box 1, so its first right answer leads to box 2, due
    // tomorrow. The sum is 64-bit and clamped because a stored box may be any int: 9 becomes 5,
    // and -3 becomes 1.
    const qint64 priorBox = prior ? prior->box : 1;
    next.box = int(std::clamp<qint64>(priorBox + 1, 1, LeitnerState::kLearnedBox));
    // Calendar days, so that a clock change never stretches a week to eight days.
    next.due = telemetryDayKey(now.toLocalTime().date().addDays(intervalDays(next.box)));
    return next;
}

bool Leitner::isDue(const std::optional<LeitnerState> &state, const QDateTime &now)
{
    // Zero-filled year-first dates sort as text in calendar order: "2025-09-30" comes before
    // "2025-10-01".
    return !state || state->due.isEmpty() || state->due <= dayKey(now);
}

} // namespace lectorio
