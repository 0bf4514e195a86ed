#pragma once

// What an analysis view shows while the answer streams: the dimensions
// received so far (the bar cross-fades when the set of keys changes, each
// new row fades in once) and a grey placeholder.

#include "models/analysis/reference_weight.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AnalysisReveal;
class RwStackedWeightBar;

class AnalysisStreamingDimensions final : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisStreamingDimensions(QList<ReferenceWeightDimension> dimensions, QWidget *parent = nullptr);

    // Rows of keys already shown stay (and are not revealed again).
    void setDimensions(QList<ReferenceWeightDimension> dimensions);
    [[nodiscard]] RwStackedWeightBar *bar() const { return _bar; }
    // The reveal of the row of a key ("dim-" + key), or null.
    [[nodiscard]] AnalysisReveal *rowOf(const QString &key) const { return _rows.value(key); }
    [[nodiscard]] int rowCount() const { return int(_rows.size()); }

private:
    QList<ReferenceWeightDimension> _dimensions;
    RwStackedWeightBar *_bar;
    QVBoxLayout *_column;
    QHash<QString, AnalysisReveal *> _rows;
};

class AnalysisSkeletonRows final : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisSkeletonRows(int rows = 3, QWidget *parent = nullptr);
    [[nodiscard]] int rows() const { return _rows; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _rows;
};

// Grey rows until the first dimensions arrive, then the streaming
// dimensions (named "aggregation"), updated in place.
class AnalysisAggregationSlot final : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisAggregationSlot(QWidget *parent = nullptr);
    // An empty list keeps what is shown.
    void setDimensions(const QList<ReferenceWeightDimension> &dimensions);

private:
    QVBoxLayout *_column;
    AnalysisSkeletonRows *_skeleton;
    AnalysisStreamingDimensions *_dimensions = nullptr;
};

// The streaming list of the reference views: the stage ticker, a hidden
// column for the passages and the aggregation slot, in a scroll area named name.
struct AnalysisLoadingList {
    QScrollArea *scroll;
    QWidget *passages;
    AnalysisAggregationSlot *aggregation;
};
[[nodiscard]] AnalysisLoadingList analysisLoadingList(const QStringList &stages, const QString &name);

} // namespace lectorio
