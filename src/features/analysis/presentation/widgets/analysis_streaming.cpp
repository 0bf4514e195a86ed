/*
 * Builds the part of a streaming analysis that fills in as weights arrive. analysisLoadingList
 * assembles the scrolling column, whose AnalysisAggregationSlot starts with AnalysisSkeletonRows
 * and swaps them for AnalysisStreamingDimensions on the first non-empty list. Later lists go
 * through the same slot to setDimensions, which matches rows by key and keeps the widgets of
 * unchanged ones. The swap goes one way: an empty list does not bring the grey rows back.
 */
#include "features/analysis/presentation/widgets/analysis_streaming.h"

#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {
namespace {

constexpr int kSkeletonBar = 12;
constexpr int kSkeletonGap = 14;

// Must add up to the same steps as AnalysisSkeletonRows::paintEvent, or the last row is cut off or
// leaves a gap. A row takes 14 + 12 + 6 + 10 = 42, so three rows give 12 + 3 * 42 = 138.
int skeletonHeight(int rows)
{
    return kSkeletonBar + rows * (kSkeletonGap + 12 + 6 + 10);
}

} // namespace

AnalysisStreamingDimensions::AnalysisStreamingDimensions(QList<ReferenceWeightDimension> dimensions, QWidget *parent)
    : QWidget(parent), _bar(new RwStackedWeightBar(dimensions, this)), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(14);
    // 16 between the bar and the first row, 14 between rows.
    auto *barBox = new QWidget(this);
    auto *barLayout = new QVBoxLayout(barBox);
    barLayout->setContentsMargins(0, 0, 0, 2);
    barLayout->addWidget(_bar);
    _column->addWidget(barBox);
    // Moved only here, after the bar was built from the same list. _rows is still empty, so each
    // key gets a revealed row.
    setDimensions(std::move(dimensions));
}

void AnalysisStreamingDimensions::setDimensions(QList<ReferenceWeightDimension> dimensions)
{
    const QList<ReferenceWeightDimension> before = _dimensions;
    _dimensions = std::move(dimensions);
    _bar->setDimensions(_dimensions);
    QHash<QString, AnalysisReveal *> kept;
    for (const ReferenceWeightDimension &dimension : _dimensions) {
        if (kept.contains(dimension.key))
            continue;
        // take() removes the wanted keys from _rows, so what is left after the loop is exactly the
        // rows to drop. A repeated key was skipped above, so its first entry supplies the row.
        AnalysisReveal *row = _rows.take(dimension.key);
        const bool unchanged = row && before.contains(dimension);
        if (!unchanged) {
            // A row already shown takes its new values without a second reveal.
            auto *fresh = new AnalysisReveal(new RwDimensionRow(dimension), std::chrono::milliseconds(0), row == nullptr, this);
            fresh->setObjectName(QStringLiteral("dim-") + dimension.key);
            if (row) {
                // replaceWidget puts the new row in the old one's place and returns the old layout
                // item, which the caller must delete. The item does not own the old widget, so
                // that is deleted separately.
                delete _column->replaceWidget(row, fresh);
                row->deleteLater();
            } else {
                _column->addWidget(fresh);
            }
            row = fresh;
        }
        kept.insert(dimension.key, row);
    }
    for (AnalysisReveal *gone : std::as_const(_rows)) {
        _column->removeWidget(gone);
        gone->deleteLater();
    }
    _rows = kept;
    // The rows follow the list's order.
    for (const ReferenceWeightDimension &dimension : _dimensions)
        if (AnalysisReveal *row = _rows.value(dimension.key)) {
            _column->removeWidget(row);
            _column->addWidget(row);
        }
}

AnalysisSkeletonRows::AnalysisSkeletonRows(int rows, QWidget *parent) : QWidget(parent), _rows(rows)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(skeletonHeight(rows));
}

QSize AnalysisSkeletonRows::sizeHint() const
{
    return {300, skeletonHeight(_rows)};
}

void AnalysisSkeletonRows::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(AppColors::textMuted(), 0.12));
    painter.drawRoundedRect(QRectF(0, 0, width(), kSkeletonBar), 6, 6);
    double y = kSkeletonBar;
    for (int i = 0; i < _rows; ++i) {
        // With y starting at 12, the first row has its dot and label at 26 and its wide bar at 44,
        // and ends at 54, where the next gap begins.
        y += kSkeletonGap;
        painter.drawRoundedRect(QRectF(0, y, 12, 12), 6, 6);
        painter.drawRoundedRect(QRectF(22, y, 160, 12), 6, 6);
        painter.drawRoundedRect(QRectF(22, y + 18, width() - 22, 10), 6, 6);
        y += 12 + 6 + 10;
    }
}

AnalysisAggregationSlot::AnalysisAggregationSlot(QWidget *parent)
    : QWidget(parent), _column(rwColumnOf(this)), _skeleton(new AnalysisSkeletonRows(3))
{
    _column->addWidget(_skeleton);
}

void AnalysisAggregationSlot::setDimensions(const QList<ReferenceWeightDimension> &dimensions)
{
    if (dimensions.isEmpty())
        return;
    if (_dimensions) {
        _dimensions->setDimensions(dimensions);
        return;
    }
    // Deleting the widget also takes it out of the layout, so the grey rows and the dimensions
    // never share the column.
    delete std::exchange(_skeleton, nullptr);
    _dimensions = new AnalysisStreamingDimensions(dimensions);
    _dimensions->setObjectName(QStringLiteral("aggregation"));
    _column->addWidget(_dimensions);
}

AnalysisLoadingList analysisLoadingList(const QStringList &stages, const QString &name)
{
    auto *inner = new QWidget;
    auto *list = rwColumnOf(inner);
    list->addWidget(new AnalysisStageTicker(stages), 0, Qt::AlignHCenter);
    list->addSpacing(14);
    auto *passages = new QWidget;
    // Called for the layout it installs: MrLoadingBody later fills this column through
    // passages->layout().
    rwColumnOf(passages);
    passages->hide();
    list->addWidget(passages);
    auto *aggregation = new AnalysisAggregationSlot;
    list->addWidget(aggregation);
    list->addSpacing(10);
    list->addStretch(1);
    QScrollArea *scroll = rwScroll(inner);
    scroll->setObjectName(name);
    return {scroll, passages, aggregation};
}

} // namespace lectorio
