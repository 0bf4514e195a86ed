#pragma once

#include <QString>

namespace lectorio {

// The share action's icon: "ios_share" on the Apple platforms, "share" elsewhere.
[[nodiscard]] QString shareIconFor(const QString &platform);
[[nodiscard]] QString shareIconForThisPlatform();

} // namespace lectorio
