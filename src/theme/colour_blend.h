#pragma once

// Channel arithmetic on colours, as the kit's painters write it.

#include <QColor>

namespace lectorio {

// Channel-wise blend of a and b (alpha included) at t, each channel rounded.
[[nodiscard]] QColor lerpColor(const QColor &a, const QColor &b, double t);
// The same red, green and blue at alpha a (0..1).
[[nodiscard]] QColor withAlpha(const QColor &colour, double alpha);
// The colour painted over an opaque backdrop (source-over), opaque.
[[nodiscard]] QColor compositeOver(const QColor &colour, const QColor &backdrop);

} // namespace lectorio
