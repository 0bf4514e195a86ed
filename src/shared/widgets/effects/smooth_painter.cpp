/*
 * Turns antialiasing on as soon as painting on the device begins.
 */
#include "shared/widgets/effects/smooth_painter.h"

namespace lectorio {

SmoothPainter::SmoothPainter(QPaintDevice *device) : QPainter(device) { setRenderHint(QPainter::Antialiasing); }

} // namespace lectorio
