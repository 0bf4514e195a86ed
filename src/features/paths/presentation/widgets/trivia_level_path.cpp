/*
 * Lays out a level's chapter nodes and the trail that joins them. Each resize or change of padding
 * computes the node centres, moves the nodes there and then rebuilds the trail from the same
 * centres. Painting only draws the stored curves and dots, so it stays cheap while effects above
 * it repaint small patches.
 */
#include "features/paths/presentation/widgets/trivia_level_path.h"

#include "features/paths/application/trivia_map_layout.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPaintEvent>

namespace lectorio {

TriviaLevelPath::TriviaLevelPath(QList<int> chapters, QString bookId, QColor tint, const TriviaProgressStore &store,
                                 std::optional<int> current, TriviaPlayAt onPlay, bool mirrored, double leadIn,
                                 double leadOut, QWidget *parent)
    : QWidget(parent), _chapters(std::move(chapters)), _current(current), _mirrored(mirrored), _leadIn(leadIn),
      _leadOut(leadOut)
{
    // The nodes get no position here; that waits for a resize or setPadding. The same call takes
    // _done, which the trail later reads by chapter index.
    _nodes = triviaMapNodes({_chapters, bookId, tint, current, kNodeSize, double(topInset())}, store, std::move(onPlay), this,
                            _done);
}

int TriviaLevelPath::insetFor(const QList<int> &chapters, std::optional<int> current)
{
    return current && chapters.contains(*current) ? 30 : 0;
}

void TriviaLevelPath::setPadding(int top, int bottom, int side)
{
    _padTop = top;
    _padBottom = bottom;
    _padSide = side;
    // Lays out again at once, as new padding alone brings no resize event; the null event marks
    // this direct call.
    if (width() > 0)
        resizeEvent(nullptr);
}

void TriviaLevelPath::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    const int inset = topInset();
    // A height of 420 with paddings 4 and 34 and an inset of 30 leaves 352. Held at 0 for a widget
    // smaller than its padding.
    const int areaHeight = std::max(0, height() - _padTop - _padBottom - inset);
    _centres = triviaLevelNodeCenters(int(_chapters.size()), QSizeF(std::max(0, width() - 2 * _padSide), areaHeight),
                                      _mirrored);
    // The centres come relative to the padded area and are shifted into the widget's coordinates.
    for (QPointF &centre : _centres)
        centre += QPointF(_padSide, _padTop + inset);
    for (int i = 0; i < _nodes.size() && i < _centres.size(); ++i)
        _nodes.at(i)->centreDiscOn(_centres.at(i));
    _layTrail();
}

void TriviaLevelPath::_placeDots(const QPainterPath &path, double from, double to, double step)
{
    const double length = path.length();
    // Going through the length keeps the dots evenly spaced, which equal percent steps on a cubic
    // would not. A range that ends before it starts places none.
    for (double at = from; at <= std::min(to, length); at += step)
        _dotCentres.append(path.pointAtPercent(path.percentAtLength(at)));
}

void TriviaLevelPath::_layTrail()
{
    ++_trailLayouts;
    _doneCurves.clear();
    _dotCentres.clear();
    const QList<TriviaTrailSegment> segments = triviaTrailSegments(_centres);
    for (int i = 0; i < segments.size(); ++i) {
        const TriviaTrailSegment &s = segments.at(i);
        QPainterPath curve(s.start);
        curve.cubicTo(s.control1, s.control2, s.end);
        // Solid only when the chapters at both ends are done. Otherwise dots keep 30 px from each
        // centre, 5 px clear of a 25 px disc radius: a 120 px curve gets 7, from 30 to 84.
        if (_done.value(i) && _done.value(i + 1))
            _doneCurves.append(curve);
        else
            _placeDots(curve, 30, curve.length() - 30, 9);
    }
    if (_centres.isEmpty())
        return;
    if (_leadIn > 0) {
        QPainterPath up(_centres.first() - QPointF(0, 25));
        // With padding and lead-in equal, as the band sets them, this ends at y = 0, the band's
        // top edge.
        up.lineTo(_centres.first().x(), _padTop - _leadIn);
        _placeDots(up, 5, up.length(), 9);
    }
    if (_leadOut > 0) {
        QPainterPath down(_centres.last() + QPointF(0, 25));
        down.lineTo(_centres.last().x(), height() - _padBottom + _leadOut);
        _placeDots(down, 5, down.length(), 9);
    }
}

void TriviaLevelPath::paintEvent(QPaintEvent *event)
{
    // A beat of a halo or bubble above repaints a small patch: draw only what falls in it.
    const QRectF patch = QRectF(event->rect()).adjusted(-4, -4, 4, 4);
    SmoothPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(kPathsDoneGreen), 3.5, Qt::SolidLine, Qt::RoundCap));
    // The control point rectangle always encloses the curve and is cheap to get; a false hit only
    // draws a curve that the clip hides.
    for (const QPainterPath &curve : std::as_const(_doneCurves))
        if (curve.controlPointRect().intersects(patch))
            painter.drawPath(curve);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::white, 0.60));
    for (const QPointF &centre : std::as_const(_dotCentres))
        if (patch.contains(centre))
            painter.drawEllipse(centre, 1.8, 1.8);
}

} // namespace lectorio
