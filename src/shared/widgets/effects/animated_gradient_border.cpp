#include "shared/widgets/effects/animated_gradient_border.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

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

void GradientBorderPainter::paint(QPainter &painter, const QSizeF &size) const
{
    if (colors.isEmpty())
        return;
    const double half = strokeWidth / 2.0;
    QPainterPath ring;
    ring.addRoundedRect(QRectF(half, half, size.width() - strokeWidth, size.height() - strokeWidth), radius, radius);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (glow > 0) {
        QList<QColor> soft;
        for (const QColor &c : colors)
            soft.append(withAlpha(c, 0.5));
        const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const double margin = std::ceil(3 * glow + 1.2 * strokeWidth);
        QImage glowImage(int(std::ceil((size.width() + 2 * margin) * dpr)),
                         int(std::ceil((size.height() + 2 * margin) * dpr)), QImage::Format_ARGB32_Premultiplied);
        glowImage.fill(Qt::transparent);
        {
            SmoothPainter p(&glowImage);
            p.scale(dpr, dpr);
            p.translate(margin, margin);
            QPen pen(QBrush(clockwiseSweep(centre, soft, progress)), 2.4 * strokeWidth);
            p.strokePath(ring, pen);
        }
        blurImage(glowImage, glow * dpr);
        glowImage.setDevicePixelRatio(dpr);
        painter.drawImage(QPointF(-margin, -margin), glowImage);
    }
    if (outlineColor)
        painter.strokePath(ring, QPen(*outlineColor, strokeWidth + 1.6));
    painter.strokePath(ring, QPen(QBrush(clockwiseSweep(centre, colors, progress)), strokeWidth));
    painter.restore();
}

bool GradientBorderPainter::shouldRepaint(const GradientBorderPainter &old) const
{
    const auto rgba = [](const std::optional<QColor> &c) { return c ? std::optional<QRgb>(c->rgba()) : std::nullopt; };
    return progress != old.progress || strokeWidth != old.strokeWidth || radius != old.radius || glow != old.glow
        || rgba(outlineColor) != rgba(old.outlineColor) || !colors.isSharedWith(old.colors);
}

// Draws the framed content, then the ring in front of it; the glow may reach
// past the frame.
class GradientBorderEffect final : public QGraphicsEffect {
public:
    explicit GradientBorderEffect(AnimatedGradientBorder *owner) : QGraphicsEffect(owner), _owner(owner) {}

    [[nodiscard]] QRectF boundingRectFor(const QRectF &rect) const override
    {
        const GradientBorderPainter ring = _owner->currentPainter();
        const double reach = ring.glow > 0 ? std::ceil(3 * ring.glow + 1.2 * ring.strokeWidth) : 1.0;
        return rect.adjusted(-reach, -reach, reach, reach);
    }

protected:
    void draw(QPainter *painter) override
    {
        // The content from its picture, so that the ring shares its coordinates.
        QPoint offset;
        const QPixmap content = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (content.isNull())
            return;
        painter->drawPixmap(offset, content);
        painter->save();
        painter->translate(offset);
        _owner->currentPainter().paint(*painter, content.deviceIndependentSize());
        painter->restore();
    }

private:
    AnimatedGradientBorder *_owner;
};

AnimatedGradientBorder::AnimatedGradientBorder(QWidget *child, AnimatedGradientBorderOptions options, QWidget *parent)
    : QWidget(parent), _child(child), _options(std::move(options)),
      _spin(new AnimationController(_options.duration, this)), _effect(new GradientBorderEffect(this))
{
    auto *layout = new QVBoxLayout(this);
    const int inset = int(std::ceil(_options.strokeWidth));
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
    if (_child)
        layout->addWidget(_child);
    setGraphicsEffect(_effect);
    // Only the ring changes per tick; the content is drawn from its cache.
    connect(_spin, &AnimationController::valueChanged, _effect, [this] { _effect->update(); });
    _syncSpin = repeatWhileAnimating(*_spin, [this] { return _options.active; });
}

void AnimatedGradientBorder::setActive(bool active)
{
    if (active == _options.active)
        return;
    _options.active = active;
    _syncSpin();
    _effect->update();
}

bool AnimatedGradientBorder::isSpinning() const { return _spin->isRepeating(); }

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
