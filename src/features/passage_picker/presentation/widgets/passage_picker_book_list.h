#pragma once

// The picker's book list: the search row, then in one scroll the reading
// order, the card of the place chosen (the reader's, until another book
// is) and the two testaments with their
// book grids and, under the expanded book, its chapter and verse grids.

#include "features/passage_picker/application/passage_picker_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace lectorio {

class PickerNumberGrid;

struct PickerBookListActions {
    std::function<void()> openSearch;
    std::function<void()> dismiss;
    // The chapter and verse stages of the place the location card names.
    std::function<void()> openLocationChapters;
    std::function<void()> openLocationVerses;
    std::function<void(bool oldTestament)> toggleSection;
    std::function<void(const QString &bookId)> selectBook;
    std::function<void(int chapter)> selectChapter;
    std::function<void(int verse)> selectVerse;
};

class PickerBookList final : public QWidget {
    Q_OBJECT
public:
    PickerBookList(const PassagePickerState &state, const PickerBooks &books, const PassagePickerStart &start,
                   const PickerBookListActions &actions, QWidget *parent = nullptr);

    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    // The expanded book's verse card, when it shows.
    [[nodiscard]] QWidget *verseCard() const { return _verseCard; }
    [[nodiscard]] PickerNumberGrid *chapterGrid() const { return _chapterGrid; }
    [[nodiscard]] PickerNumberGrid *verseGrid() const { return _verseGrid; }
    // The search field at the top, which opens the search stage.
    [[nodiscard]] QWidget *searchEntry() const { return _searchEntry; }
    // The search row and the whole scrolled content, unscrolled.
    [[nodiscard]] int preferredHeight() const;

private:
    QWidget *_searchRow(const PickerBookListActions &actions);
    QWidget *_locationHeader(const BibleBookMeta &book, const PickerLocation &place,
                             const PickerBookListActions &actions);
    QWidget *_testamentBody(const QList<BibleBookMeta> &books, const PassagePickerState &state,
                            const PassagePickerStart &start, const PickerBookListActions &actions);
    QWidget *_inlineChapters(const PassagePickerState &state, const PickerBookListActions &actions);
    QWidget *_inlineVerses(int count, const PickerBookListActions &actions);

    QWidget *_top = nullptr;
    QWidget *_content = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_searchEntry = nullptr;
    QPointer<QWidget> _verseCard;
    QPointer<PickerNumberGrid> _chapterGrid;
    QPointer<PickerNumberGrid> _verseGrid;
};

} // namespace lectorio
