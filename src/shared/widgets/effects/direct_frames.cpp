#include "shared/widgets/effects/direct_frames.h"

#include "shared/widgets/effects/pixel_rows.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/effects/widget_tree_changes.h"

#include <QBackingStore>
#include <QGraphicsEffect>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>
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
    // Row by row from one pointer each: a non-const scanLine() checks for a detach on every call.
    const uchar *row = source.constScanLine(start.y()) + size_t(start.x()) * 4;
    uchar *into = target.scanLine(inTarget.top()) + size_t(inTarget.left()) * 4;
    const qsizetype fromStride = source.bytesPerLine();
    const qsizetype toStride = target.bytesPerLine();
    for (int y = 0; y < inTarget.height(); ++y, row += fromStride, into += toStride)
        std::memcpy(into, row, rowBytes);
}

// Composes `device` of the window's picture, where the widget's device pixels
// begin at `origin`, row by row from the same rows of two pictures of the widget.
template <typename Row>
void composeRows(const QRect &device, const QImage &first, const QImage &second, QImage &window, QPoint origin, Row &&row)
{
    const uchar *a = first.constScanLine(device.top()) + size_t(device.left()) * 4;
    const uchar *b = second.constScanLine(device.top()) + size_t(device.left()) * 4;
    uchar *out = window.scanLine(device.top() + origin.y()) + size_t(device.left() + origin.x()) * 4;
    const qsizetype firstStride = first.bytesPerLine();
    const qsizetype secondStride = second.bytesPerLine();
    const qsizetype windowStride = window.bytesPerLine();
    for (int y = 0; y < device.height(); ++y, a += firstStride, b += secondStride, out += windowStride)
        row(reinterpret_cast<const QRgb *>(a), reinterpret_cast<const QRgb *>(b), reinterpret_cast<QRgb *>(out), device.width());
}

QRect scaled(const QRect &rect, int scale) { return {rect.topLeft() * scale, rect.size() * scale}; }

// A plain container draws nothing of its own; only its children do. (Any
// subclass may paint, with or without a meta-object of its own.)
bool drawsItself(const QWidget &widget)
{
    return typeid(widget) != typeid(QWidget) || widget.autoFillBackground() || widget.testAttribute(Qt::WA_StyledBackground);
}

// Whether each parent with an effect draws it where it stands, unmoved,
// unscaled and unfaded: one that moves, scales or fades it would show the
// frame elsewhere. With `onTheWindow`, also straight onto the window rather
// than through a picture of itself (as Qt draws one holding an effect of its
// own), which would leave nothing beneath kept when what is beneath changes.
bool drawnInPlace(const QWidget &widget, bool onTheWindow)
{
    for (const QWidget *part = &widget; part; part = part->parentWidget()) {
        const QGraphicsEffect *effect = part->graphicsEffect();
        if (!effect || !effect->isEnabled())
            continue;
        const auto *surface = qobject_cast<const SurfaceEffect *>(effect);
        if (!surface || !(onTheWindow ? surface->drawsInPlace() : surface->drawsItUnchanged()))
            return false;
    }
    return true;
}

// Widgets that paint frames of their own, and how.
QHash<const QWidget *, DirectFrames *> &looping()
{
    static QHash<const QWidget *, DirectFrames *> widgets;
    return widgets;
}

// Whether what `widget` shows holds until the window is painted beneath it
// again: Qt paints what lies beneath a widget that is not opaque whenever it
// paints the widget, and nothing in it paints frames of its own.
bool holdsUntilPaintedBeneath(const QWidget &widget)
{
    if (widget.testAttribute(Qt::WA_OpaquePaintEvent) || widget.testAttribute(Qt::WA_PaintOnScreen)
        || widget.autoFillBackground() || looping().contains(&widget))
        return false;
    for (const QObject *child : widget.children()) {
        const auto *part = qobject_cast<const QWidget *>(child);
        if (part && !part->isHidden() && !part->isWindow() && !holdsUntilPaintedBeneath(*part))
            return false;
    }
    return true;
}

bool hasShownChildren(const QWidget &widget)
{
    const QObjectList &children = widget.children();
    return std::any_of(children.cbegin(), children.cend(), [](const QObject *child) {
        const auto *part = qobject_cast<const QWidget *>(child);
        return part && !part->isHidden() && !part->isWindow();
    });
}

// A widget drawn over the frame, and where it stands in the frame's coordinates.
struct AboveWidget {
    QWidget *widget;
    QPoint at;
};

// Adds `widget`, standing at `at`, or those of its children that draw within `within`.
void addDrawnAbove(std::vector<AboveWidget> &above, QWidget &widget, QPoint at, const QRect &within)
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
// the widget's children, then what stands above it and above
// each parent.
std::vector<AboveWidget> drawnAbove(QWidget &widget, const QRect &within)
{
    std::vector<AboveWidget> above;
    for (QObject *child : widget.children())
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

// One painter on the window's picture for the frame's pieces, closed while
// Qt renders a widget into it with a painter of its own.
class DirectFrames::FramePainter final {
public:
    FramePainter(QImage &picture, QPoint offset) : _picture(picture), _offset(offset) {}

    // Calls `draw` with the painter standing at `at` of the frame's widget, clipped to
    // `clip` there. (A clip of many rectangles would hand each fill to Qt's painting threads.)
    template <typename Draw> void draw(QPoint at, const QRect &clip, Draw &&draw)
    {
        if (!_painter.isActive())
            _painter.begin(&_picture);
        _painter.save();
        _painter.translate(_offset + at);
        _painter.setClipRect(clip);
        draw(_painter);
        _painter.restore();
    }

    void close()
    {
        if (_painter.isActive())
            _painter.end();
    }

private:
    QImage &_picture;
    QPoint _offset;
    QPainter _painter;
};

DirectFrames::DirectFrames(QWidget &widget) : _widget(widget) { looping().insert(&_widget, this); }

DirectFrames::~DirectFrames() { looping().remove(&_widget); }

void DirectFrames::keepBeneath(const QPainter &painter, const QRegion &region)
{
    QWidget *top = _widget.window();
    QImage *picture = windowPicture(*top);
    const QPaintEngine *engine = painter.paintEngine();
    // Drawn elsewhere (a grab, an effect's picture), the window's picture stays as it was;
    // but painted through a parent's picture, what was kept beneath may no longer hold.
    if (!engine || engine->paintDevice() != picture) {
        if (!drawnInPlace(_widget, true))
            forget();
        return;
    }
    // The window is painted here: what stands above may have changed with it.
    forgetAbove();
    keep(*picture, region);
}

void DirectFrames::keep(const QImage &picture, const QRegion &region)
{
    const int scale = wholeScale(picture.devicePixelRatio());
    if (scale == 0) {
        forget();
        return;
    }
    const QPoint origin = _widget.mapTo(_widget.window(), QPoint(0, 0)) * scale;
    const QSize size = _widget.size() * scale;
    if (origin != _origin || scale != _scale || _beneath.size() != size || _beneath.format() != picture.format()) {
        _beneath = QImage(size, picture.format());
        _kept = {};
        _origin = origin;
        _scale = scale;
    }
    const QRegion fresh = region & _widget.rect();
    // A fade's ends hold what was beneath.
    _fadeEnds = {};
    for (const QRect &rect : fresh) {
        const QRect device = scaled(rect, scale);
        copyPixels(picture, device.translated(origin), _beneath, device.topLeft());
    }
    _kept += fresh;
}

void DirectFrames::forget()
{
    _kept = {};
    forgetAbove();
}

void DirectFrames::forgetAbove()
{
    _above.clear();
    _abovePainted = {};
}

const DirectFrames::Placement &DirectFrames::placement()
{
    // Worked out again only after a change anywhere: the walks up the widget
    // tree and across its siblings touch memory a frame would otherwise not.
    const quint64 changes = WidgetTreeChanges::count();
    if (!_placement || _placement->changes != changes) {
        QWidget *top = _widget.window();
        _placement = Placement{changes,
                               top,
                               _widget.mapTo(top, QPoint(0, 0)),
                               _widget.visibleRegion(),
                               _widget.nativeParentWidget() == top && drawnInPlace(_widget, false)};
    }
    return *_placement;
}

QRegion DirectFrames::paintableNow(const QRegion &visible, const Placement &placed) const
{
    const QWindow *handle = placed.top->windowHandle();
    // A native ancestor draws into a picture of its own.
    if (_kept.isEmpty() || !handle || !handle->isExposed() || !placed.drawnOnTheWindow)
        return {};
    if (placed.offset * _scale != _origin || _widget.size() * _scale != _beneath.size())
        return {};
    return visible & _kept;
}

// What stands above `painted` of the frame, in Qt's order: runs of widgets
// whose pictures hold drawn together once into one kept picture, another
// loop drawn as it draws its frames, anything else rendered at each frame.
void DirectFrames::planAbove(const QRegion &painted)
{
    _above.clear();
    _fadeEnds = {};
    _abovePainted = painted;
    for (const auto &[widget, at] : drawnAbove(_widget, painted.boundingRect())) {
        const QRegion source = painted.translated(-at) & widget->rect();
        if (source.isEmpty())
            continue;
        const DirectFrames *other = looping().value(widget);
        const QGraphicsEffect *effect = widget->graphicsEffect();
        if (other && !hasShownChildren(*widget) && !(effect && effect->isEnabled())) {
            _above.push_back({Above::looping, {{widget, at, source}}});
        } else if (!holdsUntilPaintedBeneath(*widget)) {
            _above.push_back({Above::rendered, {{widget, at, source}}});
        } else if (!_above.empty() && _above.back().kind == Above::kept) {
            _above.back().parts.push_back({widget, at, source});
        } else {
            _above.push_back({Above::kept, {{widget, at, source}}});
        }
    }
    for (Above &step : _above) {
        if (step.kind != Above::kept)
            continue;
        for (const Above::Part &part : step.parts)
            step.area += part.source.translated(part.at);
        const QRect bounds = step.area.boundingRect();
        step.picture = QImage(bounds.size() * _scale, QImage::Format_ARGB32_Premultiplied);
        step.picture.fill(Qt::transparent);
        step.picture.setDevicePixelRatio(_scale);
        for (const Above::Part &part : step.parts)
            part.widget->render(&step.picture, part.at - bounds.topLeft() + part.source.boundingRect().topLeft(),
                                part.source, QWidget::DrawChildren);
    }
}

bool DirectFrames::aboveHolds(const QRegion &painted) const
{
    if (_abovePainted != painted)
        return false;
    return std::all_of(_above.cbegin(), _above.cend(), [](const Above &step) {
        return std::all_of(step.parts.cbegin(), step.parts.cend(), [](const Above::Part &part) { return !part.widget.isNull(); });
    });
}

void DirectFrames::drawAbove(FramePainter &painter, QImage &picture, QPoint offset)
{
    for (const Above &step : _above) {
        const Above::Part &first = step.parts.front();
        switch (step.kind) {
        case Above::kept: {
            const QPoint corner = step.area.boundingRect().topLeft();
            for (const QRect &rect : step.area)
                painter.draw({}, rect, [&](QPainter &p) { p.drawImage(corner, step.picture); });
            break;
        }
        case Above::looping:
            // What it keeps beneath is what this frame leaves there.
            if (DirectFrames *other = looping().value(first.widget); other && other->_draw) {
                other->keep(picture, first.source);
                for (const QRect &rect : first.source)
                    painter.draw(first.at, rect, [&](QPainter &p) { other->_draw(p, rect); });
                break;
            }
            // Before its first frame, it is drawn as Qt draws it.
            [[fallthrough]];
        case Above::rendered:
            painter.close();
            first.widget->render(&picture, offset + first.at + first.source.boundingRect().topLeft(), first.source,
                                 QWidget::DrawChildren);
            break;
        }
    }
}

QRegion DirectFrames::paint(const QRegion &region, const Draw &draw)
{
    _draw = draw;
    return paintNow(region, [&](QImage &picture, QPoint offset, const QRegion &direct) {
        compose(picture, offset, direct, draw);
    });
}

QRegion DirectFrames::paintPicture(const QRegion &region, const QImage &frame)
{
    const QImage *shown = &frame;
    const Draw draw = [shown](QPainter &painter, const QRect &) { painter.drawImage(QPointF(0, 0), *shown); };
    _draw = draw;
    return paintNow(region, [&](QImage &picture, QPoint offset, const QRegion &direct) {
        if (frame.format() != QImage::Format_ARGB32_Premultiplied || frame.size() != _beneath.size()
            || frame.devicePixelRatio() != _scale) {
            compose(picture, offset, direct, draw);
            return;
        }
        // One pass from what is beneath and the frame to the window, in place of a copy and a draw over it.
        for (const QRect &rect : direct) {
            const QRect device = scaled(rect, _scale) & _beneath.rect() & picture.rect().translated(-_origin);
            if (device.isEmpty())
                continue;
            composeRows(device, _beneath, frame, picture, _origin, sourceOverRow);
        }
        FramePainter painter(picture, offset);
        finishFrame(painter, picture, offset, direct);
    });
}

QRegion DirectFrames::paintFades(const std::vector<Fade> &fades, const Draw &full, const Draw &draw)
{
    _draw = draw;
    QRegion region;
    for (const Fade &fade : fades)
        region += fade.rect;
    return paintNow(region, [&](QImage &picture, QPoint offset, const QRegion &direct) {
        if (!aboveHolds(direct))
            planAbove(direct);
        if (_fadeEnds == direct || composeFadeEnds(direct, full))
            mixFadeEnds(picture, fades, direct);
        else
            compose(picture, offset, direct, draw);
    });
}

QRegion DirectFrames::paintNow(const QRegion &region, const Compose &drawFrame)
{
    if (!_widget.isVisible() || !_widget.updatesEnabled())
        return {};
    const Placement &placed = placement();
    QWidget *top = placed.top;
    const QPoint offset = placed.offset;
    // What cannot be seen needs no frame, drawn either way.
    const QRegion visible = region & placed.visible;
    QRegion direct = paintableNow(visible, placed);
    QBackingStore *store = direct.isEmpty() ? nullptr : top->backingStore();
    if (store) {
        const QRegion inWindow = direct.translated(offset);
        store->beginPaint(inWindow);
        // The picture may change at the start of a paint (a swapped buffer).
        QImage *picture = windowPicture(*top);
        if (picture && picture->isDetached() && picture->format() == _beneath.format()
            && wholeScale(picture->devicePixelRatio()) == _scale)
            drawFrame(*picture, offset, direct);
        else
            direct = {};
        store->endPaint();
        if (!direct.isEmpty())
            store->flush(direct.translated(offset), top->windowHandle());
    }
    if (direct != visible)
        _widget.update(visible - direct);
    return direct;
}

void DirectFrames::compose(QImage &picture, QPoint offset, const QRegion &direct, const Draw &draw)
{
    for (const QRect &rect : direct) {
        const QRect device = scaled(rect, _scale);
        copyPixels(_beneath, device, picture, device.topLeft() + _origin);
    }
    FramePainter painter(picture, offset);
    for (const QRect &rect : direct)
        painter.draw({}, rect, [&](QPainter &p) { draw(p, rect); });
    finishFrame(painter, picture, offset, direct);
}

void DirectFrames::finishFrame(FramePainter &painter, QImage &picture, QPoint offset, const QRegion &direct)
{
    // In Qt's order: its children, then what stands above it and above each parent.
    if (!aboveHolds(direct))
        planAbove(direct);
    drawAbove(painter, picture, offset);
    painter.close();
}

bool DirectFrames::composeFadeEnds(const QRegion &direct, const Draw &full)
{
    _fadeEnds = {};
    if (!std::all_of(_above.cbegin(), _above.cend(), [](const Above &step) { return step.kind == Above::kept; }))
        return false;
    for (QImage *end : {&_fadedOut, &_fadedIn}) {
        if (end->size() != _beneath.size() || end->format() != _beneath.format())
            *end = QImage(_beneath.size(), _beneath.format());
        end->setDevicePixelRatio(_scale);
        for (const QRect &rect : direct) {
            const QRect device = scaled(rect, _scale);
            copyPixels(_beneath, device, *end, device.topLeft());
        }
        FramePainter painter(*end, {});
        if (end == &_fadedIn)
            for (const QRect &rect : direct)
                painter.draw({}, rect, [&](QPainter &p) { full(p, rect); });
        drawAbove(painter, *end, {});
        painter.close();
    }
    _fadeEnds = direct;
    return true;
}

void DirectFrames::mixFadeEnds(QImage &picture, const std::vector<Fade> &fades, const QRegion &direct) const
{
    for (const Fade &fade : fades) {
        const auto in = quint32(std::lround(std::clamp(fade.weight, 0.0, 1.0) * 256));
        for (const QRect &rect : direct & fade.rect) {
            const QRect device = scaled(rect, _scale);
            composeRows(device, _fadedOut, _fadedIn, picture, _origin,
                        [in](const QRgb *from, const QRgb *to, QRgb *out, int count) { mixRow(from, to, out, count, in); });
        }
    }
}

} // namespace lectorio
