#include "shared/widgets/effects/direct_frames.h"

#include "shared/widgets/effects/surface_effect.h"

#include <QBackingStore>
#include <QGraphicsEffect>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <typeinfo>
#include <vector>

namespace lectorio {

namespace {

// The picture a window is drawn into, when it is an image.
QImage *windowPicture(const QWidget &window)
{
    QBackingStore *store = window.backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto *picture = static_cast<QImage *>(device);
    return picture->depth() == 32 ? picture : nullptr;
}

// Whole device pixels per logical one, or 0 for a fractional ratio.
int wholeScale(double ratio)
{
    const double whole = std::round(ratio);
    return whole >= 1 && whole == ratio ? int(whole) : 0;
}

// Copies `from` (a rectangle of `source`) to `to` in `target`, as far as both reach.
void copyPixels(const QImage &source, QRect from, QImage &target, QPoint to)
{
    const QRect inSource = from & source.rect();
    to += inSource.topLeft() - from.topLeft();
    const QRect inTarget = QRect(to, inSource.size()) & target.rect();
    if (inTarget.isEmpty())
        return;
    const QPoint start = inSource.topLeft() + (inTarget.topLeft() - to);
    const auto rowBytes = size_t(inTarget.width()) * 4;
    for (int y = 0; y < inTarget.height(); ++y) {
        const uchar *row = source.constScanLine(start.y() + y) + size_t(start.x()) * 4;
        std::memcpy(target.scanLine(inTarget.top() + y) + size_t(inTarget.left()) * 4, row, rowBytes);
    }
}

QRect scaled(const QRect &rect, int scale) { return {rect.topLeft() * scale, rect.size() * scale}; }

// A plain container draws nothing of its own; only its children do. (Any
// subclass may paint, with or without a meta-object of its own.)
bool drawsItself(const QWidget &widget)
{
    return typeid(widget) != typeid(QWidget) || widget.autoFillBackground() || widget.testAttribute(Qt::WA_StyledBackground);
}

// Whether each parent with an effect draws it onto the window as it stands:
// one that draws through a picture of itself (moved, scaled, faded) would
// show the frame elsewhere.
bool drawnInPlace(const QWidget &widget)
{
    for (const QWidget *part = &widget; part; part = part->parentWidget()) {
        const QGraphicsEffect *effect = part->graphicsEffect();
        if (!effect || !effect->isEnabled())
            continue;
        const auto *surface = qobject_cast<const SurfaceEffect *>(effect);
        if (!surface || !surface->drawsInPlace())
            return false;
    }
    return true;
}

// A widget drawn over the frame, and where it stands in the frame's coordinates.
struct Above {
    QWidget *widget;
    QPoint at;
};

// Adds `widget`, standing at `at`, or those of its children that draw within `within`.
void addDrawnAbove(std::vector<Above> &above, QWidget &widget, QPoint at, const QRect &within)
{
    if (widget.isHidden() || widget.isWindow())
        return;
    QRect area(at, widget.size());
    const QGraphicsEffect *effect = widget.graphicsEffect();
    const bool effected = effect && effect->isEnabled();
    if (effected)
        area |= effect->boundingRect().toAlignedRect().translated(at);
    if (!area.intersects(within))
        return;
    if (effected || drawsItself(widget)) {
        above.push_back({&widget, at});
        return;
    }
    for (QObject *child : widget.children())
        if (auto *part = qobject_cast<QWidget *>(child))
            addDrawnAbove(above, *part, at + part->pos(), within);
}

// What Qt draws after the widget within `within`, in the order it draws it:
// the widget's children (when asked), then what stands above it and above
// each parent.
std::vector<Above> drawnAbove(QWidget &widget, const QRect &within, bool withChildren)
{
    std::vector<Above> above;
    for (QObject *child : withChildren ? widget.children() : QObjectList())
        if (auto *part = qobject_cast<QWidget *>(child))
            addDrawnAbove(above, *part, part->pos(), within);
    QPoint parentAt;
    for (QWidget *part = &widget; !part->isWindow() && part->parentWidget(); part = part->parentWidget()) {
        parentAt -= part->pos();
        const QObjectList &siblings = part->parentWidget()->children();
        // Children are kept in stacking order: those after it are drawn over it.
        for (qsizetype i = siblings.indexOf(part) + 1; i < siblings.size(); ++i)
            if (auto *sibling = qobject_cast<QWidget *>(siblings[i]))
                addDrawnAbove(above, *sibling, parentAt + sibling->pos(), within);
    }
    return above;
}

} // namespace

void DirectFrames::keepBeneath(const QPainter &painter, const QRegion &region)
{
    // Drawn again over what was kept: the picture beneath holds the same.
    if (_painting)
        return;
    QWidget *top = _widget.window();
    QImage *picture = windowPicture(*top);
    const QPaintEngine *engine = painter.paintEngine();
    // Drawn elsewhere (a grab, an effect's picture), the window's picture stays as it was.
    if (!engine || engine->paintDevice() != picture)
        return;
    const int scale = wholeScale(picture->devicePixelRatio());
    if (scale == 0) {
        forget();
        return;
    }
    const QPoint origin = _widget.mapTo(top, QPoint(0, 0)) * scale;
    const QSize size = _widget.size() * scale;
    if (origin != _origin || scale != _scale || _beneath.size() != size || _beneath.format() != picture->format()) {
        _beneath = QImage(size, picture->format());
        _kept = {};
        _origin = origin;
        _scale = scale;
    }
    const QRegion fresh = region & _widget.rect();
    for (const QRect &rect : fresh) {
        const QRect device = scaled(rect, scale);
        copyPixels(*picture, device.translated(origin), _beneath, device.topLeft());
    }
    _kept += fresh;
}

void DirectFrames::forget() { _kept = {}; }

QRegion DirectFrames::paintableNow(const QRegion &visible, const QWidget &top, QPoint offset) const
{
    const QWindow *handle = top.windowHandle();
    // A native ancestor draws into a picture of its own.
    if (_kept.isEmpty() || !handle || !handle->isExposed() || _widget.nativeParentWidget() != &top)
        return {};
    if (offset * _scale != _origin || _widget.size() * _scale != _beneath.size() || !drawnInPlace(_widget))
        return {};
    return visible & _kept;
}

QRegion DirectFrames::paint(const QRegion &region, const Draw &draw)
{
    if (!_widget.isVisible() || !_widget.updatesEnabled())
        return {};
    QWidget *top = _widget.window();
    const QPoint offset = _widget.mapTo(top, QPoint(0, 0));
    // What cannot be seen needs no frame, drawn either way.
    const QRegion visible = region & _widget.visibleRegion();
    QRegion direct = paintableNow(visible, *top, offset);
    QBackingStore *store = direct.isEmpty() ? nullptr : top->backingStore();
    if (store) {
        const QRegion inWindow = direct.translated(offset);
        store->beginPaint(inWindow);
        // The picture may change at the start of a paint (a swapped buffer).
        QImage *picture = windowPicture(*top);
        if (picture && picture->isDetached() && picture->format() == _beneath.format()
            && wholeScale(picture->devicePixelRatio()) == _scale) {
            for (const QRect &rect : direct) {
                const QRect device = scaled(rect, _scale);
                copyPixels(_beneath, device, *picture, device.topLeft() + _origin);
            }
            if (draw) {
                QPainter painter(picture);
                painter.translate(offset);
                for (const QRect &rect : direct) {
                    painter.setClipRect(rect);
                    draw(painter, rect);
                }
            } else {
                // Its own paint and its children's, in one pass: each render walks the whole window.
                _painting = true;
                _widget.render(picture, offset + direct.boundingRect().topLeft(), direct, QWidget::DrawChildren);
                _painting = false;
            }
            // Each drawn as Qt draws it, with a painter of its own.
            for (const auto &[widget, at] : drawnAbove(_widget, direct.boundingRect(), bool(draw))) {
                const QRegion source = direct.translated(-at) & widget->rect();
                if (!source.isEmpty())
                    widget->render(picture, offset + at + source.boundingRect().topLeft(), source, QWidget::DrawChildren);
            }
        } else {
            direct = {};
        }
        store->endPaint();
        if (!direct.isEmpty())
            store->flush(direct.translated(offset), top->windowHandle());
    }
    if (direct != visible)
        _widget.update(visible - direct);
    return direct;
}

} // namespace lectorio
