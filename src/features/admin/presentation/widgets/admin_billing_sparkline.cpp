/*
 * Scales a list of daily values to a box and paints it as a line over a tinted area. The geometry
 * is a free function without widget state, and painting calls it again with the current size, so a
 * resize needs no stored points. The people-per-day block wraps the same widget under a label.
 */
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"

#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

QList<QPointF> adminSparklinePoints(const QList<double> &values, const QSizeF &size)
{
    // A single value would make the step below divide by zero.
    if (values.size() < 2)
        return {};
    double top = 0;
    for (double value : values)
        if (!std::isnan(value))
            top = std::max(top, value);
    // Also keeps the division by top valid; an all-zero series has no line.
    if (top <= 0)
        return {};
    QList<QPointF> points;
    points.reserve(values.size());
    const double step = size.width() / double(values.size() - 1);
    const double h = size.height();
    // The scale leaves one pixel free above and below. Values 0, 5 and 10 in a 100 by 40 box give
    // a step of 50 and the points (0, 39), (50, 20) and (100, 1).
    for (qsizetype i = 0; i < values.size(); ++i)
        points << QPointF(step * double(i), h - values[i] / top * (h - 2) - 1);
    return points;
}

AdminBillingSparkline::AdminBillingSparkline(QList<double> values, ColourRole colour, QWidget *parent)
    : QWidget(parent), _values(std::move(values)), _colour(std::move(colour))
{
    setObjectName(QStringLiteral("AdminBillingSparkline"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Compares the colours the two roles yield now, not the roles themselves. A separately built list
// with equal values counts as another list, which avoids comparing element by element.
bool AdminBillingSparkline::setSeries(const QList<double> &values, ColourRole colour)
{
    // An implicitly shared copy of the list it holds is the same list.
    const bool changed = colour() != _colour() || !values.isSharedWith(_values);
    // Both members are replaced even when no repaint is requested; the comparison had to come
    // first because it needs the old ones.
    _values = values;
    _colour = std::move(colour);
    if (changed)
        update();
    return changed;
}

void AdminBillingSparkline::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QSizeF box = size();
    painter.setPen(QPen(AppColors::border(), 1));
    // Drawn before the points are checked, so a series without a line still shows its base.
    painter.drawLine(QPointF(0, box.height() - 0.5), QPointF(box.width(), box.height() - 0.5));
    const QList<QPointF> points = adminSparklinePoints(_values, box);
    if (points.isEmpty())
        return;
    QPainterPath line(points.first());
    // The area starts on the bottom edge below the first point and returns there, while the line
    // stays open so that its stroke has no sides or bottom.
    QPainterPath area(QPointF(points.first().x(), box.height()));
    area.lineTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        line.lineTo(points[i]);
        area.lineTo(points[i]);
    }
    area.lineTo(box.width(), box.height());
    area.closeSubpath();
    const QColor colour = _colour();
    QColor fill = colour;
    fill.setAlphaF(0.14f);
    painter.fillPath(area, fill);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(line);
}

QWidget *adminPeoplePerDay(const QList<double> &series, int days)
{
    // An empty series gives no block either, as none_of is true for it.
    if (std::none_of(series.begin(), series.end(), [](double value) { return value > 0; }))
        return nullptr;
    auto *block = new QWidget;
    auto *column = paddedColumn(block, QMargins(0, 6, 0, 0), 6);
    column->addWidget(adminSectionLabel(QStringLiteral("PEOPLE PER DAY · %1d").arg(days)));
    column->addWidget(new AdminBillingSparkline(series, &AppColors::primary));
    return block;
}

} // namespace lectorio
