#pragma once

// The colour of each step kind, shared by the step tiles, the journey
// checkpoints and the scripture hero.

#include "services/devotional/progress/devotional_step.h"

#include <QColor>

#include <optional>

namespace lectorio {

// The table's colour of a kind, none when the table lacks it.
[[nodiscard]] std::optional<QColor> devotionalStepTableTint(DevotionalStepKind kind);

// The app's primary colour for a kind the table lacks.
[[nodiscard]] QColor devotionalStepTint(DevotionalStepKind kind);

} // namespace lectorio
