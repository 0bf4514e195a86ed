/*
 * Draws the animated effects around a chapter node. The halo and the bubble turn their
 * controller's value into a radius or a shift, fetch a picture kept for that value and paint it,
 * either directly on a tick through DirectFrames or in an ordinary paint event. The burst has no
 * pictures: it follows a controller owned elsewhere and paints its shapes anew. Kept pictures
 * depend on size, pixel ratio and rounded value alone, so anything else they show, such as colour
 * or label, must stay fixed for the widget's life.
 */
#include "features/paths/presentation/widgets/trivia_node_effects.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>

namespace lectorio {

// The returned reference is for immediate use: a later call may clear the hash or move its
// entries.
const QImage &QuarterPixelPictures::picture(const QWidget &widget, double value,
                                            const std::function<void(QPainter &, double)> &draw)
{
    // Drawn again for a new size or a screen of another pixel ratio.
    const double dpr = widget.devicePixelRatioF();
    if (_size != widget.size() || _ratio != dpr) {
        _pictures.clear();
        _size = widget.size();
        _ratio = dpr;
    }
    // 1.3 becomes 5 quarters and is drawn at 1.25, so the picture does not depend on which frame
    // asked first.
    const int quarter = int(std::lround(value * 4));
    if (auto kept = _pictures.find(quarter); kept != _pictures.end())
        return *kept;
    // Allocated in device pixels; the ratio set next lets the drawing code work in the widget's
    // own units.
    QImage picture(_size * dpr, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    {
        // The scope ends the painter before the picture is moved into the hash.
        SmoothPainter painter(&picture);
        draw(painter, quarter / 4.0);
    }
    return *_pictures.insert(quarter, std::move(picture));
}

TriviaNodeHalo::TriviaNodeHalo(double discSize, QColor tint, QWidget *parent)
    : QWidget(parent), _tint(std::move(tint)),
      _beat(new AnimationController(std::chrono::milliseconds(kBeatMs), this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A 50 px disc gives 90 px, a half width of 45; the widest ring reaches 38.75 plus half its
    // pen, so it is not cut.
    const int side = int(std::ceil(discSize * 1.8));
    setFixedSize(side, side);
    connect(_beat, &AnimationController::valueChanged, this,
            [this] { _frames.paint(rect(), [this](QPainter &painter, const QRect &) { drawRings(painter); }); });
    repeatWhileAnimating(*_beat);
}

void TriviaNodeHalo::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    _frames.keepBeneath(painter, event->region());
    drawRings(painter);
}

// Each ring is a kept picture faded by the beat: stroking the circle each
// frame would split its fill across Qt's painting threads.
void TriviaNodeHalo::drawRings(QPainter &painter)
{
    const double r = width() / 1.8 / 2;
    const QEasingCurve out(QEasingCurve::OutQuad);
    for (const double phase : {0.0, 0.5}) {
        // At beat 0.75 the second ring is at t = 0.25: the ease gives 0.4375, so a radius of 25
        // grows to about 31.0, at an opacity of 0.75 × 0.55 = 0.41.
        const double t = std::fmod(_beat->value() + phase, 1.0);
        const QImage &ring = ringPicture(r * (1 + 0.55 * out.valueForProgress(t)));
        painter.setOpacity((1 - t) * 0.55);
        painter.drawImage(QPointF(0, 0), ring);
    }
    // The painter belongs to the caller, so its opacity is put back.
    painter.setOpacity(1);
}

const QImage &TriviaNodeHalo::ringPicture(double radius)
{
    return _rings.picture(*this, radius, [this](QPainter &painter, double shown) {
        painter.setBrush(Qt::NoBrush);
        // Full strength, because the fade is applied when the picture is drawn; one picture then
        // serves both rings.
        painter.setPen(QPen(withAlpha(_tint, 1.0), 2.5));
        painter.drawEllipse(QRectF(rect()).center(), shown, shown);
    });
}

TriviaPlayBubble::TriviaPlayBubble(QColor colour, bool moving, QString label, QWidget *parent)
    : QWidget(parent), _colour(std::move(colour)), _moving(moving), _label(std::move(label)),
      _bob(new AnimationController(std::chrono::milliseconds(kBobMs), this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(_bob, &AnimationController::valueChanged, this, [this] {
        _frames.paint(rect(), [this](QPainter &painter, const QRect &) { painter.drawImage(QPointF(0, 0), bubblePicture()); });
    });
    _sync();
}

void TriviaPlayBubble::setMoving(bool moving)
{
    // Without this, a repeated call would start a running bob again.
    if (_moving == moving)
        return;
    _moving = moving;
    _sync();
}

void TriviaPlayBubble::_sync()
{
    if (_moving) {
        _bob->repeat(true);
        return;
    }
    _bob->stop();
    // The middle of the beat eases to 0.5, and 4 × 0.5 − 2 = 0: a resting bubble sits unshifted.
    _bob->setValue(0.5);
}

double TriviaPlayBubble::offset() const
{
    return 4 * QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(_bob->value()) - 2;
}

QSize TriviaPlayBubble::sizeHint() const { return {72, 34}; }

void TriviaPlayBubble::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    _frames.keepBeneath(painter, event->region());
    painter.drawImage(QPointF(0, 0), bubblePicture());
}

// The bubble at each quarter pixel of its bob, drawn once: shaping its text
// and filling its pill every frame would cost more than the frame itself.
const QImage &TriviaPlayBubble::bubblePicture()
{
    // Shifts from −2 to 2 in quarter pixels make at most 17 pictures.
    return _pictures.picture(*this, offset(), [this](QPainter &painter, double shift) { drawBubble(painter, shift); });
}

void TriviaPlayBubble::drawBubble(QPainter &painter, double shift) const
{
    painter.translate(0, shift);
    const QFont font = kitFont(10.5, QFont::ExtraBold, 1);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
    // Icon 14, gap 4, text and 10 px at each end, held to the widget's width less 4. In a 72 px
    // widget a 25 px text gives 63, while a 40 px one is held at 68.
    const double pillWidth = std::min(double(width()) - 4, 14 + 4 + textWidth + 20);
    const QRectF pill((width() - pillWidth) / 2, 3, pillWidth, 22);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::black, 0.12));
    painter.drawRoundedRect(pill.translated(0, 3), 11, 11);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(pill, 11, 11);
    // The pointer towards the disc: an 8 px square turned 45°.
    painter.save();
    // Centred 1 px above the pill's lower edge, so the upper half merges with the white pill and
    // only the lower corner shows.
    painter.translate(pill.center().x(), pill.bottom() - 1);
    painter.rotate(45);
    painter.drawRect(QRectF(-4, -4, 8, 8));
    painter.restore();
    const QRectF icon(pill.left() + 10, pill.center().y() - 7, 14, 14);
    QPainterPath play;
    play.moveTo(icon.left() + 3, icon.top() + 2);
    play.lineTo(icon.right() - 2, icon.center().y());
    play.lineTo(icon.left() + 3, icon.bottom() - 2);
    play.closeSubpath();
    painter.setBrush(_colour);
    painter.setPen(QPen(_colour, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(play);
    painter.setFont(font);
    painter.drawText(QRectF(icon.right() + 4, pill.top(), textWidth + 2, pill.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}

// The controller is borrowed and must outlive this widget, which reads it on each paint.
TriviaTapBurst::TriviaTapBurst(AnimationController &burst, QColor colour, QWidget *parent)
    : QWidget(parent), _burst(burst), _colour(std::move(colour))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden between bursts, so that the halo's frames beneath it need not draw it.
    const auto follow = [this] {
        const double v = _burst.value();
        setVisible(v > 0 && v < 1);
        update();
    };
    connect(&_burst, &AnimationController::valueChanged, this, follow);
    // An explicit hide also keeps the burst from appearing when its parent is shown.
    setVisible(false);
}

void TriviaTapBurst::paintEvent(QPaintEvent *)
{
    const double v = _burst.value();
    if (v <= 0 || v >= 1)
        return;
    SmoothPainter painter(this);
    const double e = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(v);
    // The half width is 2.2 times r and the ring stops at 2.1 times r, so it stays inside: at a
    // width of 110, r is 25 and the ring ends at 52.5.
    const double r = width() / 2.2 / 2;
    const QPointF centre = QRectF(rect()).center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(_colour, 0.35 * (1 - e)));
    painter.drawEllipse(centre, r * (1 + 0.25 * e), r * (1 + 0.25 * e));
    painter.setBrush(Qt::NoBrush);
    // The ring thins as it fades, from 4 px to 0.5. Halfway through, e is already 0.875, so most
    // of the growth comes early.
    painter.setPen(QPen(withAlpha(_colour, 0.85 * (1 - e)), 3.5 * (1 - e) + 0.5));
    painter.drawEllipse(centre, r * (1 + 1.1 * e), r * (1 + 1.1 * e));
}

} // namespace lectorio
