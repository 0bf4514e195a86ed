/*
 * Puts the frequency painter into a widget and draws the pills that name its lines. The chart
 * hands painting to its TermFrequencyPainter and asks the same painter's geometry which point a
 * tap is nearest to, so drawing and tapping agree at the widget's current width. A chip owns a
 * swatch as its child and places it while painting; the chip itself takes the clicks.
 */
#include "features/insights/presentation/widgets/term_frequency_chart.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kChipFont = 11.5;
constexpr int kChipLeft = 8;
constexpr int kChipRight = 10;
constexpr int kChipGap = 6;
constexpr int kSwatchWidth = 14;
constexpr int kSwatchHeight = 8;

} // namespace

// The hand cursor appears only with a tap handler, so a chart without one does not look clickable.
TermFrequencyChart::TermFrequencyChart(TermFrequencyPainter painter, int height, std::function<void(int)> onTap,
                                       QWidget *parent)
    : QWidget(parent), _painter(std::move(painter)), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("TermFrequencyChart"));
    setFixedHeight(height);
    if (_onTap)
        setCursor(Qt::PointingHandCursor);
}

// Uses the pointX the lines are drawn with. In a chart 338 wide, point 1 of 4 is at x = 30 + 1 ×
// 300 / 3 = 130, and indexAt turns 130 back into 1.
QPoint TermFrequencyChart::pointAt(int index, int count) const
{
    return {int(std::lround(TermFrequencyPainter::pointX(index, count, width()))), height() / 2};
}

void TermFrequencyChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    _painter.paint(painter, size());
}

// Only the x position counts, so a tap need not hit the line. Nothing is reported when no series
// is drawn or there are no labels, for which indexAt gives no index.
void TermFrequencyChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_onTap || event->button() != Qt::LeftButton)
        return;
    const QList<int> drawn = _painter.drawnSeries();
    if (drawn.isEmpty())
        return;
    const std::optional<int> index =
        TermFrequencyPainter::indexAt(_painter.labelCount(), event->position().x(), width());
    if (index)
        _onTap(*index);
}

SeriesSwatch::SeriesSwatch(QColor colour, DashPattern dashes, QWidget *parent)
    : QWidget(parent), _colour(std::move(colour)), _dashes(std::move(dashes))
{
    setFixedSize(kSwatchWidth, kSwatchHeight);
    // Lets the chip beneath receive clicks that land on the swatch.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SeriesSwatch::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(_colour, 2.4, Qt::SolidLine, Qt::RoundCap));
    const double y = height() / 2.0;
    if (_dashes.isEmpty()) {
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
        return;
    }
    double x = 0;
    for (int step = 0; x < width(); ++step) {
        // Even steps draw and odd steps leave a gap: with dashes 4, 3 and a width of 14 the lines
        // run 0–4 and 7–11. The floor of 0.5 keeps x moving when a pattern entry is zero, without
        // which the loop would not end; the cap stops the last dash at the edge.
        const double next = std::min<double>(width(), x + std::max(0.5, _dashes[step % _dashes.size()]));
        if (step % 2 == 0)
            painter.drawLine(QPointF(x, y), QPointF(next, y));
        x = next;
    }
}

SeriesChip::SeriesChip(QString label, QColor colour, DashPattern dashes, bool selected, QWidget *parent)
    : QAbstractButton(parent), _colour(std::move(colour)), _selected(selected), _swatch(nullptr)
{
    setObjectName(QStringLiteral("SeriesChip"));
    setText(std::move(label));
    setCursor(Qt::PointingHandCursor);
    QColor swatch = _colour;
    // Only the swatch is faded while unpicked; _colour stays whole for the ring.
    swatch.setAlphaF(_selected ? 1.0f : 0.35f);
    _swatch = new SeriesSwatch(swatch, std::move(dashes), this);
}

// Adds up the same offsets that paintEvent uses: a label 40.2 wide gives 8 + 14 + 6 + 41 + 10 =
// 79. Rounding the advance up keeps its last letter from being cut.
QSize SeriesChip::sizeHint() const
{
    const double label = kitTextAdvance(text(), kitFont(kChipFont));
    const int height = 26;
    return {kChipLeft + kSwatchWidth + kChipGap + int(std::ceil(label)) + kChipRight, height};
}

void SeriesChip::paintEvent(QPaintEvent *)
{
    // Placed here because no layout holds the swatch; in a chip 26 high it sits at y = 9.
    _swatch->move(kChipLeft, (height() - kSwatchHeight) / 2);
    SmoothPainter painter(this);
    // Half a pixel in on each side, so the 1-pixel ring falls on whole pixels and is not cut at
    // the edge.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(_selected ? _colour : AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(kitFont(kChipFont));
    painter.setPen(_selected ? AppColors::text() : AppColors::textMuted());
    painter.drawText(QRectF(kChipLeft + kSwatchWidth + kChipGap, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace lectorio
