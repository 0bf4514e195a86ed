#pragma once

// A book's commentators with their entry counts on it, the first five until
// "Show N more"; a row opens the commentator's theologian page.

#include "services/commentators/commentator_directory.h"
#include "services/insights/book_insights_index.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class PressableRow;
class Router;
class TapSurface;

class BookCommentatorRoster final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedRows = 5;

    BookCommentatorRoster(BookCommentary commentary, CommentatorDirectory directory, QString bookId, Router *router,
                          QWidget *parent = nullptr);

    // "/theologian/<author id>?book=<book id>".
    [[nodiscard]] static QString theologianLocation(const QString &authorId, const QString &bookId);
    // The row's name and its second line ("18th c. · 66 of 66 books"), empty when unknown.
    [[nodiscard]] static QString detailOf(const std::optional<Commentator> &commentator);

    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] QList<PressableRow *> rows() const;
    // The "Show N more" / "Show fewer" button; none when all fit.
    [[nodiscard]] TapSurface *toggle() const { return _toggle; }
    [[nodiscard]] QString toggleText() const;
    // The row of an author id, when shown.
    [[nodiscard]] PressableRow *rowOf(const QString &authorId) const;

private:
    void _build();

    BookCommentary _commentary;
    CommentatorDirectory _directory;
    QString _bookId;
    Router *_router;
    bool _expanded = false;
    QVBoxLayout *_column;
    TapSurface *_toggle = nullptr;
    QString _toggleText;
};

} // namespace lectorio
