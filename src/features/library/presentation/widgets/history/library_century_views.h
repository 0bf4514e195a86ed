#pragma once

// The six eras at the top of the Library tab: the strip of stops on narrow
// windows and the card of era rows with their entry counts on the desktop.

#include "services/library/history/library_history.h"

#include <QWidget>

namespace lectorio {

class Router;

class LibraryCenturyStrip final : public QWidget {
    Q_OBJECT
public:
    explicit LibraryCenturyStrip(Router *router, QWidget *parent = nullptr);
    [[nodiscard]] QList<QWidget *> stops() const { return _stops; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QWidget *> _stops;
};

class LibraryCenturyList final : public QWidget {
    Q_OBJECT
public:
    LibraryCenturyList(const LibraryHistory &history, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] QList<QWidget *> rows() const { return _rows; }
    // The count a row shows, "" when it shows none.
    [[nodiscard]] static QString countShown(const QWidget *row);

private:
    QList<QWidget *> _rows;
};

} // namespace lectorio
