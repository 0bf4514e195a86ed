#pragma once

// Built into its own library with QtGui (see sound_effect_player.h).

#include <QUrl>

namespace lectorio {

// Hands an outside address to the system; false when nothing could open it.
[[nodiscard]] bool openExternalUrl(const QUrl &url);

} // namespace lectorio
