/*
 * Draws the emblem and its orbiting nodes from cached pictures, driven by an AnimationController
 * whose value runs from 0 to 1. Each new value requests a repaint; paintEvent passes the value to
 * paintFrame, which asks placeNode where each node sits and how faded it is, then draws the
 * picture from nodePicture there. The placing in placeNode, the drawing in renderNode and the
 * offset in paintFrame share the same measurements, so a change to circle size, caption height or
 * padding has to be made in all of them. Show, hide and reparent events go through syncTurning,
 * which ties the animation to visibility.
 */
#include "features/onboarding/presentation/widgets/welcome_orbit.h"

#include "config/app_paths.h"
#include "features/onboarding/presentation/widgets/welcome_orbit_nodes.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

// Must equal kOrbitCycleSeconds in welcome_orbit_nodes.cpp, which converts the turn value to
// angles. Each ring makes a whole number of turns in this time, so the nodes do not jump when the
// value wraps from 1 to 0.
constexpr auto kOrbitCycle = std::chrono::seconds(2100);

QString orbitAssetFile(const QString &path)
{
    // The 7 is the length of "assets/"; a path without that prefix is passed on unchanged.
    return assetPath(path.startsWith(QLatin1String("assets/")) ? path.mid(7) : path);
}

// Replaces the colour's alpha instead of multiplying it, so an alpha the colour already had is
// lost.
QColor orbitAlpha(QColor colour, double a)
{
    colour.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return colour;
}

// The picture decoded at the given pixel width (cover), through the warm tone matrix.
QImage orbitWarmPortrait(const QString &asset, int pixels)
{
    QImageReader reader(orbitAssetFile(asset));
    const QSize original = reader.size();
    if (original.isValid()) {
        // The larger ratio makes the picture cover the square, leaving the excess for the caller
        // to clip. A 200 by 300 picture at 100 pixels takes 0.5 rather than 0.33 and decodes to
        // 100 by 150. expandedTo guards against rounding one side below the target.
        const double cover = std::max(double(pixels) / original.width(), double(pixels) / original.height());
        reader.setScaledSize((QSizeF(original) * cover).toSize().expandedTo(QSize(pixels, pixels)));
    }
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // The loop reads each scan line as QRgb, which needs 32 bits per pixel, and the matrix needs
    // colours that are not premultiplied by alpha.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            const auto channel = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
            // The first two rows add up to more than 1, so bright pixels depend on the clamp:
            // white gives 271, 264 and 252, stored as 255, 255 and 252.
            line[x] = qRgba(channel(0.8907 * r + 0.1384 * g + 0.034 * b), channel(0.0628 * r + 0.9435 * g + 0.0302 * b),
                            channel(0.049 * r + 0.0961 * g + 0.8436 * b), qAlpha(line[x]));
        }
    }
    return image;
}

void orbitSoftShadow(QPainter &painter, const QPointF &centre, double radius, const QColor &colour, double blur)
{
    QRadialGradient shadow(centre, radius + blur);
    // Where the disc's edge falls on the gradient. A radius of 54 with a blur of 24 gives 54 / 78,
    // about 0.69, so the colour is solid up to about 0.64 and gone at 78 px. The max below keeps
    // the stop from going negative for a small disc with a wide blur.
    const double inner = radius / (radius + blur);
    shadow.setColorAt(0, colour);
    shadow.setColorAt(std::max(0.0, inner - 0.05), colour);
    shadow.setColorAt(1, orbitAlpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(centre, radius + blur, radius + blur);
}

} // namespace

WelcomeOrbit::WelcomeOrbit(QWidget *parent)
    : QWidget(parent), _turn(new AnimationController(kOrbitCycle, this))
{
    setObjectName(QStringLiteral("WelcomeOrbit"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSemantics(this, _orbitSummary(), false);
    connect(_turn, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Keeps the function that re-evaluates the visibility test; syncTurning calls it whenever an
    // event may have changed the answer.
    _syncTurn = repeatWhileAnimating(*_turn, [this] { return isVisible(); });
}

double WelcomeOrbit::scale() const { return orbitScale(size()); }

QPointF WelcomeOrbit::centre() const { return {width() / 2.0, orbitCentreY(height())}; }

// The floor of 92 px keeps captions readable on small orbits: at scale 0.75 the column would
// otherwise be 75 px.
double WelcomeOrbit::nodeColumnWidth() const { return std::max(100 * scale(), 92.0); }

bool WelcomeOrbit::isTurning() const { return _turn->isAnimating(); }

double WelcomeOrbit::turn() const { return _turn->value(); }

double WelcomeOrbit::nodeAngle(int index) const
{
    return std::fmod(orbitNodeAngle(kOrbitNodes()[index], turn()) + 3600.0, 360.0);
}

double WelcomeOrbit::nodeOpacity(int index) const { return placeNode(index, turn()).opacity; }

QRectF WelcomeOrbit::nodeDisc(int index) const
{
    const Placed placed = placeNode(index, turn());
    const double circle = kOrbitRings()[kOrbitNodes()[index].ring].nodeSize * scale();
    // The circle sits at the top of the node's column, centred across it, with the caption below.
    return {placed.child.center().x() - circle / 2, placed.child.top(), circle, circle};
}

void WelcomeOrbit::syncTurning()
{
    // The function is empty until the end of the constructor, and calling an empty std::function
    // throws, so an earlier event does nothing.
    if (_syncTurn)
        _syncTurn();
}

void WelcomeOrbit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        syncTurning();
}

void WelcomeOrbit::showEvent(QShowEvent *) { syncTurning(); }

void WelcomeOrbit::hideEvent(QHideEvent *) { syncTurning(); }

void WelcomeOrbit::resizeEvent(QResizeEvent *)
{
    // The background depends on the exact size, but node pictures depend on the scale. Widening a
    // 390 by 520 box to 500 by 520 leaves the scale at about 0.94, set by the height, so the nodes
    // are kept.
    _background = QPixmap();
    if (std::abs(_nodesScale - scale()) > 1e-9)
        _nodes.clear();
}

WelcomeOrbit::Placed WelcomeOrbit::placeNode(int index, double turn) const
{
    const OrbitNodeSpec &spec = kOrbitNodes()[index];
    const OrbitRing &ring = kOrbitRings()[spec.ring];
    const double s = scale();
    const double theta = orbitNodeAngle(spec, turn) * std::numbers::pi / 180.0;
    // Widget y grows downwards, so 0° is to the right, 90° below the emblem and 270° above it, and
    // growing angles run clockwise.
    const QPointF p = centre() + QPointF(std::cos(theta), std::sin(theta)) * ring.radius * s;
    const double column = nodeColumnWidth();
    const double circle = ring.nodeSize * s;
    const bool caption = !spec.isVoice() && showsLabels();
    // A gap and two lines of text, reserved even when the label fits on one. At scale 1 that is 5
    // + 2 * 8.5 * 1.3 = 27.1 px.
    const double captionHeight = caption ? 5 * s + 2 * std::clamp(8.5 * s, 8.0, 11.0) * 1.3 : 0;
    Placed placed;
    placed.child = QRectF(p.x() - column / 2, p.y() - circle / 2, column, circle + captionHeight);
    // A voice has no caption, so it fades by its circle; the wider column would make it start
    // fading while the portrait is still fully inside.
    placed.fade = spec.isVoice() ? QRectF(p.x() - circle / 2, p.y() - circle / 2, circle, circle) : placed.child;
    placed.opacity = edgeFade(placed.fade, size());
    return placed;
}

const QPixmap &WelcomeOrbit::background()
{
    const qreal dpr = devicePixelRatioF();
    // Comparing in device pixels also rebuilds the picture when the widget moves to a screen with
    // another pixel ratio.
    if (!_background.isNull() && _background.size() == size() * dpr)
        return _background;
    _background = QPixmap(size() * dpr);
    _background.setDevicePixelRatio(dpr);
    _background.fill(Qt::transparent);
    SmoothPainter painter(&_background);
    const double s = scale();
    const QPointF c = centre();
    for (const OrbitRing &ring : kOrbitRings()) {
        painter.setPen(QPen(orbitAlpha(QColor(0xE8, 0xBE, 0x78), ring.pathAlpha), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, ring.radius * s, ring.radius * s);
    }
    QRadialGradient glow(c, 120 * s);
    glow.setColorAt(0, QColor(0xD6, 0x5C, 0x1C, 77));
    glow.setColorAt(0.44, QColor(0xD6, 0x5C, 0x1C, 23));
    glow.setColorAt(0.68, QColor(0xD6, 0x5C, 0x1C, 0));
    glow.setColorAt(1, QColor(0xD6, 0x5C, 0x1C, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(c, 120 * s, 120 * s);
    const double side = 108 * s;
    // Two shadows lie under the emblem: a wide coloured halo centred on it, then a dark one
    // shifted down. Both must come before the emblem, which covers their solid middles.
    orbitSoftShadow(painter, c, side / 2 + 3 * s, QColor(0xC2, 0x41, 0x0C, 77), 36 * s);
    orbitSoftShadow(painter, c + QPointF(0, 10 * s), side / 2, QColor(0, 0, 0, 140), 24 * s);
    QImageReader reader(orbitAssetFile(QStringLiteral("assets/images/app_v4.png")));
    // Decoded at device resolution but drawn into a rectangle in logical units, so the emblem
    // stays sharp on high-density screens.
    const int pixels = int(std::ceil(side * dpr));
    reader.setScaledSize(QSize(pixels, pixels));
    const QImage emblem = reader.read();
    if (!emblem.isNull())
        painter.drawImage(QRectF(c.x() - side / 2, c.y() - side / 2, side, side), emblem);
    return _background;
}

// Paints a node at the ring's own opacity, worked into its colours. The edge fade changes with
// position, so it is left to paintFrame and the picture can be reused.
QPixmap WelcomeOrbit::renderNode(const OrbitNodeSpec &spec) const
{
    const OrbitRing &ring = kOrbitRings()[spec.ring];
    const double s = scale();
    const qreal dpr = devicePixelRatioF();
    const double column = nodeColumnWidth();
    const double circle = ring.nodeSize * s;
    const double o = ring.opacity;
    const double fontSize = std::clamp(8.5 * s, 8.0, 11.0);
    const bool caption = !spec.isVoice() && showsLabels();
    // Room for the drop shadow around the circle.
    const double pad = 16 * s + 6 * s;
    const double height = circle + (caption ? 5 * s + 2 * fontSize * 1.3 : 0) + 2 * pad;
    QPixmap picture(QSize(int(std::ceil((column + 2 * pad) * dpr)), int(std::ceil(height * dpr))));
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    SmoothPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(pad + column / 2, pad + circle / 2);
    orbitSoftShadow(painter, centre + QPointF(0, 6 * s), circle / 2, QColor::fromRgbF(0, 0, 0, float(0.45 * o)), 16 * s);
    const QRectF disc(centre.x() - circle / 2, centre.y() - circle / 2, circle, circle);
    if (spec.isVoice()) {
        const QImage portrait = orbitWarmPortrait(*spec.portrait, int(std::ceil(circle * dpr)));
        if (!portrait.isNull()) {
            QPainterPath clip;
            clip.addEllipse(disc);
            // The saved state confines the clip and opacity to the portrait; the rim drawn
            // afterwards would otherwise lose its outer half.
            painter.save();
            painter.setClipPath(clip);
            painter.setOpacity(o);
            // The image is measured in device pixels, so dividing by the ratio gives its logical
            // size. Centring it on the circle crops both ends of the longer side equally.
            const QSizeF shown = QSizeF(portrait.size()) / dpr;
            painter.drawImage(QRectF(centre.x() - shown.width() / 2, centre.y() - shown.height() / 2, shown.width(),
                                     shown.height()),
                              portrait);
            painter.restore();
        }
        painter.setPen(QPen(orbitAlpha(QColor(0xE3, 0xB8, 0x6A), 0.7 * o), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc);
        return picture;
    }
    // The gradient's centre is moved up and to the left, which puts the lighter brown off-centre
    // like a highlight.
    QRadialGradient fill(centre + QPointF(-0.3 * circle / 2, -0.4 * circle / 2), circle / 2);
    fill.setColorAt(0, orbitAlpha(QColor(0x3D, 0x2B, 0x1C), o));
    fill.setColorAt(0.76, orbitAlpha(QColor(0x1F, 0x15, 0x0D), o));
    fill.setColorAt(1, orbitAlpha(QColor(0x1F, 0x15, 0x0D), o));
    painter.setBrush(fill);
    painter.setPen(QPen(orbitAlpha(QColor(0xE3, 0xB8, 0x6A), 0.55 * o), 1));
    painter.drawEllipse(disc);
    paintIcon(painter, disc, spec.icon, std::nullopt, orbitAlpha(QColor(0xF1, 0xD6, 0xA3), o), ring.iconSize * s);
    if (caption) {
        painter.setPen(orbitAlpha(QColor(0xFF, 0xEC, 0xD6), 0.62 * o));
        painter.setFont(kitFont(fontSize, 600, s));
        const QRectF text(pad, disc.bottom() + 5 * s, column, 2 * fontSize * 1.3 + 2);
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, spec.label.toUpper());
    }
    return picture;
}

// Renders on first request, so a node that has not yet been visible costs nothing. The reference
// points into _nodes and should be used before the next call, which may insert and move the
// entries.
const QPixmap &WelcomeOrbit::nodePicture(int index)
{
    if (std::abs(_nodesScale - scale()) > 1e-9) {
        _nodes.clear();
        _nodesScale = scale();
    }
    auto found = _nodes.find(index);
    if (found == _nodes.end())
        found = _nodes.insert(index, renderNode(kOrbitNodes()[index]));
    return *found;
}

// Places nodes by the turn argument, not by the running animation, so a given turn value gives the
// same placement whenever it is painted. The painter's state is restored for the caller.
void WelcomeOrbit::paintFrame(QPainter &painter, double turn)
{
    painter.save();
    painter.setClipRect(rect());
    painter.drawPixmap(0, 0, background());
    const double s = scale();
    const double pad = 16 * s + 6 * s;
    for (int i = 0; i < kOrbitNodes().size(); ++i) {
        const Placed placed = placeNode(i, turn);
        // Skipping here, before nodePicture is called, also avoids rendering a picture for a node
        // that is out of sight.
        if (placed.opacity <= 0)
            continue;
        painter.setOpacity(placed.opacity);
        painter.drawPixmap(QPointF(placed.child.left() - pad, placed.child.top() - pad), nodePicture(i));
    }
    painter.restore();
}

void WelcomeOrbit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFrame(painter, turn());
}

} // namespace lectorio
