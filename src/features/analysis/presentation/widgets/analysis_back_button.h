#pragma once

#include <QString>

#include <functional>

namespace lectorio {

class TapSurface;

// The analysis views' back arrow: a primary arrow in 4 px of tap margin.
[[nodiscard]] TapSurface *analysisBackButton(std::function<void()> onBack, const QString &objectName);

} // namespace lectorio
