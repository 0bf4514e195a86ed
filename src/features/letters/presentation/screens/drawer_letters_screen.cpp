/*
 * Loads the letter library and shows one body at a time in a scroll area: a progress ring, an
 * empty state, the landing, or the matching letters as a list, timeline, topic or author view.
 * User actions change the filter, the page counts or the expanded centuries and then call rebuild,
 * which makes the whole body anew from that state. Two paths are slower on purpose: typed text
 * waits for a debounce timer, and scrolling near the end starts a short timer that adds a page of
 * rows under those shown. Loads run as coroutines and are numbered, so only the latest one may
 * write its result. As a rebuild deletes the old body, widget callbacks hold guarded pointers and
 * several of them wait for the event loop before they change the view.
 */
#include "features/letters/presentation/screens/drawer_letters_screen.h"

#include "services/downloads/catalogue_unavailable.h"
#include "services/library/letter_collection_catalog_service.h"
#include "shared/desktop/screen_search.h"
#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "features/letters/presentation/widgets/letters_authors_view.h"
#include "features/letters/presentation/widgets/letters_downloads_card.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "features/letters/presentation/widgets/letter_portrait_target.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "features/letters/presentation/widgets/letters_timeline_list.h"
#include "features/letters/presentation/widgets/letters_topics_views.h"
#include "shared/navigation/router.h"
#include "shared/state/connectivity_store.h"
#include "models/letters/letter_author_slug.h"
#include "services/connectivity/connectivity_service.h"
#include "services/daily/letter_of_the_day_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/letter_storage_service.h"
#include "services/recents/recent_letters_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/drawer_utility_empty_state.h"
#include "shared/widgets/status/install_required_empty_state.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kLettersFeaturedCount = 6;
constexpr int kLettersRecentShown = 3;

// The search row over its 1 px border line.
class LettersSearchBar final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The temporary painter ends with this statement, so nothing is left painting on the
        // widget.
        QPainter(this).fillRect(QRectF(0, height() - 1, width(), 1), AppColors::border());
    }
};

QWidget *lettersCentredProgress()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("LettersProgress"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 40, 0, 40);
    layout->addWidget(listLoadingRing(32), 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
    return box;
}

// Wraps a child in a box with margins, cut to whole pixels. The stretch below takes spare height,
// so the child stays at the top instead of growing.
QWidget *lettersPadded(QWidget *child, const QMarginsF &inset)
{
    auto *box = new QWidget;
    auto *layout = paddedColumn(box, QMargins(int(inset.left()), int(inset.top()), int(inset.right()), int(inset.bottom())), 0);
    layout->addWidget(child);
    layout->addStretch(1);
    return box;
}

} // namespace

QCoro::Task<LetterLibrary> DrawerLettersScreen::loadLibraryByConnection()
{
    const NetworkType type = co_await ConnectivityService::instance().currentType();
    // Only a known offline state limits the load to loadCatalog; every other connection type tries
    // the full catalogue.
    if (type == NetworkType::offline)
        co_return co_await LetterDataService::instance().loadCatalog();
    co_return co_await LetterDataService::instance().loadCatalogFull();
}

// The order matters: the search field, filter button, scroll area and search intent must exist
// before reload, because rebuild reads them. That is why the first reload comes last.
DrawerLettersScreen::DrawerLettersScreen(Router &router, BottomNavVisibilityStore &visibility, LibraryLoader loader,
                                         ConnectivityStore *connectivity, QWidget *parent)
    : QWidget(parent), _router(&router), _loader(loader ? std::move(loader) : LibraryLoader(&loadLibraryByConnection)),
      _searchRow(new LettersSearchBar), _scroll(new QScrollArea), _debounce(new QTimer(this)),
      _pageStep(new QTimer(this))
{
    setObjectName(QStringLiteral("DrawerLettersScreen"));
    _debounce->setSingleShot(true);
    _debounce->setInterval(kSearchDebounceMs);
    _debounce->setTimerType(Qt::PreciseTimer);
    _pageStep->setSingleShot(true);
    _pageStep->setInterval(kPageStepMs);
    _pageStep->setTimerType(Qt::PreciseTimer);
    connect(_pageStep, &QTimer::timeout, this, [this] {
        // The count is raised first because both grow and the fallback rebuild take the new total,
        // for example 25 to 50. Clearing the flag lets onScroll ask for the page after that.
        pagedCount() += kPageSize;
        _pageStepRunning = false;
        // The next page goes under what is shown: the card holding the keys and the scroll stay.
        if (!_pagedRows.grow(*_scroll, pagedCount()))
            rebuild();
    });

    auto *searchLayout = paddedRow(_searchRow, QMargins(20, 6, 20, 10), 10);
    // The last callback uses _search, which is set from this field only a few lines below, so it
    // must not run while the field is being built.
    auto *field = new NetworkSearchField(QStringLiteral("Search by title or author"), [](const QString &) {}, [this] {
        _search->clearFocus();
    });
    field->setObjectName(QStringLiteral("LettersSearchField"));
    field->setLeadingIcon(QStringLiteral("search"));
    _search = field->field();
    markScreenSearch(*_search);
    // The landing shows while the field is unfocused: typing on arrival still searches.
    typeIntoScreenSearch(*this, *_search);
    searchLayout->addWidget(field, 1);
    _filterButton = new LettersFilterButton([this] { openFilters(); });
    searchLayout->addWidget(_filterButton);
    connect(_search, &QLineEdit::textChanged, this, &DrawerLettersScreen::onSearchChanged);
    _searchIntent = new SearchIntent(*_search, *this, [this] { rebuild(); });

    _scroll->setObjectName(QStringLiteral("LettersBody"));
    makePlainVerticalScroll(*_scroll);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &DrawerLettersScreen::onScroll);
    // The range counts as well as the value: when rows are added or the window changes size, the
    // bar can end up near its end without any scrolling.
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &DrawerLettersScreen::onScroll);

    auto *header = new HideableHeader(new PageHeader(QStringLiteral("Letters"), 28, router), visibility);
    auto *layout = flushColumn(this, 0);
    layout->addWidget(header);
    layout->addWidget(_searchRow);
    layout->addWidget(_scroll, 1);

    // Any change in the stored letters reloads the whole library, since it can alter both the
    // letters and the text index.
    connect(&LetterStorageService::instance(), &LetterStorageService::changed, this,
            [this] { startDetached(reload()); });
    whenBackOnline(*this, connectivity, [this] {
        // Reads again only when the page is empty for a reason that may pass; a filled page or a
        // running load is left alone.
        if (!_loading && _emptyReason && mayClearOnAnotherTry(*_emptyReason))
            startDetached(reload());
    });
    RecentLettersStore &recents = RecentLettersStore::instance();
    connect(&recents, &RecentLettersStore::changed, this, &DrawerLettersScreen::rebuild);
    recents.initialize();
    startDetached(reload());
}

// Done in this body because the members that rebuild reads are still alive here. The child widgets
// go later, in the QWidget destructor, when those members are already destroyed.
DrawerLettersScreen::~DrawerLettersScreen()
{
    // The field loses its focus while the page goes; nothing is rebuilt then.
    delete _searchIntent;
}

// Loads the library and swaps it in whole. Between the first wait and the check near the end only
// locals and the catalogue service are used, since the screen may be deleted during either wait.
// If two changes start loads 1 and 2, a late load 1 finds the generation at 2 and leaves without
// touching _loading, which then belongs to load 2.
QCoro::Task<> DrawerLettersScreen::reload()
{
    QPointer<DrawerLettersScreen> self(this);
    const int generation = ++_loadGeneration;
    _loading = true;
    rebuild();
    LetterLibrary library;
    try {
        library = co_await _loader();
    } catch (const std::exception &) {
        library = {}; // a failed load shows the install prompt
    }
    // An empty library says at once why the catalogue has nothing for it, when it has not.
    std::optional<UnavailableReason> emptyReason;
    // Asked only for an empty library, so a normal load does not wait for this second request.
    if (library.letters.isEmpty())
        emptyReason = co_await catalogueUnavailable(LetterCollectionCatalogService::instance().fetchCatalog());
    // A newer load replaced this one, or the screen went.
    if (!self || generation != self->_loadGeneration)
        co_return;
    _emptyReason = emptyReason;
    _library = std::move(library);
    // The index is made from the letters just stored, so the two must be replaced together and in
    // this order.
    _textIndex = LetterTextIndex(_library.letters);
    // Must be cleared before the rebuild, which would otherwise show the ring again.
    _loading = false;
    rebuild();
}

// True only while nothing narrows the letters: no view chosen, search not opened or pending, no
// query, tradition or kind. Picking a tradition on the landing is therefore enough to turn it into
// the list.
bool DrawerLettersScreen::landingShown() const
{
    return _filter.view == LettersView::all && !_searchIntent->opened() && !_searching && _filter.query.isEmpty()
        && _filter.traditions.isEmpty() && !_filter.kind && !_library.letters.isEmpty();
}

// Compares the trimmed, lower-case text with the query in force and picks one of three ways:
// nothing new, cleared, or a new search after the debounce.
void DrawerLettersScreen::onSearchChanged()
{
    const QString text = _search->text().trimmed().toLower();
    _debounce->stop();
    // Each new text connects its own handler with that text captured. Without this disconnect one
    // timeout would run the handlers of all earlier texts as well.
    _debounce->disconnect();
    // Reached when a change is taken back or only spaces are added: with "rome" in force, typing
    // "romes" and deleting the s within 500 ms drops the waiting search and removes the ring.
    if (text == _filter.query) {
        _searching = false;
        rebuild();
        return;
    }
    // Clearing the field needs no matching work worth waiting for, so it takes effect at once.
    if (text.isEmpty()) {
        applyQuery(text);
        return;
    }
    _searching = true;
    connect(_debounce, &QTimer::timeout, this, [this, text] { applyQuery(text); });
    _debounce->start();
    rebuild();
}

void DrawerLettersScreen::applyQuery(const QString &query)
{
    _filter.query = query;
    _searching = false;
    _visibleCount = kPageSize;
    rebuild();
}

// Starts the page timer when the bar comes within kNearEnd of its end: with a maximum of 3000,
// from 2800 on. The loading tile tells that more rows remain, and a maximum of 0 means there is
// nothing to scroll.
void DrawerLettersScreen::onScroll()
{
    QScrollBar *bar = _scroll->verticalScrollBar();
    if (_pageStepRunning || !_listColumn || !loadingTileShown() || bar->maximum() <= 0)
        return;
    if (bar->value() >= bar->maximum() - kNearEnd) {
        // Stays set until the timer fires, so further scroll events neither restart the 350 ms nor
        // add a second page.
        _pageStepRunning = true;
        _pageStep->start();
    }
}

// Returns a reference so that the page timer can raise the count in place. The timeline and the
// topics view have counts of their own, apart from the one the other views use.
int &DrawerLettersScreen::pagedCount()
{
    switch (_filter.view) {
    case LettersView::timeline: return _timelineCount;
    case LettersView::topics: return _focusedCount;
    default: return _visibleCount;
    }
}

// The query, traditions and kind stay in force, so the topic's list holds only letters that pass
// them too.
void DrawerLettersScreen::focusTopic(const QString &topicId)
{
    _filter.view = LettersView::topics;
    _focusedTopic = topicId;
    _visibleCount = kPageSize;
    _focusedCount = kPageSize;
    rebuild();
}

// Shows the landing only if no query, tradition or kind is left; otherwise the list of all
// matching letters appears.
void DrawerLettersScreen::clearFocusedTopicToLanding() { setView(LettersView::all); }

// Changes the view and puts paging, topic and centuries back to their start, but keeps the query,
// traditions and kind. It ends in a rebuild, so callers must finish their own filter changes
// first.
void DrawerLettersScreen::setView(LettersView view)
{
    _filter.view = view;
    _focusedTopic.reset();
    _visibleCount = kPageSize;
    _focusedCount = kPageSize;
    // Coming back to the timeline starts with every century collapsed.
    _expandedCenturies.clear();
    _timelineCount = kPageSize;
    rebuild();
}

void DrawerLettersScreen::toggleCentury(int century)
{
    // remove returns false when the century was not in the set, and only then is it inserted: with
    // {4}, toggling 4 gives {}, toggling it again gives {4}.
    if (!_expandedCenturies.remove(century))
        _expandedCenturies.insert(century);
    _timelineCount = kPageSize;
    rebuild();
}

void DrawerLettersScreen::toggleTradition(const QString &tradition)
{
    toggleLetterTradition(_filter, tradition);
    _visibleCount = kPageSize;
    rebuild();
}

void DrawerLettersScreen::toggleKind(LetterKind kind)
{
    // With no kind chosen the comparison is false, so the kind is set; choosing the same kind
    // again clears it.
    if (_filter.kind == kind)
        _filter.kind.reset();
    else
        _filter.kind = kind;
    _visibleCount = kPageSize;
    rebuild();
}

// The search text is left as it is. setView comes last because it does the rebuild for all three
// changes.
void DrawerLettersScreen::clearAllFilters()
{
    _filter.traditions.clear();
    _filter.kind.reset();
    setView(LettersView::all);
}

LettersFiltersSheet *DrawerLettersScreen::openFilters()
{
    QPointer<DrawerLettersScreen> self(this);
    LettersFiltersSheetModel model;
    // A function rather than a copy, so the sheet can read the filter as it stands after each
    // toggle. The tradition order and counts below are worked out once, on opening. The guarded
    // pointer covers a sheet that outlives the screen.
    model.filter = [self] { return self ? self->_filter : LettersFilter{}; };
    model.traditionOrder = libraryTraditions(_library.letters);
    model.traditionCounts = traditionCounts(_library.letters);
    model.setView = [self](LettersView view) {
        if (self)
            self->setView(view);
    };
    model.toggleKind = [self](LetterKind kind) {
        if (self)
            self->toggleKind(kind);
    };
    model.toggleTradition = [self](const QString &name) {
        if (self)
            self->toggleTradition(name);
    };
    model.clearAll = [self] {
        if (self)
            self->clearAllFilters();
    };
    return openLettersFilters(this, std::move(model));
}

void DrawerLettersScreen::openLetter(const QString &letterId)
{
    if (_router)
        pushLetterWithFlight(*_router, letterId, nullptr);
}

void DrawerLettersScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A full rebuild is needed only when the layout switches between desktop and narrow, measured
    // against what the last rebuild showed. Otherwise the existing cells are just spread over the
    // new number of columns.
    if (useDesktopShell(ShellMetrics::of(this)) != _desktopShown) {
        rebuild();
    } else if (_gridShown && gridColumns() != _gridColumns) {
        _gridColumns = gridColumns();
        _pagedRows.setColumns(_gridColumns);
    }
}

// Makes the body from the current state, testing in a fixed order: loading, empty library, pending
// search, then the matches. Each test relies on those before it; the landing, for instance, is
// reached only with a library that has letters.
void DrawerLettersScreen::rebuild()
{
    _filterButton->setCount(activeFilterCount(_filter));
    const bool desktop = useDesktopShell(ShellMetrics::of(this));
    _desktopShown = desktop;
    // Swapping the body is no scroll of the user's.
    const QSignalBlocker quiet(_scroll->verticalScrollBar());
    // Read before the swap and set again at the end, so a toggle or reload does not throw the
    // reader back to the top. The bar limits the value to its range.
    const int scrolled = _scroll->verticalScrollBar()->value();
    // setWidget deletes the old body, so this pointer would dangle. The paged builders set it
    // again; the landing, the authors view and the message pages leave it null, which keeps
    // onScroll from asking for more rows.
    _listColumn = nullptr;
    _gridShown = false;
    const bool hasLetters = !_library.letters.isEmpty();
    _searchRow->setVisible(!_loading && hasLetters);
    QWidget *body = nullptr;
    if (_loading) {
        body = lettersCentredProgress();
    } else if (!hasLetters) {
        QPointer<Router> router = _router;
        // What the catalogue offers is the server's to say: the empty state names none.
        auto *empty = new InstallRequiredEmptyState(unlessUnavailable(
            {.icon = QStringLiteral("mail_outline"),
             .title = QStringLiteral("No letters installed"),
             .message = QStringLiteral("Open the Library to download letter collections for offline reading."),
             .onPressed =
                 [router] {
                     if (router)
                         router->push(QStringLiteral("/letters/catalog"));
                 }},
            QStringLiteral("letter collections"), _emptyReason,
            // After the press: the page built again replaces the button pressed.
            [this] { deferCall(this, [this] { startDetached(reload()); }); }));
        body = lettersPadded(empty, {20, 40, 20, 20});
    } else if (_searching) {
        // The ring replaces the old results while the debounce runs, so they are not taken for
        // matches of the new text.
        body = lettersCentredProgress();
    } else {
        const QList<Letter> matching = matchingLetters(_library, _textIndex, _filter);
        if (matching.isEmpty())
            body = lettersPadded(new DrawerUtilityEmptyState(QStringLiteral("No letters match the current filter.")),
                                 {20, 20, 20, 20});
        else if (landingShown())
            body = buildLanding(desktop);
        else if (_filter.view == LettersView::timeline)
            body = buildTimeline(matching);
        else if (_filter.view == LettersView::topics && _focusedTopic)
            body = buildFocusedTopic(matching);
        else if (_filter.view == LettersView::authors)
            body = lettersAuthorsView(lettersByTraditionAndAuthor(matching, libraryTraditions(_library.letters)),
                                      [router = _router](const QString &author) {
                                          if (router)
                                              router->push(QStringLiteral("/letters/author/")
                                                           + letterAuthorSlug(author));
                                      });
        else
            body = buildAllList(matching, desktop);
    }
    _scroll->setWidget(body);
    // After setWidget, which fills the page's background: the page shows what is behind it.
    body->setAutoFillBackground(false);
    _scroll->verticalScrollBar()->setValue(scrolled);
}

// Stacks the topics rail, letter of the day, recent letters, tradition rows and downloads card. It
// is not paged, so _listColumn stays null.
QWidget *DrawerLettersScreen::buildLanding(bool desktop)
{
    QPointer<DrawerLettersScreen> self(this);
    const OpenLetter open = [self](const QString &id, const LetterMark *avatar) {
        if (self && self->_router)
            pushLetterWithFlight(*self->_router, id, avatar);
    };
    const std::optional<Letter> ofTheDay = LetterOfTheDayService::instance().letterForDay(_library.letters);
    QList<Letter> recent = recentLettersOf(_library, RecentLettersStore::instance().ids());
    // Noted before the list is filled from the library, so the widgets below can tell recent
    // letters from featured ones. The last cut leaves at most three either way.
    const bool hasRecent = !recent.isEmpty();
    if (!hasRecent)
        recent = _library.letters.mid(0, kLettersFeaturedCount);
    recent = recent.mid(0, kLettersRecentShown);

    auto *landing = new QWidget;
    landing->setObjectName(QStringLiteral("LettersLanding"));
    auto *column = new QVBoxLayout(landing);
    const QMarginsF inset = shellContentPadding(ShellMetrics::of(this), 12);
    // Only the bottom inset is used: the rail and the tradition rows get the full width, and the
    // cards bring their own 20 px at the sides.
    column->setContentsMargins(0, 12, 0, int(inset.bottom()));
    column->setSpacing(0);
    const FocusLetterTopic focus = [self](const QString &topicId) {
        // Waits for the event loop, because focusTopic rebuilds the body and would delete the rail
        // while its press is still being handled.
        QTimer::singleShot(0, self, [self, topicId] {
            if (self)
                self->focusTopic(topicId);
        });
    };
    // The rail can be null; then its gap is left out too.
    if (QWidget *rail = lettersTopicsRail(_library.topics, focus, [self, focus] {
            if (self)
                showLettersTopicsSheet(self, self->_library.topics, focus);
        })) {
        column->addWidget(rail);
        column->addSpacing(16);
    }
    if (desktop && ofTheDay) {
        auto *row = paddedRow(nullptr, QMargins(20, 0, 20, 8), 16);
        // Stretch 3 to 2: of a 1000 px row, 944 remain after margins and gap, about 566 for the
        // card and 378 for the recent list. Without a letter of the day the stacked layout is used
        // on desktop as well.
        row->addWidget(letterOfTheDayCard(*ofTheDay, _library, open), 3);
        if (!recent.isEmpty())
            row->addWidget(recentlyViewedLettersList(recent, hasRecent, _library, open), 2);
        column->addLayout(row);
    } else {
        if (ofTheDay)
            column->addWidget(lettersPadded(letterOfTheDayCard(*ofTheDay, _library, open), {20, 0, 20, 14}));
        if (!recent.isEmpty())
            column->addWidget(
                lettersPadded(recentlyViewedLettersGrid(recent, hasRecent, _library, open), {20, 0, 20, 8}));
    }
    column->addSpacing(16);
    column->addWidget(lettersTraditionRows(_library.letters, libraryTraditions(_library.letters), _library, open,
                                           [self](const QString &tradition) {
                                               if (self)
                                                   self->toggleTradition(tradition);
                                           }));
    if (_router)
        column->addWidget(lettersPadded(new LettersDownloadsCard(*_router), {20, 16, 20, 0}));
    column->addStretch(1);
    return landing;
}

// Lays the matches out as a grid on desktop and as a single column otherwise, and hands the row
// builder to _pagedRows so that later pages can be added without a rebuild.
QWidget *DrawerLettersScreen::buildAllList(const QList<Letter> &matching, bool desktop)
{
    QPointer<DrawerLettersScreen> self(this);
    const OpenLetter open = [self](const QString &id, const LetterMark *avatar) {
        if (self && self->_router)
            pushLetterWithFlight(*self->_router, id, avatar);
    };
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("LettersAllList"));
    auto *column = new QVBoxLayout(list);
    // On narrow layouts the sides are 0 here because each row is padded by 20 itself.
    const QMarginsF inset = shellContentPadding(ShellMetrics::of(this), 12, desktop ? 20 : 0, 12, desktop ? 20 : 0);
    column->setContentsMargins(int(inset.left()), int(inset.top()), int(inset.right()), int(inset.bottom()));
    column->setSpacing(0);
    QGridLayout *grid = nullptr;
    if (desktop) {
        _gridShown = true;
        _gridColumns = gridColumns();
        grid = new QGridLayout;
        grid->setSpacing(12);
    }
    // Made again for each page the list grows by, so it keeps what it needs.
    _pagedRows.fill(*column, grid, _gridColumns, _visibleCount, int(matching.size()),
                  [self, matching, open, desktop](int i) -> QWidget * {
                      QWidget *cell = letterArticleRow(matching.at(i), self->_library, open);
                      if (!desktop)
                          return lettersPadded(cell, {20, 0, 20, 6});
                      // One height for all cells keeps the grid rows even whatever the length of
                      // the text.
                      cell->setFixedHeight(kGridCellHeight);
                      cell->setMaximumWidth(kGridCellWidth);
                      return cell;
                  });
    _listColumn = list;
    return list;
}

// Needs _focusedTopic to be set, which rebuild checks before calling. The topic is applied to the
// letters that already passed the filter, and lettersForTopic puts them in order of year.
QWidget *DrawerLettersScreen::buildFocusedTopic(const QList<Letter> &matching)
{
    QPointer<DrawerLettersScreen> self(this);
    QWidget *list = focusedTopicLettersList(
        *_focusedTopic, lettersForTopic(matching, _library.topics, *_focusedTopic), _focusedCount, _pagedRows,
        _library,
        [self](const QString &id, const LetterMark *avatar) {
            if (self && self->_router)
                pushLetterWithFlight(*self->_router, id, avatar);
        },
        [self] {
            // Deferred because going back rebuilds the body and deletes the list this call came
            // from.
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->clearFocusedTopicToLanding();
            });
        });
    _listColumn = list;
    return list;
}

QWidget *DrawerLettersScreen::buildTimeline(const QList<Letter> &matching)
{
    QPointer<DrawerLettersScreen> self(this);
    QWidget *list = lettersTimelineList(
        lettersTimelineItems(matching, _expandedCenturies, !_filter.query.isEmpty()), _timelineCount,
        _pagedRows, _library,
        [self](const QString &id, const LetterMark *avatar) {
            if (self && self->_router)
                pushLetterWithFlight(*self->_router, id, avatar);
        },
        [self](int century) {
            // The header that was tapped goes with the rebuild.
            QTimer::singleShot(0, self, [self, century] {
                if (self)
                    self->toggleCentury(century);
            });
        });
    _listColumn = list;
    return list;
}

// The 40 is the 20 px margin on both sides. Dividing rounds up, so cells are squeezed rather than
// left short: 1000 px leaves 960 and gives 2 columns, 1001 px leaves 961 and gives 3. The result
// is at least 1, even before the viewport has a width.
int DrawerLettersScreen::gridColumns() const
{
    const int available = std::max(1, _scroll->viewport()->width() - 40);
    return std::max(1, (available + kGridCellWidth - 1) / kGridCellWidth);
}

// Counts the rows really built, found by object name at any depth, so it can be lower than the
// page count when fewer letters match.
int DrawerLettersScreen::articleRowCount() const
{
    return _listColumn ? int(_listColumn->findChildren<QWidget *>(QStringLiteral("LetterArticleRow")).size()) : 0;
}

// The tile's object name is what onScroll depends on: if the name changes in the list widgets, no
// further page is loaded.
bool DrawerLettersScreen::loadingTileShown() const
{
    return _listColumn && _listColumn->findChild<QWidget *>(QStringLiteral("LettersLoadingTile"));
}

} // namespace lectorio
