#pragma once

// The "flash" token of reader locations: every request carries a new value,
// so the reader flashes the verse again even when it already shows it.

#include <QString>

namespace lectorio {

// "&flash=" and the next value of the process-wide counter (1 first).
[[nodiscard]] QString verseLandingFlashQuery();

// A reader location with a verse ("/bible?…verse=…") with its old token
// dropped and a fresh one appended; the other keys keep their order, one
// value each. Anything else, or a text that is no URI, comes back unchanged.
[[nodiscard]] QString withVerseLandingFlash(const QString &location);

} // namespace lectorio
