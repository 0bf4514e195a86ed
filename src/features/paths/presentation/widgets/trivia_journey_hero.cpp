/*
 * Stacks a book's strip over the band of the level to be played next and cuts both to one rounded
 * shape. The constructor picks the level, looks up its plate and title, and hands them to the band
 * in a spec. Strip and band share one open callback, while the play callback goes to the band
 * alone.
 */
#include "features/paths/presentation/widgets/trivia_journey_hero.h"

#include "features/paths/application/trivia_book_plate.h"
#include "features/paths/application/trivia_levels.h"
#include "features/paths/application/trivia_plate_source.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "shared/navigation/app_router_transitions.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QVBoxLayout>

namespace lectorio {

TriviaJourneyHero::TriviaJourneyHero(CanonBook book, int number, QList<int> chapters, const TriviaProgressStore &store,
                                     std::optional<int> next, std::function<void(std::optional<QRectF>)> onOpen,
                                     TriviaPlayAt onPlay, const TriviaPlateSource *plates,
                                     const TriviaHeadings *headings, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TriviaJourneyHero"));
    QPointer<TriviaJourneyHero> self(this);
    // The origin is measured at the moment of the tap and covers the whole hero, whether the strip
    // or the band was tapped.
    auto openFromHero = [self, onOpen] {
        if (self && onOpen)
            onOpen(pushOriginRect(self));
    };
    const QList<TriviaLevelChapters> levels = triviaLevels(chapters);
    // A negative result means that no level holds the next chapter; the first one is then shown.
    // The spec counts levels from 1: held 2 reads index 2 and shows level 3, held -1 reads index 0
    // and shows level 1.
    const int held = triviaLevelOf(levels, next);
    const int shown = held >= 0 ? held : 0;
    std::optional<PlateEntry> bookPlate;
    std::optional<PlateEntry> levelPlate;
    if (plates && !levels.isEmpty()) {
        // The book's plate must be found first, because the lookup for the level takes it as an
        // argument.
        bookPlate = triviaBookPlate(plates, book.id, book.chapterCount, next);
        levelPlate = triviaLevelPlate(plates, book.id, levels.at(shown), next, bookPlate);
    }
    auto *column = flushColumn(this, 0);
    _strip = new TriviaJourneyStrip(book, number, store.completedCount(book.id), int(chapters.size()), {}, openFromHero);
    column->addWidget(_strip);
    // Without chapters to show, the hero is the strip alone and band() stays null.
    if (levels.isEmpty() || levels.at(shown).isEmpty())
        return;
    TriviaLevelBandSpec spec;
    spec.bookId = book.id;
    spec.bookNumber = number;
    spec.level = held >= 0 ? held + 1 : 1;
    spec.chapters = levels.at(shown);
    spec.currentLevel = true;
    spec.currentChapter = next;
    spec.plate = levelPlate;
    if (headings)
        spec.title = headings->levelTitle(book.id, levels.at(shown));
    spec.height = kBandHeight;
    spec.hasNext = levels.size() > 1;
    _band = new TriviaLevelBand(spec, store, std::move(onPlay), openFromHero);
    column->addWidget(_band);
}

void TriviaJourneyHero::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 16, 16);
    // A mask also cuts the child widgets, which rounded painting in the hero itself would not do.
    // It is in widget coordinates, so it is computed anew for each size.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

} // namespace lectorio
