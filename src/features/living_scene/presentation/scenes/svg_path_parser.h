#pragma once

// SVG 1.1 path data (M, L, H, V, C, S, Q, T, A, Z and their relative forms)
// read into a painter path. Malformed data is drawn up to the first error,
// as SVG renders it.

#include <QPainterPath>
#include <QStringView>

namespace lectorio {

[[nodiscard]] QPainterPath parseSvgPath(QStringView data);

} // namespace lectorio
