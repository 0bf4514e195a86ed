#pragma once

// The Leitner state of one quiz card, as stored and synced.

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

struct LeitnerState {
    static constexpr int kLearnedBox = 5;

    // 1 (new or missed) to 5 (learned); a stored value may lie outside.
    int box = 1;
    // The local day ("yyyy-MM-dd") from which the card is due; empty when absent.
    QString due;
    // Epoch milliseconds of the last grading; 0 when absent. The version in sync.
    qint64 g = 0;

    [[nodiscard]] bool isLearned() const { return box >= kLearnedBox; }

    // {"box", "due", "g"}, "g" only when above 0.
    [[nodiscard]] Json toJson() const;
    // Absent or null keys take their defaults (box 1, due "", g 0); numbers are
    // truncated. None when the value is not an object, or box or g is not a
    // number, or due is not text.
    [[nodiscard]] static std::optional<LeitnerState> fromJson(const Json &value);

    bool operator==(const LeitnerState &) const = default;
};

} // namespace lectorio
