#pragma once

// A label on a rounded box: the hub's badges, hue chips, pills and kickers.

#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/text/kit_text.h"

#include <QMargins>

namespace lectorio {

// A rounded box of `radius` filled (when `fill` is set) and outlined (when
// `border` is set, `borderWidth` wide), its colours read at every paint.
[[nodiscard]] DecoratedBox::DecorationSource analyzeChipDecoration(double radius, ColourRole fill,
                                                                   ColourRole border = {}, double borderWidth = 0);

// The text at its own width inside the box with `insets`.
[[nodiscard]] DecoratedBox *analyzeChip(const QString &text, KitTextStyle style,
                                        DecoratedBox::DecorationSource decoration, QMargins insets);

} // namespace lectorio
