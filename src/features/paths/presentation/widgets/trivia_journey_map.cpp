#include "features/paths/presentation/widgets/trivia_journey_map.h"

#include "features/paths/application/trivia_book_plate.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_walk.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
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
    : QWidget(parent), _nextBookId(std::move(nextBookId)), _onOpen(std::move(onOpen)), _onPlay(std::move(onPlay)),
      _plates(plates)
{
    setObjectName(QStringLiteral("TriviaJourneyMap"));
    qsizetype split = books.size();
    for (qsizetype i = 0; i < books.size(); ++i)
        if (books.at(i).id == QLatin1String("matthew")) {
            split = i;
            break;
        }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<CanonBook> old = books.mid(0, split);
    const QList<CanonBook> fresh = books.mid(split);
    column->addWidget(_journeyHeader(QStringLiteral("Old Testament"), old, index, store, true));
    for (qsizetype i = 0; i < old.size(); ++i)
        column->addWidget(_band(old.at(i), int(i) + 1, index, store));
    if (fresh.isEmpty())
        return;
    column->addWidget(_journeyHeader(QStringLiteral("New Testament"), fresh, index, store, false));
    for (qsizetype i = 0; i < fresh.size(); ++i)
        column->addWidget(_band(fresh.at(i), int(split + i) + 1, index, store));
}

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

QWidget *TriviaJourneyMap::_band(const CanonBook &book, int number, const TriviaIndex &index,
                                 const TriviaProgressStore &store)
{
    const QList<int> chapters = triviaChaptersOf(index, book.id);
    const std::optional<int> current = triviaBookCurrentChapter(book.id, index, store);
    std::optional<PlateEntry> plate;
    if (_plates)
        plate = triviaBookPlate(_plates, book.id, book.chapterCount, current);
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
    _bands.append(band);
    return band;
}

} // namespace lectorio
