#pragma once

// "/library/history/:kind/:id": the story of one person, creed or hymn —
// who or what it is, its dated events, the people of its time, where the
// app holds its content and its sources. One scrolling column on narrow
// windows; on the desktop a fixed 400-pixel column beside the life card.

#include "services/library/history/library_history.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace lectorio {

class HistoryContemporaries;
class HistoryLibraryRows;
class Router;

class LibraryHistoryScreen final : public QWidget {
    Q_OBJECT
public:
    LibraryHistoryScreen(HistoryKind kind, QString id, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    // "This story is not in the library yet." once loaded without the entry; "" otherwise.
    [[nodiscard]] QString missingText() const { return _missingText; }
    [[nodiscard]] bool showsSpinner() const { return _spinner; }
    [[nodiscard]] bool isWide() const { return _builtWide; }
    [[nodiscard]] HistoryLibraryRows *libraryRows() const { return _rows; }
    [[nodiscard]] HistoryContemporaries *contemporaries() const { return _contemporaries; }
    [[nodiscard]] QWidget *leftColumn() const { return _left; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void followHistory();
    void rebuild();
    [[nodiscard]] bool desktop() const;
    QWidget *_narrow(const LibraryHistory &history, const HistoryEntry &entry);
    QWidget *_wide(const LibraryHistory &history, const HistoryEntry &entry);
    QWidget *_missing(bool loading);

    HistoryKind _kind;
    QString _id;
    QPointer<Router> _router;
    std::optional<LibraryHistory> _drawn;
    bool _builtWide = false;
    bool _spinner = false;
    QString _missingText;
    QWidget *_body = nullptr;
    QWidget *_left = nullptr;
    HistoryLibraryRows *_rows = nullptr;
    HistoryContemporaries *_contemporaries = nullptr;
};

} // namespace lectorio
