/*
 * Paints text filled with a moving gradient by using the glyphs as a mask on an off-screen image.
 * An AnimationController supplies the phase, each change of its value repaints the widget, and
 * slideOffset() turns that value into the gradient's shift.
 */
#include "shared/widgets/text/ai_rainbow_text.h"

#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace lectorio {

const QList<QColor> &aiSpectrumColors()
{
    static const QList<QColor> colours{QColor::fromRgba(0xFF6366F1), QColor::fromRgba(0xFF14B8A6),
                                       QColor::fromRgba(0xFFF59E0B), QColor::fromRgba(0xFF22C55E),
                                       QColor::fromRgba(0xFFA855F7), QColor::fromRgba(0xFF3B82F6),
                                       QColor::fromRgba(0xFF6366F1)};
    return colours;
}

AiRainbowText::AiRainbowText(QString text, QFont font, QList<QColor> colors, std::chrono::milliseconds duration,
                             QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _font(std::move(font)), _colors(std::move(colors)),
      _slide(new AnimationController(duration, this))
{
    setAccessibleName(_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_slide, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    repeatWhileAnimating(*_slide);
}

bool AiRainbowText::isSliding() const { return _slide->isRepeating(); }

// A full run of the value moves the spectrum by one widget width, which is also the gradient's
// period, so the restart shows no jump when the first and last colours match.
double AiRainbowText::slideOffset() const { return width() * _slide->value(); }

QSize AiRainbowText::sizeHint() const
{
    const QFontMetricsF metrics(_font);
    return {int(std::ceil(metrics.horizontalAdvance(_text))) + 1, int(std::ceil(metrics.height()))};
}

void AiRainbowText::paintEvent(QPaintEvent *)
{
    // The word on a layer of its own: white glyphs, then the spectrum only
    // where they are opaque.
    const double dpr = devicePixelRatioF();
    // The image is sized in device pixels to stay sharp: 100 by 20 at a ratio of 1.5 becomes 150
    // by 30. Setting the ratio then lets the painter keep to logical coordinates.
    QImage layer(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, and any stray alpha would let the spectrum show outside
    // the glyphs.
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(_font);
        p.setPen(Qt::white);
        p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _text);
        // SourceIn scales what is painted next by the alpha already there, so the text must come
        // first and its half-covered edges stay smooth.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const double shift = -slideOffset();
        QLinearGradient spectrum(shift, 0, shift + width(), 0);
        // The gradient begins left of the widget and ends short of its right edge: 120 px wide and
        // shifted by 30, it spans -30 to 90, and the repeat fills 90 to 120.
        spectrum.setSpread(QGradient::RepeatSpread);
        const auto count = _colors.size();
        // Stops are spread evenly, so seven colours lie a sixth apart; a single colour goes to 0,
        // since the division would be 0 by 0.
        for (qsizetype i = 0; i < count; ++i)
            spectrum.setColorAt(count == 1 ? 0.0 : double(i) / double(count - 1), _colors[i]);
        p.fillRect(QRectF(rect()), spectrum);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, layer);
}

} // namespace lectorio
