#pragma once

// A letters list shown 25 rows at a time: scrolled within 200 px of its end
// while more letters remain, a 350 ms step adds 25 more rows under those shown.

#include <QObject>
#include <QPointer>

#include <functional>

class QScrollArea;
class QString;
class QWidget;
class QTimer;
class QGridLayout;
class QVBoxLayout;

namespace lectorio {

// The rows of a paged list as they show: the first ones, then the loading row
// while more remain, and the closing stretch. More rows go above the loading
// row, so the rows shown stay where they are, with the one holding the keys.
class PagedRows final {
public:
    // Makes the list's row `index`; the rows place it.
    using MakeRow = std::function<QWidget *(int index)>;

    // `shown` of `count` rows in the column, or in a grid of `columns` placed in it.
    void fill(QVBoxLayout &column, QGridLayout *grid, int columns, int shown, int count, MakeRow makeRow);
    // Rows up to `shown` added under those shown; false when the rows last
    // filled are not the ones the scroll area shows.
    bool grow(const QScrollArea &scroll, int shown);
    // The grid's cells placed again in `columns`: the same widgets, in order.
    void setColumns(int columns);
    [[nodiscard]] bool moreRemain() const { return !_loadingRow.isNull(); }

private:
    void place(int index);

    QPointer<QWidget> _body;
    QVBoxLayout *_column = nullptr;
    QGridLayout *_grid = nullptr;
    int _columns = 1;
    QPointer<QWidget> _loadingRow;
    int _shown = 0;
    int _count = 0;
    MakeRow _makeRow;
};

class LetterListPaging final : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 25;
    static constexpr int kStepMs = 350;
    static constexpr int kNearEnd = 200;

    using MakeRow = PagedRows::MakeRow;

    // `grown` rebuilds the list after a step when its rows are not the ones shown.
    LetterListPaging(QScrollArea *scroll, std::function<void()> grown, QObject *parent);

    [[nodiscard]] int visibleCount() const { return _visibleCount; }
    [[nodiscard]] QTimer *stepTimer() const { return _step; }
    // Back to the first 25 rows (a new query, order or filter).
    void reset() { _visibleCount = kPageSize; }
    // Whether the list shows its loading row, more letters remaining.
    void setMoreRemain(bool more) { _moreRemain = more; }
    [[nodiscard]] bool moreRemain() const { return _moreRemain; }
    // The rows that show of `count`, each made by makeRow (see PagedRows); a
    // step adds the next ones under them.
    void fillRows(QVBoxLayout &column, int count, MakeRow makeRow);
    // The same in a grid of `columns` placed in the column, the loading row beneath it.
    void fillCells(QVBoxLayout &column, QGridLayout &grid, int columns, int count, MakeRow makeRow);
    // The grid's cells placed again in `columns` (see PagedRows).
    void setColumns(int columns);
    // Puts the list's new body in the scroll area at the offset the old one had.
    void showBody(QWidget *body);

private:
    void onScroll();

    QScrollArea *_scroll;
    QTimer *_step;
    int _visibleCount = kPageSize;
    bool _moreRemain = false;
    bool _stepping = false;
    PagedRows _rows;
};

// A single-shot precise timer of the interval, owned by the parent.
[[nodiscard]] QTimer *letterListTimer(int intervalMs, QObject *parent);
// A list's muted message, centred, inset on every side.
[[nodiscard]] QWidget *centredListMessage(const QString &text, int inset);

} // namespace lectorio
