#pragma once

// "Browse their commentary": a header with the book, chapter and verse
// choosers, a book picker and number grids that fold open under it, and a
// page of three entries at a time. The card owns its controller, starts its
// load once shown and disposes it when it goes.

#include "features/theologian/application/commentator_browse.h"
#include "services/bible/bible_canon.h"
#include "services/commentators/commentator_directory.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class CommentatorBrowseController;
class CommentatorBrowseResults;
class InsightsCard;
class NumberChipGrid;
class PassageLocationField;

class CommentatorBrowseCard final : public QWidget {
    Q_OBJECT
public:
    CommentatorBrowseCard(Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBook,
                          std::function<void(const CommentatorEntry &)> onOpen,
                          CommentatorBrowse browse = CommentatorBrowse::standard(), QWidget *parent = nullptr);
    ~CommentatorBrowseCard() override;

    [[nodiscard]] CommentatorBrowseController &controller() const { return *_controller; }
    [[nodiscard]] InsightsCard &card() const { return *_card; }
    // The parts shown now (those replaced are deleted later).
    [[nodiscard]] CommentatorBrowseResults *results() const { return _results; }
    [[nodiscard]] PassageLocationField *chapterField() const { return _chapterField; }
    [[nodiscard]] PassageLocationField *verseField() const { return _verseField; }
    [[nodiscard]] NumberChipGrid *grid() const { return _grid; }
    [[nodiscard]] bool booksOpen() const { return _booksOpen; }
    [[nodiscard]] bool chapterGridOpen() const { return _chapterGridOpen; }
    [[nodiscard]] bool verseGridOpen() const { return _verseGridOpen; }
    // The canon's name of the chosen book, its id when unknown, "Commentary" without one.
    [[nodiscard]] QString bookName() const;

private:
    void _rebuild();
    void _toggle(bool &panel);
    void _closePanels();
    [[nodiscard]] QWidget *_header();

    QList<CanonBook> _books;
    std::function<void(const CommentatorEntry &)> _onOpen;
    CommentatorBrowseController *_controller;
    InsightsCard *_card;
    CommentatorBrowseResults *_results = nullptr;
    PassageLocationField *_chapterField = nullptr;
    PassageLocationField *_verseField = nullptr;
    NumberChipGrid *_grid = nullptr;
    bool _booksOpen = false;
    bool _chapterGridOpen = false;
    bool _verseGridOpen = false;
};

} // namespace lectorio
