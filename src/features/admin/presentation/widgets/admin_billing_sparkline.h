#pragma once

// A day-by-day series drawn as a line with a faint area under it, over a base line.

#include "shared/widgets/text/kit_text.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

namespace lectorio {

// The points of the line within a box: x evenly spread from edge to edge, the
// largest value at y 1 and a zero at the box's height less 1; none for fewer
// than two values or without a value above 0. Values that are not numbers
// do not count towards the largest.
[[nodiscard]] QList<QPointF> adminSparklinePoints(const QList<double> &values, const QSizeF &size);

class AdminBillingSparkline final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    // The colour is a role of the theme, read when it paints, so a theme change shows at once.
    AdminBillingSparkline(QList<double> values, ColourRole colour, QWidget *parent = nullptr);
    [[nodiscard]] const QList<double> &values() const { return _values; }
    [[nodiscard]] QColor colour() const { return _colour(); }
    // Repaints only for another colour or another list (not an equal copy of
    // the same one); true when it asked for a repaint.
    bool setSeries(const QList<double> &values, ColourRole colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> _values;
    ColourRole _colour;
};

// "PEOPLE PER DAY · 7d" over the series' sparkline; none while every day is 0.
[[nodiscard]] QWidget *adminPeoplePerDay(const QList<double> &series, int days);

} // namespace lectorio
