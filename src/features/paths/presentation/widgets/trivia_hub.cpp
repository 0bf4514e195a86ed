#include "features/paths/presentation/widgets/trivia_hub.h"

#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_plates_loader.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/application/trivia_walk.h"
#include "features/paths/presentation/widgets/trivia_continue_card.h"
#include "features/paths/presentation/widgets/trivia_journey_hero.h"
#include "features/paths/presentation/widgets/trivia_journey_map.h"
#include "features/paths/presentation/widgets/trivia_stats_row.h"
#include "routes/router.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {
TriviaHub::TriviaHub(Router *router, AssetPackStore *packs, QWidget *parent)
    : QWidget(parent), _router(router), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("TriviaHub"));
    makePlainVerticalScroll(*_scroll);
    _scroll->setObjectName(QStringLiteral("TriviaHubScroll"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_scroll);
    TriviaProgressStore &store = triviaProgressStoreProvider();
    connect(&store, &TriviaProgressStore::changed, this, &TriviaHub::_scheduleBuild);
    watchTriviaSources(this, [this] { _scheduleBuild(); });
    _build();
    if (packs)
        startDetached(_loadPlates(QPointer<TriviaHub>(this), packs));
}

QCoro::Task<> TriviaHub::_loadPlates(QPointer<TriviaHub> self, AssetPackStore *packs)
{
    const bool any = co_await loadTriviaPlates(*packs);
    if (any && self)
        self->_scheduleBuild();
}

void TriviaHub::_scheduleBuild()
{
    if (_buildQueued)
        return;
    _buildQueued = true;
    deferCall(this, [this] {
        _buildQueued = false;
        _build();
    });
}

void TriviaHub::_build()
{
    ++_builds;
    _hero = nullptr;
    _complete = nullptr;
    _stats = nullptr;
    _achievements = nullptr;
    _map = nullptr;
    _message.clear();
    replaceScrollPage(*_scroll, _content());
}

QWidget *TriviaHub::_content()
{
    const auto &index = triviaIndexProvider().value();
    const auto &canon = triviaCanonProvider().value();
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    const QMarginsF pad = shellContentPadding(ShellMetrics::of(this), 24, 20, 8, 20);
    column->setContentsMargins(int(pad.left()), int(pad.top()), int(pad.right()), int(pad.bottom()));
    column->setSpacing(0);
    _loading = !index || !canon;
    if (_loading) {
        column->addSpacing(60);
        column->addWidget(new LoadingRing(nullptr, 28, 3), 0, Qt::AlignHCenter);
        column->addStretch(1);
        return page;
    }
    if (index->books.isEmpty()) {
        _message = QStringLiteral("Bible trivia isn’t in this build yet.");
        column->addSpacing(60);
        column->addWidget(new KitText(_message, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                                 .alignment = Qt::AlignHCenter | Qt::AlignTop}));
        column->addStretch(1);
        return page;
    }
    const TriviaProgressStore &store = triviaProgressStoreProvider();
    QStringList ids;
    for (const CanonBook &book : *canon)
        ids.append(book.id);
    const auto next = triviaNextChapter(ids, *index, store);
    int walked = 0;
    for (const CanonBook &book : *canon) {
        const int count = int(index->chaptersOf(book.id).size());
        if (count > 0 && store.completedCount(book.id) >= count)
            ++walked;
    }
    PathsTelemetry::instance().booksWalked(walked);
    const TriviaPlateSource *plates = triviaPlates();
    const auto &headings = triviaHeadingsProvider().value();
    QPointer<TriviaHub> self(this);
    if (next) {
        const qsizetype at = ids.indexOf(next->first);
        const CanonBook &book = canon->at(at);
        const QString bookId = book.id;
        _hero = new TriviaJourneyHero(
                book, int(at) + 1, triviaChaptersOf(*index, bookId), store, next->second,
                [self, bookId](std::optional<QRectF> origin) {
                    if (self)
                        self->_open(bookId, origin);
                },
                [self, bookId](int chapter, std::optional<QRectF> origin) {
                    if (self)
                        self->_play(TriviaPlayRequest::forChapter(bookId, chapter), origin);
                },
                plates, headings ? &*headings : nullptr);
        column->addWidget(_hero);
    } else {
        _complete = new TriviaContinueCard(QStringLiteral("Every chapter answered"), store.completedCount(),
                                           index->chapterCount());
        column->addWidget(_complete);
    }
    column->addSpacing(12);
    _stats = new TriviaStatsRow(store.stats(), int(store.missedIds().size()), [self] {
        if (self)
            self->_play(TriviaPlayRequest::missedQuestions());
    });
    column->addWidget(_stats);
    column->addSpacing(10);
    _achievements = new TriviaAchievementStrip(triviaAchievements(walked, store.completedCount(), store.stats()));
    column->addWidget(_achievements);
    column->addSpacing(4);
    _map = new TriviaJourneyMap(
            *canon, *index, store, next ? std::optional<QString>(next->first) : std::nullopt,
            [self](const CanonBook &book, std::optional<QRectF> origin) {
                if (self)
                    self->_open(book.id, origin);
            },
            [self](const CanonBook &book, int chapter, std::optional<QRectF> origin) {
                if (self)
                    self->_play(TriviaPlayRequest::forChapter(book.id, chapter), origin);
            },
            plates);
    column->addWidget(_map);
    column->addStretch(1);
    return page;
}

void TriviaHub::_play(const TriviaPlayRequest &request, std::optional<QRectF> origin)
{
    if (_router)
        _router->push(request.toLocation(), origin ? QVariant(*origin) : QVariant());
}

void TriviaHub::_open(const QString &bookId, std::optional<QRectF> origin)
{
    if (_router)
        _router->push(triviaBookLocation(bookId), origin ? QVariant(*origin) : QVariant());
}

} // namespace lectorio
