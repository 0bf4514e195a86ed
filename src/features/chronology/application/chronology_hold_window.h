#pragma once

// The zoom window of the chronology rail: a twelfth of the rail around the
// held point, the window drawn part-way through the zoom, and the mapping
// between positions on the strip and rail fractions.

#include <optional>

namespace lectorio {

struct RailWindow {
    double start = 0;
    double end = 1;
};

class ChronologyHoldWindow final {
public:
    explicit ChronologyHoldWindow(std::optional<double> held = std::nullopt) : _held(held) {}

    [[nodiscard]] std::optional<RailWindow> zoomedWindow() const;
    [[nodiscard]] std::optional<RailWindow> windowAt(double t) const;
    [[nodiscard]] std::optional<double> drawnFractionFor(std::optional<double> fraction, double t) const;
    [[nodiscard]] double railFractionFrom(double x, double t) const;

private:
    std::optional<double> _held;
};

} // namespace lectorio
