#include "features/passage_picker/presentation/widgets/passage_picker_book_list.h"

#include "features/passage_picker/presentation/widgets/passage_picker_parts.h"
#include "features/chronology/presentation/widgets/reading_order_segment.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kPickerListInset = 16;
constexpr int kPickerBodyGap = 10;
constexpr int kPickerSectionGap = 4;
constexpr int kPickerInlineGap = 6;

// An em dash, shown in a location field whose chapter or verse is not set.
const QString kNoNumber = QStringLiteral("\u2014");

// An unset id gives false before the search starts, so the lambda dereferences bookId only when it
// holds a value.
bool holdsBook(const QList<BibleBookMeta> &books, const std::optional<QString> &bookId)
{
    return bookId && std::any_of(books.cbegin(), books.cend(), [&bookId](const BibleBookMeta &book) {
               return book.id == *bookId;
           });
}

QString numberText(std::optional<int> number) { return number ? QString::number(*number) : kNoNumber; }

// The colours come in as functions and are called inside the look builder, so each time the look
// is built it reads the theme's colours anew instead of keeping those of construction time.
DecoratedBox *pickerCard(std::function<QColor()> fill, std::function<QColor()> border)
{
    return new DecoratedBox([fill = std::move(fill), border = std::move(border)] {
        BoxDecoration look;
        look.color = fill();
        // Calling an empty std::function throws, and the verse card passes an empty border, so the
        // border colour is set only when there is one to ask for.
        if (border)
            look.borderColor = border();
        look.radii = CornerRadii::all(12);
        return look;
    });
}

} // namespace

PickerBookList::PickerBookList(const PassagePickerState &state, const PickerBooks &books,
                               const PassagePickerStart &start, const PickerBookListActions &actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PickerBookList"));
    auto *layout = flushColumn(this, 0);
    // The search row sits outside the scroll area, so it stays in place while the list moves. It
    // is kept in a member because preferredHeight() has to add it separately.
    _top = _searchRow(actions);
    layout->addWidget(_top);

    _content = new QWidget;
    auto *content = paddedColumn(_content, QMargins(kPickerListInset, 4, kPickerListInset, kPickerListInset), 0);
    content->addWidget(new ReadingOrderSegment);
    // The card shows only when the reader's own book is in the translation.
    const std::optional<PickerLocation> place =
        start.bookId && books.find(*start.bookId) ? state.location(start) : std::nullopt;
    // The place carries its own book id, so its book is looked up separately from the start book.
    // A missing place or an unknown book leaves out both the card and the gap under it.
    if (const BibleBookMeta *placeBook = place ? books.find(place->bookId) : nullptr) {
        content->addWidget(_locationHeader(*placeBook, *place, actions));
        content->addSpacing(kPickerBodyGap);
    }
    // Capturing by reference works here because section is called only inside this constructor,
    // while the arguments are still alive.
    const auto section = [&](const QString &title, bool oldTestament, bool expanded, const QList<BibleBookMeta> &own) {
        // The tap handler outlives the constructor, so it holds its own copies of the callback and
        // of the testament flag.
        content->addWidget(new PickerSectionHeader(title, expanded, [toggle = actions.toggleSection, oldTestament] {
            toggle(oldTestament);
        }));
        // A collapsed section builds no body at all. If the expanded book belongs to it, the
        // chapter grid, verse grid and verse card pointers therefore stay null.
        if (expanded)
            content->addWidget(_testamentBody(own, state, start, actions));
    };
    section(QStringLiteral("Old Testament"), true, state.oldTestamentExpanded, books.oldTestament);
    content->addSpacing(kPickerSectionGap);
    section(QStringLiteral("New Testament"), false, state.newTestamentExpanded, books.newTestament);
    // Takes up spare height, so a list shorter than the viewport stays packed at the top.
    content->addStretch();

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("PickerBookScroll"));
    makeFramelessVerticalScroll(*_scroll);
    // The panel's own colour shows through: no light viewport or bar over the dark sheet.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setWidget(_content);
    // Set after setWidget, which turns the content's fill on.
    _content->setAutoFillBackground(false);
    layout->addWidget(_scroll, 1);
}

int PickerBookList::preferredHeight() const
{
    // Adds size hints, not current sizes, so the answer does not depend on how tall the panel is
    // now or how far the list is scrolled.
    return _top->sizeHint().height() + _content->sizeHint().height();
}

QWidget *PickerBookList::_searchRow(const PickerBookListActions &actions)
{
    auto *row = new QWidget;
    auto *layout = paddedRow(row, QMargins(kPickerListInset, kPickerListInset, 12, 8), 8);
    _searchEntry = new PickerSearchEntry(actions.openSearch);
    layout->addWidget(_searchEntry, 1);
    layout->addWidget(PickerRoundButton::close(actions.dismiss));
    return row;
}

QWidget *PickerBookList::_locationHeader(const BibleBookMeta &book, const PickerLocation &place,
                                         const PickerBookListActions &actions)
{
    DecoratedBox *card = pickerCard(&AppColors::background, &AppColors::borderLight);
    card->setObjectName(QStringLiteral("PickerLocationHeader"));
    auto *layout = paddedColumn(card, QMargins(14, 12, 14, 14), 10);
    layout->addWidget(new KitText(book.name, {.font = kitFont(18, 700), .colour = &AppColors::text, .wrap = false}));
    auto *fields = new QHBoxLayout;
    fields->setSpacing(10);
    // Both fields have stretch 1 and so share the width equally. A place with chapter 3 and no
    // verse reads "3" and a dash.
    fields->addWidget(new PassageLocationField(QStringLiteral("Chapter"), numberText(place.chapter),
                                               actions.openLocationChapters, false),
                      1);
    fields->addWidget(
        new PassageLocationField(QStringLiteral("Verse"), numberText(place.verse), actions.openLocationVerses, false),
        1);
    layout->addLayout(fields);
    return card;
}

QWidget *PickerBookList::_testamentBody(const QList<BibleBookMeta> &books, const PassagePickerState &state,
                                        const PassagePickerStart &start, const PickerBookListActions &actions)
{
    auto *body = new QWidget;
    auto *layout = paddedColumn(body, QMargins(0, 0, 0, 8), kPickerBodyGap);
    QList<PickerBook> chips;
    chips.reserve(books.size());
    for (const BibleBookMeta &book : books)
        chips.append({book.id, book.name});
    // The expanded book takes the highlight from the start book. Both testaments get the same id,
    // so when the two books lie in different testaments, the start book's grid is given an id that
    // is not among its chips.
    const std::optional<QString> selected = state.expandedBookId ? state.expandedBookId : start.bookId;
    layout->addWidget(new BookAbbreviationGrid(chips, selected, actions.selectBook));
    // Both bodies receive the same state, so this check is what puts the chapters under only the
    // testament that holds the expanded book.
    if (!holdsBook(books, state.expandedBookId))
        return body;
    layout->addWidget(_inlineChapters(state, actions));
    // Only a missing count leaves out the card; a count of 0 would still build it, with an empty
    // grid.
    if (const std::optional<int> count = state.selectedVerseCount())
        layout->addWidget(_inlineVerses(*count, actions));
    return body;
}

QWidget *PickerBookList::_inlineChapters(const PassagePickerState &state, const PickerBookListActions &actions)
{
    // Loading is tested first, so the ring shows even if the failed flag is set too. Both early
    // returns leave _chapterGrid null.
    if (state.inlineLoading)
        return pickerProgress();
    // The empty retry gives this line nothing to run on a tap, unlike the chapter and verse
    // stages, which pass a retry action.
    if (state.inlineFailed)
        return pickerFailure(QStringLiteral("Couldn't load this book's chapters."), {});
    // The grid gets one cell per entry in inlineCounts, so 50 entries give chapters 1 to 50. The
    // cell's position is dropped in the callback because selectChapter takes only the number.
    _chapterGrid = new PickerNumberGrid({.count = int(state.inlineCounts.size()),
                                         .look = PickerNumberCell::Look::chapter,
                                         .gap = kPickerInlineGap,
                                         .selected = state.chosenChapter},
                                        [select = actions.selectChapter](int chapter, QPoint) { select(chapter); });
    _chapterGrid->setObjectName(QStringLiteral("PickerChapterGrid"));
    return _chapterGrid;
}

QWidget *PickerBookList::_inlineVerses(int count, const PickerBookListActions &actions)
{
    DecoratedBox *card = pickerCard(&AppColors::surfaceLight, {});
    card->setObjectName(QStringLiteral("PickerVerseCard"));
    auto *layout = paddedColumn(card, QMargins(12, 12, 12, 12), 10);
    layout->addWidget(new KitText(QStringLiteral("Select a verse"),
                                  {.font = kitFont(14, 600), .colour = &AppColors::textSecondary, .wrap = false}));
    _verseGrid = new PickerNumberGrid({.count = count, .look = PickerNumberCell::Look::verse, .gap = kPickerInlineGap},
                                      [select = actions.selectVerse](int verse, QPoint) { select(verse); });
    _verseGrid->setObjectName(QStringLiteral("PickerVerseGrid"));
    layout->addWidget(_verseGrid);
    // Held through a QPointer, so verseCard() returns null once the card is destroyed instead of a
    // dangling pointer.
    _verseCard = card;
    return card;
}

} // namespace lectorio
