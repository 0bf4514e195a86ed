/*
 * Loads a hymn library and its topic links in two independent coroutines, then shows the result in
 * a single scroll body. Every change of library, topics, query, filter or shell form ends in
 * _rebuild(), which resets the display flags and swaps in a new body from _buildContent(). That
 * body is a progress ring, a message, the explore band or the paged list. Since a rebuild destroys
 * the old body, actions raised from inside it that rebuild are put off through _later().
 * Coroutines and callbacks hold the screen by QPointer because it may go before they run.
 */
#include "features/hymns/presentation/screens/hymns_screen.h"

#include "shared/desktop/screen_search.h"
#include "services/downloads/catalogue_unavailable.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/presentation/widgets/hymn_play_or_toggle.h"
#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"
#include "features/hymns/presentation/widgets/tab/hymn_topics_sheet.h"
#include "features/hymns/presentation/widgets/tab/hymns_downloads_card.h"
#include "features/hymns/presentation/widgets/tab/hymns_explore_band.h"
#include "features/hymns/presentation/widgets/tab/hymns_filter_parts.h"
#include "features/letters/presentation/widgets/letter_list_paging.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "shared/navigation/router.h"
#include "services/daily/hymn_of_the_day_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/recents/recent_hymns_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/drawer_utility_empty_state.h"
#include "shared/widgets/status/install_required_empty_state.h"
#include "shared/widgets/status/loading_ring.h"
#include "utils/async.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

QWidget *hymnsCentredProgress()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("HymnsProgress"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 40, 0, 40);
    // The spare height is split one part above and two below, so with 300 px to spare the ring
    // sits 100 px below the top margin.
    layout->addStretch(1);
    layout->addWidget(listLoadingRing(32), 0, Qt::AlignHCenter);
    layout->addStretch(2);
    return box;
}

// The top margin is double the others: an inset of 20 leaves 40 above the child and 20 on the
// remaining sides.
QWidget *hymnsPadded(QWidget *child, int inset)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(inset, inset * 2, inset, inset);
    layout->addWidget(child);
    layout->addStretch(1);
    return box;
}

} // namespace

QCoro::Task<HymnLibrary> HymnsScreen::loadLibraryFor(bool online)
{
    HymnDataService &data = HymnDataService::instance();
    if (online) {
        QCoro::Task<HymnLibrary> catalogue = data.loadCatalog();
        HymnLibrary library = co_await std::move(catalogue);
        // A backend that approves no hymn yet still shows what is installed.
        if (!library.hymns.isEmpty())
            co_return library;
    }
    QCoro::Task<HymnLibrary> installed = data.load();
    co_return co_await std::move(installed);
}

// The scroll area is made in the initialiser list because the paging object, created first in the
// body, works on it. An empty loader falls back to loadLibraryFor().
HymnsScreen::HymnsScreen(Router &router, BottomNavVisibilityStore &visibility, ConnectivityStore &connectivity,
                         HymnAudioPlaybackStore &player, LibraryLoader loader, QWidget *parent)
    : QWidget(parent), _router(&router), _connectivity(&connectivity), _player(&player),
      _loader(loader ? std::move(loader) : LibraryLoader(&HymnsScreen::loadLibraryFor)), _scroll(new QScrollArea),
      _debounce(letterListTimer(kSearchDebounceMs, this))
{
    setObjectName(QStringLiteral("HymnsScreen"));
    _paging = new LetterListPaging(_scroll, [this] { _rebuild(); }, this);
    QPointer<HymnsScreen> self(this);
    // Opening the filters waits for the current event to end, while clearing the topic runs at
    // once: it rebuilds the body, and the header stays outside that.
    _header = new HymnsHeader([self] { if (self) self->_later([](HymnsScreen &screen) { screen._openFilters(); }); },
                              [self] { if (self) self->_clearTopic(); });
    connect(_debounce, &QTimer::timeout, this, [this] { _applyQuery(_pendingQuery); });
    connect(_header->searchField(), &QLineEdit::textChanged, this, &HymnsScreen::_onSearchChanged);
    markScreenSearch(*_header->searchField());
    // The explore band shows while the field is unfocused: typing on arrival still searches.
    typeIntoScreenSearch(*this, *_header->searchField());
    _searchIntent = new SearchIntent(*_header->searchField(), *this);
    // Only a change of form is rebuilt: a list built again under a press would lose its click.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        // While a ring or message is up there is neither a band nor a list to exchange, so focus
        // changes are ignored then.
        if ((_exploreShown || !_shownIds.isEmpty()) && _exploreShown != _exploreWanted())
            _rebuild();
    });

    _scroll->setObjectName(QStringLiteral("HymnsBody"));
    makePlainVerticalScroll(*_scroll);

    auto *layout = flushColumn(this, 0);
    layout->addWidget(new HideableHeader(new PageHeader(QStringLiteral("Hymns"), 28, router), visibility));
    layout->addWidget(_header);
    layout->addWidget(_scroll, 1);

    // A change in stored hymns or in connectivity loads the library again, whereas a change in
    // recents only redraws from the library already held. _loading starts as true, so a recents
    // signal that comes before _reload() just builds the progress ring.
    connect(&HymnStorageService::instance(), &HymnStorageService::changed, this, &HymnsScreen::_reload);
    connect(&connectivity, &ConnectivityStore::changed, this, &HymnsScreen::_reload);
    RecentHymnsStore &recents = RecentHymnsStore::instance();
    connect(&recents, &RecentHymnsStore::changed, this, &HymnsScreen::_rebuild);
    recents.initialize();
    _reload();
    // Topics load apart from the library and either may finish first. Whichever comes later
    // rebuilds with both.
    startDetached(_loadHymnTopics(this));
}

// Child widgets are deleted by the QWidget destructor, after this class's own members are gone,
// but connections last until the QObject one. A focus change in between would otherwise run
// _rebuild() on destroyed members.
HymnsScreen::~HymnsScreen()
{
    // The field loses its focus while the page goes; nothing is rebuilt then.
    disconnect(qApp, nullptr, this, nullptr);
}

QLineEdit *HymnsScreen::searchField() const { return _header->searchField(); }

QTimer *HymnsScreen::pageTimer() const { return _paging->stepTimer(); }

int HymnsScreen::visibleCount() const { return _paging->visibleCount(); }

bool HymnsScreen::loadingRowShown() const { return _paging->moreRemain(); }

void HymnsScreen::_reload()
{
    // Each load carries its own number. If load 1 is still running when load 2 starts, load 1
    // finds the counter at 2 when it ends and drops its result, whatever the order they finish in.
    const int generation = ++_loadGeneration;
    _loading = true;
    _rebuild();
    // Without a connectivity store the load counts as offline. The previous library stays in
    // _library meanwhile, but _loading keeps it from being shown.
    startDetached(_runLoad(this, generation, _loader(_connectivity ? _connectivity->isOnline() : false)));
}

// Static, with the screen passed as a QPointer, because the screen can be destroyed during either
// wait. Nothing of it is touched until both are over and the pointer and generation have been
// checked.
QCoro::Task<> HymnsScreen::_runLoad(QPointer<HymnsScreen> self, int generation, QCoro::Task<HymnLibrary> loading)
{
    std::optional<HymnLibrary> library;
    try {
        library = co_await std::move(loading);
    } catch (...) {
        library.reset(); // shown as a failed load
    }
    // An empty library says at once why the catalogue has nothing for it, when it has not.
    std::optional<UnavailableReason> emptyReason;
    // Only a load that succeeded with no hymns asks for a reason. A failed load leaves library
    // unset and skips this second wait.
    if (library && library->hymns.isEmpty())
        emptyReason = co_await catalogueUnavailable(HymnCollectionCatalogService::instance().fetchCatalog());
    // A newer load replaced this one, or the screen went.
    if (!self || generation != self->_loadGeneration)
        co_return;
    // From here to the end there is no suspension, so the reason, library, index and loading flag
    // change together and no rebuild sees a mix of old and new.
    self->_emptyReason = emptyReason;
    self->_library = std::move(library);
    // The index is null exactly when the library is. It is shared so that callbacks made for an
    // earlier body can go on using the index they were built with after a reload.
    self->_index = self->_library ? std::make_shared<const HymnIndex>(HymnIndex::from(*self->_library)) : nullptr;
    self->_loading = false;
    self->_rebuild();
}

QCoro::Task<> HymnsScreen::_loadHymnTopics(QPointer<HymnsScreen> self)
{
    TopicAssociationsService &associations = TopicAssociationsService::instance();
    try {
        QCoro::Task<> loading = associations.ensureLoaded();
        co_await std::move(loading);
    } catch (...) {
        co_return; // topics simply find nothing
    }
    // The screen may have gone during the wait; the associations service is a singleton and does
    // not depend on it.
    if (!self)
        co_return;
    // Without associations the map is empty, and lookups for a hymn then give an empty topic list.
    self->_topicsByHymn = associations.hymnTopicIds.value_or(QHash<QString, QStringList>());
    self->_rebuild();
}

// Compares the trimmed, lower-case text with the query already applied. With "grace" applied,
// typing "Grace " changes nothing; typing "graces" and deleting the last letter within the pause
// cancels the pending search and brings the list back without filtering for "graces".
void HymnsScreen::_onSearchChanged()
{
    const QString query = searchField()->text().trimmed().toLower();
    if (query == _filter.query) {
        _debounce->stop();
        if (_searching) {
            _searching = false;
            _rebuild();
        }
        return;
    }
    _debounce->stop();
    // Clearing the field takes effect at once, with no pause and no progress ring.
    if (query.isEmpty()) {
        _applyQuery(query);
        return;
    }
    // The ring shows from the first changed letter until the pause ends. Each further change stops
    // and restarts the timer, so only the last text is applied.
    _searching = true;
    _pendingQuery = query;
    _debounce->start();
    _rebuild();
}

// _searching must be false before the rebuild, or _buildContent() would show the progress ring
// again. The paging is also reset first, since the rebuild fills the list through it.
void HymnsScreen::_applyQuery(const QString &query)
{
    _filter.query = query;
    _searching = false;
    _paging->reset();
    _rebuild();
}

void HymnsScreen::_toggleTradition(const QString &name)
{
    toggleHymnTradition(_filter, name);
    _paging->reset();
    _rebuild();
}

void HymnsScreen::_toggleKind(HymnKind kind)
{
    toggleHymnKind(_filter, kind);
    _paging->reset();
    _rebuild();
}

void HymnsScreen::_selectTopic(const QString &topicId)
{
    _filter.topic = topicId;
    _paging->reset();
    _rebuild();
}

void HymnsScreen::_clearTopic()
{
    _filter.topic.reset();
    _paging->reset();
    _rebuild();
}

// Empties traditions and kinds only; the search query and the chosen topic stay in force.
void HymnsScreen::_clearAllFilters()
{
    _filter.traditions.clear();
    _filter.kinds.clear();
    _paging->reset();
    _rebuild();
}

// The sheet gets the filter as a function, so it can read the current choice after each toggle.
// The traditions are a copy taken on opening, empty while there is no index.
HymnFiltersSheet *HymnsScreen::_openFilters()
{
    QPointer<HymnsScreen> self(this);
    HymnFiltersSheetModel model;
    model.filter = [self] { return self ? self->_filter : HymnsTabFilter{}; };
    model.traditions = _index ? _index->allTraditions() : QStringList();
    model.toggleKind = [self](HymnKind kind) {
        if (self)
            self->_toggleKind(kind);
    };
    model.toggleTradition = [self](const QString &name) {
        if (self)
            self->_toggleTradition(name);
    };
    model.clearAll = [self] {
        if (self)
            self->_clearAllFilters();
    };
    return showHymnFiltersSheet(this, std::move(model));
}

// The choice comes back through a guarded callback, as the screen may be gone by the time a topic
// is picked.
HymnTopicsSheet *HymnsScreen::_openTopics()
{
    QPointer<HymnsScreen> self(this);
    return showHymnTopicsSheet(this, _topicsByHymn, [self](const QString &topicId) {
        if (self)
            self->_selectTopic(topicId);
    });
}

void HymnsScreen::_playHymn(const Hymn &hymn, const QStringList &traditions)
{
    startDetached(playOrToggleHymn(this, _router, hymn, _player, traditions));
}

// The timer has this screen as its context, so a pending step is dropped if the screen is
// destroyed first. The step is handed the live screen and need not capture one.
void HymnsScreen::_later(std::function<void(HymnsScreen &)> step)
{
    QPointer<HymnsScreen> self(this);
    QTimer::singleShot(0, this, [self, step = std::move(step)] {
        if (self)
            step(*self);
    });
}

void HymnsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Crossing between desktop and mobile form changes the kind of body and its padding, so it
    // needs a full rebuild. A mere change in column count only rearranges the existing grid, which
    // keeps its cards.
    if (useDesktopShell(ShellMetrics::of(this)) != _desktopShown) {
        _rebuild();
    } else if (_gridShown && _gridColumns() != _columnsShown) {
        _columnsShown = _gridColumns();
        _paging->setColumns(_columnsShown);
    }
}

void HymnsScreen::_rebuild()
{
    _header->setActiveFilters(_filter.activeCount());
    _header->setActiveTopic(_filter.topic ? std::optional<QString>(hymnTopicNameFor(*_filter.topic)) : std::nullopt);
    _desktopShown = useDesktopShell(ShellMetrics::of(this));
    // Must be decided before _shownIds is cleared, because _exploreWanted() reads the ids of the
    // outgoing body to tell whether a list was on show.
    const bool explore = _exploreWanted();
    _shownIds.clear();
    _message.clear();
    _exploreShown = false;
    _gridShown = false;
    // Assumes no further page; a list built below sets its own paging, while a ring, message or
    // band leaves it off.
    _paging->setMoreRemain(false);
    QWidget *body = _buildContent(explore);
    // Swapping the body is no scroll of the user's.
    const QSignalBlocker quiet(_scroll->verticalScrollBar());
    replaceScrollPage(*_scroll, body);
}

// An active query, filter or topic rules the band out, as does an opened search field. Otherwise
// it shows, unless the focus is inside a list that already has hymns: pressing a card moves the
// focus from the field to the body, and swapping the list then would lose the press.
bool HymnsScreen::_exploreWanted() const
{
    if (!_filter.isEmpty() || _searchIntent->opened())
        return false;
    // The full list the field opened stays while the focus is in it, as after a press on one of its hymns.
    QWidget *focused = QApplication::focusWidget();
    const bool inList = focused && (focused == _scroll || _scroll->isAncestorOf(focused));
    return !inList || _shownIds.isEmpty();
}

// The order of the tests matters: loading, failed, empty, search pending, no match, band, list.
// The index may be dereferenced only after the first three, when a library with hymns is certain.
// The returned widget has no parent; _rebuild() hands it to the scroll area.
QWidget *HymnsScreen::_buildContent(bool explore)
{
    const bool hasHymns = !_loading && _library && !_library->hymns.isEmpty();
    // Search and filters are hidden whenever there are no hymns to apply them to, which includes
    // each reload.
    _header->setVisible(hasHymns);
    if (_loading)
        return hymnsCentredProgress();
    if (!_library) {
        _message = QStringLiteral("Could not load the hymn library.");
        return hymnsPadded(new DrawerUtilityEmptyState(_message), 20);
    }
    if (_library->hymns.isEmpty()) {
        QPointer<Router> router = _router;
        _message = QStringLiteral("No hymnals installed");
        auto *empty = new InstallRequiredEmptyState(unlessUnavailable(
            {.icon = QStringLiteral("queue_music"),
             .title = _message,
             .message = QStringLiteral("Download hymnals from the Library to read them offline with lyrics, scripture "
                                       "refs, and tune metadata."),
             .onPressed =
                 [router] {
                     if (router)
                         router->push(QStringLiteral("/hymns/catalog"));
                 }},
            QStringLiteral("hymnals"), _emptyReason,
            [this] { _later([](HymnsScreen &screen) { screen._reload(); }); }));
        return hymnsPadded(empty, 20);
    }
    if (_searching)
        return hymnsCentredProgress();
    const QList<Hymn> matching = matchingHymns(*_library, *_index, _filter, _topicsByHymn);
    // An empty match list is an error message only outside explore mode; the band can be shown
    // without any match.
    if (matching.isEmpty() && !explore) {
        _message = QStringLiteral("No hymns match the current search and filters.");
        return hymnsPadded(new DrawerUtilityEmptyState(_message), 20);
    }
    if (explore) {
        _exploreShown = true;
        return _buildExploreBand(*_index);
    }
    return _buildHymnList(matching);
}

QWidget *HymnsScreen::_buildExploreBand(const HymnIndex &index)
{
    QPointer<HymnsScreen> self(this);
    HymnsExploreBandInputs inputs;
    inputs.topics = hymnRailTopics(_topicsByHymn);
    inputs.selectTopic = [self](const QString &id) {
        if (self)
            self->_later([id](HymnsScreen &screen) { screen._selectTopic(id); });
    };
    inputs.seeAllTopics = [self] {
        if (self)
            self->_later([](HymnsScreen &screen) { screen._openTopics(); });
    };
    // The band is offered only hymns the index calls playable, so the featured ones and the hymn
    // of the day are picked from these.
    for (const Hymn &hymn : _library->hymns)
        if (index.isPlayable(hymn.id))
            inputs.playable.append(hymn);
    // The band's actions keep the index they were built with.
    const std::shared_ptr<const HymnIndex> indexed = _index;
    inputs.traditionsOf = [indexed](const Hymn &hymn) { return indexed->traditionsFor(hymn.id); };
    // Copied for the callback, so topics loaded later cannot change what this band answers; that
    // load builds a new band.
    const QHash<QString, QStringList> topics = _topicsByHymn;
    inputs.topicIdsOf = [topics](const Hymn &hymn) { return topics.value(hymn.id); };
    // Needs traditionsOf, so that has to be assigned earlier.
    inputs.featured = hymnsFeaturedFor(inputs.playable, RecentHymnsStore::instance().ids(), inputs.traditionsOf);
    inputs.hymnOfTheDay = HymnOfTheDayService::instance().hymnForDay(inputs.playable);
    inputs.play = [self, indexed](const Hymn &hymn) {
        if (self)
            self->_playHymn(hymn, indexed->traditionsFor(hymn.id));
    };
    // Put off like the topic choice, because toggling rebuilds the body and would delete this band
    // while it is still handling the click. Playing does no rebuild itself and runs directly.
    inputs.toggleTradition = [self](const QString &name) {
        if (self)
            self->_later([name](HymnsScreen &screen) { screen._toggleTradition(name); });
    };
    inputs.desktop = _desktopShown;
    auto *downloads = _player ? new HymnsDownloadsCard(*_player, _router) : nullptr;
    QWidget *band = hymnsExploreBand(inputs, {*_player, *_connectivity, _router}, downloads);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    const QMarginsF inset = shellContentPadding(ShellMetrics::of(this), 24);
    layout->setContentsMargins(int(inset.left()), int(inset.top()), int(inset.right()), int(inset.bottom()));
    layout->addWidget(band);
    return box;
}

QWidget *HymnsScreen::_buildHymnList(const QList<Hymn> &matching)
{
    QPointer<HymnsScreen> self(this);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("HymnsList"));
    auto *column = new QVBoxLayout(list);
    const QMarginsF inset = shellContentPadding(ShellMetrics::of(this), 12, 20, 12, 20);
    column->setContentsMargins(int(inset.left()), int(inset.top()), int(inset.right()), int(inset.bottom()));
    column->setSpacing(8);
    const HymnCardServices services{*_player, *_connectivity, _router};
    const bool grid = _desktopShown;
    // Made again for each page the list grows by, so it keeps what it needs.
    auto cardOf = [self, services, matching, grid, index = _index](int i) -> QWidget * {
        const Hymn &hymn = matching.at(i);
        const QStringList traditions = index->traditionsFor(hymn.id);
        auto *card = new InteractiveCard(new HymnListCard(hymn, traditions, self->_topicsByHymn.value(hymn.id), services),
                                         [self, hymn, traditions] {
                                             if (self)
                                                 self->_playHymn(hymn, traditions);
                                         },
                                         CornerRadii::all(12));
        card->setObjectName(QStringLiteral("HymnListItem"));
        // As high as the row's fullest card, within the cell's limit.
        if (grid)
            card->setMaximumSize(kGridCellWidth, kGridCellHeight);
        // Ids are added as cards are built, so the list holds just the hymns that have a card so
        // far, not all that match.
        self->_shownIds.append(hymn.id);
        return card;
    };
    if (grid) {
        _gridShown = true;
        // Remembered so that resizeEvent() can tell when the width calls for another count.
        _columnsShown = _gridColumns();
        auto *cells = new QGridLayout;
        cells->setSpacing(12);
        // Equal stretch shares the width evenly, also when the last row is not full.
        for (int c = 0; c < _columnsShown; ++c)
            cells->setColumnStretch(c, 1);
        _paging->fillCells(*column, *cells, _columnsShown, int(matching.size()), cardOf);
    } else {
        _paging->fillRows(*column, int(matching.size()), cardOf);
    }
    return list;
}

int HymnsScreen::_gridColumns() const
{
    // Leaves 40 px of the viewport out for side padding, and never goes below 1 however narrow the
    // window is.
    const int available = std::max(1, _scroll->viewport()->width() - 40);
    // Rounds up to the fewest columns that are at most 480 px wide with 12 px gaps. A viewport of
    // 1012 leaves 972: 1475 / 492 gives 2 columns of exactly 480. One pixel more gives 1476 / 492
    // = 3, narrower columns instead of wider ones.
    return std::max(1, (available + 12 + kGridCellWidth + 11) / (kGridCellWidth + 12));
}

} // namespace lectorio
