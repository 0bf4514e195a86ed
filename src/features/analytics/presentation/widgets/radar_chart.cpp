/*
 * Keeps the labels, the series and an optional isolated label, and shows them through a child
 * canvas and a legend. A chip tap goes to toggleIsolation and new data to setData; both change the
 * stored state first, then refresh the legend and ask the canvas to repaint. The canvas keeps no
 * data of its own but asks the chart for the visible series at each paint, while the legend is
 * given all series so that a hidden one can still be tapped.
 */
#include "features/analytics/presentation/widgets/radar_chart.h"

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

class RadarCanvas final : public QWidget {
public:
    RadarCanvas(const RadarChart *chart, int height, int levels, QWidget *parent)
        : QWidget(parent), _chart(chart), _levels(levels)
    {
        setObjectName(QStringLiteral("RadarCanvas"));
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintRadarChart(painter, size(), _chart->labels(), _chart->visibleSeries(), _levels);
    }

private:
    // Not owned: the chart is also the canvas's parent, so it outlives the canvas.
    const RadarChart *_chart;
    int _levels;
};

} // namespace

RadarChart::RadarChart(QStringList labels, QList<RadarSeries> series, int size, int levels, QWidget *parent)
    : QWidget(parent), _labels(std::move(labels)), _series(std::move(series)), _levels(levels)
{
    setObjectName(QStringLiteral("RadarChart"));
    auto *column = flushColumn(this, 12);
    _canvas = new RadarCanvas(this, size, _levels, this);
    _legend = new AnalyticsLegend([this](const QString &label) { toggleIsolation(label); }, this);
    column->addWidget(_canvas);
    column->addWidget(_legend);
    refreshLegend();
}

void RadarChart::setData(QStringList labels, QList<RadarSeries> series)
{
    _labels = std::move(labels);
    _series = std::move(series);
    // Dropped before the refresh, since a stale label would match no series and leave
    // visibleSeries empty, which paints nothing.
    if (_isolated && std::none_of(_series.cbegin(), _series.cend(),
                                  [this](const RadarSeries &one) { return one.label == *_isolated; }))
        _isolated.reset();
    refreshLegend();
    _canvas->update();
}

QList<RadarSeries> RadarChart::visibleSeries() const
{
    if (!_isolated)
        return _series;
    QList<RadarSeries> visible;
    for (const RadarSeries &one : _series)
        if (one.label == *_isolated)
            visible.push_back(one);
    return visible;
}

void RadarChart::toggleIsolation(const QString &label)
{
    // Without an isolated label the comparison is false, so a first tap isolates; a tap on another
    // chip moves the isolation there.
    if (_isolated == label)
        _isolated.reset();
    else
        _isolated = label;
    refreshLegend();
    _canvas->update();
}

void RadarChart::refreshLegend()
{
    QList<LegendEntry> entries;
    for (const RadarSeries &one : std::as_const(_series))
        entries.push_back({one.label, one.color, one.colorRole});
    _legend->setEntries(entries, _isolated);
}

} // namespace lectorio
