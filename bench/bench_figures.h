#pragma once

// Figures a benchmark reports besides its table, printed by the shared main
// after the table as one line each: "<name>: <value> <unit>".

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace lectorio::bench {

struct Figure {
    std::string name;
    double value;
    std::string unit;
};

// With LECTORIO_BENCH_SMOKE set each benchmark runs a few times only: CI checks
// that every benchmark still runs and prints its figures, not what they are.
inline bool smokeRun()
{
    static const bool smoke = std::getenv("LECTORIO_BENCH_SMOKE") != nullptr;
    return smoke;
}

// Three runs keep the figures that drop a cold first run or take a median.
inline int runs(int iterations)
{
    return smokeRun() ? std::min(iterations, 3) : iterations;
}

// A size or duration for a full run, and the small one a smoke run uses.
template <typename T> T fullOrSmoke(T full, T smoke)
{
    return smokeRun() ? smoke : full;
}

inline std::vector<Figure> &figures()
{
    static std::vector<Figure> all;
    return all;
}

// A benchmark that runs again (the library sizes its runs) reports its last value.
inline void reportFigure(std::string name, double value, std::string unit)
{
    for (Figure &figure : figures()) {
        if (figure.name == name) {
            figure = {std::move(name), value, std::move(unit)};
            return;
        }
    }
    figures().push_back({std::move(name), value, std::move(unit)});
}

// The middle of the timed runs (the mean of the two middle ones for an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline void printFigures()
{
    for (const Figure &figure : figures())
        std::printf("%s: %.3f %s\n", figure.name.c_str(), figure.value, figure.unit.c_str());
}

} // namespace lectorio::bench
