/*
 * Spreads pericopes along the rail and finds the one nearest to a fraction. The build asks the
 * placers for each natural place, gathers the pericopes that share one, and cuts the rail into
 * cells halfway between neighbouring places; each group then divides its cell evenly. The
 * resulting lists run in parallel and in rising order, which the binary search in at() depends on.
 */
#include "services/chronology/chronology_rail_stops.h"

#include <QMap>

#include <cmath>

namespace lectorio {

namespace {

// The dash keeps an absent number apart from 0 in the identity.
QString optionalNumberText(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}

} // namespace

QString pericopeIdentity(const Pericope &p)
{
    return QStringList{p.book,
                       QString::number(p.startChapter),
                       QString::number(p.startVerse),
                       QString::number(p.endChapter),
                       QString::number(p.endVerse),
                       QString::number(p.era),
                       optionalNumberText(p.low),
                       optionalNumberText(p.high),
                       optionalNumberText(p.amFrom),
                       optionalNumberText(p.amTo),
                       p.confidence,
                       p.title}
        .join(QLatin1Char('|'));
}

ChronologyRailStops::ChronologyRailStops(Placer yearPlacer, Placer countPlacer)
    : _yearPlacer(std::move(yearPlacer)), _countPlacer(std::move(countPlacer))
{
}

// Years take precedence over years from creation, and year() must hold a value whenever low does.
// A count range is placed by its middle: 130 to 930 goes to 530. An empty placer yields no place,
// since calling an empty std::function would throw.
std::optional<double> ChronologyRailStops::_place(const Pericope &pericope) const
{
    if (pericope.low)
        return _yearPlacer ? _yearPlacer(*pericope.year()) : std::nullopt;
    if (pericope.amFrom) {
        const double mid = (double(*pericope.amFrom) + double(pericope.amTo.value_or(*pericope.amFrom))) / 2.0;
        return _countPlacer ? _countPlacer(mid) : std::nullopt;
    }
    return std::nullopt;
}

ChronologyRailStops ChronologyRailStops::build(const QList<Pericope> &pericopes, Placer yearPlacer, Placer countPlacer)
{
    ChronologyRailStops stops(std::move(yearPlacer), std::move(countPlacer));
    // Points into the caller's list, which stays alive for the whole build; the stops receive
    // copies.
    QMap<double, QList<const Pericope *>> byPlace; // ascending places
    for (const Pericope &pericope : pericopes) {
        if (const auto place = stops._place(pericope))
            byPlace[*place].push_back(&pericope);
    }
    const QList<double> places = byPlace.keys();
    stops._pericopes.reserve(pericopes.size());
    stops._fractions.reserve(pericopes.size());
    for (qsizetype i = 0; i < places.size(); ++i) {
        // The outer cells reach the ends of the rail. With two pericopes at 0.2 and one at 0.6,
        // the first cell is 0 to 0.4 and gives 0.1 and 0.3; the second is 0.4 to 1 and gives 0.7.
        const double lo = i == 0 ? 0.0 : (places[i - 1] + places[i]) / 2;
        const double hi = i == places.size() - 1 ? 1.0 : (places[i] + places[i + 1]) / 2;
        const QList<const Pericope *> &group = byPlace[places[i]];
        const double part = (hi - lo) / double(group.size());
        for (qsizetype j = 0; j < group.size(); ++j) {
            const double position = lo + part * (double(j) + 0.5);
            stops._pericopes.push_back(*group[j]);
            stops._fractions.push_back(position);
            // Of pericopes alike in every field, the last position is the one kept.
            stops._fractionByPericope.insert(pericopeIdentity(*group[j]), position);
        }
    }
    return stops;
}

std::optional<Pericope> ChronologyRailStops::at(double fraction) const
{
    if (_fractions.isEmpty())
        return std::nullopt;
    // Finds the first stop at or after the fraction, or the last stop when there is none; the stop
    // before it may still be nearer and is compared afterwards.
    qsizetype lo = 0, hi = _fractions.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (_fractions[mid] >= fraction)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo > 0 && std::abs(fraction - _fractions[lo - 1]) <= std::abs(_fractions[lo] - fraction))
        --lo;
    return _pericopes[lo];
}

std::optional<double> ChronologyRailStops::fractionOf(const Pericope &pericope) const
{
    if (const auto found = _fractionByPericope.constFind(pericopeIdentity(pericope));
        found != _fractionByPericope.constEnd())
        return *found;
    return _place(pericope);
}

} // namespace lectorio
