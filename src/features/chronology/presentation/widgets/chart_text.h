#pragma once

// Fonts and the two-reading note the chronology charts share.

#include "features/chronology/presentation/widgets/chronology_text_fonts.h"

namespace lectorio {

[[nodiscard]] inline QFont chartLaneFont() { return chronologyFont(9.5, QFont::ExtraBold, 1.2); }
[[nodiscard]] inline QFont chartNameFont() { return chronologyFont(10.5); }
[[nodiscard]] inline QFont chartSmallFont() { return chronologyFont(9.5); }
[[nodiscard]] inline QFont chartNoteFont() { return chronologyFont(10.5); }

} // namespace lectorio
