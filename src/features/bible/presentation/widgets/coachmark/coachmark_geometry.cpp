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

QRectF wholeLinesOf(const QList<QRectF> &items, const QRectF &run)
{
    // An item shares the lines when more than a quarter of it lies within them:
    // a line that only touches them (or overlaps by its leading) does not.
    const auto sharesLines = [](const QRectF &item, const QRectF &lines) {
        const double overlap = std::min(item.bottom(), lines.bottom()) - std::max(item.top(), lines.top());
        return overlap > std::min(item.height(), lines.height()) / 4;
    };
    QRectF lines = run;
    for (bool grew = true; grew;) {
        grew = false;
        for (const QRectF &item : items) {
            if (item.width() <= 0 || item.height() <= 0 || !sharesLines(item, lines))
                continue;
            const QRectF joined = lines.united(item);
            if (joined.top() < lines.top() || joined.bottom() > lines.bottom())
                grew = true;
            lines = joined;
        }
    }
    return lines;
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
    // Line boxes carry their own leading, most of it under the glyphs: the
    // hole's lower edge, with the ring drawn across it, sits that far up, in
    // the gap between the lines rather than on the next line's letters.
    const double pad = kCoachmarkHolePadding;
    const QRectF hole(QPointF(flow.left() - pad, flow.top() + run.top()),
                      QPointF(flow.left() + flow.width() + pad, flow.top() + run.bottom() - pad));
    return coachmarkSpotlightRect(hole, screen, ceiling);
}

} // namespace lectorio
