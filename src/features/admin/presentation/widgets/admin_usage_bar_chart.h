#pragma once

// Metered credits day by day: one bar per day over a light grid, and a few
// dates spread under it.

#include "shared/widgets/text/kit_text.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QWidget>

namespace lectorio {

struct AdminChartBar {
    QRectF rect;
    // A value of 0 (or a chart of no positive value) shows a faint stub.
    bool stub = false;
};

// Each value's slot is the width over n; a bar is 0.62 of it (1.5 to 28 wide)
// centred in its slot, the largest 6 short of the top.
[[nodiscard]] QList<AdminChartBar> adminChartBars(const QList<double> &values, const QSizeF &size);
// The positions labelled on the date axis: every ceil(n/4)-th from 0.
[[nodiscard]] QList<qsizetype> adminDateAxisPositions(qsizetype count);

class AdminUsageBarChart final : public QWidget {
    Q_OBJECT
public:
    AdminUsageBarChart(const QList<QDateTime> &dates, QList<double> values, int chartHeight, QWidget *parent = nullptr);
    // The date labels shown, left to right.
    [[nodiscard]] QStringList axisLabels() const { return _labels; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    // Repaints only for another bar colour or another list of values; true when it asked for a repaint.
    // The colour is a role of the theme, read when it paints.
    bool setValues(const QList<double> &values, ColourRole barColour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> _values;
    ColourRole _barColour;
    QStringList _labels;
    int _chartHeight;
};

} // namespace lectorio
