#pragma once

// The arithmetic of the two chronology charts: where a year sits on the
// plot, the axis ticks, the bar spans and the texts of the patriarch lives.

#include "models/chronology/patriarch.h"

#include <QList>
#include <QString>

namespace lectorio {

inline constexpr double kChartNameColumn = 78;
inline constexpr double kChartNameGap = 7;
inline constexpr double kChartMinBar = 3;
inline constexpr double kChartMinPlot = 40;

// The plot's width at an available width; none (≤ 40) means no chart.
[[nodiscard]] double chartPlotWidth(double available);

// Patriarchs: years from creation, year 1 at the left, the last year at the right.
class PatriarchScale final {
public:
    PatriarchScale(int last, double width);
    [[nodiscard]] double span() const { return _span; }
    [[nodiscard]] double x(double year) const;
    // 1, then 500, 1000, … while below the last year.
    [[nodiscard]] QList<int> ticks() const;
    // The hollow outer span of both readings and the solid span of either, each at least 3 px wide.
    [[nodiscard]] std::pair<double, double> outerSpan(const Patriarch &p) const;
    [[nodiscard]] std::pair<double, double> solidSpan(const Patriarch &p) const;
    // Right of the outer span when the age text fits there, else left of it.
    [[nodiscard]] double ageLeft(const Patriarch &p, double textWidth) const;

private:
    int _last;
    double _span;
    double _width;
};

[[nodiscard]] int patriarchAge(const Patriarch &p);
[[nodiscard]] QString patriarchTooltip(const Patriarch &p);
[[nodiscard]] bool patriarchHasTwoReadings(const Patriarch &p);

// Kings and prophets: years BC, the earliest at the left.
class SynchronismScale final {
public:
    SynchronismScale(int first, int last, double width);
    [[nodiscard]] double span() const { return _span; }
    [[nodiscard]] double x(double year) const;
    // Bar left and width of a reign from `from` to `to`.
    [[nodiscard]] std::pair<double, double> bar(int from, int to) const;
    // The century steps from first down to last: 900, 800, 700, 600 for 931–586.
    [[nodiscard]] QList<int> ticks() const;

private:
    int _first;
    int _last;
    double _span;
    double _width;
};

// "930–586 BC · 24 reigns and ministries": the years are the chart's fixed title range.
[[nodiscard]] QString synchronismNote(qsizetype figures);

} // namespace lectorio
