#pragma once

// The parts of a commentator's browser: the "Books" pill, the book picker by
// testament (books they did not write on dimmed), the results with their
// pager and one entry's row.

#include "features/theologian/application/commentator_browse.h"
#include "services/bible/bible_canon.h"
#include "services/commentators/commentator_directory.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class CommentatorBrowseController;
class RoundIconButton;

class CommentatorBrowseBooksToggle final : public TapSurface {
    Q_OBJECT
public:
    CommentatorBrowseBooksToggle(bool open, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class CommentatorBrowseBooks final : public QWidget {
    Q_OBJECT
public:
    CommentatorBrowseBooks(QList<CanonBook> books, Commentator commentator, std::optional<QString> selected,
                           std::function<void(const QString &)> onPick, QWidget *parent = nullptr);

private:
    void _build();

    QList<CanonBook> _books;
    Commentator _commentator;
    std::optional<QString> _selected;
    std::function<void(const QString &)> _onPick;
    bool _oldTestamentOpen = true;
    bool _newTestamentOpen = true;
};

class CommentatorBrowseRow final : public TapSurface {
    Q_OBJECT
public:
    CommentatorBrowseRow(const CommentatorEntry &entry, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool) override { update(); }
};

class CommentatorBrowseResults final : public QWidget {
    Q_OBJECT
public:
    CommentatorBrowseResults(CommentatorBrowseController &controller, const QString &bookName,
                             std::function<void(const CommentatorEntry &)> onOpen, QWidget *parent = nullptr);

    // The note in place of the list, empty while the list shows.
    [[nodiscard]] const QString &note() const { return _note; }
    // "1–3 of 7", "7 of 7"; empty without a pager.
    [[nodiscard]] const QString &rangeLabel() const { return _range; }
    [[nodiscard]] QList<CommentatorBrowseRow *> rows() const;
    [[nodiscard]] RoundIconButton *previousButton() const { return _previous; }
    [[nodiscard]] RoundIconButton *nextButton() const { return _next; }

    [[nodiscard]] static QString rangeText(int page, int onPage, int total);

private:
    QString _note;
    QString _range;
    RoundIconButton *_previous = nullptr;
    RoundIconButton *_next = nullptr;
};

} // namespace lectorio
