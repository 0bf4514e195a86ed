#pragma once

// Eases a painted box (border, fill, text) from the colours it showed to
// those of its new look, repainting its owner as it runs.

#include <QColor>

#include <chrono>

class QPainter;
class QRectF;
class QWidget;

namespace lectorio {

class AnimationController;

struct BoxTones {
    QColor border;
    QColor fill;
    QColor ink;
};

class BoxToneBlend final {
public:
    // Starts at rest on the given colours.
    BoxToneBlend(std::chrono::milliseconds duration, QWidget *owner, BoxTones rest);

    // The colours to paint now on the way to target; target is asked each
    // time, so a theme change reaches a box at rest.
    [[nodiscard]] BoxTones at(const BoxTones &target) const;
    // Runs again from what is shown now, where shownTarget is the old look's colours.
    void restart(const BoxTones &shownTarget);
    [[nodiscard]] bool isRunning() const;

private:
    BoxTones _from;
    AnimationController *_clock;
};

// The rounded box (radius 12) with a 1.5 px border; leaves the pen on the text colour.
void paintToneBox(QPainter &painter, const BoxTones &tones, const QRectF &box);

} // namespace lectorio
