#pragma once

// The frequency chart as a widget, and the series chip with its line swatch.

#include "features/insights/presentation/widgets/term_frequency_painter.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class TermFrequencyChart final : public QWidget {
    Q_OBJECT
public:
    // A tap gives the index of the nearest point; none: taps do nothing.
    TermFrequencyChart(TermFrequencyPainter painter, int height, std::function<void(int)> onTap = {},
                       QWidget *parent = nullptr);

    [[nodiscard]] const TermFrequencyPainter &painter() const { return _painter; }
    // Where the chart draws point i of n, for taps.
    [[nodiscard]] QPoint pointAt(int index, int count) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TermFrequencyPainter _painter;
    std::function<void(int)> _onTap;
};

// A 14 × 8 drawing of a line in the series' colour and dashes.
class SeriesSwatch final : public QWidget {
    Q_OBJECT
public:
    SeriesSwatch(QColor colour, DashPattern dashes, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _colour;
    DashPattern _dashes;
};

// One pill of the series row: a swatch and the label, ringed in the series
// colour while picked.
class SeriesChip final : public QAbstractButton {
    Q_OBJECT
public:
    SeriesChip(QString label, QColor colour, DashPattern dashes, bool selected, QWidget *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _colour;
    bool _selected;
    SeriesSwatch *_swatch;
};

} // namespace lectorio
