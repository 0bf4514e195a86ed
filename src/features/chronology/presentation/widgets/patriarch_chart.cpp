/*
 * Draws lifespans as horizontal bars on a shared year scale, in two labelled lanes, with an
 * optional flood marker, an axis and a footnote. layoutFor() turns a width into all the positions,
 * and heightForWidth(), the tooltip hit test and paintEvent() each call it anew, so they agree as
 * long as the width does. Some offsets are repeated in paintEvent() as plain numbers, so vertical
 * spacing has to be changed in both places.
 */
#include "features/chronology/presentation/widgets/patriarch_chart.h"

#include "features/chronology/application/chronology_chart_scales.h"
#include "features/chronology/application/patriarch_index.h"
#include "features/chronology/presentation/widgets/chart_text.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/item_tooltip.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kLifeRow = 16;
constexpr double kLifeGap = 3;
constexpr double kLifeInset = 2;
constexpr double kFlagHeight = 18;
constexpr double kAxisHeight = 14;
// Holds non-ASCII characters, so it has to be decoded with fromUtf8() both where it is measured
// and where it is drawn.
const char *const kTwoReadingsNote =
    "Hollow ends: Abram's birth is read two ways — Terah's 70th year (Genesis 11:26) or his 130th (Acts 7:4 with "
    "Genesis 11:32 and 12:4). The solid bar holds on either reading.";

double plotLeft() { return kChartNameColumn + kChartNameGap; }

} // namespace

PatriarchChart::PatriarchChart(const PatriarchIndex &index, QWidget *parent) : QWidget(parent), _index(index)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMouseTracking(true);
}

PatriarchChart::Layout PatriarchChart::layoutFor(double width) const
{
    Layout layout;
    const double w = chartPlotWidth(width);
    // Without data or with too narrow a plot the layout goes back unfilled, and paintEvent() draws
    // nothing when it finds neither lives nor axis entries.
    if (!_index.isLoaded() || w <= kChartMinPlot)
        return layout;
    const PatriarchScale scale(_index.last(), w);
    const std::optional<int> flood = _index.mark(QStringLiteral("flood"));
    double y = 0;
    // The marker's label takes a strip of its own at the top; without a flood mark everything
    // moves up by 18 px.
    if (flood) {
        layout.floodX = plotLeft() + scale.x(*flood);
        y += kFlagHeight;
    }
    const QFontMetricsF lane(chartLaneFont());
    const QFontMetricsF small(chartSmallFont());
    // The figures are gone through once per lane, so rows are grouped by lane and keep the index's
    // order within it. A figure whose lane matches neither id gets no row.
    for (const auto &[id, label] : {std::pair{"genesis5", "GENESIS 5"}, std::pair{"genesis11", "GENESIS 11"}}) {
        y += 6;
        layout.laneLabels.append({QString::fromLatin1(label), y});
        y += lane.height() + 3;
        for (const Patriarch &p : _index.figures()) {
            if (p.lane != QLatin1String(id))
                continue;
            Life life{.patriarch = p, .age = QString::number(patriarchAge(p))};
            const auto [solidLeft, solidWidth] = scale.solidSpan(p);
            // The bar is inset by 2 px above and below, so a 16 px row holds a 12 px bar, and with
            // the gap the next row starts 19 px further down.
            life.solid = QRectF(plotLeft() + solidLeft, y + kLifeInset, solidWidth, kLifeRow - 2 * kLifeInset);
            if (patriarchHasTwoReadings(p)) {
                const auto [outerLeft, outerWidth] = scale.outerSpan(p);
                life.outline = QRectF(plotLeft() + outerLeft, y + kLifeInset, outerWidth, kLifeRow - 2 * kLifeInset);
                // One figure with two readings is enough to bring in the footnote, which is shown
                // once under the axis.
                layout.note = true;
            }
            // Centres the line in the row and then goes down to the baseline: with a height of 12
            // and an ascent of 9, it lies (16 - 12) / 2 + 9 = 11 px below y.
            life.ageAt = QPointF(plotLeft() + scale.ageLeft(p, small.horizontalAdvance(life.age)),
                                 y + (kLifeRow - small.height()) / 2 + small.ascent());
            layout.lives.append(life);
            y += kLifeRow + kLifeGap;
        }
    }
    y += 8;
    layout.axisTop = y;
    for (const int tick : scale.ticks()) {
        const double labelWidth = small.horizontalAdvance(QString::number(tick));
        // Keeps the label inside the plot: at a width of 300 a 24 px label starts at 276 at most.
        // The inner max() keeps the upper bound from dropping below 0, as std::clamp() needs
        // ordered bounds.
        layout.axis.append({tick, plotLeft() + std::clamp(scale.x(tick), 0.0, std::max(0.0, w - labelWidth))});
    }
    y += 1 + kAxisHeight;
    if (layout.note)
        y += 8 + chronologyWrappedHeight(chartNoteFont(), QString::fromUtf8(kTwoReadingsNote), width);
    layout.height = std::ceil(y);
    return layout;
}

int PatriarchChart::heightForWidth(int width) const { return int(layoutFor(width).height); }

QSize PatriarchChart::sizeHint() const { return {360, heightForWidth(std::max(360, width()))}; }

bool PatriarchChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent *>(event)->pos();
        // Only the solid bar answers; names, ages and hollow ends count as a miss, which is passed
        // on as nullopt.
        for (const Life &life : layoutFor(width()).lives)
            if (life.solid.contains(at))
                return answerItemTooltip(event, this, ItemTip{life.solid, patriarchTooltip(life.patriarch)});
        return answerItemTooltip(event, this, std::nullopt);
    }
    return QWidget::event(event);
}

void PatriarchChart::paintEvent(QPaintEvent *)
{
    const Layout layout = layoutFor(width());
    if (layout.lives.isEmpty() && layout.axis.isEmpty())
        return;
    SmoothPainter painter(this);
    const double w = chartPlotWidth(width());
    const QColor floodColour = withAlpha(AppColors::primary(), 0.55);
    if (layout.floodX) {
        const QFont flagFont = chronologyFont(9.5, QFont::ExtraBold, 0.3);
        const QString label = QStringLiteral("Flood %1").arg(*_index.mark(QStringLiteral("flood")));
        const double labelWidth = QFontMetricsF(flagFont).horizontalAdvance(label);
        // Centres the label on the marker, then clamps it within the plot. The clamp works in plot
        // coordinates, hence plotLeft() is taken off and added back.
        const double left = plotLeft() + std::clamp(*layout.floodX - plotLeft() - labelWidth / 2, 0.0, std::max(0.0, w - labelWidth));
        painter.setFont(flagFont);
        painter.setPen(AppColors::primary());
        painter.drawText(QPointF(left, QFontMetricsF(flagFont).ascent()), label);
        // Runs from y = 13 to 8 px above the axis, the space layoutFor() adds below the last row:
        // with axisTop at 200 it ends at 192. It is drawn before the bars, which therefore lie
        // over it.
        painter.fillRect(QRectF(*layout.floodX - 0.5, 13, 1, layout.axisTop - 8 - 13), floodColour);
    }
    painter.setFont(chartLaneFont());
    painter.setPen(AppColors::textMuted());
    for (const auto &[label, top] : layout.laneLabels)
        painter.drawText(QPointF(0, top + QFontMetricsF(chartLaneFont()).ascent()), label);
    const QFontMetricsF names(chartNameFont());
    for (const Life &life : layout.lives) {
        painter.setFont(chartNameFont());
        painter.setPen(AppColors::textSecondary());
        // Life does not store its row's top, so it is recovered by taking the inset back off the
        // bar.
        const double rowTop = life.solid.top() - kLifeInset;
        painter.drawText(QRectF(0, rowTop, kChartNameColumn, kLifeRow), Qt::AlignRight | Qt::AlignVCenter,
                         names.elidedText(life.patriarch.name, Qt::ElideRight, kChartNameColumn));
        // Painted before the solid bar, which then covers the middle and leaves only the ends
        // looking hollow.
        if (life.outline) {
            painter.setPen(QPen(AppColors::borderLight(), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(life.outline->adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::surfaceLight());
        painter.drawRoundedRect(life.solid, 3, 3);
        painter.setFont(chartSmallFont());
        painter.setPen(AppColors::textMuted());
        painter.drawText(life.ageAt, life.age);
    }
    painter.fillRect(QRectF(plotLeft(), layout.axisTop, w, 1), AppColors::border());
    painter.setFont(chartSmallFont());
    painter.setPen(AppColors::textMuted());
    const QFontMetricsF small(chartSmallFont());
    for (const auto &[tick, left] : layout.axis)
        painter.drawText(QPointF(left, layout.axisTop + 1 + 3 + small.ascent()), QString::number(tick));
    if (layout.note) {
        // Repeats the steps layoutFor() takes after axisTop: 1 px of line, the axis labels and an
        // 8 px gap. The text keeps the muted pen set for the axis.
        const double top = layout.axisTop + 1 + kAxisHeight + 8;
        painter.setFont(chartNoteFont());
        painter.drawText(QRectF(0, top, width(), height() - top), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                         QString::fromUtf8(kTwoReadingsNote));
    }
}

} // namespace lectorio
