/*
 * Builds the first rows of a list and adds further ones in place as the reader nears its end.
 * fillRows() or fillCells() fills a new body, and showBody() then puts it in the scroll area. The
 * scroll bar's signals lead to onScroll(), which starts one delayed step; its timeout raises
 * _visibleCount and lets PagedRows add the rows, or calls the rebuild callback when the filled
 * rows are not those on screen. _moreRemain and _stepping decide whether a further step may start.
 */
#include "features/letters/presentation/widgets/letter_list_paging.h"

#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

// The column must already belong to a widget: that parent becomes _body, and without it grow() and
// setColumns() do nothing.
void PagedRows::fill(QVBoxLayout &column, QGridLayout *grid, int columns, int shown, int count, MakeRow makeRow)
{
    _body = column.parentWidget();
    _column = &column;
    _grid = grid;
    _columns = std::max(1, columns);
    _count = count;
    _makeRow = std::move(makeRow);
    if (grid)
        column.addLayout(grid);
    _loadingRow = nullptr;
    // count must not be negative, since std::clamp needs ordered bounds. With 25 asked of 60, 25
    // rows and the loading row appear; with 25 of 10, ten rows and no loading row.
    _shown = std::clamp(shown, 0, count);
    if (_shown < count) {
        _loadingRow = lettersLoadingTile();
        column.addWidget(_loadingRow);
    }
    // The loading row and stretch go in before the rows because place() finds its insertion point
    // from them.
    column.addStretch(1);
    for (int i = 0; i < _shown; ++i)
        place(i);
}

// In a grid the index runs along each row: index 7 in 3 columns lands in row 2, column 1.
void PagedRows::place(int index)
{
    QWidget *row = _makeRow(index);
    if (_grid)
        _grid->addWidget(row, index / _columns, index % _columns);
    else
        // Above the loading row and the closing stretch.
        _column->insertWidget(_loadingRow ? _column->indexOf(_loadingRow.data()) : _column->count() - 1, row);
}

void PagedRows::setColumns(int columns)
{
    columns = std::max(1, columns);
    // _body is tested first because the raw _grid pointer dies with that widget, while the
    // QPointer then reads null.
    if (!_body || !_grid || columns == _columns)
        return;
    // Cells are collected while _columns still holds the old count, since their positions are
    // worked out from it. removeWidget() takes them out of the layout without deleting them.
    QList<QWidget *> cells;
    for (int i = 0; i < _shown; ++i)
        if (QLayoutItem *item = _grid->itemAtPosition(i / _columns, i % _columns))
            cells.push_back(item->widget());
    for (QWidget *cell : cells)
        _grid->removeWidget(cell);
    // The columns in use share the width as the first did; those left empty take none.
    const int stretch = _grid->columnStretch(0);
    // Runs to the larger of the two counts, so going from 3 columns to 2 also resets column 2 to
    // no stretch.
    for (int c = 0; c < std::max(_columns, columns); ++c)
        _grid->setColumnStretch(c, c < columns ? stretch : 0);
    _columns = columns;
    for (int i = 0; i < cells.size(); ++i)
        _grid->addWidget(cells.at(i), i / _columns, i % _columns);
}

bool PagedRows::grow(const QScrollArea &scroll, int shown)
{
    if (!_body || scroll.widget() != _body || !_loadingRow)
        return false;
    // The lower bound is _shown, so rows are never taken away. With 25 shown, 50 asked and a count
    // of 40, rows 25 to 39 are added and the loading row goes.
    shown = std::clamp(shown, _shown, _count);
    for (int i = _shown; i < shown; ++i)
        place(i);
    _shown = shown;
    if (shown >= _count) {
        // Its room stays: a list scrolled to its end does not shrink under the reader.
        _column->insertSpacing(_column->indexOf(_loadingRow.data()), _loadingRow->sizeHint().height());
        // Deleting the row clears the QPointer that moreRemain() reads. Its index and height had
        // to be taken first.
        delete _loadingRow.data();
    }
    return true;
}

void LetterListPaging::fillRows(QVBoxLayout &column, int count, MakeRow makeRow)
{
    _rows.fill(column, nullptr, 1, _visibleCount, count, std::move(makeRow));
    _moreRemain = _rows.moreRemain();
}

void LetterListPaging::fillCells(QVBoxLayout &column, QGridLayout &grid, int columns, int count, MakeRow makeRow)
{
    _rows.fill(column, &grid, columns, _visibleCount, count, std::move(makeRow));
    _moreRemain = _rows.moreRemain();
}

void LetterListPaging::setColumns(int columns) { _rows.setColumns(columns); }

void LetterListPaging::showBody(QWidget *body)
{
    // Swapping the body moves the bar, and without the blocker those passing values would reach
    // onScroll(). The offset is read beforehand because setWidget() deletes the old body and
    // returns the bar to 0.
    const QSignalBlocker quiet(_scroll->verticalScrollBar());
    const int scrolled = _scroll->verticalScrollBar()->value();
    body->setAutoFillBackground(false);
    _scroll->setWidget(body);
    _scroll->verticalScrollBar()->setValue(scrolled);
}

// The stretches above and below centre the text vertically. The box has no parent, so the caller
// has to place it in one.
QWidget *centredListMessage(const QString &text, int inset)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addStretch(1);
    layout->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                         .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    layout->addStretch(1);
    return box;
}

QTimer *letterListTimer(int intervalMs, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(intervalMs);
    return timer;
}

LetterListPaging::LetterListPaging(QScrollArea *scroll, std::function<void()> grown, QObject *parent)
    : QObject(parent), _scroll(scroll), _step(letterListTimer(kStepMs, this))
{
    connect(_step, &QTimer::timeout, this, [this, grown = std::move(grown)] {
        _visibleCount += kPageSize;
        // Cleared before the rows are added, so the range change they cause can start another step
        // if the end is still near.
        _stepping = false;
        // The rows shown stay, with the one holding the keys and the scroll.
        if (_rows.grow(*_scroll, _visibleCount))
            _moreRemain = _rows.moreRemain();
        else
            grown();
    });
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LetterListPaging::onScroll);
    // The range is watched too, because a body that changes height can bring the end near without
    // the value moving.
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &LetterListPaging::onScroll);
}

void LetterListPaging::onScroll()
{
    const QScrollBar *bar = _scroll->verticalScrollBar();
    // While a step is pending, a further start() would restart its countdown, and steady scrolling
    // would keep putting it off. A maximum of 0 means there is nothing to scroll.
    if (_stepping || !_moreRemain || bar->maximum() <= 0)
        return;
    // With a maximum of 1000, the step starts from value 800 on.
    if (bar->value() >= bar->maximum() - kNearEnd) {
        _stepping = true;
        _step->start();
    }
}

} // namespace lectorio
