#pragma once

#include "models/chronology/pericope.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

// The pericopes laid out as stops along the rail: pericopes that share a
// place split its cell so that none sit on one point.
class ChronologyRailStops final {
public:
    using Placer = std::function<std::optional<double>(double)>;

    // Pericopes are given book by book; inside one place they keep that order.
    [[nodiscard]] static ChronologyRailStops build(const QList<Pericope> &pericopes, Placer yearPlacer,
                                                   Placer countPlacer);

    [[nodiscard]] const QList<Pericope> &pericopes() const { return _pericopes; }
    [[nodiscard]] const QList<double> &fractions() const { return _fractions; }

    // The stop nearest to the fraction; a tie goes to the earlier stop.
    [[nodiscard]] std::optional<Pericope> at(double fraction) const;
    // The stop position, else the natural place (none when undated and uncounted).
    [[nodiscard]] std::optional<double> fractionOf(const Pericope &pericope) const;

private:
    ChronologyRailStops(Placer yearPlacer, Placer countPlacer);
    [[nodiscard]] std::optional<double> _place(const Pericope &pericope) const;

    QList<Pericope> _pericopes;
    QList<double> _fractions;
    QHash<QString, double> _fractionByPericope;
    Placer _yearPlacer;
    Placer _countPlacer;
};

// Tells apart every pericope whose fields differ: a pericope handed back by
// the index finds its own stop.
[[nodiscard]] QString pericopeIdentity(const Pericope &pericope);

} // namespace lectorio
