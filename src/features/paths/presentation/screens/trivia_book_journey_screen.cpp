/*
 * Builds one book's trivia levels as a page inside a scroll area, and replaces the whole page when
 * progress, trivia sources or plates change. _build drops the pointers into the old page, then
 * _content makes a spinner, a message, or the strip and its bands from the shared providers. Later
 * changes go through _buildCall, while the constructor builds at once so that a page is there from
 * the start. The first build that finds a current level beyond the first also scrolls down to it.
 * A tap on a band ends in _play, which pushes the play route.
 */
#include "features/paths/presentation/screens/trivia_book_journey_screen.h"

#include "features/paths/application/trivia_book_plate.h"
#include "features/paths/application/trivia_levels.h"
#include "features/paths/application/trivia_play_request.h"
#include "features/paths/application/trivia_plates_loader.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/application/trivia_walk.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QRectF>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

TriviaBookJourneyScreen::TriviaBookJourneyScreen(Router &router, QString bookId, AssetPackStore *packs,
                                                 TriviaProgressStore *progress, QWidget *parent)
    : QWidget(parent), _router(&router), _bookId(std::move(bookId)),
      _progress(progress ? *progress : triviaProgressStoreProvider()), _scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("TriviaBookJourneyScreen"));
    fillBackground(*this, AppColors::scaffold());
    makePlainVerticalScroll(*_scroll);
    auto *page = flushRow(this);
    page->addWidget(_scroll);
    connect(&_progress, &TriviaProgressStore::changed, this, [this] { _buildCall.schedule(); });
    watchTriviaSources(this, [this] { _buildCall.schedule(); });
    _build();
    if (packs)
        startDetached(_loadPlates(QPointer<TriviaBookJourneyScreen>(this), packs));
}

QCoro::Task<> TriviaBookJourneyScreen::_loadPlates(QPointer<TriviaBookJourneyScreen> self, AssetPackStore *packs)
{
    auto loading = loadTriviaPlates(*packs);
    const bool any = co_await std::move(loading);
    // The screen may have been destroyed while the plates were loading; the QPointer is then null
    // and the result is dropped. Without a loaded plate the page stays as it is.
    if (any && self)
        self->_buildCall.schedule();
}

void TriviaBookJourneyScreen::_build()
{
    // These point into the page about to be replaced, so they are cleared first. _content fills
    // them again only when it gets as far as the journey, and the spinner and message pages leave
    // them empty.
    _strip = nullptr;
    _bands.clear();
    _message.clear();
    replaceScrollPage(*_scroll, _content());
}

QWidget *TriviaBookJourneyScreen::_content()
{
    auto *page = new QWidget;
    auto *outer = flushRow(page);
    auto *columnHost = new QWidget;
    columnHost->setMaximumWidth(720);
    // The stretches of 1, 1000 and 1 give the column nearly the whole width until it reaches its
    // 720 px limit, and the rest is then split evenly. In a 1000 px window the column takes 720
    // and the sides 140 each.
    outer->addStretch(1);
    outer->addWidget(columnHost, 1000);
    outer->addStretch(1);
    auto *column = paddedColumn(columnHost, QMargins(16, 8, 16, 0), 0);

    const auto &index = triviaIndexProvider().value();
    const auto &canon = triviaCanonProvider().value();
    _loading = !index || !canon;
    auto centred = [&](QWidget *widget) {
        column->addSpacing(60);
        column->addWidget(widget, 0, Qt::AlignHCenter);
        column->addStretch(1);
        return page;
    };
    if (_loading)
        return centred(new LoadingRing(nullptr, 28, 3));
    const auto found = std::find_if(canon->cbegin(), canon->cend(),
                                    [this](const CanonBook &book) { return book.id == _bookId; });
    if (found == canon->cend()) {
        _message = QStringLiteral("No such book.");
        return centred(new KitText(_message, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                              .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    }
    const CanonBook &book = *found;
    const int number = int(found - canon->cbegin()) + 1;
    const TriviaProgressStore &store = _progress;
    const QList<int> chapters = index->chaptersOf(book.id).keys();
    const QList<TriviaLevelChapters> levels = triviaLevels(chapters);
    const std::optional<int> current = triviaBookCurrentChapter(book.id, *index, store);
    const int currentLevel = triviaLevelOf(levels, current);
    const TriviaPlateSource *plates = triviaPlates();
    const std::optional<PlateEntry> bookPlate =
            plates ? triviaBookPlate(plates, book.id, book.chapterCount, current) : std::nullopt;
    const auto &headings = triviaHeadingsProvider().value();
    QPointer<TriviaBookJourneyScreen> self(this);

    // Called before the strip exists, which works because the jump runs from the event loop and
    // reads _strip only then, after this page has been filled and installed.
    _jumpToLevel(currentLevel);
    _strip = new TriviaJourneyStrip(book, number, store.completedCount(book.id), int(chapters.size()), [self] {
        if (self && self->_router)
            self->_router->pop();
    });
    column->addWidget(_strip);
    for (qsizetype i = 0; i < levels.size(); ++i) {
        TriviaLevelBandSpec spec;
        spec.bookId = book.id;
        spec.bookNumber = number;
        spec.level = int(i) + 1;
        spec.chapters = levels[i];
        spec.currentLevel = i == currentLevel;
        spec.currentChapter = current;
        if (plates)
            spec.plate = triviaLevelPlate(plates, book.id, levels[i], current, bookPlate);
        if (headings)
            spec.title = headings->levelTitle(book.id, levels[i]);
        spec.hasNext = i + 1 < levels.size();
        std::function<void()> onPlate;
        // The callback takes its own copy of the plate, since spec lasts for just one pass of the
        // loop. A level without a plate gets an empty callback.
        if (spec.plate)
            onPlate = [self, plate = *spec.plate] {
                if (self)
                    startDetached(PlateViewerSheet::open(self.data(), {plate}));
            };
        auto *band = new TriviaLevelBand(spec, store,
                                         [self](int chapter, std::optional<QRectF> origin) {
                                             if (self)
                                                 self->_play(chapter, origin);
                                         },
                                         std::move(onPlate));
        column->addWidget(band);
        _bands.append(band);
    }
    column->addSpacing(40);
    column->addStretch(1);
    return page;
}

void TriviaBookJourneyScreen::_jumpToLevel(int levelIndex)
{
    // The flag is never set back, so rebuilds after the first jump leave the scrolling to the
    // reader. Level 0 returns before setting it, so a later build with a higher current level can
    // still jump.
    if (_jumpScheduled || levelIndex <= 0)
        return;
    _jumpScheduled = true;
    QPointer<TriviaBookJourneyScreen> self(this);
    // After the next frame, once the strip and the bands are laid out.
    QTimer::singleShot(0, this, [self, levelIndex] {
        if (!self || !self->_scroll->widget())
            return;
        QWidget *page = self->_scroll->widget();
        // Activating the layout brings the geometry up to date; the strip's position read below
        // would otherwise be stale.
        if (page->layout())
            page->layout()->activate();
        // The strip's height and a header-and-band stride per level before it.
        const int strip = self->_strip ? self->_strip->mapTo(page, QPoint(0, self->_strip->height())).y() : 0;
        QScrollBar *bar = self->_scroll->verticalScrollBar();
        // With the strip ending at 120 and level index 2, the target is 120 - 12 + 932 = 1040. If
        // the bar ends at 900, the clamp settles on 900.
        bar->setValue(std::clamp(strip - 12 + kLevelStride * levelIndex, 0, bar->maximum()));
    });
}

void TriviaBookJourneyScreen::_play(int chapter, std::optional<QRectF> origin)
{
    // A tap without an origin passes an invalid QVariant, so the receiving side can tell it from a
    // real rectangle.
    if (_router)
        _router->push(TriviaPlayRequest::forChapter(_bookId, chapter).toLocation(),
                      origin ? QVariant(*origin) : QVariant());
}

} // namespace lectorio
