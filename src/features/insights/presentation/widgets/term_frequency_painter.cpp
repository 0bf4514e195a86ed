/*
 * Draws frequency series as smoothed lines over a value axis, and holds the geometry that taps are
 * resolved with. The first series gives the x labels and the point count, and the others are drawn
 * only if they have as many values. paint takes the largest value, rounds the axis up to five
 * steps, draws grid and labels, then the lines with their areas and peak markers. Its positions
 * come from pointX, which indexAt inverts, so a change to the margins or spacing must keep the two
 * in agreement.
 */
#include "features/insights/presentation/widgets/term_frequency_painter.h"

#include "shared/widgets/text/equal_width_figures.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kTermSteps = 5;
constexpr int kTermAllLabels = 20;
// A peak nearer than this to the right edge has its label on the left.
constexpr double kTermPeakEdge = 70;

// Rates below 10 keep one decimal, so half steps read 0.5, 1.0, 1.5; from 10 on they are whole, as
// counts are throughout.
QString termValueText(double value, bool isRate)
{
    if (isRate)
        return value < 10 ? QString::number(value, 'f', 1) : QString::number(std::lround(value));
    return QString::number(std::lround(value));
}

} // namespace

TermFrequencyPainter::TermFrequencyPainter(QList<FrequencySeries> series, QList<QColor> colours,
                                           QList<DashPattern> dashes, QString unit, bool isRate)
    : _series(std::move(series)), _colours(std::move(colours)), _dashes(std::move(dashes)), _unit(std::move(unit)),
      _isRate(isRate)
{
}

// Takes the first step whose fivefold reaches the largest value: 7 gives 2, for an axis to 10, and
// a rate of 2.4 gives 0.5, to 2.5. Beyond 2500 it divides and rounds up: 2601 gives 521, to 2605.
// With nothing above zero the step is 1, so paint does not divide by a zero axis top.
double TermFrequencyPainter::niceStep(double largest, bool isRate)
{
    if (largest <= 0)
        return 1;
    static constexpr std::array<double, 11> kSteps{0.5, 1, 2, 5, 10, 20, 25, 50, 100, 200, 500};
    for (const double step : kSteps) {
        // Counts are whole: a half step would label 0, 1, 1, 2, 2, 3.
        if (!isRate && step < 1)
            continue;
        if (step * kTermSteps >= largest)
            return step;
    }
    return std::ceil(largest / kTermSteps);
}

QStringList TermFrequencyPainter::valueLabels(double step, bool isRate)
{
    QStringList labels;
    for (int i = 0; i <= kTermSteps; ++i)
        labels.push_back(termValueText(i * step, isRate));
    return labels;
}

double TermFrequencyPainter::pointX(int index, int count, double width)
{
    const double plot = width - kLeft - kRightMargin;
    // A single point stands in the middle, which also avoids dividing by count - 1 = 0.
    if (count <= 1)
        return kLeft + plot / 2;
    return kLeft + index * plot / (count - 1);
}

// Undoes pointX: x becomes a share of the plot's width, then the nearest index. Clamping gives
// taps in the margins the first or last point, and a widget too narrow for a plot gives index 0.
std::optional<int> TermFrequencyPainter::indexAt(int count, double x, double width)
{
    if (count <= 0)
        return std::nullopt;
    const double plot = width - kLeft - kRightMargin;
    const double t = plot <= 0 ? 0.0 : std::clamp((x - kLeft) / plot, 0.0, 1.0);
    return int(std::lround(t * (count - 1)));
}

QPainterPath TermFrequencyPainter::smooth(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.front());
    const int m = int(points.size());
    // One or two points need no curve: a lone point leaves just a start position, and two are
    // joined by a straight line.
    if (m < 3) {
        for (int i = 1; i < m; ++i)
            path.lineTo(points[i]);
        return path;
    }
    constexpr double tension = 0.22;
    // Each stretch is a cubic whose control points lean along the line between the neighbours on
    // either side. Two stretches meeting at a point use the same direction there, so the line has
    // no kink and still passes through the points. At the ends the missing neighbour is the end
    // point itself. For heights 0, 10, 0 the first stretch has controls at 2.2 and 10, which
    // leaves it level at the peak.
    for (int i = 0; i + 1 < m; ++i) {
        const QPointF &p0 = points[std::max(i - 1, 0)];
        const QPointF &p1 = points[i];
        const QPointF &p2 = points[i + 1];
        const QPointF &p3 = points[std::min(i + 2, m - 1)];
        path.cubicTo(p1 + tension * (p2 - p0), p2 - tension * (p3 - p1), p2);
    }
    return path;
}

// Returns positions, while the test for multiples of 5 looks at the label's number: for labels 1
// to 50 it gives 0, 4, 9 and so on up to 49, shown as 1, 5, 10 … 50.
QList<int> TermFrequencyPainter::shownLabels(const QList<int> &labels)
{
    QList<int> shown;
    for (int i = 0; i < labels.size(); ++i)
        if (labels.size() <= kTermAllLabels || i == 0 || labels[i] % 5 == 0)
            shown.push_back(i);
    return shown;
}

std::optional<int> TermFrequencyPainter::peakOf(const FrequencySeries &series)
{
    if (series.isEmpty())
        return std::nullopt;
    // max_element returns the first of equal values: 3, 7, 7 gives 1.
    return int(std::max_element(series.values.begin(), series.values.end()) - series.values.begin());
}

// paint reads as many values from a series as the first has labels, so one of another length would
// be read out of range or misplaced. Returning indices, not a shorter list, keeps each series
// paired with its own colour and dashes.
QList<int> TermFrequencyPainter::drawnSeries() const
{
    QList<int> drawn;
    if (_series.isEmpty())
        return drawn;
    const qsizetype n = _series.front().labels.size();
    for (int j = 0; j < _series.size(); ++j)
        if (_series[j].values.size() == n)
            drawn.push_back(j);
    return drawn;
}

// Takes the number from the first series' labels, which the drawn series share. Gives, for
// example, "ch. 3 · 1.25‰" for a rate and "v. 16 · 4×" for a count; an index out of range reads as
// 0 and does not fail.
QString TermFrequencyPainter::peakLabel(const FrequencySeries &series, int index) const
{
    const double value = series.values.value(index);
    const QString figure = _isRate ? QString::number(value, 'f', 2) + QStringLiteral("‰")
                                   : QString::number(std::lround(value)) + QStringLiteral("×");
    return _unit + QLatin1Char(' ') + QString::number(_series.front().labels.value(index)) + QStringLiteral(" · ")
           + figure;
}

// Heights are scaled to the axis top, not to the largest value. In a chart 150 high the plot is
// 116 and its foot at 130; a largest value of 7 gives a top of 10, so 7 is drawn at 130 - 0.7 ×
// 116 = 48.8.
void TermFrequencyPainter::paint(QPainter &painter, const QSizeF &size) const
{
    if (_series.isEmpty() || _series.front().labels.isEmpty())
        return;
    const QList<int> &labels = _series.front().labels;
    const int n = int(labels.size());
    const double w = size.width();
    const double h = size.height();
    const double plot = h - kTop - kBottom;
    const double bottom = h - kBottom;
    double largest = 0;
    for (const FrequencySeries &series : _series)
        largest = std::max(largest, series.max());
    const double step = niceStep(largest, _isRate);
    const double top = kTermSteps * step;
    // Paired with the restore at the end, so the caller's painter keeps its own pen, brush, font
    // and hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const QFont small = kitFont(9.5);
    const QFontMetricsF metrics(small);
    QColor grid = AppColors::border();
    grid.setAlphaF(0.55f);
    const QStringList values = valueLabels(step, _isRate);
    for (int i = 0; i <= kTermSteps; ++i) {
        const double y = bottom - plot * i / kTermSteps;
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(kLeft, y), QPointF(w - kRightMargin, y));
        const double advance = equalWidthFiguresAdvance(values[i], small);
        // Right-aligned to x = 25, which leaves 5 pixels before the grid starts at kLeft.
        drawEqualWidthFigures(painter, QRectF(25 - advance, y - metrics.height() / 2, advance, metrics.height()),
                              values[i], small, AppColors::textMuted());
    }
    for (const int i : shownLabels(labels)) {
        const QString text = QString::number(labels[i]);
        const double advance = equalWidthFiguresAdvance(text, small);
        drawEqualWidthFigures(painter, QRectF(pointX(i, n, w) - advance / 2, h - 16, advance, metrics.height()), text,
                              small, AppColors::textMuted());
    }

    const QList<int> drawn = drawnSeries();
    // Backwards, so the first series is painted last and lies over the others where they cross.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const int j = *it;
        const FrequencySeries &series = _series[j];
        // Colours start again when there are more series than colours; a series without a dash
        // pattern is drawn solid.
        const QColor colour = _colours.isEmpty() ? AppColors::primary() : _colours[j % _colours.size()];
        const DashPattern dashes = j < _dashes.size() ? _dashes[j] : DashPattern();
        QList<QPointF> points;
        for (int i = 0; i < n; ++i)
            points.push_back({pointX(i, n, w), bottom - (series.values[i] / top) * plot});
        const QPainterPath line = smooth(points);
        // Closes the undashed curve down to the axis. fillsAreas and marksPeaks count the series
        // given, including any that are not drawn.
        if (fillsAreas()) {
            QPainterPath area = line;
            area.lineTo(points.back().x(), bottom);
            area.lineTo(points.front().x(), bottom);
            area.closeSubpath();
            QColor fill = colour;
            fill.setAlphaF(0.10f);
            painter.fillPath(area, fill);
        }
        QPen pen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pattern is applied to the path, so the pen stays solid and keeps its round ends.
        painter.drawPath(SeriesPalette::dashedPath(line, dashes));
        const std::optional<int> peak = marksPeaks() ? peakOf(series) : std::nullopt;
        if (!peak)
            continue;
        const QPointF at = points[*peak];
        // A disc in the surface colour goes under the coloured one, leaving a 1.3-pixel ring that
        // sets the peak off from its line.
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::surface());
        painter.drawEllipse(at, 4.5, 4.5);
        painter.setBrush(colour);
        painter.drawEllipse(at, 3.2, 3.2);
        const QFont bold = kitFont(9.5, 600);
        const QString text = peakLabel(series, *peak);
        const double advance = QFontMetricsF(bold).horizontalAdvance(text);
        // Normally 7 pixels right of the point; near the right edge the text ends 7 pixels left of
        // it, so it is not cut off. In a chart 338 wide that applies to peaks beyond x = 268.
        const double left = at.x() > w - kTermPeakEdge ? at.x() - 7 - advance : at.x() + 7;
        painter.setFont(bold);
        painter.setPen(AppColors::text());
        // drawText takes the baseline, so adding the ascent puts the top of the text 13 pixels
        // above the point.
        painter.drawText(QPointF(left, at.y() - 13 + QFontMetricsF(bold).ascent()), text);
    }
    painter.restore();
}

} // namespace lectorio
