#pragma once

#include <QColor>
#include <QString>

namespace lectorio {

// The colour that marks a letter tradition (constants/letter_traditions.h).
[[nodiscard]] QColor traditionColor(const QString &tradition);

} // namespace lectorio
