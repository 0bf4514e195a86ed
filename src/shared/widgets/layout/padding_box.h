#pragma once

#include <QMargins>

class QWidget;

namespace lectorio {

// The child inside a plain holder with these insets (heights for widths pass through).
[[nodiscard]] QWidget *padded(QWidget *child, const QMargins &insets);

} // namespace lectorio
