#pragma once

// A one-line text cut to a width with an ellipsis, remembered: widgets that
// paint the same label on every frame shape it once.

#include <QFont>
#include <QString>

namespace lectorio {

[[nodiscard]] QString elidedText(const QFont &font, const QString &text, double width);

} // namespace lectorio
