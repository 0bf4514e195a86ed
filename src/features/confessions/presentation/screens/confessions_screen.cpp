/*
 * Shows the confessions landing page: a hero with a search pill over a host that holds the
 * discover view, search results, a loading page or an error line. A quick preview and the full
 * catalogue are loaded side by side, and documents() prefers the full one once it is there.
 * _rebuild replaces the host's content from the query, filters, tab, sort, loaded lists and reader
 * store; the views' callbacks change that state and call it again. Two events can get by with
 * refreshing the quiz card alone: a full list that would look like the preview, and a change in
 * the review store.
 */
#include "features/confessions/presentation/screens/confessions_screen.h"

#include "shared/desktop/focus_on_arrival.h"
#include "shared/desktop/screen_search.h"
#include "features/confessions/application/confession_browse.h"
#include "features/confessions/application/confession_documents_load.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/widgets/confessions_browse_list.h"
#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "features/confessions/presentation/widgets/confessions_hero.h"
#include "features/confessions/presentation/widgets/confessions_loading_page.h"
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "features/review/application/daily_teaser.h"
#include "features/review/application/quiz_progress.h"
#include "features/review/application/review_store.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QDebug>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

// Used for the host's margins, for _contentWidth and as the side handed to the discover view;
// these have to agree, or the column count would be worked out for a width the page does not have.
constexpr int kConfessionsSide = 20;

// The discover view draws a document from its description, its chapters and whether it has text
// to read: two lists alike in these draw it alike, whatever the words of their sections.
bool drawnAlikeOnDiscover(const QList<ConfessionDocument> &shown, const QList<ConfessionDocument> &next)
{
    // The form with both end iterators also returns false for lists of different length. The
    // comparison goes position by position, so the same documents in another order count as
    // different.
    return std::equal(shown.cbegin(), shown.cend(), next.cbegin(), next.cend(),
                      [](const ConfessionDocument &a, const ConfessionDocument &b) {
                          return a.meta == b.meta && a.chapters.size() == b.chapters.size() && a.hasText() == b.hasText()
                              && a.hasModernText() == b.hasModernText();
                      });
}

// What the quiz card shows of a teaser: its sentence and its counts.
QString teaserKey(const std::optional<ConfessionQuizTeaser> &teaser)
{
    // A card with id c7 in a teaser of 5 cards from 3 documents gives "c7 5 3"; no teaser gives an
    // empty string. _refreshQuizCard compares these keys to decide whether the card on screen can
    // stay.
    return teaser ? QStringLiteral("%1 %2 %3").arg(teaser->card.id).arg(teaser->cards.size()).arg(teaser->documentCount)
                  : QString();
}

} // namespace

// Wraps the calls in functions, so neither load starts before _load runs it.
ConfessionsScreen::Loaders ConfessionsScreen::Loaders::program()
{
    return {.preview = [] { return ConfessionLibraryService::instance().loadCatalogPreview(); },
            .full = [] { return ConfessionLibraryService::instance().loadCatalog(); }};
}

ConfessionsScreen::ConfessionsScreen(Router &router, ConfessionReaderStore &reader, ConnectivityStore &connectivity,
                                     Loaders loaders, QWidget *parent)
    : QWidget(parent), _router(&router), _reader(&reader), _connectivity(&connectivity), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("ConfessionsScreen"));
    fillBackground(*this, AppColors::scaffold());
    _scroll->setObjectName(QStringLiteral("ConfessionsBody"));
    fillWithPlainVerticalScroll(*this, *_scroll);

    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *column = paddedColumn(page, QMargins(0, 0, 0, 32), 0);
    QPointer<ConfessionsScreen> self(this);
    // The shell layout is asked for before the screen is shown, so the answer may change;
    // _rebuildForWindow corrects the hero and the content when it does.
    _hero = new ConfessionsHero(&router, _desktop(), [self] {
        if (self && self->_router)
            self->_router->push(QStringLiteral("/confessions/catalog"));
    });
    // Kept outside _contentHost, so rebuilding on a new query does not replace the field that is
    // being typed in.
    _pill = new ConfessionsSearchPill(
        QStringLiteral("Search creed, confession, doctrine…"),
        [self](const QString &text) {
            if (!self)
                return;
            self->_query = text;
            self->_rebuild();
        });
    markScreenSearch(*_pill->field());
    focusOnArrival(*_pill->field());
    column->addWidget(new ConfessionsHeroSearch(_hero, _pill));
    column->addSpacing(26);
    _contentHost = new QVBoxLayout;
    _contentHost->setContentsMargins(kConfessionsSide, 8, kConfessionsSide, 0);
    column->addLayout(_contentHost);
    column->addStretch(1);
    _scroll->setWidget(page);
    _page = page;

    connect(&reader, &ConfessionReaderStore::changed, this, &ConfessionsScreen::_rebuild);
    // Puts the loading page up before either load can report back. It uses _scroll, _contentHost
    // and the page, so it has to follow the layout above.
    _rebuild();
    // Nothing relies on which load ends first: each writes its own field, and documents() picks
    // between them.
    startDetached(_load(self, std::move(loaders.full), true));
    startDetached(_load(self, std::move(loaders.preview), false));
}

// Serves both loads; full chooses which list and which failure flag it fills. It is static with a
// guarded self because the screen may be gone before the list arrives.
QCoro::Task<> ConfessionsScreen::_load(QPointer<ConfessionsScreen> self, Loader loader, bool full)
{
    const QString context = QStringLiteral("[Confessions] %1 list not loaded")
                                .arg(full ? QStringLiteral("full") : QStringLiteral("quick"));
    QCoro::Task<std::optional<QList<ConfessionDocument>>> loading =
        loadConfessionDocuments(std::move(loader), context);
    std::optional<QList<ConfessionDocument>> documents = co_await std::move(loading);
    // Comes first after the wait, since everything below reads or writes the screen.
    if (!self)
        co_return;
    if (full) {
        // The quick list drew the page as the full one would: it stays, and the keys with it.
        const bool drawnAlike = self->_discover && self->_preview && documents && drawnAlikeOnDiscover(*self->_preview, *documents);
        // Takes the list out of documents, so the comparison above has to be done before this
        // line.
        self->_full = std::move(documents);
        // The flag separates a failed load from one still running, as the list is unset in both
        // cases.
        self->_fullFailed = !self->_full;
        // Never true while a search is showing, since _discover is null then. The full list
        // therefore leads to a rebuild that swaps the pending row for real results.
        if (drawnAlike) {
            // The quiz card is still checked, because the teaser is built from the documents
            // themselves and may differ where the rest of the page does not.
            self->_refreshQuizCard();
            co_return;
        }
    } else {
        self->_preview = std::move(documents);
        self->_previewFailed = !self->_preview;
    }
    self->_rebuild();
}

// Points into the member, so the pointer holds only until that list is assigned again. If the full
// load failed, the preview goes on serving; null means neither list is there.
const QList<ConfessionDocument> *ConfessionsScreen::documents() const
{
    if (_full)
        return &*_full;
    if (_preview)
        return &*_preview;
    return nullptr;
}

// Recognises the row by its object name, so a change of that name has to be made here too.
bool ConfessionsScreen::showsPendingRow() const { return _content && _content->objectName() == QLatin1String("ConfessionsPendingRow"); }

bool ConfessionsScreen::_desktop() const { return useDesktopShell(ShellMetrics::of(this)); }

// The width left between the side margins: a viewport of 360 gives 320. One of 30 would give -10
// and is held at 0.
int ConfessionsScreen::_contentWidth() const { return std::max(0, _scroll->viewport()->width() - 2 * kConfessionsSide); }

void ConfessionsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _rebuildForWindow();
    _fitPage();
}

// The content was first built before the screen was shown, so the layout is checked again now that
// it stands in its window.
void ConfessionsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _rebuildForWindow();
}

void ConfessionsScreen::_rebuildForWindow()
{
    const bool desktop = _desktop();
    // Most of a resize changes neither the shell layout nor the number of grid columns. Returning
    // here keeps the content, and with it the focus, instead of rebuilding at every step of a
    // drag.
    if (_builtDesktop == desktop && _builtColumns == ConfessionsBrowseList::gridColumnsFor(_contentWidth()))
        return;
    // The hero is not part of the rebuilt content, so it has to be told separately.
    _hero->setDesktop(desktop);
    _rebuild();
}

void ConfessionsScreen::_fitPage() { fitPageToViewportWidth(*_scroll); }

void ConfessionsScreen::_rebuild()
{
    // Position and focus are read first, because both are lost once the old content goes.
    const int scrolled = _scroll->verticalScrollBar()->value();
    const int focusPlace = focusPlaceWithin(_content);
    // The old content may be what started this rebuild, for example through a change of tab or
    // filter, so it must not be deleted while its callback is still running.
    discardWidgetLater(_content);
    _content = nullptr;
    // Both pointed into the discarded content. _load and the review store's handler test _discover
    // to learn whether a quiz card is on the page, so a stale pointer would mislead them.
    _discover = nullptr;
    _search = nullptr;
    _message.clear();
    // Recorded before the content is made: _buildContent passes _builtDesktop on, and
    // _rebuildForWindow later compares against both values.
    _builtDesktop = _desktop();
    _builtColumns = ConfessionsBrowseList::gridColumnsFor(_contentWidth());
    if (const QList<ConfessionDocument> *list = documents()) {
        // Pending means the full list has neither arrived nor failed, so what is shown comes from
        // the preview.
        const bool pending = !_full && !_fullFailed;
        _content = _buildContent(*list, pending);
    } else if (!(_previewFailed && _fullFailed)) {
        // One failed load is not enough for the error line: the loading page stays until the other
        // has ended too.
        _content = confessionsLoadingPage();
    } else {
        _message = QStringLiteral("Unable to load confessions.");
        _content = new KitText(_message, {.font = kitFont(14), .colour = &AppColors::textMuted});
    }
    // The discover view keeps the page's side margins itself: its featured rail reaches into them.
    const int side = _discover ? 0 : kConfessionsSide;
    // Has to follow _buildContent, which is what sets _discover.
    _contentHost->setContentsMargins(side, 8, side, 0);
    _contentHost->addWidget(_content);
    showNowWithFocus(_content, focusPlace);
    _fitPage();
    // A scroll bar clamps a value to its present range, which may still be too short just after
    // the swap. The position is therefore restored in a deferred call, after the page has been
    // fitted again.
    deferCall(_scroll, [self = QPointer<ConfessionsScreen>(this), scrolled] {
        if (!self)
            return;
        self->_fitPage();
        self->_scroll->verticalScrollBar()->setValue(scrolled);
    });
}

// Returns the search view for a query, the pending row while that search has to wait, and the
// discover view otherwise. It sets _search or _discover to match, and _rebuild relies on that.
QWidget *ConfessionsScreen::_buildContent(const QList<ConfessionDocument> &documents, bool pending)
{
    QPointer<ConfessionsScreen> self(this);
    auto openDocument = [self](const ConfessionDocument &document) {
        if (self)
            self->_openDocument(document);
    };
    auto openSection = [self](const ConfessionDocument &document, const ConfessionSection &section) {
        if (self)
            self->_openSection(document, section);
    };
    const QString trimmed = _query.trimmed();
    // A query of spaces alone counts as none and shows the discover view.
    if (!trimmed.isEmpty()) {
        // Search waits for the full list. If that load failed, pending is false and the preview is
        // searched instead.
        if (pending) {
            auto *row = new ConfessionsPendingRow(QStringLiteral("Loading the full text for search…"));
            return row;
        }
        const ConfessionSearch search(documents, trimmed, _tab, _sort);
        _search = new ConfessionsSearchView({.tab = _tab,
                                             .sectionHits = search.sectionHitsFor(),
                                             .documentHits = search.documentHitsFor(),
                                             .query = trimmed,
                                             .unsearched = search.unsearchedIds(),
                                             .sort = _sort,
                                             .onTabChanged =
                                                 [self](ConfessionSearchTab tab) {
                                                     if (!self)
                                                         return;
                                                     // The tab is stored on the screen and not in the
                                                     // view, because the rebuild replaces the view that
                                                     // is calling; the sort below is kept the same way.
                                                     self->_tab = tab;
                                                     self->_rebuild();
                                                 },
                                             .onSortChanged =
                                                 [self](ConfessionSearchSort sort) {
                                                     if (!self)
                                                         return;
                                                     self->_sort = sort;
                                                     self->_rebuild();
                                                 },
                                             .onOpenDocument = openDocument,
                                             .onOpenSection = openSection});
        return _search;
    }
    const ConfessionBrowse browse(documents, *_reader);
    // Only the browse list and its saved sections take the filters. Traditions, centuries,
    // featured and saved are built without them, so choosing a filter does not shrink the choices
    // offered.
    _discover = new ConfessionsDiscoverView({.filters = _filters,
                                             .traditions = browse.traditionsFor(),
                                             .centuries = browse.centuriesFor(),
                                             .onFiltersChanged =
                                                 [self](ConfessionFilters filters) {
                                                     if (!self)
                                                         return;
                                                     self->_filters = std::move(filters);
                                                     self->_rebuild();
                                                 },
                                             .featured = browse.featuredFor(),
                                             .saved = browse.savedFor(),
                                             .savedSections = browse.savedSectionsFor(),
                                             .browse = browse.browseFor(_filters),
                                             .browseSavedSections = browse.browseSavedSectionsFor(_filters),
                                             .onOpenDocument = openDocument,
                                             .onOpenSection = openSection,
                                             .onOpenSaved =
                                                 [self] {
                                                     if (self && self->_router)
                                                         self->_router->push(QStringLiteral("/confessions/saved"));
                                                 },
                                             .desktop = _builtDesktop.value_or(false),
                                             .availableWidth = _contentWidth(),
                                             .connectivity = _connectivity.data(),
                                             .side = kConfessionsSide});
    // The card goes into a slot of its own, so _refreshQuizCard can exchange it without rebuilding
    // the page around it.
    _discover->quizSlot()->addWidget(_quizCardFor(documents));
    return _discover;
}

QWidget *ConfessionsScreen::_quizCardFor(const QList<ConfessionDocument> &documents)
{
    const std::optional<ConfessionQuizTeaser> &teaser = _teaserFor(documents);
    // Noted together with _quizCard, so that a later refresh knows what the card on screen was
    // made from.
    _shownTeaser = teaserKey(teaser);
    const QuizProgress progress = confessionQuizProgress(teaser, _review, QDateTime::currentDateTime());
    QPointer<ConfessionsScreen> self(this);
    return _quizCard = new ConfessionsQuizCard({.onStart =
                                        [self] {
                                            if (self && self->_router)
                                                self->_router->push(QStringLiteral("/confessions/quiz"));
                                        },
                                    .teaser = teaser,
                                    .due = progress.due,
                                    .learned = progress.learned});
}

// Call this only while _discover is set. The discover view is built only from an existing list,
// which is why documents() is dereferenced here without a test.
void ConfessionsScreen::_refreshQuizCard()
{
    const QList<ConfessionDocument> *list = documents();
    const std::optional<ConfessionQuizTeaser> &teaser = _teaserFor(*list);
    // The same sentence and counts: the card stays and only its progress is updated.
    if (teaserKey(teaser) == _shownTeaser) {
        if (_quizCard)
            _quizCard->setProgress(confessionQuizProgress(teaser, _review, QDateTime::currentDateTime()));
        return;
    }
    // A different teaser needs a new card, so the slot is emptied first; otherwise the two would
    // stand one above the other.
    discardLayoutItemsLater(_discover->quizSlot());
    _discover->quizSlot()->addWidget(_quizCardFor(*list));
}

void ConfessionsScreen::setReviewStore(ReviewStore &review)
{
    _review = &review;
    // New counts show in the quiz card in place: the page a press may be on stays.
    connect(&review, &ReviewStore::changed, this, [this] {
        if (_discover)
            _refreshQuizCard();
    });
    // The card already on the page was made without this store, so the content is built again to
    // include its counts.
    _rebuild();
}

// Keeps the last teaser for one list on one day, so repeated rebuilds do not choose it anew. The
// reference is to the member, whose content changes at the next miss.
const std::optional<ConfessionQuizTeaser> &ConfessionsScreen::_teaserFor(const QList<ConfessionDocument> &documents)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString day = DailyTeaserCache::dayKey(now);
    // The list is known by its address. _preview and _full are separate members, so the arrival of
    // the full list is a miss, as is a new day. A list changed in place would not be noticed.
    if (_teaserDocuments == &documents && _teaserDay == day)
        return _teaser;
    _teaserDocuments = &documents;
    _teaserDay = day;
    _teaser = buildConfessionQuizTeaser(now, documents, ConfessionBrowse(documents, *_reader).featuredFor());
    return _teaser;
}

void ConfessionsScreen::_openDocument(const ConfessionDocument &document)
{
    if (_router)
        _router->push(QStringLiteral("/confessions/") + encodeUriComponent(document.meta.id));
}

void ConfessionsScreen::_openSection(const ConfessionDocument &document, const ConfessionSection &section)
{
    if (!_router)
        return;
    // The search words travel along as q, which the reader's route has a field for. Document
    // "creed", section "s1" and the query " grace " give "/confessions/creed?section=s1&q=grace";
    // without a query only the section is sent.
    QueryItems query{{QStringLiteral("section"), section.id}};
    const QString trimmed = _query.trimmed();
    if (!trimmed.isEmpty())
        query.push_back({QStringLiteral("q"), trimmed});
    _router->push(QStringLiteral("/confessions/") + encodeUriComponent(document.meta.id) + QLatin1Char('?')
                  + encodeQuery(query));
}

} // namespace lectorio
