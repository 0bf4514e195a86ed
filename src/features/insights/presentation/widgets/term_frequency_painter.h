#pragma once

// The line chart of the frequency cards: a value axis of five nice steps,
// chapter or verse labels, smoothed (solid or dashed) lines, light areas and
// labelled peaks while few lines are shown; taps map to the nearest point.

#include "features/insights/application/term_frequency.h"
#include "features/insights/presentation/widgets/series_palette.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace lectorio {

class TermFrequencyPainter final {
public:
    static constexpr double kLeft = 30;
    static constexpr double kRightMargin = 8;
    static constexpr double kTop = 14;
    static constexpr double kBottom = 20;

    TermFrequencyPainter(QList<FrequencySeries> series, QList<QColor> colours, QList<DashPattern> dashes, QString unit,
                         bool isRate);

    void paint(QPainter &painter, const QSizeF &size) const;

    // The nearest x index to a tap, with the geometry the chart is drawn with.
    [[nodiscard]] static std::optional<int> indexAt(int count, double x, double width);
    // The axis step: counts never step below 1, rates may by halves.
    [[nodiscard]] static double niceStep(double largest, bool isRate = true);
    [[nodiscard]] static QPainterPath smooth(const QList<QPointF> &points);
    [[nodiscard]] static double pointX(int index, int count, double width);
    // The value axis' six labels.
    [[nodiscard]] static QStringList valueLabels(double step, bool isRate);
    // The indices of the x labels drawn: all up to 20, else the first and every multiple of 5.
    [[nodiscard]] static QList<int> shownLabels(const QList<int> &labels);
    // The series given a peak marker: at most three lines, none all zero; the earliest highest point.
    [[nodiscard]] static std::optional<int> peakOf(const FrequencySeries &series);
    [[nodiscard]] bool fillsAreas() const { return _series.size() <= 2; }
    [[nodiscard]] bool marksPeaks() const { return _series.size() <= 3; }
    // The series drawn: those as long as the first.
    [[nodiscard]] QList<int> drawnSeries() const;
    [[nodiscard]] int labelCount() const { return _series.isEmpty() ? 0 : int(_series.front().labels.size()); }
    [[nodiscard]] const QList<FrequencySeries> &series() const { return _series; }
    [[nodiscard]] QString peakLabel(const FrequencySeries &series, int index) const;

private:
    QList<FrequencySeries> _series;
    QList<QColor> _colours;
    QList<DashPattern> _dashes;
    QString _unit;
    bool _isRate;
};

} // namespace lectorio
