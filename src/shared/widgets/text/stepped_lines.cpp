/*
 * Places lines by a running offset instead of their own heights, so mixed fonts keep even spacing.
 */
#include "shared/widgets/text/stepped_lines.h"

#include <QTextLayout>

#include <algorithm>

namespace lectorio {

double layOutSteppedLines(QTextLayout &layout, double width, double step)
{
    double y = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        // A 20 px line in a 24 px step starts 2 px down; a line taller than the step overhangs it
        // evenly.
        line.setPosition(QPointF(0, y + (step - line.height()) / 2.0));
        y += step;
    }
    layout.endLayout();
    return y;
}

} // namespace lectorio
