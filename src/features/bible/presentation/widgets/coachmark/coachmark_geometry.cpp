#include "features/bible/presentation/widgets/coachmark/coachmark_geometry.h"

#include <algorithm>

namespace lectorio {

std::optional<QRectF> verseRunRect(const QList<QRectF> &items, int start, std::optional<int> end)
{
    const qsizetype stop = end ? std::min<qsizetype>(*end, items.size()) : items.size();
    std::optional<QRectF> run;
    for (qsizetype i = start + 1; i < stop; ++i) {
        const QRectF &item = items.at(i);
        if (item.width() <= 0 || item.height() <= 0)
            continue;
        run = run ? run->united(item) : item;
    }
    return run;
}

std::optional<QRectF> coachmarkSpotlightRect(const QRectF &rect, const QSizeF &screen, double ceiling)
{
    const double top = std::clamp(ceiling, 0.0, screen.height());
    const QRectF clamped(QPointF(std::clamp(rect.left(), 0.0, screen.width()), std::clamp(rect.top(), top, screen.height())),
                         QPointF(std::clamp(rect.right(), 0.0, screen.width()),
                                 std::clamp(rect.bottom(), top, screen.height())));
    if (clamped.height() < kCoachmarkMinHoleHeight)
        return std::nullopt;
    return clamped;
}

std::optional<QRectF> tileCoachmarkHole(const QRectF &tile, const QSizeF &screen, double ceiling)
{
    const double pad = kCoachmarkHolePadding;
    return coachmarkSpotlightRect(tile.adjusted(-pad, -pad, pad, pad), screen, ceiling);
}

std::optional<QRectF> proseCoachmarkHole(const QRectF &flow, const QRectF &run, const QSizeF &screen, double ceiling)
{
    const double pad = kCoachmarkHolePadding;
    const QRectF hole(QPointF(flow.left() - pad, flow.top() + run.top() - pad),
                      QPointF(flow.left() + flow.width() + pad, flow.top() + run.bottom() + pad));
    return coachmarkSpotlightRect(hole, screen, ceiling);
}

} // namespace lectorio
