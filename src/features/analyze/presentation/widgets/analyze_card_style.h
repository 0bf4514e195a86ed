#pragma once

// The look of the hub's cards: a fill under the kit's stained-glass card
// gradient and glass overlay, with or without the 1.5 border.

#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/text/kit_text.h"

namespace lectorio {

[[nodiscard]] DecoratedBox::DecorationSource analyzeCardDecoration(ColourRole fill, double radius, bool border = true);

} // namespace lectorio
