#pragma once

// The rail beside a step tile: a dot (green check when done, a lock when
// locked) joined to its neighbours by segments, green between done steps.

#include <QColor>
#include <QWidget>

namespace lectorio {

struct DevotionalRailState {
    bool done = false;
    bool locked = false;
    bool previousDone = false;
    bool nextDone = false;
    bool isFirst = false;
    bool isLast = false;
};

struct DevotionalRailSegment {
    // None for the first tile's upper and the last tile's lower segment.
    bool shown = false;
    double width = 0;
    bool green = false;
};

class DevotionalStepRail final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 28;
    static constexpr double kDot = 26;

    explicit DevotionalStepRail(DevotionalRailState state, QWidget *parent = nullptr);

    [[nodiscard]] const DevotionalRailState &state() const { return _state; }
    [[nodiscard]] static DevotionalRailSegment upperSegment(const DevotionalRailState &state);
    [[nodiscard]] static DevotionalRailSegment lowerSegment(const DevotionalRailState &state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalRailState _state;
};

} // namespace lectorio
