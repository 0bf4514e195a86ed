#pragma once

// The look of a tour's sample card (the synthesis, the sermon entry): the
// surface at 0.4 under the stained-glass gradient and overlay, a border and
// corners of 22.

#include "shared/widgets/effects/box_decoration.h"

namespace lectorio {

[[nodiscard]] BoxDecoration tourShowcaseCardDecoration();

} // namespace lectorio
