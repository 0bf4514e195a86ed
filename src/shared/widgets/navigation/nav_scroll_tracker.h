#pragma once

// Hide on scroll: scrolling towards the end of a page hides the bottom bar;
// scrolling back towards the start by the threshold, or reaching the very
// start, shows it again.

#include <QString>

namespace lectorio {

class NavScrollTracker final {
public:
    static constexpr double kThreshold = 560;
    static constexpr double kReaderThreshold = 440;

    enum class Direction { idle, forward, reverse }; // forward: towards the start

    // What the bar should do after a step: stay, hide or show.
    enum class Outcome { none, hide, show };

    // A scroll position change of the scrollable by `delta` (positive towards
    // the end), landing at `offset` above its minimum.
    Outcome scrolled(double delta, double offset, const QString &location);
    // The user stopped scrolling.
    void idle();
    // A new location forgets the scroll state.
    void reset();

    [[nodiscard]] Direction direction() const { return _direction; }
    [[nodiscard]] double upwardDistance() const { return _upward; }

private:
    Direction _direction = Direction::idle;
    double _upward = 0;
};

} // namespace lectorio
