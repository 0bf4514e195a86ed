#pragma once

// Everything the reader paints under a verse flow's text: the landing
// flash, the marks and the selection bands. Tiles and prose runs install the same set.

#include "features/bible/presentation/widgets/verse_flow_view.h"

namespace lectorio {

[[nodiscard]] VerseFlowUnderlays readerFlowUnderlays();

} // namespace lectorio
