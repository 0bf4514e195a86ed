/*
 * Builds the book and chapter steps of the passage picker as grids of chips inside scroll areas.
 * The book list sorts its books, splits them into two collapsible testament sections and replaces
 * both sections when either header is tapped. The chapter step is a single grid of numbers with
 * the chosen one marked. Taps go straight to the callbacks given by the parent, and neither step
 * remembers what was picked.
 */
#include "features/study/presentation/screens/new_note_passage_picker_grids.h"

#include "services/study/passage_pick.h"
#include "features/study/presentation/widgets/aspect_cell_grid.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr AspectCellGrid::Shape kBookGrid{.columns = 8, .rowGap = 8, .columnGap = 4, .aspect = 1.5};
constexpr AspectCellGrid::Shape kNumberGrid{.columns = 6, .rowGap = 8, .columnGap = 8, .aspect = 1.1};

// Works on its own copy, so the caller's list keeps its order. The stable sort leaves books with
// equal order values as they came.
QList<BibleBookMeta> inCanonOrder(QList<BibleBookMeta> books)
{
    std::stable_sort(books.begin(), books.end(),
                     [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    return books;
}

// The scroll area takes ownership of content. Qt needs the content's layout to be set before this
// call, so callers create the layout first.
QScrollArea *plainScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    makeFramelessVerticalScroll(*scroll);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

PickerChip *newNotePickerNumberCell(int number, bool selected, std::function<void()> onTap)
{
    return new PickerChip(QString::number(number), PickerChip::Look::number, selected, true, std::move(onTap));
}

// An empty isSelected marks no cell. It is asked once per number while building, so a later change
// of selection needs a new grid. With a count of 22 the six columns give three full rows and a
// fourth of four cells; a count of 0 gives an empty grid.
AspectCellGrid *newNotePickerNumberGrid(int count, const std::function<bool(int)> &isSelected, const PickNumber &onPick)
{
    QList<QWidget *> cells;
    cells.reserve(count);
    for (int number = 1; number <= count; ++number)
        cells.append(newNotePickerNumberCell(number, isSelected && isSelected(number), [onPick, number] {
            if (onPick)
                onPick(number);
        }));
    return new AspectCellGrid(kNumberGrid, std::move(cells));
}

BookTestamentSection::BookTestamentSection(const QString &title, const QList<BibleBookMeta> &books, bool expanded,
                                           std::function<void()> onToggle, const PickBook &onPick, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 4);
    _header = new PickerSectionHeader(title, expanded, std::move(onToggle));
    column->addWidget(_header);
    QList<QWidget *> cells;
    // No book is drawn as selected, and each chip keeps its own copy of the book and the callback,
    // so a tap does not depend on the list passed in.
    for (const BibleBookMeta &book : books)
        cells.append(new PickerChip(compactBookLabel(book), PickerChip::Look::book, false, true, [onPick, book] {
            if (onPick)
                onPick(book.id, book.name, book.chapterCount);
        }));
    _grid = new AspectCellGrid(kBookGrid, std::move(cells));
    _grid->setVisible(expanded);
    column->addWidget(_grid);
}

// isHidden reports only whether the grid itself was hidden, so the answer also holds before the
// section is on screen, when isVisible would still be false.
bool BookTestamentSection::isExpanded() const { return !_grid->isHidden(); }

// The cast relies on the constructor putting nothing but PickerChip widgets into the grid. Chips
// are returned for a collapsed section too, as its grid is built and then hidden.
QList<PickerChip *> BookTestamentSection::bookCells() const
{
    QList<PickerChip *> chips;
    for (QWidget *cell : _grid->cells())
        chips.append(static_cast<PickerChip *>(cell));
    return chips;
}

NewNotePickerBookList::NewNotePickerBookList(QList<BibleBookMeta> books, PickBook onPick, QWidget *parent)
    : QWidget(parent), _onPick(std::move(onPick))
{
    // Sorting comes before the split, so both lists keep canon order. Only the exact value "NT"
    // goes to the new books; any other value lands among the old ones.
    for (const BibleBookMeta &book : inCanonOrder(std::move(books)))
        (book.testament == QLatin1String("NT") ? _newBooks : _oldBooks).append(book);
    auto *layout = flushColumn(this);
    _column = new QWidget;
    auto *column = new QVBoxLayout(_column);
    // The 88 at the bottom leaves space under the last row, where the sheet's button lies over the
    // body.
    column->setContentsMargins(16, 0, 16, 88);
    column->setSpacing(16);
    layout->addWidget(plainScroll(_column));
    rebuild();
}

// Replaces both sections from the current flags. It runs inside the tap of a header that belongs
// to one of them, so the old widgets are deleted later instead of at once. takeAt gives up the
// layout item, which is deleted by hand; the stretch has no widget. Section pointers fetched
// before a toggle must not be kept, as _old and _new then point to new objects.
void NewNotePickerBookList::rebuild()
{
    auto *column = static_cast<QVBoxLayout *>(_column->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    _old = new BookTestamentSection(
        QStringLiteral("Old Testament"), _oldBooks, _oldExpanded,
        [this] {
            // The flag flips before the rebuild because the new section reads it.
            _oldExpanded = !_oldExpanded;
            rebuild();
        },
        _onPick);
    _new = new BookTestamentSection(
        QStringLiteral("New Testament"), _newBooks, _newExpanded,
        [this] {
            _newExpanded = !_newExpanded;
            rebuild();
        },
        _onPick);
    column->addWidget(_old);
    column->addWidget(_new);
    column->addStretch(1);
}

NewNotePickerChapterGrid::NewNotePickerChapterGrid(int chapterCount, std::optional<int> chosen, PickNumber onPick,
                                                   QWidget *parent)
    : QWidget(parent)
{
    // An empty chosen value equals no number, so nothing is marked until a chapter has been
    // picked.
    _grid = newNotePickerNumberGrid(chapterCount, [chosen](int number) { return chosen == number; }, onPick);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 0, 16, 88);
    column->addWidget(_grid);
    column->addStretch(1);
    auto *layout = flushColumn(this);
    layout->addWidget(plainScroll(content));
}

QList<PickerChip *> NewNotePickerChapterGrid::cells() const
{
    QList<PickerChip *> chips;
    for (QWidget *cell : _grid->cells())
        chips.append(static_cast<PickerChip *>(cell));
    return chips;
}

} // namespace lectorio
