/*
 * Lays out and paints reigns and ministries as bars in three lanes above a row of year labels and
 * a note. layoutFor is the one source of bar geometry: the height query, the tooltip lookup and
 * paintEvent each compute it afresh, so the hover areas match the painted bars and nothing is
 * cached. paintEvent works out the label row and the note again from axisTop, so its offsets have
 * to match the sums at the end of layoutFor.
 */
#include "features/chronology/presentation/widgets/synchronism_chart.h"

#include "features/chronology/application/chronology_chart_scales.h"
#include "features/chronology/application/figure_index.h"
#include "features/chronology/presentation/widgets/chart_text.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/item_tooltip.h"
#include "theme/app_colors.h"
#include "utils/bible_year.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

// A row is 15 px high and the bar inside it 15 - 2 * 2 = 11 px; with the gap, rows in a lane start
// 18 px apart.
constexpr double kReignRow = 15;
constexpr double kReignGap = 3;
constexpr double kReignInset = 2;

double reignPlotLeft() { return kChartNameColumn + kChartNameGap; }

} // namespace

SynchronismChart::SynchronismChart(const FigureIndex &index, QWidget *parent) : QWidget(parent), _index(index)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMouseTracking(true);
}

QString SynchronismChart::note()
{
    return QStringLiteral("Dates follow Edwin R. Thiele's reckoning of the reigns. Reigns overlap because of co-regencies.");
}

SynchronismChart::Layout SynchronismChart::layoutFor(double width) const
{
    Layout layout;
    const double w = chartPlotWidth(width);
    // The layout returned here has no bars, no ticks and height 0, which paintEvent takes as
    // nothing to draw.
    if (!_index.isLoaded() || w <= kChartMinPlot)
        return layout;
    const auto [first, last] = _index.bounds();
    const SynchronismScale scale(first, last, w);
    const QFontMetricsF lane(chartLaneFont());
    double y = 0;
    // The figures are scanned once per lane, so they keep the index's order within it. A figure
    // whose lane is none of these ids gets no bar, and a lane without figures still shows its
    // label.
    for (const auto &[id, label] :
         {std::pair{"judah", "JUDAH"}, std::pair{"israel", "ISRAEL"}, std::pair{"prophets", "PROPHETS"}}) {
        y += 9;
        layout.laneLabels.append({QString::fromLatin1(label), y});
        y += lane.height() + 3;
        for (const BibleFigure &figure : _index.figures()) {
            if (figure.lane != QLatin1String(id))
                continue;
            // The scale counts from the plot's left edge; reignPlotLeft() moves the bar into
            // widget coordinates, past the name column.
            const auto [left, barWidth] = scale.bar(figure.from, figure.to);
            layout.bars.append({figure, QRectF(reignPlotLeft() + left, y + kReignInset, barWidth, kReignRow - 2 * kReignInset),
                                figure.lane == QLatin1String("prophets")});
            y += kReignRow + kReignGap;
        }
    }
    y += 10;
    layout.axisTop = y;
    // The century steps are spread evenly across the plot, first at the left edge, last at the right.
    const QList<int> ticks = scale.ticks();
    const QFontMetricsF small(chartSmallFont());
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const double labelWidth = small.horizontalAdvance(QString::number(ticks.at(i)));
        // Labels are placed by their index, not by their year. With w = 300, five ticks and a
        // label 20 px wide, the third has t = 0.5 and starts 140 px into the plot; the last starts
        // at 280 and so ends at the right edge. A single tick takes t = 0, which avoids dividing
        // by zero.
        const double t = ticks.size() > 1 ? double(i) / double(ticks.size() - 1) : 0.0;
        layout.axis.append({ticks.at(i), reignPlotLeft() + t * std::max(0.0, w - labelWidth)});
    }
    // The axis line takes 1 px, then come a gap of 3 px and the labels; the note follows 8 px
    // lower. paintEvent uses the first two as one offset of 4.
    y += 1 + 3 + small.height();
    y += 8 + chronologyWrappedHeight(chartNoteFont(), note(), width);
    layout.height = std::ceil(y);
    return layout;
}

int SynchronismChart::heightForWidth(int width) const { return int(layoutFor(width).height); }

// The height is measured at 360 px or wider, since the wrapped note would need more lines in a
// narrow widget.
QSize SynchronismChart::sizeHint() const { return {360, heightForWidth(std::max(360, width()))}; }

bool SynchronismChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent *>(event)->pos();
        // The temporary layout lives until the loop ends because the range binds directly to its
        // member. Only the bar itself answers, not the name beside it, and the first bar
        // containing the point wins.
        for (const Bar &bar : layoutFor(width()).bars)
            if (bar.rect.contains(at))
                return answerItemTooltip(event, this,
                                         ItemTip{bar.rect, bar.figure.name + QStringLiteral(" · ")
                                                               + formatBibleYearRange(bar.figure.from, bar.figure.to)});
        return answerItemTooltip(event, this, std::nullopt);
    }
    return QWidget::event(event);
}

void SynchronismChart::paintEvent(QPaintEvent *)
{
    const Layout layout = layoutFor(width());
    if (layout.bars.isEmpty() && layout.axis.isEmpty())
        return;
    SmoothPainter painter(this);
    const double w = chartPlotWidth(width());
    painter.setFont(chartLaneFont());
    painter.setPen(AppColors::textMuted());
    // Drawing text at a point sets its baseline there, so the ascent is added to the stored top.
    for (const auto &[label, top] : layout.laneLabels)
        painter.drawText(QPointF(0, top + QFontMetricsF(chartLaneFont()).ascent()), label);
    const QFontMetricsF names(chartNameFont());
    for (const Bar &bar : layout.bars) {
        painter.setFont(chartNameFont());
        painter.setPen(AppColors::textSecondary());
        // Taking the inset off the bar's top gives the row's top, so the name is centred on the
        // full row.
        painter.drawText(QRectF(0, bar.rect.top() - kReignInset, kChartNameColumn, kReignRow), Qt::AlignRight | Qt::AlignVCenter,
                         names.elidedText(bar.figure.name, Qt::ElideRight, kChartNameColumn));
        // The clip keeps a bar from running out of the plot; it is undone after each bar, or it
        // would hide the next row's name.
        painter.save();
        painter.setClipRect(QRectF(reignPlotLeft(), bar.rect.top() - kReignInset, w, kReignRow));
        if (bar.hollow) {
            painter.setPen(QPen(AppColors::borderLight(), 1));
            painter.setBrush(Qt::NoBrush);
            // Moving in by half the pen's width keeps the 1 px outline inside the bar's rectangle.
            painter.drawRoundedRect(bar.rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColors::surfaceLight());
            painter.drawRoundedRect(bar.rect, 3, 3);
        }
        painter.restore();
    }
    painter.fillRect(QRectF(reignPlotLeft(), layout.axisTop, w, 1), AppColors::border());
    painter.setFont(chartSmallFont());
    painter.setPen(AppColors::textMuted());
    const QFontMetricsF small(chartSmallFont());
    for (const auto &[tick, left] : layout.axis)
        painter.drawText(QPointF(left, layout.axisTop + 4 + small.ascent()), QString::number(tick));
    const double noteTop = layout.axisTop + 4 + small.height() + 8;
    painter.setFont(chartNoteFont());
    painter.drawText(QRectF(0, noteTop, width(), height() - noteTop), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, note());
}

} // namespace lectorio
