/*
 * Turns a tradition's packed ARGB value into a QColor, alpha kept.
 */
#include "theme/tradition_colors.h"

#include "constants/letter_traditions.h"

namespace lectorio {

QColor traditionColor(const QString &tradition) { return QColor::fromRgba(traditionColorArgb(tradition)); }

} // namespace lectorio
