/*
 * Draws a small bar chart with a grid and a few dates beneath it. The geometry lives in two free
 * functions, one for the bars and one for the labelled positions, which need no widget. The
 * constructor fixes the date labels and the height; setValues later swaps the values and the
 * colour role. Painting works out the bars from the current width each time, so a resize needs no
 * stored layout.
 */
#include "features/admin/presentation/widgets/admin_usage_bar_chart.h"

#include "features/admin/application/admin_billing_format.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kAxisGap = 6;
constexpr double kTopRoom = 6;
constexpr double kStubHeight = 1.5;

QFont axisFont() { return kitFont(10.5); }

double axisHeight() { return KitText::lineStep({.font = axisFont()}); }

} // namespace

// For values 0, 5 and 10 in 300 by 106, each slot is 100 wide and 0.62 of it is cut to 28. The
// second bar starts at 100 + 50 - 14 = 136 and is 5 / 10 * 100 = 50 high, so its top is at 56; the
// first is a stub.
QList<AdminChartBar> adminChartBars(const QList<double> &values, const QSizeF &size)
{
    QList<AdminChartBar> bars;
    if (values.isEmpty())
        return bars;
    // Held at 0 or above, so a list of nothing but negative values counts as having no top, and
    // the division below is not reached.
    const double top = std::max(0.0, *std::max_element(values.begin(), values.end()));
    const double slot = size.width() / double(values.size());
    const double width = std::clamp(slot * 0.62, 1.5, 28.0);
    const double h = size.height();
    for (qsizetype j = 0; j < values.size(); ++j) {
        const double left = double(j) * slot + slot / 2 - width / 2;
        if (top > 0 && values[j] > 0) {
            const double barHeight = values[j] / top * (h - kTopRoom);
            bars.append({QRectF(left, h - barHeight, width, barHeight), false});
        } else {
            bars.append({QRectF(left, h - kStubHeight, width, kStubHeight), true});
        }
    }
    return bars;
}

QList<qsizetype> adminDateAxisPositions(qsizetype count)
{
    QList<qsizetype> positions;
    if (count <= 0)
        return positions;
    // The sum rounds count / 4 up, which gives at most four labels: 30 days step by 8 and mark 0,
    // 8, 16 and 24; 5 days step by 2 and mark 0, 2 and 4.
    const qsizetype step = std::clamp<qsizetype>((count + 3) / 4, 1, count);
    for (qsizetype i = 0; i < count; i += step)
        positions << i;
    return positions;
}

AdminUsageBarChart::AdminUsageBarChart(const QList<QDateTime> &dates, QList<double> values, int chartHeight,
                                       QWidget *parent)
    : QWidget(parent), _values(std::move(values)), _barColour(&AppColors::primary), _chartHeight(chartHeight)
{
    setObjectName(QStringLiteral("AdminUsageBarChart"));
    for (qsizetype i : adminDateAxisPositions(dates.size()))
        _labels << formatMonthDay(dates[i].date());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (_values.isEmpty())
        setVisible(false);
}

// The height is the chart plus, when there are labels, the gap and one line of text. It is
// binding, because the vertical size policy is Fixed.
QSize AdminUsageBarChart::sizeHint() const
{
    if (_values.isEmpty())
        return {0, 0};
    const double axis = _labels.isEmpty() ? 0 : kAxisGap + axisHeight();
    return {200, int(std::ceil(_chartHeight + axis))};
}

bool AdminUsageBarChart::setValues(const QList<double> &values, ColourRole barColour)
{
    // Compares the list's storage, not its numbers, so the check costs the same for any length.
    // The copy held here makes a caller's later edit detach into new storage, so shared storage
    // means equal values. An equal list built separately does repaint. The colour must be compared
    // before the role is moved.
    const bool changed = barColour() != _barColour() || !values.isSharedWith(_values);
    _values = values;
    _barColour = std::move(barColour);
    if (changed)
        update();
    return changed;
}

void AdminUsageBarChart::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QSizeF chart(width(), _chartHeight);
    QColor grid = AppColors::border();
    grid.setAlphaF(0.45f);
    painter.setPen(QPen(grid, 0.5));
    // Five lines at quarters of the height, the first on the top edge and the last on the base.
    // They are drawn first so that the bars cover them.
    for (int i = 0; i <= 4; ++i) {
        const double y = chart.height() * i / 4.0;
        painter.drawLine(QPointF(0, y), QPointF(chart.width(), y));
    }
    painter.setPen(Qt::NoPen);
    const QColor colour = _barColour();
    QColor stub = colour;
    stub.setAlphaF(0.55f);
    for (const AdminChartBar &bar : adminChartBars(_values, chart)) {
        painter.setBrush(bar.stub ? stub : colour);
        painter.drawRect(bar.rect);
    }
    if (_labels.isEmpty())
        return;
    const QFont font = axisFont();
    painter.setFont(font);
    painter.setPen(AppColors::textMuted());
    const QRectF axis(0, chart.height() + kAxisGap, width(), axisHeight());
    const qsizetype n = _labels.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Each label's own width is taken off before spreading, so the last ends at the right
        // edge. Four labels 30 wide over 300 start at 0, 90, 180 and 270. The positions come from
        // the label's index, not from its bar.
        const double advance = kitTextAdvance(_labels[i], font);
        // Spread from the left edge to the right edge; one label stands at the left.
        const double x = n == 1 ? 0 : (axis.width() - advance) * double(i) / double(n - 1);
        painter.drawText(QRectF(x, axis.top(), advance + 1, axis.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         _labels[i]);
    }
}

} // namespace lectorio
