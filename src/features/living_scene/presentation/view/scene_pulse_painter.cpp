/*
 * Paints an answer's light over the lower scene from the pulse's age alone. paintScenePulse drops
 * ages outside the pulse's span and hands the rest to the sweep or the mist, which take their
 * place and strength from the curve functions below. Nothing is kept between frames, so the same
 * age gives the same picture. The sweep is built in an image of its own, while the mist goes
 * straight onto the canvas.
 */
#include "features/living_scene/presentation/view/scene_pulse_painter.h"

#include "features/living_scene/application/easing_curve.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {
namespace {

// Both are shorter than the 2.3 s of kScenePulseSeconds, so an effect has reached its end value
// before painting stops.
constexpr double kMistSeconds = 2.2;
constexpr double kSweepSeconds = 1.6;
constexpr double kMistTop = 560;
constexpr double kSweepTop = 430;
constexpr double kPulseBottom = 932;
constexpr QRgb kSweepColour = 0xFFFFF1CE;
constexpr EasingCurve kSweepCurve = EasingCurve::cubic(0.3, 0.6, 0.3, 1.0);

void paintSceneMist(QPainter &canvas, const SceneTransform &transform, double strength)
{
    const double left = transform.leftEdge();
    const double right = transform.rightEdge();
    const QPointF centre(215, 764.6);
    const double rx = std::numbers::sqrt2 * std::max(centre.x() - left, right - centre.x());
    // With the clear stop at 0.7, the factor √2 ends the mist at 0.99 of the way to the farther
    // edge: upwards 0.7 × 289.4 ≈ 202.5 of 204.6 units, so no line shows at kMistTop.
    const double ry = std::numbers::sqrt2 * std::max(centre.y() - kMistTop, kPulseBottom - centre.y());
    QRadialGradient gradient(centre, rx);
    gradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(0.6 * strength)));
    gradient.setColorAt(0.7, QColor::fromRgbF(1, 1, 1, 0));
    gradient.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    QBrush brush(gradient);
    // The gradient's circle squeezed to the ellipse about its centre.
    QTransform squeeze;
    // Qt applies the last call first: the centre moves to the origin, y is scaled, and the centre
    // moves back.
    squeeze.translate(centre.x(), centre.y());
    squeeze.scale(1, ry / rx);
    squeeze.translate(-centre.x(), -centre.y());
    brush.setTransform(squeeze);
    canvas.fillRect(QRectF(QPointF(left, kMistTop), QPointF(right, kPulseBottom)), brush);
}

// How far below its top the sweep's band takes to come to full strength.
constexpr double kSweepFadeIn = 110;

void fillSweepBand(QPainter &painter, const QRectF &band, double age)
{
    const double q = sceneSweepTravel(age);
    // Moves from x −860..430 to x 0..1290, so the bright line at its middle goes from x −215 to
    // 645.
    const QRectF light(-860 * (1 - q), kSweepTop, 1290, kPulseBottom - kSweepTop);
    // A CSS angle: 0° points up and angles turn clockwise.
    const double angle = 100 * std::numbers::pi / 180;
    const QPointF direction(std::sin(angle), -std::cos(angle));
    // The length at which the slanted gradient spans the rectangle corner to corner: about 1270 +
    // 87 = 1358 units, of which the stops 0.36 to 0.64 light some 380.
    const double length =
            std::abs(light.width() * std::sin(angle)) + std::abs(light.height() * std::cos(angle));
    const QPointF half = direction * (length / 2);
    QLinearGradient gradient(light.center() - half, light.center() + half);
    QColor colour = QColor::fromRgba(kSweepColour);
    colour.setAlphaF(0);
    gradient.setColorAt(0.36, colour);
    colour.setAlphaF(float(sceneSweepPeakAlpha(age)));
    gradient.setColorAt(0.5, colour);
    colour.setAlphaF(0);
    gradient.setColorAt(0.64, colour);
    painter.fillRect(light.intersected(band), gradient);
    // The band's top fades in rather than cutting the light off in a straight line.
    QLinearGradient fadeIn(0, kSweepTop, 0, kSweepTop + kSweepFadeIn);
    fadeIn.setColorAt(0, Qt::transparent);
    fadeIn.setColorAt(1, Qt::black);
    // DestinationIn multiplies what is already painted by the new alpha, so this fill must come
    // last and its black is never seen. At y 485 half the light is left.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(band, fadeIn);
}

// Painted on a layer of its own, so that the fade takes from the light alone and not from the scene beneath.
void paintSceneSweep(QPainter &canvas, const SceneTransform &transform, double age)
{
    const QRectF band(QPointF(transform.leftEdge(), kSweepTop), QPointF(transform.rightEdge(), kPulseBottom));
    const QTransform toCanvas = canvas.worldTransform();
    const QRect area = toCanvas.mapRect(band).toAlignedRect();
    if (area.isEmpty())
        return;
    const qreal ratio = canvas.device() ? canvas.device()->devicePixelRatioF() : 1.0;
    QImage layer((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHints(canvas.renderHints());
        // The canvas's own mapping first, then a shift that puts the area's corner on the image's
        // origin.
        painter.setWorldTransform(toCanvas * QTransform::fromTranslate(-area.left(), -area.top()));
        fillSweepBand(painter, band, age);
    }
    canvas.save();
    // The area is already in canvas coordinates; with the scene's transform still set it would be
    // mapped twice.
    canvas.setWorldTransform(QTransform());
    canvas.drawImage(area.topLeft(), layer);
    canvas.restore();
}

} // namespace

double sceneMistStrength(double age)
{
    const double v = std::clamp(age / kMistSeconds, 0.0, 1.0);
    // At 0.33 s v is 0.15, halfway through the rise; at 1.43 s v is 0.65, halfway through the
    // fade.
    if (v < 0.3)
        return kEaseCurve(v / 0.3);
    return 1 - kEaseCurve((v - 0.3) / 0.7);
}

double sceneSweepTravel(double age) { return kSweepCurve(std::clamp(age / kSweepSeconds, 0.0, 1.0)); }

double sceneSweepPeakAlpha(double age) { return (1 - 0.8 * sceneSweepTravel(age)) * 0.8; }

void paintScenePulse(QPainter &canvas, const SceneTransform &transform, ScenePulseKind kind, double age)
{
    if (age < 0 || age >= kScenePulseSeconds)
        return;
    if (kind == ScenePulseKind::correct) {
        paintSceneSweep(canvas, transform, age);
        return;
    }
    const double strength = sceneMistStrength(age);
    if (strength > 0)
        paintSceneMist(canvas, transform, strength);
}

} // namespace lectorio
