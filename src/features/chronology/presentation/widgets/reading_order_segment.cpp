/*
 * Fixes the widget's height at zero while its width may expand in layouts.
 */
#include "features/chronology/presentation/widgets/reading_order_segment.h"

namespace lectorio {

ReadingOrderSegment::ReadingOrderSegment(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace lectorio
