/*
 * Renders a table model as one custom-painted grid, leaving out columns marked as dispensable when
 * the caller says the space is narrow. LexiconDataTable picks the column indices once, in its
 * constructor, and passes them with the model to the grid, which keeps copies of both. Column
 * widths are worked out again at each paint, so they follow the widget's width, but the choice of
 * columns does not: a change of narrow needs a new table. The indices in _shown refer to the
 * model's columns, not to positions on screen.
 */
#include "features/lexeme_analysis/presentation/widgets/lexicon_data_table.h"

#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// The limit itself is not narrow: a window 759 wide is, one 760 wide is not.
constexpr double kNarrowWindowWidth = 760;
constexpr int kTableRowHeight = 30;
constexpr int kTableHeadHeight = 28;
constexpr double kTableGap = 12;

QFont tableHeadFont() { return kitFont(11, 700); }
QFont tableBodyFont() { return kitFont(12.5); }

// The grid itself: headings, a rule under them and the body rows.
class LexiconTableGrid final : public QWidget {
public:
    LexiconTableGrid(const LexiconTableModel &model, const QList<int> &shown, QWidget *parent)
        : QWidget(parent), _model(model), _shown(shown)
    {
        setObjectName(QStringLiteral("LexiconTableGrid"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The height depends on the row count alone, as text is elided rather than wrapped: 5 rows
        // give 28 + 5 × 30 = 178.
        setFixedHeight(kTableHeadHeight + kTableRowHeight * int(_model.rows.size()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QList<QRectF> columns = columnRects();
        const QColor muted = AppColors::textMuted();
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawLine(QPointF(0, kTableHeadHeight - 0.5), QPointF(width(), kTableHeadHeight - 0.5));
        painter.setFont(tableHeadFont());
        painter.setPen(muted);
        for (int i = 0; i < _shown.size(); ++i)
            drawCell(painter, columns.at(i).adjusted(0, 0, 0, kTableHeadHeight), _model.columns.at(_shown.at(i)).label,
                     _model.columns.at(_shown.at(i)).numeric);
        painter.setFont(tableBodyFont());
        for (int row = 0; row < _model.rows.size(); ++row) {
            const double top = kTableHeadHeight + row * kTableRowHeight;
            // Filled before the row's text is drawn, otherwise the tint would lie over it.
            if (_model.highlighted == row)
                painter.fillRect(QRectF(0, top, width(), kTableRowHeight), lexiconAlpha(AppColors::primary(), 0.10));
            painter.setPen(AppColors::text());
            const QStringList &cells = _model.rows.at(row);
            // value() yields an empty string past the end, so a row with fewer cells than columns
            // paints blanks instead of failing.
            for (int i = 0; i < _shown.size(); ++i) {
                const QRectF column = columns.at(i);
                drawCell(painter, QRectF(column.left(), top, column.width(), kTableRowHeight),
                         cells.value(_shown.at(i)), _model.columns.at(_shown.at(i)).numeric);
            }
        }
    }

private:
    static void drawCell(QPainter &painter, const QRectF &box, const QString &text, bool numeric)
    {
        const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, int(box.width()));
        painter.drawText(box, Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft), shown);
    }

    // Numeric columns take their widest cell; the others share the rest, the first at weight 2.2.
    QList<QRectF> columnRects() const
    {
        // These must be the fonts paintEvent() draws with, or the measured widths no longer fit
        // the text.
        const QFontMetricsF head(tableHeadFont());
        const QFontMetricsF body(tableBodyFont());
        QList<double> fixed;
        double fixedTotal = 0;
        double weights = 0;
        for (int i = 0; i < _shown.size(); ++i) {
            const LexiconTableColumn &column = _model.columns.at(_shown.at(i));
            // The first column stays flexible even when it is numeric, so something always takes
            // up the spare width.
            if (i > 0 && column.numeric) {
                double widest = head.horizontalAdvance(column.label);
                for (const QStringList &row : _model.rows)
                    widest = std::max(widest, body.horizontalAdvance(row.value(_shown.at(i))));
                // Rounded up because drawCell() cuts the box width to an integer before eliding:
                // 40.3 would become 40 and the widest cell would lose its end.
                fixed << std::ceil(widest);
                fixedTotal += std::ceil(widest);
            } else {
                // -1 marks a flexible column. Zero would not do, since a numeric column with only
                // empty texts really measures 0.
                fixed << -1;
                weights += i == 0 ? 2.2 : 1.0;
            }
        }
        const double gaps = kTableGap * std::max<qsizetype>(0, _shown.size() - 1);
        const double free = std::max(0.0, width() - fixedTotal - gaps);
        QList<QRectF> rects;
        double left = 0;
        for (int i = 0; i < _shown.size(); ++i) {
            // For width 600 with two text columns and a numeric one measuring 40, the gaps take 24
            // and 536 is free. Shared 2.2 to 1, that gives 368.5 and 167.5, so the numeric column
            // starts at 560 and ends at 600.
            const double w = fixed.at(i) >= 0 ? fixed.at(i) : free * (i == 0 ? 2.2 : 1.0) / std::max(weights, 1.0);
            rects << QRectF(left, 0, w, 0);
            left += w + kTableGap;
        }
        return rects;
    }

    LexiconTableModel _model;
    QList<int> _shown;
};

} // namespace

// A widget without a parent is its own window, so the answer describes the real window only once
// the widget sits in it. Null counts as not narrow.
bool lexiconWindowIsNarrow(const QWidget *widget)
{
    return widget && widget->window()->width() < kNarrowWindowWidth;
}

QString lexiconHiddenColumnsNote(int hidden)
{
    return QString::number(hidden) + (hidden == 1 ? QStringLiteral(" column") : QStringLiteral(" columns"))
           + QStringLiteral(" hidden on a narrow screen — rotate or widen the window to see ")
           + (hidden == 1 ? QStringLiteral("it") : QStringLiteral("them")) + QStringLiteral(".");
}

LexiconDataTable::LexiconDataTable(LexiconTableModel model, bool narrow, QWidget *parent)
    : QWidget(parent), _model(std::move(model))
{
    setObjectName(QStringLiteral("LexiconDataTable"));
    auto *column = flushColumn(this, 8);
    const auto muted = [] { return AppColors::textMuted(); };
    // With no rows the constructor stops before choosing columns: shownColumns() is then empty and
    // there is no note, whatever columns the model has.
    if (_model.rows.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("Nothing to tabulate."), KitTextStyle{kitFont(12), muted}, this));
        return;
    }
    for (int i = 0; i < _model.columns.size(); ++i)
        if (!(narrow && _model.columns.at(i).hiddenWhenNarrow))
            _shown << i;
    // An index outside the rows is dropped before the grid takes its copy, so table and grid hold
    // the same highlight.
    if (_model.highlighted && (*_model.highlighted < 0 || *_model.highlighted >= _model.rows.size()))
        _model.highlighted.reset();
    column->addWidget(new LexiconTableGrid(_model, _shown, this));
    const int hidden = int(_model.columns.size() - _shown.size());
    if (hidden > 0) {
        _note = lexiconHiddenColumnsNote(hidden);
        column->addWidget(new KitText(*_note, KitTextStyle{kitFont(11), muted}, this));
    }
}

QStringList LexiconDataTable::shownColumns() const
{
    QStringList labels;
    for (int index : _shown)
        labels << _model.columns.at(index).label;
    return labels;
}

// Any row number is accepted: one out of range gives an empty string for each shown column.
QStringList LexiconDataTable::shownRow(int row) const
{
    QStringList texts;
    for (int index : _shown)
        texts << _model.rows.value(row).value(index);
    return texts;
}

} // namespace lectorio
