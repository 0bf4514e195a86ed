/*
 * Paints a glow and closed wavy rings whose shape depends on a time and a level. A timer, running
 * only while the widget is visible and animations are allowed, hands _onTick() the time since
 * construction. The frame clock decides which ticks count, only those ask for a repaint, and
 * paintEvent() reads the time back from the same clock. _since keeps running while the timer is
 * stopped.
 */
#include "features/ai_chat/presentation/widgets/assistant_voice_visualizer.h"

#include "platform/motion_preference.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lectorio {
namespace {

// One sine term of a ring's outline: k waves around the circle, each as high as the share a of the
// base radius. k has to be whole, or the outline would not meet itself after a full turn.
struct AuraHarmonic {
    int k;
    double a;
};

// sigma and stroke are pixels for a box 200 or more across, phase is in radians.
struct AuraRing {
    std::array<AuraHarmonic, 2> harmonics;
    QColor colour;
    double opacity;
    double sigma;
    double phase;
    double stroke;
};

// 0 gives the first colour and 1 the second. Alpha is not mixed: the result is opaque.
QColor mixAuraColours(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

const std::array<AuraRing, 3> &auraRings()
{
    static const std::array<AuraRing, 3> rings{{
        {{{{3, 0.10}, {5, 0.06}}}, AssistantVoiceVisualizer::kFirstColour, 0.55, 18, 0.0, 14},
        {{{{2, 0.12}, {4, 0.07}}},
         mixAuraColours(AssistantVoiceVisualizer::kFirstColour, AssistantVoiceVisualizer::kSecondColour, 0.5), 0.70, 12,
         1.7, 8},
        {{{{4, 0.08}, {6, 0.05}}}, mixAuraColours(AssistantVoiceVisualizer::kSecondColour, Qt::white, 0.3), 0.60, 6, 3.4,
         4},
    }};
    return rings;
}

// Samples 141 points, the last of them back at the first. At level 0 the ring is a plain circle;
// at level 1 the first ring, with 0.10 and 0.06, strays at most 16% from r0.
QPainterPath auraRingPath(QPointF centre, double r0, const AuraRing &ring, double time, double level)
{
    QPainterPath path;
    for (int n = 0; n <= 140; ++n) {
        const double theta = 2 * std::numbers::pi * n / 140;
        double r = r0;
        // Time shifts each term by the same angle, which turns a wave by time / k: low k turns
        // faster, so the outline changes shape as it turns. It repeats after 2 pi of time.
        for (const AuraHarmonic &h : ring.harmonics)
            r += r0 * h.a * level * std::sin(h.k * theta + time + ring.phase);
        const QPointF point(centre.x() + r * std::cos(theta), centre.y() + r * std::sin(theta));
        if (n == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// A Gaussian blur of the stroke approximated by widening strokes of falling alpha.
void strokeSoftly(QPainter &painter, const QPainterPath &path, const QColor &colour, double opacity, double width,
                  double sigma)
{
    constexpr int kLayers = 4;
    // Goes from the widest, faintest stroke to the narrow core, so the core lands on top. The
    // outermost weight is exp(-2.88) / 2.2, about 0.03, and the core's is 1 / 2.2, about 0.45; a
    // ring of opacity 0.55 thus has a core stroke of alpha 0.25.
    for (int layer = kLayers; layer >= 0; --layer) {
        const double spread = sigma * layer / kLayers;
        const double weight = std::exp(-0.5 * (layer * 1.2 / kLayers) * (layer * 1.2 / kLayers) * 4) / 2.2;
        QColor ink = colour;
        ink.setAlphaF(float(std::clamp(opacity * weight, 0.0, 1.0)));
        QPen pen(ink, width + 2 * spread);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPath(path);
    }
}

} // namespace

// Saves no painter state: the caller gets its painter back with antialiasing on, no brush and the
// last ring's pen.
void paintAssistantAura(QPainter &painter, const QRectF &box, double time, double level)
{
    level = std::clamp(level, 0.0, 1.0);
    const QPointF centre = box.center();
    const double side = std::min(box.width(), box.height());
    QRadialGradient glow(centre, side / 2);
    QColor inner = AssistantVoiceVisualizer::kFirstColour;
    // The glow brightens with the level, from 0.05 to 0.25; level 0.6 gives 0.17.
    inner.setAlphaF(float(0.05 + 0.2 * level));
    QColor outer = AssistantVoiceVisualizer::kFirstColour;
    outer.setAlphaF(0);
    glow.setColorAt(0, inner);
    glow.setColorAt(1, outer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, side / 2, side / 2);
    painter.setBrush(Qt::NoBrush);
    const double r0 = 0.28 * side;
    // The rings' sizes were drawn for a large aura; a small one scales them down.
    const double scale = std::min(1.0, side / 200.0);
    // A 46 px box has a scale of 0.23: the first ring's stroke shrinks from 14 to 3.22 and its
    // sigma from 18 to 4.14, while the last ring's stroke, 0.92, is raised to 1.
    for (const AuraRing &ring : auraRings())
        strokeSoftly(painter, auraRingPath(centre, r0, ring, time, level), ring.colour, ring.opacity,
                     std::max(1.0, ring.stroke * scale), ring.sigma * scale);
}

AssistantVoiceVisualizer::AssistantVoiceVisualizer(double level, int maxFps, QWidget *parent)
    : QWidget(parent), _level(std::clamp(level, 0.0, 1.0)), _clock(maxFps)
{
    // Clicks pass to the widget beneath, such as a button the aura decorates.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // At most about 62 ticks a second, which caps the frame rate whatever maxFps allows.
    _ticker.setInterval(16);
    connect(&_ticker, &QTimer::timeout, this,
            [this] { _onTick(std::chrono::microseconds(_since.nsecsElapsed() / 1000)); });
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            &AssistantVoiceVisualizer::followMotionPreference);
    _since.start();
}

void AssistantVoiceVisualizer::_onTick(std::chrono::microseconds elapsed)
{
    if (_clock.accept(elapsed))
        update();
}

// May be called at any time: a running timer is left alone, not started over.
void AssistantVoiceVisualizer::followMotionPreference()
{
    const bool run = isVisible() && !MotionPreference::instance().animationsDisabled();
    if (run && !_ticker.isActive())
        _ticker.start();
    else if (!run)
        _ticker.stop();
}

void AssistantVoiceVisualizer::showEvent(QShowEvent *) { followMotionPreference(); }

void AssistantVoiceVisualizer::hideEvent(QHideEvent *) { _ticker.stop(); }

void AssistantVoiceVisualizer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The aura's time runs at 0.7 of the clock's, so the rings' cycle of 2 pi takes about 9
    // seconds.
    paintAssistantAura(painter, QRectF(rect()), _clock.seconds() * 0.7, _level);
}

} // namespace lectorio
