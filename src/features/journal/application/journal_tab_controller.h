#pragma once

// The four tabs of a summarised sermon as one selection: the index, the one
// before it, whether a tap's animated jump runs, and the animation value that
// glides from the old index to the new one (0 to 3). The tab grid paints the
// travel between two tabs from it.

#include "utils/animation_controller.h"

#include <QObject>
#include <QRectF>

#include <chrono>

namespace lectorio {

class JournalTabController final : public QObject {
    Q_OBJECT
public:
    static constexpr int kLength = 4;
    static constexpr std::chrono::milliseconds kJump{300};

    explicit JournalTabController(QObject *parent = nullptr);

    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] int previousIndex() const { return _previous; }
    // True while a tap's jump from the previous index runs.
    [[nodiscard]] bool indexIsChanging() const { return _changing; }
    [[nodiscard]] double animationValue() const { return _animation.value(); }

    // A tap: the index changes at once, the value glides there.
    void animateTo(int index);
    // A gesture between neighbours sets the value itself; the index follows the nearer tab.
    void setAnimationValue(double value);

Q_SIGNALS:
    void indexChanged(int index);
    // Every tick of the value and every change of the index.
    void ticked();

private:
    AnimationController _animation;
    int _index = 0;
    int _previous = 0;
    bool _changing = false;
};

// From one tab towards another, `fraction` of the way.
struct JournalTabTravel {
    int from = 0;
    int to = 0;
    double fraction = 0;

    friend bool operator==(const JournalTabTravel &, const JournalTabTravel &) = default;
};

[[nodiscard]] JournalTabTravel journalTabTravel(int index, int previousIndex, bool indexIsChanging, double value);
[[nodiscard]] JournalTabTravel journalTabTravel(const JournalTabController &controller);

// The emphasis of tab `tab` during the travel: 1 at rest on it, sliding between the two.
[[nodiscard]] double journalTabEmphasis(const JournalTabTravel &travel, int tab);

// The cell of tab i inside an inner width: two columns 6 apart, rows 50 apart, cells 44 high.
[[nodiscard]] QRectF journalTabCell(int tab, double innerWidth);
// The thumb's box: the cell of `from` moved towards `to`.
[[nodiscard]] QRectF journalTabThumbRect(const JournalTabTravel &travel, double innerWidth);
// 1 − 0.05 × sin(π × fraction) while moving between two tabs, else 1.
[[nodiscard]] double journalTabThumbScale(const JournalTabTravel &travel);

} // namespace lectorio
