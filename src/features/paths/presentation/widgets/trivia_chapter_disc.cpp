/*
 * Draws a numbered, raised disc from its state, tint, size and pointer flags. State, tint and size
 * are fixed at construction; setPointer is the one way to change the look, and it drops the kept
 * picture so that the next paint draws afresh. Fill and ink are chosen by separate functions that
 * must stay matched state by state. The disc lets the mouse through, so its owner has to report
 * presses and hovers.
 */
#include "features/paths/presentation/widgets/trivia_chapter_disc.h"

#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QRadialGradient>

namespace lectorio {

QColor triviaNodeFill(TriviaNodeState state, const QColor &tint)
{
    switch (state) {
    case TriviaNodeState::done:
        return QColor::fromRgba(kPathsDoneGreen);
    case TriviaNodeState::current:
        return Qt::white;
    case TriviaNodeState::open:
        break;
    }
    return tint;
}

QColor triviaNodeInk(TriviaNodeState state, const QColor &tint)
{
    switch (state) {
    case TriviaNodeState::done:
        return legibleOn(QColor::fromRgba(kPathsDoneGreen));
    case TriviaNodeState::current:
        // The current disc is filled white, so its number takes the dark panel tone instead of
        // white.
        return pathPanel(tint);
    case TriviaNodeState::open:
        break;
    }
    return Qt::white;
}

TriviaChapterDisc::TriviaChapterDisc(int chapter, TriviaNodeState state, QColor tint, double size, QWidget *parent)
    : QWidget(parent), _chapter(chapter), _state(state), _tint(std::move(tint)), _size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded up so that a fractional size still fits: size 44 has a margin of 14 and a side of
    // 72.
    const int side = int(std::ceil(size)) + 2 * margin(size);
    setFixedSize(side, side);
}

int TriviaChapterDisc::margin(double size) { return int(std::ceil(size * 0.3)); }

QRectF TriviaChapterDisc::circle() const
{
    const double m = margin(_size);
    return {m, m + (_pressed ? 3.0 : 0.0), _size, _size};
}

void TriviaChapterDisc::setPointer(bool pressed, bool hovered)
{
    // Without this return, a repeated report of the same flags would throw away a picture that is
    // still right.
    if (_pressed == pressed && _hovered == hovered)
        return;
    _pressed = pressed;
    _hovered = hovered;
    _picture = {};
    update();
}

void TriviaChapterDisc::paintEvent(QPaintEvent *)
{
    // The next chapter's disc stands over its halo, so every beat repaints it: it keeps
    // its picture and a beat only composes it. Other discs paint seldom and keep nothing.
    if (_state != TriviaNodeState::current) {
        SmoothPainter painter(this);
        _draw(painter);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // The picture is made in device pixels, so a move to a screen with another scale makes it
    // stale. The widget's size is fixed and needs no check.
    if (_picture.isNull() || _picture.devicePixelRatio() != ratio) {
        // At ratio 2 a side of 72 becomes 144 pixels; setting the ratio on the picture lets _draw
        // keep working in widget units.
        _picture = QPixmap(size() * ratio);
        _picture.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, and the area around the disc must stay see-through
        // for the halo below.
        _picture.fill(Qt::transparent);
        SmoothPainter painter(&_picture);
        _draw(painter);
    }
    QPainter(this).drawPixmap(0, 0, _picture);
}

void TriviaChapterDisc::_draw(QPainter &painter)
{
    ++_drawings;
    const QColor fill = triviaNodeFill(_state, _tint);
    // A press lowers the circle by 3 and cuts the depth from 4 to 1, so the foot of the disc stays
    // put while its face sinks: 0 + 4 equals 3 + 1.
    const double depth = _pressed ? 1 : 4;
    const QRectF disc = circle();
    painter.setPen(Qt::NoPen);
    // Soft shadows stand in for blurs: a few rings of falling alpha.
    if (_state == TriviaNodeState::current)
        for (int ring = 6; ring >= 1; --ring) {
            painter.setBrush(withAlpha(_tint, 0.55 / 8));
            painter.drawEllipse(disc.adjusted(-1 - ring * 1.5, -1 - ring * 1.5, 1 + ring * 1.5, 1 + ring * 1.5));
        }
    // The shadow reaches 11 px below the resting circle, 4 + 3 + 4, and the rings above reach 10
    // px around it. The margin has to hold both; a size of 34 gives 11.
    for (int ring = 4; ring >= 1; --ring) {
        painter.setBrush(withAlpha(Qt::black, 0.30 / 5));
        painter.drawEllipse(disc.translated(0, depth + 3).adjusted(-ring, -ring, ring, ring));
    }
    // A darker copy set lower shows under the face as the disc's edge.
    painter.setBrush(lerpColor(fill, Qt::black, 0.42));
    painter.drawEllipse(disc.translated(0, depth));
    // The light sits up and to the left of the middle: on a disc 40 px wide it is moved by -8 and
    // -10.
    QRadialGradient gradient(disc.center() + QPointF(-0.4 * disc.width() / 2, -0.5 * disc.height() / 2), disc.width() / 2);
    gradient.setColorAt(0, lerpColor(fill, Qt::white, 0.26));
    gradient.setColorAt(0.5, fill);
    gradient.setColorAt(1, lerpColor(fill, Qt::black, 0.12));
    painter.setBrush(gradient);
    if (_state == TriviaNodeState::current)
        painter.setPen(QPen(_tint, 3));
    else
        painter.setPen(QPen(withAlpha(Qt::white, _hovered ? 0.55 : 0.30), 1.4));
    painter.drawEllipse(disc);
    // Set only after the face is drawn, as the pen until then is the disc's outline.
    painter.setPen(triviaNodeInk(_state, _tint));
    // The number scales with the disc: size 44 gives a font of about 15.
    painter.setFont(kitFont(0.34 * _size, QFont::ExtraBold));
    painter.drawText(disc, Qt::AlignCenter, QString::number(_chapter));
}

} // namespace lectorio
