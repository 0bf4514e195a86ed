/*
 * Lays out words with their trailing punctuation in wrapped lines, paints them and reports taps.
 * _layout derives each rectangle from the font metrics and a width; height queries, pieceRect and
 * wordRect run it afresh, while painting and hit testing read the copy in _placed that resizeEvent
 * refreshes. _placed runs parallel to _pieces, so one index serves both. A tap is a press and a
 * release on the same piece, linked through _pressed, and passes that piece's tapIndex to the
 * callback.
 */
#include "features/verse_sheet/presentation/widgets/original_text/original_text_token_flow.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kHighlightOpacity = 0.22;
// Widens the highlight to the left and right only. _layout reserves no room for it, so the box
// overlaps the neighbouring space or punctuation.
constexpr double kHighlightPad = 2;
constexpr double kHighlightRadius = 5;
constexpr double kDottedThickness = 2;

} // namespace

// _lineStep reads the member _font, not the moved-from parameter, so _font must stay declared
// before it. The step is rounded up to whole pixels: an 18 px font at 1.7 gives 30.6, hence 31.
OriginalTextTokenFlow::OriginalTextTokenFlow(QList<OriginalTextFlowPiece> pieces, QFont font, double lineHeight,
                                             Qt::LayoutDirection direction, std::function<void(int)> onTap,
                                             QWidget *parent)
    : QWidget(parent), _pieces(std::move(pieces)), _font(std::move(font)),
      _lineStep(std::ceil(fontPixelSize(_font) * lineHeight)), _direction(direction), _onTap(std::move(onTap))
{
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    setCursor(Qt::PointingHandCursor);
}

QList<OriginalTextTokenFlow::Placed> OriginalTextTokenFlow::_layout(double width, double *height) const
{
    const QFontMetricsF metrics(_font);
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    // Centres the font's height in the line step: a step of 31 with metrics of 23 puts 4 above the
    // glyphs.
    const double ascentPad = (_lineStep - metrics.height()) / 2;
    QList<Placed> placed;
    placed.reserve(_pieces.size());
    double x = 0;
    int line = 0;
    for (const OriginalTextFlowPiece &piece : _pieces) {
        const double wordWidth = metrics.horizontalAdvance(piece.word);
        const double tailWidth = metrics.horizontalAdvance(piece.tail);
        // Word and tail wrap as one unit. With width 100, a space of 5 and pieces 40, 40 and 30
        // wide, the second starts at 45 and fits, the third would end at 120 and moves down. The x
        // > 0 test keeps an overwide piece from leaving an empty line before it.
        if (x > 0 && x + wordWidth + tailWidth > width) {
            x = 0;
            ++line;
        }
        const double top = line * _lineStep + ascentPad;
        Placed at{QRectF(x, top, wordWidth, metrics.height()), QRectF(x + wordWidth, top, tailWidth, metrics.height())};
        // With width 200, a word of 40 and a tail of 5 at x = 0 give a word from 160 and a tail
        // from 155.
        if (_direction == Qt::RightToLeft) {
            // Mirrored: the word starts at the right edge, its punctuation on its left.
            at.word = QRectF(width - x - wordWidth, top, wordWidth, metrics.height());
            at.tail = QRectF(width - x - wordWidth - tailWidth, top, tailWidth, metrics.height());
        }
        placed.append(at);
        x += wordWidth + tailWidth + (piece.spaceAfter ? space : 0);
    }
    if (height)
        *height = _pieces.isEmpty() ? 0 : (line + 1) * _lineStep;
    return placed;
}

int OriginalTextTokenFlow::heightForWidth(int width) const
{
    double height = 0;
    (void)_layout(width, &height);
    return int(std::ceil(height));
}

QSize OriginalTextTokenFlow::sizeHint() const
{
    // The floor of 200 keeps a very narrow current width from producing a tall column of single
    // words.
    const int width = std::max(this->width(), 200);
    return {width, heightForWidth(width)};
}

QSize OriginalTextTokenFlow::minimumSizeHint() const { return {0, heightForWidth(std::max(width(), 200))}; }

void OriginalTextTokenFlow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placed = _layout(width());
    // The height depends on the width, so the parent layout has to ask for it again.
    updateGeometry();
}

QRectF OriginalTextTokenFlow::pieceRect(int piece) const
{
    const QList<Placed> placed = _layout(width());
    return piece >= 0 && piece < placed.size() ? placed.at(piece).word.united(placed.at(piece).tail) : QRectF();
}

QRectF OriginalTextTokenFlow::wordRect(int piece) const
{
    const QList<Placed> placed = _layout(width());
    return piece >= 0 && piece < placed.size() ? placed.at(piece).word : QRectF();
}

void OriginalTextTokenFlow::paintEvent(QPaintEvent *)
{
    // _pieces is fixed at construction, so the sizes differ only when no layout has been stored
    // yet.
    if (_placed.size() != _pieces.size())
        _placed = _layout(width());
    SmoothPainter painter(this);
    painter.setFont(_font);
    const QFontMetricsF metrics(_font);
    QColor highlight = AppColors::primary();
    highlight.setAlphaF(kHighlightOpacity);
    for (qsizetype i = 0; i < _pieces.size(); ++i) {
        const OriginalTextFlowPiece &piece = _pieces.at(i);
        const Placed &at = _placed.at(i);
        if (piece.highlighted) {
            QPainterPath box;
            box.addRoundedRect(at.word.adjusted(-kHighlightPad, 0, kHighlightPad, 0), kHighlightRadius,
                               kHighlightRadius);
            painter.fillPath(box, highlight);
        }
        painter.setPen(AppColors::text());
        const double baseline = at.word.top() + metrics.ascent();
        painter.drawText(QPointF(at.word.left(), baseline), piece.word);
        if (!piece.tail.isEmpty())
            painter.drawText(QPointF(at.tail.left(), baseline), piece.tail);
        if (piece.dotted) {
            QPen pen(AppColors::warning(), kDottedThickness, Qt::DotLine);
            painter.setPen(pen);
            // Halfway into the descent plus one pixel: a descent of 6 puts the dots 4 below the
            // baseline, under the word but not its tail.
            const double y = baseline + metrics.descent() / 2 + 1;
            painter.drawLine(QPointF(at.word.left(), y), QPointF(at.word.right(), y));
        }
    }
}

int OriginalTextTokenFlow::_pieceAt(QPointF point) const
{
    // Pieces with a negative tapIndex are passed over, and the gaps between words hit nothing.
    for (qsizetype i = 0; i < _placed.size(); ++i)
        if (_pieces.at(i).tapIndex >= 0 && _placed.at(i).word.united(_placed.at(i).tail).contains(point))
            return int(i);
    return -1;
}

void OriginalTextTokenFlow::mousePressEvent(QMouseEvent *event)
{
    _pressed = _pieceAt(event->position());
    // An ignored press travels on to the parent widget, so a miss does not swallow the click.
    event->setAccepted(_pressed >= 0);
}

void OriginalTextTokenFlow::mouseReleaseEvent(QMouseEvent *event)
{
    const int piece = _pieceAt(event->position());
    const bool tapped = piece >= 0 && piece == _pressed;
    _pressed = -1;
    if (tapped && _onTap)
        _onTap(_pieces.at(piece).tapIndex);
}

} // namespace lectorio
