/*
 * Lays out one band per book in canon order, with a header above each testament, and updates that
 * column in place when progress changes. For each band it keeps a BandState, a record of the
 * progress the band was built from; refresh computes the states again and replaces just the bands
 * whose state differs. Books, bands and states are parallel lists, so one index must mean the same
 * book in all three. The callbacks and plates given to the constructor are reused for bands built
 * later.
 */
#include "features/paths/presentation/widgets/trivia_journey_map.h"

#include "features/paths/application/trivia_book_plate.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_walk.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kTriviaMapSide = 8; // in line with the bands' cards

} // namespace

QList<int> triviaChaptersOf(const TriviaIndex &index, const QString &bookId) { return index.chaptersOf(bookId).keys(); }

TriviaJourneyMap::TriviaJourneyMap(QList<CanonBook> books, const TriviaIndex &index, const TriviaProgressStore &store,
                                   std::optional<QString> nextBookId, Open onOpen, Play onPlay,
                                   const TriviaPlateSource *plates, QWidget *parent)
    : QWidget(parent), _books(std::move(books)), _nextBookId(std::move(nextBookId)), _onOpen(std::move(onOpen)),
      _onPlay(std::move(onPlay)), _plates(plates)
{
    setObjectName(QStringLiteral("TriviaJourneyMap"));
    // Without Matthew the split stays at the end: the first header then covers all books and the
    // second is not made. With 39 books before Matthew the split is 39, and Matthew becomes number
    // 40.
    _split = _books.size();
    for (qsizetype i = 0; i < _books.size(); ++i)
        if (_books.at(i).id == QLatin1String("matthew")) {
            _split = i;
            break;
        }
    auto *column = flushColumn(this, 0);
    // The headers need the split, so they are made after it is found. The second header exists
    // exactly when the split lies inside the list, which is also the only case in which the loop
    // below asks for it.
    _addHeaders(index, store);
    column->addWidget(_headerWidgets.at(0));
    for (qsizetype i = 0; i < _books.size(); ++i) {
        if (i == _split)
            column->addWidget(_headerWidgets.at(1));
        _states.append(_stateOf(_books.at(i), index, store));
        _bands.append(_band(_books.at(i), int(i) + 1, index, store));
        column->addWidget(_bands.last());
    }
}

void TriviaJourneyMap::refresh(const TriviaIndex &index, const TriviaProgressStore &store,
                               std::optional<QString> nextBookId)
{
    // This must come first, because _stateOf and _band both read the member to tell which book
    // holds the next chapter.
    _nextBookId = std::move(nextBookId);
    auto &column = static_cast<QBoxLayout &>(*layout());
    // The old widgets are copied out before _addHeaders clears the list. The split does not change
    // after construction, so both lists have the same length.
    const QList<QWidget *> oldHeaders = _headerWidgets;
    _addHeaders(index, store);
    for (qsizetype i = 0; i < oldHeaders.size(); ++i)
        replaceLayoutWidget(column, oldHeaders.at(i), _headerWidgets.at(i));
    for (qsizetype i = 0; i < _books.size(); ++i) {
        BandState state = _stateOf(_books.at(i), index, store);
        // An unchanged band keeps its widget. If an answer raises a book from 3 finished chapters
        // to 4, that band is rebuilt; if the next chapter moves on to another book, that book's
        // band changes too, through holdsNext.
        if (state == _states.at(i))
            continue;
        TriviaBookBand *band = _band(_books.at(i), int(i) + 1, index, store);
        // The old band is taken out of the column before its entry is overwritten, as the list is
        // where its pointer is kept.
        replaceLayoutWidget(column, _bands.at(i), band);
        _bands[i] = band;
        _states[i] = std::move(state);
    }
}

// Gathers the progress that a band depends on. Anything further that a band comes to show of the
// store must be added here, or refresh will leave that band with old content.
TriviaJourneyMap::BandState TriviaJourneyMap::_stateOf(const CanonBook &book, const TriviaIndex &index,
                                                       const TriviaProgressStore &store) const
{
    // An empty optional equals no id, so when the walk is done no book holds the next chapter.
    BandState state{.holdsNext = _nextBookId == book.id,
                    .current = triviaBookCurrentChapter(book.id, index, store),
                    .finished = store.completedCount(book.id)};
    // Results are compared for the previewed chapters alone. The preview depends on the current
    // chapter, so that has to be worked out first.
    for (const int chapter : TriviaBookBand::preview(triviaChaptersOf(index, book.id), state.current))
        state.shown.append(store.resultFor(book.id, chapter));
    return state;
}

// Both testaments' headers; none for the new when the canon has no Matthew.
void TriviaJourneyMap::_addHeaders(const TriviaIndex &index, const TriviaProgressStore &store)
{
    _headers.clear();
    _headerWidgets.clear();
    _headerWidgets.append(_journeyHeader(QStringLiteral("Old Testament"), _books.mid(0, _split), index, store, true));
    if (_split < _books.size())
        _headerWidgets.append(_journeyHeader(QStringLiteral("New Testament"), _books.mid(_split), index, store, false));
}

// Sums the finished and the indexed chapters of the given books: 3 of 50 and 2 of 40 give "5 of 90
// chapters". An empty list gives "0 of 0 chapters". The text is also kept in _headers, in the
// order of the widgets.
QWidget *TriviaJourneyMap::_journeyHeader(const QString &title, const QList<CanonBook> &books, const TriviaIndex &index,
                                          const TriviaProgressStore &store, bool first)
{
    int finished = 0;
    int total = 0;
    for (const CanonBook &book : books) {
        finished += store.completedCount(book.id);
        total += int(index.chaptersOf(book.id).size());
    }
    const QString count = QStringLiteral("%1 of %2 chapters").arg(finished).arg(total);
    _headers.append(title + QLatin1Char('|') + count);
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(kTriviaMapSide, first ? 22 : 18, kTriviaMapSide, 10);
    row->addWidget(new KitText(title, {.font = kitFont(17, QFont::ExtraBold), .colour = &AppColors::text}), 1,
                   Qt::AlignBottom);
    row->addWidget(new KitText(count, {.font = kitFont(12.5), .colour = &AppColors::textMuted}), 0, Qt::AlignBottom);
    return header;
}

TriviaBookBand *TriviaJourneyMap::_band(const CanonBook &book, int number, const TriviaIndex &index,
                                        const TriviaProgressStore &store)
{
    const QList<int> chapters = triviaChaptersOf(index, book.id);
    const std::optional<int> current = triviaBookCurrentChapter(book.id, index, store);
    std::optional<PlateEntry> plate;
    // Without a plate source the band is built with an empty plate.
    if (_plates)
        plate = triviaBookPlate(_plates, book.id, book.chapterCount, current);
    // The band's callbacks hold their own copies of the functions and the book, so they do not
    // reach back into the map or its lists.
    Open onOpen = _onOpen;
    Play onPlay = _onPlay;
    auto *band = new TriviaBookBand(
            book, number, chapters, store, _nextBookId == book.id, plate, current,
            [onOpen, book](std::optional<QRectF> origin) {
                if (onOpen)
                    onOpen(book, origin);
            },
            [onPlay, book](int chapter, std::optional<QRectF> origin) {
                if (onPlay)
                    onPlay(book, chapter, origin);
            });
    return band;
}

} // namespace lectorio
