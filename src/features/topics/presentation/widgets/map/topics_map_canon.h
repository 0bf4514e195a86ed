#pragma once

// The canon strip of the topic map's panel: one cell per book in two blocks,
// the Old Testament's 39 and the New's rest, each shaded by the topic's
// verses in that book, and a line naming the books with the most (or the
// hovered one). While the counts load the cells are blank and the line says so.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace lectorio {

class TopicsMapCanon final : public QWidget {
    Q_OBJECT
public:
    using Books = QList<std::pair<QString, QString>>; // id and name, in canon order

    TopicsMapCanon(Books books, std::optional<QHash<QString, int>> versesByBook, QWidget *parent = nullptr);

    [[nodiscard]] int oldTestamentCells() const { return _oldCells; }
    [[nodiscard]] int newTestamentCells() const { return _newCells; }
    [[nodiscard]] QList<QWidget *> cells() const { return _cells; }
    [[nodiscard]] std::optional<int> hovered() const { return _hovered; }
    // The line under the strip, as read.
    [[nodiscard]] QString readoutText() const;

    // The line under the strip: the hovered book, else the three with the most verses; `rich` bolds the names.
    [[nodiscard]] static QString readout(const Books &books, const std::optional<QHash<QString, int>> &versesByBook,
                                         std::optional<int> hovered, bool rich);

private:
    friend class TopicsMapCanonCell;
    void hover(int index, bool inside);
    void refreshReadout();

    Books _books;
    std::optional<QHash<QString, int>> _versesByBook;
    int _largest = 1;
    int _oldCells = 0;
    int _newCells = 0;
    std::optional<int> _hovered;
    QList<QWidget *> _cells;
    QLabel *_readout;
};

} // namespace lectorio
