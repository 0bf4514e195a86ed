#pragma once

// A commentator's busiest books, largest first: each row the book's name and
// entry count over a bar against the busiest of them.

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class PressableRow;

class TheologianDepthList final : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString bookId;
        QString name;
        int count = 0;
        // Of the busiest shown book, 0 … 1.
        double fraction = 0;
        friend bool operator==(const Row &, const Row &) = default;
    };

    TheologianDepthList(QList<QPair<QString, int>> books, int max, std::function<QString(const QString &)> nameOf,
                        std::function<void(const QString &bookId)> onTap, QWidget *parent = nullptr);

    // Largest first (equal counts keep the given order), at most `max`.
    [[nodiscard]] static QList<Row> rowsOf(QList<QPair<QString, int>> books, int max,
                                           const std::function<QString(const QString &)> &nameOf);
    [[nodiscard]] const QList<Row> &shownRows() const { return _rows; }
    [[nodiscard]] QList<PressableRow *> rows() const;

private:
    QList<Row> _rows;
};

} // namespace lectorio
