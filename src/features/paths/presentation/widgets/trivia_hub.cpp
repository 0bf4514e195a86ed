/*
 * Shows a scrolled page with the hero or the walk-complete card, the stats, the achievements and
 * the map, and keeps it in step with the trivia providers. Signals go through _schedule, which
 * notes how much must be rebuilt and leaves the work to a deferred call; _buildOrRefresh then
 * replaces the page through _build or swaps its rows through _refresh. Both paths make their rows
 * with the same helpers, which also store the pointers that the next refresh replaces. Taps come
 * back through _open and _play, which push a location on the router.
 */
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
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {
TriviaHub::TriviaHub(Router *router, AssetPackStore *packs, QWidget *parent)
    : QWidget(parent), _router(router), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("TriviaHub"));
    makePlainVerticalScroll(*_scroll);
    _scroll->setObjectName(QStringLiteral("TriviaHubScroll"));
    auto *layout = flushColumn(this);
    layout->addWidget(_scroll);
    TriviaProgressStore &store = triviaProgressStoreProvider();
    connect(&store, &TriviaProgressStore::changed, this, [this] { _schedule(false); });
    watchTriviaSources(this, [this] { _schedule(true); });
    // The first build runs at once, so the hub has a page, if only the loading one, before the
    // constructor returns. Plates that arrive later cause a second, whole build.
    _build();
    if (packs)
        startDetached(_loadPlates(QPointer<TriviaHub>(this), packs));
}

// Static and given a QPointer because the hub may be destroyed while the coroutine waits; the
// pointer is tested again after the await. The packs are dereferenced unchecked, so the caller
// must rule out null, as the constructor does.
QCoro::Task<> TriviaHub::_loadPlates(QPointer<TriviaHub> self, AssetPackStore *packs)
{
    const bool any = co_await loadTriviaPlates(*packs);
    if (any && self)
        self->_schedule(true);
}

// A change of progress refreshes what shows progress; new sources or plates
// build the hub again.
void TriviaHub::_schedule(bool whole)
{
    // A whole build, once asked for, is not downgraded by a later refresh: true followed by false
    // before the deferred call runs still leaves true.
    _wholeBuildQueued = _wholeBuildQueued || whole;
    _buildCall.schedule();
}

void TriviaHub::_buildOrRefresh()
{
    // The flag is cleared before the work starts, so a request made during a build counts for the
    // next one.
    const bool whole = std::exchange(_wholeBuildQueued, false);
    // There is no map while the sources load or when the index has no books. Such a page has no
    // rows to swap, so even a change of progress builds it anew.
    if (whole || !_map)
        _build();
    else
        _refresh();
}

void TriviaHub::_build()
{
    ++_builds;
    // These pointers refer to widgets of the page about to be replaced. _content sets just the
    // ones it creates, so on a loading or message page they stay null, which _buildOrRefresh
    // relies on when it tests the map.
    _hero = nullptr;
    _complete = nullptr;
    _stats = nullptr;
    _achievements = nullptr;
    _map = nullptr;
    _message.clear();
    replaceScrollPage(*_scroll, _content());
}

// The map keeps the bands an answer did not change; the rows above it are small.
void TriviaHub::_refresh()
{
    ++_builds;
    // Both values are dereferenced below without a check. That rests on the map being set, since
    // _content makes it only after finding both values, and on a change of the sources asking for
    // a whole build instead of this path.
    const auto &index = triviaIndexProvider().value();
    const auto &canon = triviaCanonProvider().value();
    // The unchecked cast holds because _content gives the page a QVBoxLayout.
    auto &column = static_cast<QBoxLayout &>(*_scroll->widget()->layout());
    const Progress progress = _progress(*index, *canon);
    // The old top row is remembered before both pointers are cleared, since _top sets one of the
    // two. The kind can change here: after the last open chapter is answered, the hero gives way
    // to the completion card.
    QWidget *top = _hero ? static_cast<QWidget *>(_hero) : _complete;
    _hero = nullptr;
    _complete = nullptr;
    replaceLayoutWidget(column, top, _top(*index, *canon, progress));
    // The old pointer is copied first because _statsRow overwrites the member, and the order in
    // which call arguments are evaluated is not fixed. The achievements below follow the same
    // pattern.
    QWidget *stats = _stats;
    replaceLayoutWidget(column, stats, _statsRow());
    QWidget *achievements = _achievements;
    replaceLayoutWidget(column, achievements, _achievementStrip(progress.walked));
    _map->refresh(*index, triviaProgressStoreProvider(),
                  progress.next ? std::optional<QString>(progress.next->first) : std::nullopt);
}

TriviaHub::Progress TriviaHub::_progress(const TriviaIndex &index, const QList<CanonBook> &canon) const
{
    const TriviaProgressStore &store = triviaProgressStoreProvider();
    Progress progress;
    for (const CanonBook &book : canon)
        progress.ids.append(book.id);
    progress.next = triviaNextChapter(progress.ids, index, store);
    for (const CanonBook &book : canon) {
        // A book counts as walked once its completed chapters reach the number in the index. With
        // 4 chapters it takes 4; a book with 0 chapters is left out, as otherwise 0 >= 0 would
        // count it.
        const int count = int(index.chaptersOf(book.id).size());
        if (count > 0 && store.completedCount(book.id) >= count)
            ++progress.walked;
    }
    // This is reported on each call, so a refresh reports the number again even if it did not
    // change.
    PathsTelemetry::instance().booksWalked(progress.walked);
    return progress;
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
    // Both the index and the canon are needed before anything can be laid out. The headings are
    // not waited for, as the hero can do without them.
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
    const Progress progress = _progress(*index, *canon);
    column->addWidget(_top(*index, *canon, progress));
    column->addSpacing(12);
    column->addWidget(_statsRow());
    column->addSpacing(10);
    column->addWidget(_achievementStrip(progress.walked));
    column->addSpacing(4);
    // The map's callbacks hold a guarded pointer, so a tap delivered after the hub is gone does
    // nothing.
    QPointer<TriviaHub> self(this);
    _map = new TriviaJourneyMap(
            *canon, *index, triviaProgressStoreProvider(),
            progress.next ? std::optional<QString>(progress.next->first) : std::nullopt,
            [self](const CanonBook &book, std::optional<QRectF> origin) {
                if (self)
                    self->_open(book.id, origin);
            },
            [self](const CanonBook &book, int chapter, std::optional<QRectF> origin) {
                if (self)
                    self->_play(TriviaPlayRequest::forChapter(book.id, chapter), origin);
            },
            triviaPlates());
    column->addWidget(_map);
    column->addStretch(1);
    return page;
}

// The hero of the next chapter, or the walk-complete card.
QWidget *TriviaHub::_top(const TriviaIndex &index, const QList<CanonBook> &canon, const Progress &progress)
{
    const TriviaProgressStore &store = triviaProgressStoreProvider();
    // No next chapter means the walk is done. The card then gets totals over all books, not those
    // of a single one.
    if (!progress.next) {
        _complete = new TriviaContinueCard(QStringLiteral("Every chapter answered"), store.completedCount(),
                                           index.chapterCount());
        return _complete;
    }
    const auto &headings = triviaHeadingsProvider().value();
    QPointer<TriviaHub> self(this);
    // _progress fills the ids in canon order, so a position in them is also the position in the
    // canon. The next chapter's book must be among them. Position 0 becomes book number 1 for the
    // hero.
    const qsizetype at = progress.ids.indexOf(progress.next->first);
    const CanonBook &book = canon.at(at);
    // The callbacks keep a copy of the id, because the book itself is a reference into the
    // provider's list, which may be replaced before a tap comes.
    const QString bookId = book.id;
    _hero = new TriviaJourneyHero(
            book, int(at) + 1, triviaChaptersOf(index, bookId), store, progress.next->second,
            [self, bookId](std::optional<QRectF> origin) {
                if (self)
                    self->_open(bookId, origin);
            },
            [self, bookId](int chapter, std::optional<QRectF> origin) {
                if (self)
                    self->_play(TriviaPlayRequest::forChapter(bookId, chapter), origin);
            },
            triviaPlates(), headings ? &*headings : nullptr);
    return _hero;
}

QWidget *TriviaHub::_statsRow()
{
    const TriviaProgressStore &store = triviaProgressStoreProvider();
    QPointer<TriviaHub> self(this);
    _stats = new TriviaStatsRow(store.stats(), int(store.missedIds().size()), [self] {
        if (self)
            self->_play(TriviaPlayRequest::missedQuestions());
    });
    return _stats;
}

QWidget *TriviaHub::_achievementStrip(int walked)
{
    const TriviaProgressStore &store = triviaProgressStoreProvider();
    _achievements = new TriviaAchievementStrip(triviaAchievements(walked, store.completedCount(), store.stats()));
    return _achievements;
}

void TriviaHub::_play(const TriviaPlayRequest &request, std::optional<QRectF> origin)
{
    // Without a router, or once it has been destroyed, a tap has no effect. A missing origin is
    // passed on as an invalid QVariant.
    if (_router)
        _router->push(request.toLocation(), origin ? QVariant(*origin) : QVariant());
}

void TriviaHub::_open(const QString &bookId, std::optional<QRectF> origin)
{
    if (_router)
        _router->push(triviaBookLocation(bookId), origin ? QVariant(*origin) : QVariant());
}

} // namespace lectorio
