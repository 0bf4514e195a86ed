/*
 * Ranks a word's renderings by count and cuts them into donut wedges: the first
 * kRenderingWedgeSlots get their own colours, and the rest are summed into one grey wedge or
 * listed singly as tail rows. Both builders sort alike and divide by the total of the whole list,
 * so the tail's fractions add up to the grey wedge's. Two small helpers give a wedge its arc and
 * check a Strong's number.
 */
#include "features/lexicon_text/application/rendering_wedges.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <numbers>
#include <numeric>

namespace lectorio {
namespace {

QList<WordRenderingStat> sortedByCount(QList<WordRenderingStat> renderings)
{
    // Stable, so equal counts keep their incoming order and both builders cut the list at the same
    // place.
    std::stable_sort(renderings.begin(), renderings.end(),
                     [](const WordRenderingStat &a, const WordRenderingStat &b) { return a.count > b.count; });
    return renderings;
}

int totalCountOf(const QList<WordRenderingStat> &renderings)
{
    return std::accumulate(renderings.cbegin(), renderings.cend(), 0,
                           [](int sum, const WordRenderingStat &stat) { return sum + stat.count; });
}

} // namespace

quint32 renderingWedgeColour(int position)
{
    static constexpr std::array<quint32, kRenderingWedgeSlots> colours{0xFF2F4F73, 0xFF1F8E8E, 0xFFD4A85F,
                                                                    0xFFB56B5C, 0xFF8B6CA8, 0xFF5A8B5E};
    return position >= 0 && position < kRenderingWedgeSlots ? colours.at(position) : kRenderingOtherColour;
}

QList<RenderingWedge> buildRenderingWedges(const QList<WordRenderingStat> &renderings)
{
    const QList<WordRenderingStat> sorted = sortedByCount(renderings);
    const int total = totalCountOf(sorted);
    if (sorted.isEmpty() || total == 0)
        return {};
    QList<RenderingWedge> wedges;
    for (int i = 0; i < std::min<qsizetype>(kRenderingWedgeSlots, sorted.size()); ++i)
        wedges.append({sorted.at(i).rendering, sorted.at(i).count, double(sorted.at(i).count) / total,
                       renderingWedgeColour(i), false});
    // Counts 50, 20, 10, 8, 5, 3, 2 and 2 total 100, so the last wedge reads "+2 other" with count
    // 4 and fraction 0.04.
    if (sorted.size() > kRenderingWedgeSlots) {
        const QList<WordRenderingStat> rest = sorted.mid(kRenderingWedgeSlots);
        const int others = totalCountOf(rest);
        wedges.append({QLatin1Char('+') + QString::number(rest.size()) + QStringLiteral(" other"), others,
                       double(others) / total, kRenderingOtherColour, true});
    }
    return wedges;
}

QList<RenderingWedge> buildTailWedges(const QList<WordRenderingStat> &renderings)
{
    const QList<WordRenderingStat> sorted = sortedByCount(renderings);
    const int total = totalCountOf(sorted);
    if (total == 0)
        return {};
    QList<RenderingWedge> tail;
    // With six renderings or fewer, mid() is empty and so is the tail.
    for (const WordRenderingStat &stat : sorted.mid(kRenderingWedgeSlots))
        tail.append({stat.rendering, stat.count, double(stat.count) / total, kRenderingOtherColour, false});
    return tail;
}

double renderingWedgeSweep(double fraction, int wedgeCount)
{
    // Seven wedges give up 0.084 radians to gaps, so a fraction of 0.5 sweeps about 3.1 radians.
    return fraction * (2 * std::numbers::pi - wedgeCount * kRenderingWedgeGap);
}

std::optional<QString> renderingsLexiconTarget(const std::optional<QString> &strong)
{
    static const QRegularExpression lexeme(QStringLiteral("^[GH]\\d+[A-Za-z]?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // An absent number becomes an empty string, which the pattern rejects; letter case is kept as
    // given.
    const QString trimmed = strong ? strong->trimmed() : QString();
    if (!lexeme.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed;
}

} // namespace lectorio
