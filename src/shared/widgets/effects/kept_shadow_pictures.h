#pragma once

// What the box shadows keep for later paints, for checks on their memory.

#include <QtGlobal>

namespace lectorio {

// The bytes of the shadow pictures kept for later paints.
[[nodiscard]] qsizetype keptShadowPictureBytes();

} // namespace lectorio
