/*
 * Draws counts per label as stacked bars that can be narrowed to one series. The outer widget
 * holds the labels, the series and the isolated label; the painted rows keep no copy and ask it
 * for visibleSeries() and shownRows() when they measure or paint. A legend tap goes through
 * toggle() and new data through setInput(); both call refresh(), which updates the legend and
 * swaps the rows for a notice when none are left. The selection callback runs after refresh(), so
 * it finds the widgets up to date.
 */
#include "features/analytics/presentation/widgets/topic_reference_bars.h"

#include "features/analytics/application/topic_reference_bar_rows.h"
#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kRowLabelWidth = 116;
constexpr double kRowGap = 8;
constexpr double kTotalWidth = 18;
constexpr double kBarHeight = 14;

// Measuring and drawing share this style, so the lines a row reserves height for are the lines it
// paints.
KitTextStyle rowLabelStyle() { return KitTextStyle{.font = kitFont(12), .colour = &AppColors::text, .maxLines = 2}; }

// The bar rows, painted in one widget: label, stacked bar, total.
class StackedBarRows final : public QWidget {
public:
    explicit StackedBarRows(const TopicReferenceBars *bars, QWidget *parent) : QWidget(parent), _bars(bars)
    {
        setObjectName(QStringLiteral("StackedBarRows"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // The width is ignored because labels wrap at the fixed kRowLabelWidth and only the bar track
    // stretches. Three rows of 14 give 3 * 14 + 2 * 8 = 58.
    [[nodiscard]] int heightForWidth(int) const override
    {
        const auto rows = _bars->shownRows();
        // Without this return the gap term would be 8 * (0 - 1), a height of -8.
        if (rows.isEmpty())
            return 0;
        double height = 0;
        for (const auto &row : rows)
            height += rowHeight(row.index);
        return int(std::ceil(height + kRowGap * (rows.size() - 1)));
    }
    [[nodiscard]] QSize sizeHint() const override { return QSize(300, heightForWidth(300)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QList<ReferenceTypeSeries> visible = _bars->visibleSeries();
        // The track takes what the label, the total and two gaps leave: 300 - 116 - 18 - 16 = 150.
        // The clamp keeps it from going negative in a narrow widget.
        const double trackWidth = std::max(0.0, width() - kRowLabelWidth - kTotalWidth - 2 * kRowGap);
        double top = 0;
        for (const auto &row : _bars->shownRows()) {
            const double height = rowHeight(row.index);
            paintLabel(painter, row.index, QRectF(0, top, kRowLabelWidth, height));
            const QRectF track(kRowLabelWidth + kRowGap, top + (height - kBarHeight) / 2, trackWidth, kBarHeight);
            paintBar(painter, track, row, visible);
            painter.setFont(kitFont(12));
            painter.setPen(AppColors::textSecondary());
            painter.drawText(QRectF(width() - kTotalWidth, top, kTotalWidth, height), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(row.total));
            top += height + kRowGap;
        }
    }

private:
    [[nodiscard]] QString labelAt(int index) const { return _bars->labels().value(index); }

    [[nodiscard]] double rowHeight(int index) const
    {
        return std::max(kBarHeight, double(KitText::heightFor(labelAt(index), rowLabelStyle(), kRowLabelWidth)));
    }

    void paintLabel(QPainter &painter, int index, const QRectF &box) const
    {
        const KitTextStyle style = rowLabelStyle();
        const QStringList lines = KitText::linesFor(labelAt(index), style, kRowLabelWidth);
        const QFontMetricsF metrics(style.font);
        painter.setFont(style.font);
        painter.setPen(AppColors::text());
        double y = box.top() + (box.height() - metrics.height() * lines.size()) / 2;
        for (const QString &line : lines) {
            painter.drawText(QRectF(box.left(), y, box.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += metrics.height();
        }
    }

    static void paintBar(QPainter &painter, const QRectF &track, const TopicReferenceBars::ShownRow &row,
                         const QList<ReferenceTypeSeries> &visible)
    {
        // Segments are plain rectangles; the clip rounds the ends of the whole stack. It is
        // dropped again by restore(), or it would hide this row's total and the rows after it.
        QPainterPath clip;
        clip.addRoundedRect(track, 7, 7);
        painter.save();
        painter.setClipPath(clip);
        painter.fillRect(track, AppColors::surfaceLight());
        const double filled = track.width() * row.filledShare;
        double left = track.left();
        for (const ReferenceTypeSeries &series : visible) {
            const int value = series.values.value(row.index, 0);
            if (value <= 0)
                continue;
            // With a 150 wide track, a share of 0.5 and a total of 4, values 3 and 1 become 56.25
            // and 18.75 wide.
            const double width = filled * value / row.total;
            painter.fillRect(QRectF(left, track.top(), width, track.height()), series.color);
            left += width;
        }
        painter.restore();
    }

    const TopicReferenceBars *_bars;
};

} // namespace

TopicReferenceBars::TopicReferenceBars(QStringList labels, QList<ReferenceTypeSeries> series,
                                       SelectionChanged onSelection, QWidget *parent)
    : QWidget(parent), _labels(std::move(labels)), _series(std::move(series)), _onSelection(std::move(onSelection))
{
    setObjectName(QStringLiteral("TopicReferenceBars"));
    auto *column = flushColumn(this, 0);
    _legend = new AnalyticsLegend([this](const QString &label) { toggle(label); });
    column->addWidget(_legend);
    column->addSpacing(14);
    _rows = new StackedBarRows(this, this);
    column->addWidget(_rows);
    auto *none = new KitText(QStringLiteral("No references touch these topics yet."),
                             {.font = kitFont(13), .colour = &AppColors::textMuted});
    _none = new QWidget;
    _none->setObjectName(QStringLiteral("NoReferences"));
    auto *noneBox = new QVBoxLayout(_none);
    noneBox->setContentsMargins(0, 12, 0, 12);
    noneBox->addWidget(none);
    column->addWidget(_none);
    // Runs last because it uses _legend, _rows and _none.
    refresh();
}

void TopicReferenceBars::setInput(QStringList labels, QList<ReferenceTypeSeries> series)
{
    _labels = std::move(labels);
    _series = std::move(series);
    const bool lost = _isolated && std::none_of(_series.cbegin(), _series.cend(), [this](const ReferenceTypeSeries &one) {
                          return one.label == *_isolated;
                      });
    // Must come before refresh(): with a label no series carries, visibleSeries() would be empty
    // and the notice would replace the bars.
    if (lost)
        _isolated.reset();
    refresh();
    if (lost && _onSelection)
        _onSelection(std::nullopt);
}

void TopicReferenceBars::toggle(const QString &label)
{
    // An empty optional equals no label, so the first tap isolates, a second on the same label
    // releases, and a tap on another moves the isolation.
    if (_isolated == label)
        _isolated.reset();
    else
        _isolated = label;
    refresh();
    if (_onSelection)
        _onSelection(_isolated);
}

QList<ReferenceTypeSeries> TopicReferenceBars::visibleSeries() const
{
    if (!_isolated)
        return _series;
    QList<ReferenceTypeSeries> visible;
    for (const ReferenceTypeSeries &one : _series)
        if (one.label == *_isolated)
            visible.push_back(one);
    return visible;
}

QList<TopicReferenceBars::ShownRow> TopicReferenceBars::shownRows() const
{
    QList<QList<int>> values;
    for (const ReferenceTypeSeries &one : visibleSeries())
        values.push_back(one.values);
    const ReferenceBarRows rows = referenceBarRows(int(_labels.size()), values);
    QList<ShownRow> shown;
    // maxTotal comes from just the visible series, so isolating one rescales the bars: totals 8
    // and 2 against a maximum of 8 fill 1.0 and 0.25. With no rows the loop never divides.
    // row.index refers back to _labels and to the series' values.
    for (const ReferenceBarRow &row : rows.rows)
        shown.push_back({row.index, row.total, double(row.total) / rows.maxTotal});
    return shown;
}

// isHidden() reflects the flag set in refresh(), so the answer holds even before the window is
// shown, when isVisible() would be false.
bool TopicReferenceBars::showsNoReferences() const { return !_none->isHidden(); }

void TopicReferenceBars::refresh()
{
    QList<LegendEntry> entries;
    // Lists all series, not the visible ones, so the others can still be tapped during an
    // isolation.
    for (const ReferenceTypeSeries &one : std::as_const(_series))
        entries.push_back({one.label, one.color, {}});
    _legend->setEntries(entries, _isolated);
    const bool empty = shownRows().isEmpty();
    _rows->setVisible(!empty);
    _none->setVisible(empty);
    // The row count may have changed, so the layout must ask for the height again; update() covers
    // new values at an unchanged size.
    _rows->updateGeometry();
    _rows->update();
}

} // namespace lectorio
