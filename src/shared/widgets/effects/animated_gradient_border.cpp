#include "shared/widgets/effects/animated_gradient_border.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/direct_frames.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/swept_tint.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

// The standard HSV conversion, channels rounded to bytes.
QColor hsvColour(double hue, double saturation, double value)
{
    const double chroma = saturation * value;
    const double secondary = chroma * (1 - std::abs(std::fmod(hue / 60.0, 2.0) - 1));
    const double match = value - chroma;
    double r = 0, g = 0, b = 0;
    if (hue < 60)
        r = chroma, g = secondary;
    else if (hue < 120)
        r = secondary, g = chroma;
    else if (hue < 180)
        g = chroma, b = secondary;
    else if (hue < 240)
        g = secondary, b = chroma;
    else if (hue < 300)
        r = secondary, b = chroma;
    else
        r = chroma, b = secondary;
    const auto byte = [match](double c) { return int(std::lround((c + match) * 255.0)); };
    return QColor(byte(r), byte(g), byte(b));
}

} // namespace

QList<QColor> rainbowRingColors()
{
    QList<QColor> colours;
    for (int i = 0; i <= 24; ++i) {
        const double hue = std::fmod(i * 360.0 / 24.0, 360.0);
        const double pure = std::clamp(relativeLuminance(hsvColour(hue, 1, 1)), 0.0, 1.0);
        const double saturation = 0.5 + (0.9 - 0.5) * pure;
        double value = 1;
        QColor colour = hsvColour(hue, saturation, value);
        double luminance = relativeLuminance(colour);
        while (luminance > 0.5) {
            value *= std::clamp(std::pow(0.5 / luminance, 1 / 2.2), 0.5, 0.99);
            colour = hsvColour(hue, saturation, value);
            luminance = relativeLuminance(colour);
        }
        colours.append(colour);
    }
    return colours;
}

QConicalGradient clockwiseSweep(const QPointF &centre, const QList<QColor> &colours, double turns)
{
    QConicalGradient gradient(centre, -turns * 360.0);
    const auto count = colours.size();
    for (qsizetype i = 0; i < count; ++i) {
        const double at = count == 1 ? 0.0 : double(i) / double(count - 1);
        gradient.setColorAt(1.0 - at, colours[i]);
    }
    return gradient;
}

int GradientBorderPainter::reach() const
{
    return glow > 0 ? int(std::ceil(3 * glow + 1.2 * strokeWidth)) : 1;
}

bool GradientBorderPainter::shouldRepaint(const GradientBorderPainter &old) const
{
    const auto rgba = [](const std::optional<QColor> &c) { return c ? std::optional<QRgb>(c->rgba()) : std::nullopt; };
    return progress != old.progress || strokeWidth != old.strokeWidth || radius != old.radius || glow != old.glow
        || rgba(outlineColor) != rgba(old.outlineColor) || !colors.isSharedWith(old.colors);
}

namespace {

// The band a ring of that size covers, glow and smoothing included, in the
// coordinates of a picture whose frame stands `inset` in from its edges.
QRegion ringBand(const QSize &picture, int inset, const GradientBorderPainter &ring)
{
    const int inward = int(std::ceil(std::max(ring.strokeWidth + 0.8, ring.strokeWidth / 2 + (ring.glow > 0 ? ring.reach() : 0)))) + 1;
    const int edge = inset + inward;
    const QSize frame = picture - QSize(2 * inset, 2 * inset);
    const int corner = inset + int(std::ceil(std::min(ring.radius, std::min(frame.width(), frame.height()) / 2.0))) + inward;
    const int w = picture.width();
    const int h = picture.height();
    QRegion band;
    band += QRect(0, 0, w, edge);
    band += QRect(0, h - edge, w, edge);
    band += QRect(0, 0, edge, h);
    band += QRect(w - edge, 0, edge, h);
    for (const QPoint at : {QPoint(0, 0), QPoint(w - corner, 0), QPoint(0, h - corner), QPoint(w - corner, h - corner)})
        band += QRect(at, QSize(corner, corner));
    return band & QRect(QPoint(0, 0), picture);
}

// What stays the same while the ring turns, drawn once per size: the shapes
// as coverage and where each covered pixel stands on the sweep (the costly
// part of a conical gradient), and the plain outline. A turn only looks its
// colours up again.
struct RingPictures {
    QSize size;
    double dpr = 0;
    int inset = 0;
    double radius = 0;
    double strokeWidth = 0;
    double glow = 0;
    std::optional<QRgb> outline;
    // The pixels the outline or the ring covers, and those only the glow reaches (most of the band).
    SweptPixels covered;
    SweptPixels glowOnly;
    QImage frame;
    // The sweep's colours along a turn, kept until the colours change.
    QList<QColor> sweptColours;
    std::vector<QRgb> sweep;
    std::vector<QRgb> softSweep;
    // What the frame shows now, and where: the rest is never seen (the layer's parent clips it).
    QList<QColor> framedColours;
    double framedProgress = -1;
    QRect shown;
    // The pixels within `shown` when not all of them are.
    std::optional<std::array<SweptPixels, 2>> shownPixels;

    [[nodiscard]] bool fits(const QSize &s, double d, int i, const GradientBorderPainter &ring) const
    {
        return size == s && dpr == d && inset == i && radius == ring.radius && strokeWidth == ring.strokeWidth
            && glow == ring.glow
            && outline == (ring.outlineColor ? std::optional<QRgb>(ring.outlineColor->rgba()) : std::nullopt);
    }
};

QImage blankPicture(const QSize &size, double dpr)
{
    QImage image(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr);
    return image;
}

RingPictures drawRingPictures(const QSize &size, double dpr, int inset, const GradientBorderPainter &ring)
{
    RingPictures pictures{size, dpr, inset, ring.radius, ring.strokeWidth, ring.glow,
                          ring.outlineColor ? std::optional<QRgb>(ring.outlineColor->rgba()) : std::nullopt};
    const QSizeF frame(size.width() - 2 * inset, size.height() - 2 * inset);
    const double half = ring.strokeWidth / 2.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(inset + half, inset + half, frame.width() - ring.strokeWidth, frame.height() - ring.strokeWidth),
                        ring.radius, ring.radius);
    const auto stroked = [&](const QColor &colour, double width) {
        QImage image = blankPicture(size, dpr);
        SmoothPainter p(&image);
        p.strokePath(path, QPen(colour, width));
        return image;
    };
    QImage glowShape;
    if (ring.glow > 0) {
        glowShape = stroked(Qt::black, 2.4 * ring.strokeWidth);
        blurImage(glowShape, ring.glow * dpr);
    }
    QImage outlineImage;
    if (ring.outlineColor)
        outlineImage = stroked(*ring.outlineColor, ring.strokeWidth + 1.6);
    const QImage ringShape = stroked(Qt::black, ring.strokeWidth);
    // Where Qt's conical gradient would stand at each pixel's centre, turned by nothing.
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const int width = ringShape.width();
    for (int y = 0; y < ringShape.height(); ++y) {
        const auto *ringRow = reinterpret_cast<const QRgb *>(ringShape.constScanLine(y));
        const auto *glowRow = glowShape.isNull() ? nullptr : reinterpret_cast<const QRgb *>(glowShape.constScanLine(y));
        const auto *outlineRow =
            outlineImage.isNull() ? nullptr : reinterpret_cast<const QRgb *>(outlineImage.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int glowAlpha = glowRow ? qAlpha(glowRow[x]) : 0;
            const int ringAlpha = qAlpha(ringRow[x]);
            // The glow's last traces would tint a pixel by at most a level of 255.
            if (glowAlpha <= 2 && ringAlpha == 0 && !(outlineRow && qAlpha(outlineRow[x])))
                continue;
            const double dx = (x + 0.5) / dpr - centre.x();
            const double dy = (y + 0.5) / dpr - centre.y();
            double at = 1.0 - std::atan2(dy, dx) / (2 * std::numbers::pi);
            at -= std::floor(at);
            const auto offset = quint32(y * width + x);
            const auto sweep = quint16(std::lround(at * 65536.0) & 0xffff);
            const QRgb outline = outlineRow ? outlineRow[x] : 0;
            if (ringAlpha == 0 && qAlpha(outline) == 0)
                pictures.glowOnly.addGlow(offset, sweep, quint8(glowAlpha));
            else
                pictures.covered.addRing(offset, sweep, quint8(glowAlpha), quint8(ringAlpha), outline);
        }
    }
    pictures.frame = blankPicture(size, dpr);
    return pictures;
}

// The sweep's colours along one turn, as Qt's gradients blend them.
std::vector<QRgb> sweepColours(const QList<QColor> &colours)
{
    QImage line(kSweepSteps, 1, QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::transparent);
    QLinearGradient gradient(0, 0, kSweepSteps, 0);
    const auto count = colours.size();
    for (qsizetype i = 0; i < count; ++i)
        gradient.setColorAt(1.0 - (count == 1 ? 0.0 : double(i) / double(count - 1)), colours[i]);
    QPainter(&line).fillRect(line.rect(), gradient);
    const auto *row = reinterpret_cast<const QRgb *>(line.constScanLine(0));
    return {row, row + kSweepSteps};
}

// Glow, outline and ring composed into the frame, turned by `turns`.
// Keeps the sweep's colours for `colours`; true when they had to be made.
bool keepSweep(RingPictures &pictures, const QList<QColor> &colours)
{
    if (!pictures.sweep.empty() && pictures.sweptColours == colours)
        return false;
    QList<QColor> soft;
    for (const QColor &c : colours)
        soft.append(withAlpha(c, 0.5));
    pictures.sweep = sweepColours(colours);
    pictures.softSweep = sweepColours(soft);
    pictures.sweptColours = colours;
    return true;
}

// Tints only the pixels within `shown` (the frame's coordinates) from now on.
void showOnly(RingPictures &pictures, const QRect &shown)
{
    if (shown == pictures.shown)
        return;
    pictures.shown = shown;
    pictures.framedProgress = -1;
    const QRect area((QPointF(shown.topLeft()) * pictures.dpr).toPoint(), (QSizeF(shown.size()) * pictures.dpr).toSize());
    const auto width = quint32(pictures.frame.width());
    std::array<SweptPixels, 2> within{pictures.glowOnly.within(area, width), pictures.covered.within(area, width)};
    if (within[0].size() == pictures.glowOnly.size() && within[1].size() == pictures.covered.size())
        pictures.shownPixels.reset();
    else
        pictures.shownPixels = std::move(within);
}

std::array<const SweptPixels *, 2> shownPixels(const RingPictures &pictures)
{
    if (pictures.shownPixels)
        return {&(*pictures.shownPixels)[0], &(*pictures.shownPixels)[1]};
    return {&pictures.glowOnly, &pictures.covered};
}

void composeFrame(RingPictures &pictures, const QList<QColor> &colours, double turns)
{
    const std::vector<QRgb> &sweep = pictures.sweep;
    const std::vector<QRgb> &softSweep = pictures.softSweep;
    const auto turn = quint32(std::lround((turns - std::floor(turns)) * 65536.0));
    auto *pixels = reinterpret_cast<QRgb *>(pictures.frame.bits());
    for (const SweptPixels *swept : shownPixels(pictures))
        swept->tint(pixels, softSweep.data(), sweep.data(), quint16(turn));
    pictures.framedColours = colours;
    pictures.framedProgress = turns;
}

// Stacks the layer right above the widget among their siblings, below what was above it.
void stackJustAbove(QWidget &layer, QWidget &below)
{
    const QObjectList siblings = below.parentWidget()->children();
    const auto at = std::find(siblings.cbegin(), siblings.cend(), &below);
    for (auto next = at == siblings.cend() ? at : at + 1; next != siblings.cend(); ++next) {
        if (*next != &layer && (*next)->isWidgetType()) {
            layer.stackUnder(static_cast<QWidget *>(*next));
            return;
        }
    }
    layer.raise();
}

} // namespace

// Draws the ring in front of the framed content, beside the frame (so that
// the glow may reach past it) or inside it.
class GradientRingLayer final : public QWidget {
public:
    explicit GradientRingLayer(AnimatedGradientBorder *owner) : _owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // Where the frame stands within the layer.
    [[nodiscard]] int inset() const { return inset(_owner->currentPainter()); }
    [[nodiscard]] QRegion band() const { return ringBand(size(), inset(), _owner->currentPainter()); }
    [[nodiscard]] int picturesDrawn() const { return _picturesDrawn; }

    // The ring turned: its band painted now over what lies beneath it. A
    // change of screen repaints the layer, so the pictures' pixel ratio holds.
    void turn()
    {
        const GradientBorderPainter ring = _owner->currentPainter();
        if (!prepareFrame(ring, _pictures.dpr)) {
            update(band());
            return;
        }
        _frames.paintPicture(_band, _pictures.frame);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!prepareFrame(_owner->currentPainter(), devicePixelRatioF()))
            return;
        QPainter painter(this);
        _frames.keepBeneath(painter, event->region());
        painter.setClipRegion(_band & event->region());
        painter.drawImage(QPointF(0, 0), _pictures.frame);
    }

private:
    [[nodiscard]] int inset(const GradientBorderPainter &ring) const { return parentWidget() == _owner ? 0 : ring.reach(); }

    // Brings the frame and its band to the ring as it stands now; false when it shows nothing.
    bool prepareFrame(const GradientBorderPainter &ring, double dpr)
    {
        if (ring.colors.isEmpty() || dpr <= 0)
            return false;
        const int at = inset(ring);
        bool drawn = false;
        if (!_pictures.fits(size(), dpr, at, ring)) {
            _pictures = drawRingPictures(size(), dpr, at, ring);
            _band = ringBand(size(), at, ring);
            drawn = true;
        }
        if (keepSweep(_pictures, ring.colors))
            drawn = true;
        _picturesDrawn += drawn ? 1 : 0;
        // Beside the frame, the glow may reach past the parent, which cuts it off there.
        showOnly(_pictures, parentWidget() ? rect() & QRect(-pos(), parentWidget()->size()) : rect());
        if (ring.progress != _pictures.framedProgress || ring.colors != _pictures.framedColours)
            composeFrame(_pictures, ring.colors, ring.progress);
        return true;
    }

    AnimatedGradientBorder *_owner;
    DirectFrames _frames{*this};
    RingPictures _pictures;
    QRegion _band; // of the pictures' size
    int _picturesDrawn = 0;
};

AnimatedGradientBorder::AnimatedGradientBorder(QWidget *child, AnimatedGradientBorderOptions options, QWidget *parent)
    : QWidget(parent), _child(child), _options(std::move(options))
{
    // Made here, not above: adding them as children already reaches event().
    _spin = new AnimationController(_options.duration, this);
    _ring = new GradientRingLayer(this);
    auto *layout = new QVBoxLayout(this);
    const int inset = int(std::ceil(_options.strokeWidth));
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
    if (_child)
        layout->addWidget(_child);
    placeRing();
    // Only the band of the ring changes per tick; the content stays as drawn.
    connect(_spin, &AnimationController::valueChanged, this, [this] {
        if (_ring)
            _ring->turn();
    });
    _syncSpin = repeatWhileAnimating(*_spin, [this] { return _options.active; });
}

AnimatedGradientBorder::~AnimatedGradientBorder()
{
    // Beside the frame the layer belongs to the parent.
    if (_ring && _ring->parentWidget() != this)
        delete _ring;
}

void AnimatedGradientBorder::setActive(bool active)
{
    if (active == _options.active)
        return;
    _options.active = active;
    _syncSpin();
    if (_ring)
        _ring->update();
}

bool AnimatedGradientBorder::isSpinning() const { return _spin->isRepeating(); }

QWidget *AnimatedGradientBorder::ringLayer() const { return _ring; }

QRegion AnimatedGradientBorder::turnRegion() const { return _ring ? _ring->band() : QRegion(); }

int AnimatedGradientBorder::picturesDrawn() const { return _ring ? _ring->picturesDrawn() : 0; }

bool AnimatedGradientBorder::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
    case QEvent::ChildAdded:
        placeRing();
        break;
    default:
        break;
    }
    return handled;
}

void AnimatedGradientBorder::placeRing()
{
    if (!_ring || !_spin)
        return;
    // A glow reaching past the frame is drawn from the parent, above the frame.
    QWidget *host = _options.glow > 0 && parentWidget() ? parentWidget() : this;
    if (_ring->parentWidget() != host)
        _ring->setParent(host);
    if (host == this) {
        _ring->setGeometry(rect());
        _ring->raise();
    } else {
        const int reach = currentPainter().reach();
        _ring->setGeometry(geometry().adjusted(-reach, -reach, reach, reach));
        stackJustAbove(*_ring, *this);
    }
    _ring->setVisible(host == this || !isHidden());
}

GradientBorderPainter AnimatedGradientBorder::currentPainter() const
{
    GradientBorderPainter ring;
    ring.radius = _options.radius;
    ring.strokeWidth = _options.strokeWidth;
    ring.glow = _options.glow;
    ring.outlineColor = _options.outlineColor;
    if (_options.active) {
        const QColor primary = AppColors::primary();
        const QColor accent = AppColors::accent();
        ring.colors = _options.colors.value_or(
            QList<QColor>{primary, accent, lerpColor(primary, Qt::white, 0.55), accent, primary});
        ring.progress = _spin->value();
    } else {
        const QColor faint = withAlpha(AppColors::primary(), 0.4);
        ring.colors = {faint, faint};
        ring.progress = 0;
    }
    return ring;
}

} // namespace lectorio
