#pragma once

// One stacked bar per row label whose segments are the series' values, rows
// ordered by total, with a legend above that isolates a series and reports it.

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnalyticsLegend;

// One reference type as counts per row.
struct ReferenceTypeSeries {
    QString label;
    QColor color;
    // The value at i belongs to row i; missing values count 0.
    QList<int> values;
};

class TopicReferenceBars final : public QWidget {
    Q_OBJECT
public:
    using SelectionChanged = std::function<void(const std::optional<QString> &)>;

    TopicReferenceBars(QStringList labels, QList<ReferenceTypeSeries> series, SelectionChanged onSelection,
                       QWidget *parent = nullptr);

    // New input; an isolated label none of the new series carries ends the
    // isolation and is reported.
    void setInput(QStringList labels, QList<ReferenceTypeSeries> series);
    void toggle(const QString &label);

    [[nodiscard]] const QStringList &labels() const { return _labels; }
    [[nodiscard]] const std::optional<QString> &isolated() const { return _isolated; }
    [[nodiscard]] AnalyticsLegend *legend() const { return _legend; }
    [[nodiscard]] QList<ReferenceTypeSeries> visibleSeries() const;
    // The bar rows shown: each row's label index, its total, and its filled width at a track width.
    struct ShownRow {
        int index = 0;
        int total = 0;
        double filledShare = 0;
    };
    [[nodiscard]] QList<ShownRow> shownRows() const;
    [[nodiscard]] bool showsNoReferences() const;

private:
    void refresh();

    QStringList _labels;
    QList<ReferenceTypeSeries> _series;
    SelectionChanged _onSelection;
    std::optional<QString> _isolated;
    AnalyticsLegend *_legend;
    QWidget *_rows;
    QWidget *_none;
};

} // namespace lectorio
