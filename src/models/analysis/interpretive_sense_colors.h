#pragma once

// The colour of each interpretive sense, shared by the synthesis board, its
// game and the commentator comparison.

#include <QString>
#include <QtGlobal>

namespace lectorio {

// An opaque 0xAARRGGBB colour; exact, case-sensitive keys, any other grey 0xFF7F8C8D.
[[nodiscard]] quint32 interpretiveSenseColor(const QString &key);

} // namespace lectorio
