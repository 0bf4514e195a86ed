/*
 * Keeps the costly SVG rendering apart from the moving cursor. The sheet layer renders into an
 * image and copies from it until its size in device pixels changes. The cursor layer builds a
 * fresh painter value from its map, fraction and look, and compares it with the one last painted
 * to choose between no repaint, one around the bar and a full one. Both layers let mouse events
 * through.
 */
#include "features/hymns/presentation/widgets/hymn_score_layers.h"

#include "features/hymns/application/hymn_score_fraction.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace lectorio {

HymnScoreSheetLayer::HymnScoreSheetLayer(const QString &svg, QColor ink, QWidget *parent)
    : QWidget(parent), _renderer(std::make_unique<QSvgRenderer>(svg.toUtf8())), _ink(ink)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

HymnScoreSheetLayer::~HymnScoreSheetLayer() = default;

QSizeF HymnScoreSheetLayer::drawingSize() const
{
    return _renderer->isValid() ? _renderer->viewBoxF().size() : QSizeF();
}

// SourceIn keeps the alpha already in the image and replaces its colour, so a half-covered edge
// pixel becomes half-covered ink and the outlines stay smooth. The transparent fill beforehand is
// needed, as a new QImage holds undefined pixels.
QImage HymnScoreSheetLayer::renderTinted(QSvgRenderer &renderer, QSize pixels, const QColor &ink)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    SmoothPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), ink);
    return image;
}

void HymnScoreSheetLayer::paintEvent(QPaintEvent *event)
{
    if (!_renderer->isValid() || width() <= 0 || height() <= 0)
        return;
    const double dpr = devicePixelRatioF();
    // Rounded up so that a fractional size is fully covered: 301 px at a ratio of 1.5 needs 452
    // pixels, not 451.
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    // The drawing and the ink are set at construction, which leaves the pixel size to decide
    // whether the image is rendered again.
    if (_image.size() != pixels) {
        _image = renderTinted(*_renderer, pixels, _ink);
        _image.setDevicePixelRatio(dpr);
        ++_renders;
    }
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The source rectangle is in image pixels, the target in widget coordinates: at a ratio of 2,
    // a dirty area starting at x 10 is read from x 20.
    painter.drawImage(dirty, _image, QRectF(QPointF(dirty.topLeft()) * dpr, QSizeF(dirty.size()) * dpr));
}

HymnScoreCursorLayer::HymnScoreCursorLayer(std::shared_ptr<const HymnScoreMap> map, HymnScoreFraction *fraction,
                                           HymnScoreCursorLook look, QWidget *parent)
    : QWidget(parent), _map(std::move(map)), _look(std::move(look))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFraction(fraction);
}

void HymnScoreCursorLayer::setFraction(HymnScoreFraction *fraction)
{
    followFraction(_fraction, fraction, this, &HymnScoreCursorLayer::onFraction);
    // The new fraction may already stand elsewhere, so the layer repaints now instead of waiting
    // for the next movement.
    update();
}

void HymnScoreCursorLayer::setScale(double scale)
{
    if (scale == _scale)
        return;
    _scale = scale;
    update();
}

void HymnScoreCursorLayer::setLook(const HymnScoreCursorLook &look)
{
    _look = look;
    update();
}

// With no fraction, or one already destroyed, the cursor is resolved at 0. A negative verse
// becomes 0, which tints no row.
HymnScoreCursorPainter HymnScoreCursorLayer::currentPainter() const
{
    return HymnScoreCursorPainter{
        .bar = HymnScorePlayback::resolve(*_map, _fraction ? _fraction->value() : 0.0),
        .systems = _map->systems,
        .activeVerse = std::max(0, _look.verse),
        .scale = _scale,
        .space = _map->space,
        .accent = _look.accent,
        .diamondColor = _look.accent,
        .lyricsHidden = !_look.lyricsShown,
        .maskColor = _look.background,
        .reduceMotion = MotionPreference::instance().animationsDisabled(),
        .fontFamily = font().family(),
    };
}

QRect HymnScoreCursorLayer::barBounds(const std::optional<CursorBar> &bar) const
{
    if (!bar)
        return {};
    // The column's glow and shadow reach 40 px; the lit heads 1.7 staff spaces.
    const double margin = std::max(40.0, 2.0 * _map->space * _scale);
    const QRectF column(bar->x * _scale, bar->systemTop * _scale, std::max(bar->width, 0.0) * _scale,
                        bar->systemHeight * _scale);
    return column.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

// _painted is what paintEvent last drew, not what was last asked for, so several moves before a
// paint are all measured against what is on screen.
void HymnScoreCursorLayer::onFraction()
{
    const HymnScoreCursorPainter next = currentPainter();
    if (_painted && !next.shouldRepaint(*_painted))
        return;
    // Colours are not tested here, because setLook already updates the whole widget when they
    // change.
    const bool onlyTheBarMoved = _painted && _painted->activeVerse == next.activeVerse &&
                                 _painted->scale == next.scale && _painted->lyricsHidden == next.lyricsHidden &&
                                 _painted->reduceMotion == next.reduceMotion;
    // The old bar's area has to be included, or its column would stay behind after the cursor
    // moves on.
    if (onlyTheBarMoved)
        update(barBounds(_painted->bar).united(barBounds(next.bar)));
    else
        update();
}

void HymnScoreCursorLayer::paintEvent(QPaintEvent *)
{
    _painted = currentPainter();
    ++_paints;
    QPainter painter(this);
    _painted->paint(painter, size());
}

} // namespace lectorio
