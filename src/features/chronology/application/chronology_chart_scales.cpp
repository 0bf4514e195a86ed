/*
 * Turns years into pixel positions for two charts and writes their captions. Each scale maps its
 * year range linearly onto 0 to its width through x(), which clamps, so a year outside the range
 * lands on an edge. Spans, bars and label positions all build on x().
 */
#include "features/chronology/application/chronology_chart_scales.h"

#include <algorithm>

namespace lectorio {

double chartPlotWidth(double available) { return available - kChartNameColumn - kChartNameGap; }

// The span is at least 1 because x() divides by it. The width must not be negative, since it is
// the upper bound of the clamp there.
PatriarchScale::PatriarchScale(int last, double width)
    : _last(last), _span(std::max(1, last - 1)), _width(width)
{
}

double PatriarchScale::x(double year) const { return std::clamp((year - 1) / _span * _width, 0.0, _width); }

QList<int> PatriarchScale::ticks() const
{
    QList<int> ticks{1};
    for (int tick = 500; tick < _last; tick += 500)
        ticks.append(tick);
    return ticks;
}

// Runs from the first birth reading to the later death reading, or to the only one when there is
// no second.
std::pair<double, double> PatriarchScale::outerSpan(const Patriarch &p) const
{
    const double start = x(p.born);
    return {start, std::max(kChartMinBar, x(p.diedTo.value_or(p.died)) - start)};
}

std::pair<double, double> PatriarchScale::solidSpan(const Patriarch &p) const
{
    const double start = x(p.bornTo.value_or(p.born));
    return {start, std::max(kChartMinBar, x(p.died) - start)};
}

double PatriarchScale::ageLeft(const Patriarch &p, double textWidth) const
{
    const auto [start, width] = outerSpan(p);
    const double end = start + width;
    // With a plot of 300, a bar ending at 280 and a text of 30, 315 exceeds 300, so the text goes
    // left.
    if (end + 5 + textWidth <= _width)
        return end + 5;
    // The inner max keeps the clamp's upper bound at 0 or more when the text is wider than the
    // plot.
    return std::clamp(start - 5 - textWidth, 0.0, std::max(0.0, _width - textWidth));
}

int patriarchAge(const Patriarch &p) { return p.lived.value_or(p.died - p.born); }

bool patriarchHasTwoReadings(const Patriarch &p) { return p.bornTo || p.diedTo; }

QString patriarchTooltip(const Patriarch &p)
{
    const QString age = QString::number(patriarchAge(p));
    if (!patriarchHasTwoReadings(p))
        return QStringLiteral("%1 · years %2 – %3 from creation · %4 years").arg(p.name).arg(p.born).arg(p.died).arg(age);
    return QStringLiteral("%1 · born %2 or %3, died %4 or %5 · %6 years")
        .arg(p.name)
        .arg(p.born)
        .arg(p.bornTo.value_or(p.born))
        .arg(p.died)
        .arg(p.diedTo.value_or(p.died))
        .arg(age);
}

// A data set of one single year has no span; it is taken as 1 so every figure sits at the left.
SynchronismScale::SynchronismScale(int first, int last, double width)
    : _first(first), _last(last), _span(std::max(1, first - last)), _width(width)
{
}

// Years BC count down, so the subtraction is reversed to make x grow with time.
double SynchronismScale::x(double year) const { return std::clamp((_first - year) / _span * _width, 0.0, _width); }

std::pair<double, double> SynchronismScale::bar(int from, int to) const
{
    const double left = x(from);
    return {left, std::min(_width, std::max(kChartMinBar, x(to) - left))};
}

QList<int> SynchronismScale::ticks() const
{
    QList<int> ticks;
    // Integer division rounds toward zero: 931 gives 900, but -50 would give 0, which the check
    // below rejects.
    for (int tick = _first / 100 * 100; tick > _last; tick -= 100)
        if (tick <= _first)
            ticks.append(tick);
    return ticks;
}

QString synchronismNote(qsizetype figures) { return QStringLiteral("930–586 BC · %1 reigns and ministries").arg(figures); }

} // namespace lectorio
