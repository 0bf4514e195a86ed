#pragma once

// The next frame of a looping animation painted straight into its window's
// picture, over what lay beneath the widget at its last ordinary paint. An
// ordinary update would have Qt repaint every widget under the frame (page,
// cards, their shadows) sixty times a second for a picture that did not
// change; this costs the widget's own drawing and that of what stands above
// it there. Whatever it cannot paint so (nothing kept beneath yet, the widget
// moved or is hidden) is left to an ordinary update, which keeps what is
// beneath again.

#include <QImage>
#include <QPoint>
#include <QRegion>

#include <functional>

class QPainter;
class QWidget;

namespace lectorio {

class DirectFrames final {
public:
    explicit DirectFrames(QWidget &widget) : _widget(widget) {}

    // From the widget's paintEvent, before it draws: keeps the window's
    // picture beneath `region` (widget coordinates).
    void keepBeneath(const QPainter &painter, const QRegion &region);

    using Draw = std::function<void(QPainter &, const QRect &)>;

    // Paints `region` of the widget now: what lay beneath, then the widget
    // (`draw` for each rectangle of the region, the painter clipped to it; or
    // without one, its own paintEvent and its children), then what stands
    // above it there. The rest of the region that can be seen is updated as
    // usual. Returns the part painted now.
    QRegion paint(const QRegion &region, const Draw &draw = {});

private:
    // The part of `visible` (the widget's coordinates; the widget stands at `offset` in `top`) painted now.
    [[nodiscard]] QRegion paintableNow(const QRegion &visible, const QWidget &top, QPoint offset) const;
    void forget();

    QWidget &_widget;
    QImage _beneath; // the widget's rect in device pixels, in the window picture's format
    QRegion _kept;   // widget coordinates
    QPoint _origin;  // where the widget's top left stood in the picture, in device pixels
    int _scale = 0;
    bool _painting = false;
};

} // namespace lectorio
