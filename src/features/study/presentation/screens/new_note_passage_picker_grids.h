#pragma once

// The book and chapter steps of the study passage picker: books in two
// collapsible testament sections, and the chapters of the chosen book.

#include "models/bible/bible_book_meta.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AspectCellGrid;
class PickerChip;

using PickBook = std::function<void(const QString &id, const QString &name, int chapterCount)>;
using PickNumber = std::function<void(int number)>;

// One number of the chapter and verse grids.
[[nodiscard]] PickerChip *newNotePickerNumberCell(int number, bool selected, std::function<void()> onTap);
// Cells numbered 1 to count in 6 columns, 8 apart, 1.1 times as wide as high.
[[nodiscard]] AspectCellGrid *newNotePickerNumberGrid(int count, const std::function<bool(int)> &isSelected,
                                                      const PickNumber &onPick);

class BookTestamentSection final : public QWidget {
    Q_OBJECT
public:
    BookTestamentSection(const QString &title, const QList<BibleBookMeta> &books, bool expanded,
                         std::function<void()> onToggle, const PickBook &onPick, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const;
    [[nodiscard]] QWidget *header() const { return _header; }
    [[nodiscard]] QList<PickerChip *> bookCells() const;

private:
    QWidget *_header = nullptr;
    AspectCellGrid *_grid = nullptr;
};

class NewNotePickerBookList final : public QWidget {
    Q_OBJECT
public:
    NewNotePickerBookList(QList<BibleBookMeta> books, PickBook onPick, QWidget *parent = nullptr);

    [[nodiscard]] BookTestamentSection *oldTestament() const { return _old; }
    [[nodiscard]] BookTestamentSection *newTestament() const { return _new; }

private:
    void rebuild();

    QList<BibleBookMeta> _oldBooks;
    QList<BibleBookMeta> _newBooks;
    PickBook _onPick;
    bool _oldExpanded = true;
    bool _newExpanded = true;
    QWidget *_column = nullptr;
    BookTestamentSection *_old = nullptr;
    BookTestamentSection *_new = nullptr;
};

class NewNotePickerChapterGrid final : public QWidget {
    Q_OBJECT
public:
    NewNotePickerChapterGrid(int chapterCount, std::optional<int> chosen, PickNumber onPick, QWidget *parent = nullptr);

    [[nodiscard]] QList<PickerChip *> cells() const;

private:
    AspectCellGrid *_grid;
};

} // namespace lectorio
