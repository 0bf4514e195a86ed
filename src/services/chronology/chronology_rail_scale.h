#pragma once

#include "models/chronology/bible_era.h"

#include <QList>

#include <optional>

namespace lectorio {

// The timeline rail's mapping between years (or years from creation) and
// fractions 0..1. The rail is the count segment (when any pericope carries
// years from creation) followed by one segment per era, each weighted by its
// share.
class ChronologyRailScale final {
public:
    static constexpr int kCountShare = 7;

    struct Segment {
        double start = 0;           // relative to the queried window
        std::optional<BibleEra> era; // none for the count segment
        double end = 0;
    };

    ChronologyRailScale(QList<BibleEra> eras, int countSpan);

    [[nodiscard]] const QList<BibleEra> &eras() const { return _eras; }
    [[nodiscard]] int countSpan() const { return _countSpan; }
    [[nodiscard]] int total() const { return _total; }
    [[nodiscard]] double countEnd() const { return _countEnd; }

    [[nodiscard]] std::optional<double> fractionForYear(double year) const;
    [[nodiscard]] std::optional<double> fractionForCount(double count) const;
    [[nodiscard]] std::optional<double> yearForFraction(double fraction) const;
    [[nodiscard]] std::optional<double> countForFraction(double fraction) const;
    [[nodiscard]] std::optional<BibleEra> eraAtFraction(double fraction) const;
    // The pieces of the rail inside the window from a to b, clipped to it.
    [[nodiscard]] QList<Segment> segments(double a, double b) const;

private:
    [[nodiscard]] bool hasCountSegment() const { return _countSpan >= 1; }

    QList<BibleEra> _eras;
    int _countSpan = 0;
    int _total = 0;
    double _countEnd = 0;
};

} // namespace lectorio
