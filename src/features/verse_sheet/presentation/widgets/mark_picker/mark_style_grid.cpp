/*
 * Lays the offered styles out as option cells, each painting its own sample and reporting its
 * style when chosen. The selected cell is fixed at construction.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_style_grid.h"

#include "features/verse_sheet/presentation/widgets/mark_picker/mark_option_cell.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_style_demo.h"

#include <QGridLayout>

namespace lectorio {

// Built on the first call and kept, so the returned reference stays valid. This order is also the
// order of the cells.
const QList<MarkupType> &offeredMarkStyles()
{
    static const QList<MarkupType> styles{MarkupType::highlight, MarkupType::underline, MarkupType::box,
                                          MarkupType::circle,    MarkupType::ink,       MarkupType::bold,
                                          MarkupType::smallCaps};
    return styles;
}

MarkStyleGrid::MarkStyleGrid(MarkupType selected, QColor sampleColor, std::function<void(MarkupType)> onSelect,
                             QWidget *parent)
    : QWidget(parent), _sampleColor(sampleColor)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kGap);
    // Equal stretch keeps the columns alike, also under the shorter last row.
    for (int column = 0; column < kColumns; ++column)
        grid->setColumnStretch(column, 1);
    const QList<MarkupType> &styles = offeredMarkStyles();
    for (qsizetype i = 0; i < styles.size(); ++i) {
        const MarkupType type = styles.at(i);
        // The closures capture by value because they are used after the constructor has returned.
        auto *cell = new MarkOptionCell(
            markStyleName(type), type == selected,
            [type, sampleColor](QPainter &painter, const QRectF &box) {
                paintMarkStyleDemo(painter, box, type, sampleColor);
            },
            [onSelect, type] { onSelect(type); }, this);
        _cells.append(cell);
        // Fills row by row: index 5 lands in row 1, column 1.
        grid->addWidget(cell, int(i) / kColumns, int(i) % kColumns);
    }
}

// Matches the displayed name exactly, case included; null when none fits.
MarkOptionCell *MarkStyleGrid::cell(const QString &name) const
{
    for (MarkOptionCell *cell : _cells)
        if (cell->name() == name)
            return cell;
    return nullptr;
}

} // namespace lectorio
