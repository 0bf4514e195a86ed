/*
 * Spreads colours evenly: three stops land at 0, 0.5 and 1, while a lone stop skips the division
 * by zero.
 */
#include "theme/even_gradient.h"

namespace lectorio {

QLinearGradient evenLinearGradient(const QList<QColor> &stops, const QPointF &from, const QPointF &to)
{
    QLinearGradient gradient(from, to);
    for (qsizetype i = 0; i < stops.size(); ++i)
        gradient.setColorAt(stops.size() == 1 ? 0.0 : double(i) / double(stops.size() - 1), stops[i]);
    return gradient;
}

} // namespace lectorio
