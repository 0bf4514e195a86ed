#pragma once

// The next frame of a looping animation painted straight into its window's
// picture, over what lay beneath the widget at its last ordinary paint. An
// ordinary update would have Qt repaint every widget under the frame (page,
// cards, their shadows) sixty times a second for a picture that did not
// change; this costs the widget's own drawing and that of what stands above
// it there, which is kept too until the window is painted there again.
// Whatever it cannot paint so (nothing kept beneath yet, the widget moved or
// is hidden) is left to an ordinary update, which keeps what is beneath again.

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRegion>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace lectorio {

class DirectFrames final {
public:
    explicit DirectFrames(QWidget &widget);
    ~DirectFrames();
    DirectFrames(const DirectFrames &) = delete;
    DirectFrames &operator=(const DirectFrames &) = delete;

    // From the widget's paintEvent, before it draws: keeps the window's
    // picture beneath `region` (widget coordinates).
    void keepBeneath(const QPainter &painter, const QRegion &region);

    using Draw = std::function<void(QPainter &, const QRect &)>;

    // Paints `region` of the widget now: what lay beneath, then `draw` for
    // each rectangle of the region (the painter clipped to it), then its
    // children and what stands above it there. The rest of the region that
    // can be seen is updated as usual. Returns the part painted now.
    QRegion paint(const QRegion &region, const Draw &draw);

    // As paint(), for a frame that is one premultiplied picture of the widget,
    // at its pixel ratio, which must live as long as the frames do.
    QRegion paintPicture(const QRegion &region, const QImage &frame);

    // A rectangle of the widget that shows `draw` faded in to `weight` (0 to 1).
    struct Fade {
        QRect rect;
        double weight;
    };
    // A frame that only fades one drawing in and out, each rectangle (apart
    // from the others) at its own weight. Where only kept pictures stand above,
    // the frame with none of the drawing and with all of it (`full`) are composed
    // once, beneath and above included, until the window is painted there
    // again, and each frame mixes the two; otherwise it is painted as by
    // paint() with `draw`, which draws each rectangle at its weight.
    QRegion paintFades(const std::vector<Fade> &fades, const Draw &full, const Draw &draw);

private:
    class FramePainter;

    // A step of drawing what stands above the frame, kept until the window is painted there again.
    struct Above {
        enum Kind { kept, looping, rendered } kind;
        struct Part {
            QPointer<QWidget> widget;
            QPoint at;      // where it stands, in this widget's coordinates
            QRegion source; // of it, drawn over the frame
        };
        std::vector<Part> parts;
        QRegion area;  // of the kept picture, in this widget's coordinates
        QImage picture; // the parts drawn together, over the area's bounds
    };

    // Where the widget stands in its window and what of it shows there.
    struct Placement {
        quint64 changes; // of the widget tree, when worked out
        QWidget *top;
        QPoint offset; // in `top`
        QRegion visible;
        bool drawnOnTheWindow; // by no native ancestor, through no effect that moves, scales or fades it
    };
    const Placement &placement();
    // The part of `visible` (the widget's coordinates) painted now.
    [[nodiscard]] QRegion paintableNow(const QRegion &visible, const Placement &placed) const;
    // Copies the window's picture beneath `region` (widget coordinates).
    void keep(const QImage &picture, const QRegion &region);
    void forget();
    void forgetAbove();
    void planAbove(const QRegion &painted);
    [[nodiscard]] bool aboveHolds(const QRegion &painted) const;
    // Draws what stands above into the window's picture, where this widget stands at `offset`.
    void drawAbove(FramePainter &painter, QImage &picture, QPoint offset);
    // Paints what of `region` can be painted now with `drawFrame`, which draws the
    // frame's `direct` part into the window's picture, where the widget stands at `offset`.
    using Compose = std::function<void(QImage &picture, QPoint offset, const QRegion &direct)>;
    QRegion paintNow(const QRegion &region, const Compose &drawFrame);
    void compose(QImage &picture, QPoint offset, const QRegion &direct, const Draw &draw);
    // Over the frame's `direct` part, laid in the window's picture: what stands above it.
    void finishFrame(FramePainter &painter, QImage &picture, QPoint offset, const QRegion &direct);
    // The frames at a fade's two ends over `direct`, when only kept pictures stand above.
    [[nodiscard]] bool composeFadeEnds(const QRegion &direct, const Draw &full);
    void mixFadeEnds(QImage &picture, const std::vector<Fade> &fades, const QRegion &direct) const;

    QWidget &_widget;
    QImage _beneath; // the widget's rect in device pixels, in the window picture's format
    QRegion _kept;   // widget coordinates
    QPoint _origin;  // where the widget's top left stood in the picture, in device pixels
    int _scale = 0;
    std::vector<Above> _above;
    QRegion _abovePainted; // the part of the frame `_above` was planned for
    Draw _draw; // the last frame's drawing, for the frames of widgets beneath this one
    QImage _fadedOut; // a fade's ends over `_fadeEnds`, in the widget's device pixels
    QImage _fadedIn;
    QRegion _fadeEnds;
    std::optional<Placement> _placement;
};

} // namespace lectorio
