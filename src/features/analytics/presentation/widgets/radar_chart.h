#pragma once

// A radar chart of series over labelled axes with a legend of series chips
// below it; a chip isolates its series, tapped again shows all.

#include "features/analytics/presentation/widgets/radar_chart_painter.h"

#include <QWidget>

#include <optional>

namespace lectorio {

class AnalyticsLegend;

class RadarChart final : public QWidget {
    Q_OBJECT
public:
    RadarChart(QStringList labels, QList<RadarSeries> series, int size = 252, int levels = 4, QWidget *parent = nullptr);

    // New data; an isolated label none of the new series carries is dropped.
    void setData(QStringList labels, QList<RadarSeries> series);
    [[nodiscard]] const QStringList &labels() const { return _labels; }
    [[nodiscard]] const QList<RadarSeries> &series() const { return _series; }
    [[nodiscard]] const std::optional<QString> &isolated() const { return _isolated; }
    [[nodiscard]] QList<RadarSeries> visibleSeries() const;
    [[nodiscard]] AnalyticsLegend *legend() const { return _legend; }
    void toggleIsolation(const QString &label);

private:
    void refreshLegend();

    QStringList _labels;
    QList<RadarSeries> _series;
    int _levels;
    std::optional<QString> _isolated;
    QWidget *_canvas;
    AnalyticsLegend *_legend;
};

} // namespace lectorio
