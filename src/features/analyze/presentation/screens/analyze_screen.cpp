/*
 * Runs the hub in which a passage query is put together, shown and sent to analysis. The
 * constructor fills in missing services, shows a ring and starts a load; the first result builds
 * the pages for the window's layout, and later results only refresh the sections. Buttons and
 * cards write to the app's query controller, whose change signal feeds the new state back into the
 * widgets of each page built. Analyses get a presenter from the inline panel host, which lets a
 * panel open beside the hub. Waits run in static coroutines that check a guarded pointer before
 * touching the screen again.
 */
#include "features/analyze/presentation/screens/analyze_screen.h"

#include "features/analyze/application/analyze_day_sources.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/presentation/widgets/adaptive_passage_picker.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "features/analyze/presentation/widgets/analyze_cta.h"
#include "features/analyze/presentation/widgets/analyze_desktop_split.h"
#include "features/analyze/presentation/widgets/analyze_duo_pages.h"
#include "features/analyze/presentation/widgets/analyze_header.h"
#include "features/analyze/presentation/widgets/analyze_inline_panel_host.h"
#include "features/analyze/presentation/widgets/analyze_load_failure.h"
#include "features/analyze/presentation/widgets/analyze_mode_chips.h"
#include "features/analyze/presentation/widgets/analyze_mode_line.h"
#include "features/analyze/presentation/widgets/show_passage_picker.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "platform/motion_preference.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_result.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/foldable_state.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "shared/widgets/layout/discard_later.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Unpacks what a pushed page handed back. Empty means either that the page gave no result or that
// the result holds another type; the stored type must match exactly and nothing is converted. That
// is what lets seeAll try several types in turn on one result.
template <typename Item> std::optional<Item> routeResultOf(const std::optional<QVariant> &value)
{
    if (!value || value->metaType() != QMetaType::fromType<Item>())
        return std::nullopt;
    return value->value<Item>();
}

// The user's own topic of an id, read from the study store at each call.
std::optional<Topic> storeTopic(QPointer<BibleStudyStore> store, const QString &topicId)
{
    // The store may be gone by the time a load asks for a topic; that reads the same as an unknown
    // id.
    if (!store)
        return std::nullopt;
    for (const Topic &topic : store->topics())
        if (topic.id == topicId)
            return topic;
    return std::nullopt;
}

} // namespace

// Returns a factory, not a loader: each call builds fresh day sources and a repository bound to
// the translation passed in. The factory keeps a plain pointer to the app services, so they must
// outlive it and must still be there when it is called.
std::function<AnalyzeHomeLoader(QString translationId)> programAnalyzeHomeLoader(AppServices &app)
{
    AppServices *services = &app;
    return [services](QString translationId) {
        // Guarded because the topic lookup keeps it and runs at some later load, not here.
        QPointer<BibleStudyStore> store = &services->bibleStudyStore();
        auto verseOfDay = std::make_shared<const SharedAnalyzeVerseOfDaySource>(
            &services->bibleText(),
            devotionalVotdProfile(services->devotionalProfileStore(), services->devotionalReadingPlanStore()));
        auto topicOfDay = std::make_shared<const SharedAnalyzeTopicOfDaySource>(
            [store](const QString &topicId) { return storeTopic(store, topicId); });
        return analyzeHomeLoaderOf(std::make_shared<const LocalAnalyzeRepository>(
            StarterClustersLoader(), ClassicVersesLoader(), std::move(verseOfDay), std::move(topicOfDay),
            std::move(translationId)));
    };
}

// Services the caller passed in are kept; only the empty ones get a default. The defaults have to
// be in place before the loader is built and the signals are connected, since both use them.
AnalyzeScreen::AnalyzeScreen(Router &router, AnalyzeScreenServices services, QWidget *parent)
    : QWidget(parent), _router(&router), _services(std::move(services)), _host(new AnalyzeInlinePanelHost(this)),
      _scrollAnimation(new AnimationController(kScrollToTop, this, AnimationController::Bounds::unbounded)),
      _layoutBox(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("AnalyzeScreen"));
    _layoutBox->setContentsMargins(0, 0, 0, 0);
    _layoutBox->setSpacing(0);
    if (!_services.activity)
        _services.activity = &AnalysisActivityStore::instance();
    // The closure holds the address of the app's Bible text, not the screen, so picking does not
    // depend on the screen's own lifetime.
    if (!_services.pickPassage && _services.app)
        _services.pickPassage = [text = &_services.app->bibleText()](QPointer<QWidget> context, QString translationId) {
            return showPassagePicker(std::move(context), *text, std::move(translationId));
        };
    if (!_services.homeLoader && _services.app)
        _services.homeLoader = programAnalyzeHomeLoader(*_services.app);
    // Built once: the verse of the day keeps the translation read now.
    _loader = _services.homeLoader(readingTranslation());
    connect(_services.activity, &AnalysisActivityStore::changed, this, &AnalyzeScreen::_onActivityChanged);
    connect(&controller(), &AnalyzeQueryController::changed, this, &AnalyzeScreen::_onQueryChanged);
    connect(_host, &AnalyzeInlinePanelHost::inlinePanelChanged, this, &AnalyzeScreen::_onPanelChanged);
    // The animated value is a scroll offset in pixels, which is why the controller is created
    // unbounded. The scroll area is looked up at each tick because a rebuild can swap it or leave
    // it null in the middle of an animation.
    connect(_scrollAnimation, &AnimationController::valueChanged, this, [this](double value) {
        if (_scroll)
            _scroll->verticalScrollBar()->setValue(int(std::lround(value)));
    });
    // The ring goes in before the load starts: a load that ends without waiting would put up the
    // hub at once, and a ring shown afterwards would replace it.
    _showBody(new LoadingRing);
    _startLoad();
}

AnalyzeScreen::~AnalyzeScreen() = default;

AnalyzeQueryController &AnalyzeScreen::controller() const
{
    return _services.app->featureStore<AnalyzeQueryController>();
}

// Read afresh at each call, so the passage picker follows a change of translation while the home
// loader stays with the one it was built with.
QString AnalyzeScreen::readingTranslation() const
{
    return _services.app ? _services.app->translationStore().translationId() : QStringLiteral("kjv");
}

// The state is read from the type of the current body, so there is no separate flag to keep in
// step with _showBody.
bool AnalyzeScreen::showsLoading() const { return qobject_cast<LoadingRing *>(_body); }

bool AnalyzeScreen::showsFailure() const { return qobject_cast<AnalyzeLoadFailure *>(_body); }

// The order matters: a window that satisfies both tests gets the desktop split, and the single
// column is what remains when neither holds.
AnalyzeScreen::Layout AnalyzeScreen::layoutForWindow() const
{
    const ShellMetrics metrics = ShellMetrics::of(this);
    if (useDesktopShell(metrics))
        return Layout::desktopSplit;
    if (shellDuoTwoPages(metrics))
        return Layout::duoPages;
    return Layout::single;
}

void AnalyzeScreen::_onActivityChanged() { _startLoad(); }

// Starts a load without stopping one that is still running. Each load carries its own number, and
// _loaded drops those that are out of date. If two changes arrive during load 1, loads 2 and 3
// start, and only the result numbered 3 is used, whatever order they end in.
void AnalyzeScreen::_startLoad()
{
    ++_loadsStarted;
    startDetached(load(this, ++_generation, _loader));
}

// Static, with a guarded pointer in place of this, because the screen can be destroyed while the
// load is suspended. The loader is passed by value for the same reason.
QCoro::Task<> AnalyzeScreen::load(QPointer<AnalyzeScreen> self, quint64 generation, AnalyzeHomeLoader loader)
{
    QCoro::Task<std::optional<AnalyzeHomeData>> loading = loadAnalyzeHome(std::move(loader));
    std::optional<AnalyzeHomeData> data = co_await std::move(loading);
    if (self)
        self->_loaded(generation, std::move(data));
}

void AnalyzeScreen::_loaded(quint64 generation, std::optional<AnalyzeHomeData> data)
{
    // Only the latest load started is shown; what came before stays until it ends.
    if (generation != _generation)
        return;
    if (!data) {
        // A hub already shown stays usable; with nothing to show, say so and offer a new load.
        if (_homeData)
            return;
        // The retry handler is owned by the failure widget that it replaces, so it holds its own
        // guarded pointer to the screen.
        QPointer<AnalyzeScreen> self(this);
        _showBody(new AnalyzeLoadFailure([self] {
            if (!self)
                return;
            self->_showBody(new LoadingRing);
            self->_startLoad();
        }));
        return;
    }
    // Must be worked out before the new data is stored, or the first load would look like a
    // refresh. The picker is part of the test because it stays null until a body has been built.
    const bool first = !_homeData || !_picker;
    _homeData = std::move(data);
    if (first) {
        _buildBody();
        return;
    }
    // A refresh hands new data to the existing sections and leaves the widgets in place, so the
    // scroll position and an open panel are not rebuilt away.
    for (const QPointer<AnalyzeContextualSections> &sections : std::as_const(_allSections))
        if (sections)
            sections->setHomeData(*_homeData);
}

// Swaps the one widget that fills the screen. The old body is discarded later rather than deleted
// here, since the call can come from a handler inside it, as with the retry button.
void AnalyzeScreen::_showBody(QWidget *body)
{
    discardWidgetLater(_body);
    _body = body;
    // The ring is centred at its own size; other bodies get no alignment and so fill the whole
    // area.
    _layoutBox->addWidget(body, 1, qobject_cast<LoadingRing *>(body) ? Qt::AlignCenter : Qt::Alignment());
    body->show();
}

// Builds the whole hub again for the present window. It needs home data, which holds for both
// callers: _loaded stores it first, and resizeEvent waits for a picker that only an earlier build
// can have set. Query state survives because it lives in the controller and the new widgets are
// created from it.
void AnalyzeScreen::_buildBody()
{
    // The panel outlives the layout that showed it until the host lets it go.
    if (QWidget *panel = _host->inlinePanel()) {
        // As a child of the old body the panel would be deleted along with it. It is parked hidden
        // under the screen until _onPanelChanged places it in the new layout.
        panel->hide();
        panel->setParent(this);
    }
    // These must be cleared before the pages are made. The builders below fill several of them
    // only when they are null, so an old value would go on pointing at a widget of the discarded
    // body.
    _picker = nullptr;
    _modeLine = nullptr;
    _chips = nullptr;
    _cta = nullptr;
    _sections = nullptr;
    _allSections.clear();
    _setups.clear();
    _split = nullptr;
    _duo = nullptr;
    _scroll = nullptr;
    _layout = layoutForWindow();
    QWidget *body = nullptr;
    switch (_layout) {
    case Layout::desktopSplit:
        _split = new AnalyzeDesktopSplit(_phonePage(), kPanelWidth);
        body = _split;
        break;
    case Layout::duoPages: {
        // The discovery page is passed as a function, so it is made when the duo widget asks for
        // it. The function has to return a widget even when the screen is gone, hence the blank
        // one.
        QPointer<AnalyzeScreen> self(this);
        _duo = new AnalyzeDuoPages(_setupPage(), [self]() -> QWidget * {
            return self ? self->_discoveryPage() : new QWidget;
        });
        body = _duo;
        break;
    }
    case Layout::single:
        // With an active fold both arrangements are built, so there are two setup columns and two
        // sets of history sections at once. That is why _setups and _allSections are lists.
        if (foldableState().activeFolds().isEmpty())
            body = new DuoFoldSplit(_phonePage(), nullptr, nullptr, 160);
        else
            body = new DuoFoldSplit(_phonePage(), _discoveryPage(), _setupPage(), 160);
        break;
    }
    // The new body is installed first, then the open panel is handed to its split or duo widget.
    _showBody(body);
    _onPanelChanged();
    // The single layout has no place for a panel, so one left open there is closed. This waits for
    // the next turn of the event loop, and the check is made again then in case a host has turned
    // up meanwhile.
    if (_host->inlinePanel() && !_host->hasInlineHost())
        QTimer::singleShot(0, this, &AnalyzeScreen::_closePanelWithoutHost);
}

void AnalyzeScreen::_closePanelWithoutHost()
{
    // The token is read at this moment, so the call names the panel that is open now and not one
    // seen when the timer was set.
    if (!_host->hasInlineHost())
        _host->closeInline(_host->inlinePanelToken());
}

// Also runs when a panel closes, passing on whatever the host then reports. At most one of the two
// is set after a build; in the single layout neither is, and nothing happens.
void AnalyzeScreen::_onPanelChanged()
{
    if (_split)
        _split->setPanel(_host->inlinePanel(), _host->inlinePanelToken());
    else if (_duo)
        _duo->setPanel(_host->inlinePanel(), _host->inlinePanelToken());
}

QScrollArea *AnalyzeScreen::_scrollPage(QWidget *content)
{
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    scroll->setWidget(content);
    // The sections grow after the page is set (a reload, a new mode's card).
    keepPageFittedToViewport(*scroll);
    return scroll;
}

// Puts the setup column and all sections into one scrolling page, used for the desktop split's hub
// and for the single layout.
QWidget *AnalyzeScreen::_phonePage()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const ShellMetrics metrics = ShellMetrics::of(this);
    column->setContentsMargins(0, 8, 0, int(std::lround(metrics.viewPadding.bottom())) + 120);
    column->setSpacing(0);
    column->addWidget(_setupColumn());
    column->addWidget(_sectionsFor(AnalyzeSectionsPart::all, false));
    column->addStretch(1);
    QScrollArea *scroll = _scrollPage(content);
    scroll->setObjectName(QStringLiteral("AnalyzeSingleColumn"));
    // Takes the slot only when it is free, while _setupPage overwrites it. When both pages are
    // built in one call, whose arguments C++ may evaluate in either order, the setup page
    // therefore ends up as the scroll target both ways.
    if (!_scroll)
        _scroll = scroll;
    return scroll;
}

// Carries the query controls and only the history sections; the discovery part has its own page
// beside it.
QWidget *AnalyzeScreen::_setupPage()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const QMarginsF insets = shellContentPadding(ShellMetrics::of(this), 24, 0, 8, 0);
    column->setContentsMargins(int(insets.left()), int(insets.top()), int(insets.right()), int(std::lround(insets.bottom())));
    column->setSpacing(0);
    column->addWidget(_setupColumn());
    column->addWidget(_sectionsFor(AnalyzeSectionsPart::history, false));
    column->addStretch(1);
    QScrollArea *scroll = _scrollPage(content);
    scroll->setObjectName(QStringLiteral("AnalyzeSetupPage"));
    _scroll = scroll;
    return scroll;
}

// Leaves _scroll alone on purpose: choosing a card here scrolls the page with the query controls
// back to the top, not this one.
QWidget *AnalyzeScreen::_discoveryPage()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const ShellMetrics metrics = ShellMetrics::of(this);
    // In the side panel pose the bottom view padding is left out, so the margin is just 24.
    // Otherwise a padding of 20 would give 44.
    const double bottomInset = shellSidePanelPose(metrics) ? 0 : metrics.viewPadding.bottom();
    column->setContentsMargins(0, 8, 0, 24 + int(std::lround(bottomInset)));
    column->setSpacing(0);
    column->addWidget(_sectionsFor(AnalyzeSectionsPart::discovery, true));
    column->addStretch(1);
    QScrollArea *scroll = _scrollPage(content);
    scroll->setObjectName(QStringLiteral("AnalyzeDiscoveryPage"));
    return scroll;
}

// Edits go one way round: a handler changes the controller, its signal reaches _onQueryChanged,
// and that sets the state of the widgets. Handlers that only touch the query hold the controller
// itself; those that need the screen go through the guarded pointer.
QWidget *AnalyzeScreen::_setupColumn()
{
    const AnalyzeQueryState &state = controller().state();
    auto *setup = new QWidget;
    setup->setObjectName(QStringLiteral("AnalyzeSetupColumn"));
    auto *column = paddedColumn(setup, QMargins(20, 0, 20, 0), 0);
    column->addWidget(new AnalyzeHeader(*_router));
    column->addSpacing(12);
    QPointer<AnalyzeScreen> self(this);
    AnalyzeQueryController *query = &controller();
    auto *picker = new AdaptivePassagePicker(state, {.onPickSlot = [self](int slot) { if (self) self->_pickSlot(slot); },
                                                     .onRemove = [query](int index) { query->removePassage(index); },
                                                     .onAdd = [self] { if (self) self->_addPassage(); },
                                                     .onMakeAnchor = [query](int index) { query->makeAnchor(index); }});
    column->addWidget(picker);
    column->addSpacing(16);
    auto *line = new AnalyzeModeLine(state);
    column->addWidget(line);
    column->addSpacing(10);
    auto *chips = new AnalyzeModeChips(
        state, [query](WeightKind kind) { query->setWeightKind(kind); },
        [query](AnalyzeLinkType type) { query->setReferenceType(type); });
    column->addWidget(chips);
    column->addSpacing(16);
    auto *cta = new AnalyzeCta(state, [self] { if (self) self->_analyze(); });
    column->addWidget(cta);
    // The public accessors report the first column built since the last reset, while every column
    // is kept in _setups for updates.
    if (!_picker) {
        _picker = picker;
        _modeLine = line;
        _chips = chips;
        _cta = cta;
    }
    _setups.append({picker, line, chips, cta});
    return setup;
}

// Wires the cards of one part to the query. Pairs, clusters, featured verses and the topic of the
// day fill the query and start the analysis at once. Heavy verses and recent verses or clusters
// only fill it, leaving the start to the user. A recent pair is launched from its own data and
// leaves the query as it is.
AnalyzeContextualSections *AnalyzeScreen::_sectionsFor(AnalyzeSectionsPart part, bool asGrid)
{
    QPointer<AnalyzeScreen> self(this);
    AnalyzeQueryController *query = &controller();
    const auto scroll = [self] { if (self) self->_scrollToTop(); };
    const auto analyze = [self] { if (self) self->_analyze(); };
    AnalyzeSectionsActions actions{
        .onSeeAllPairs = [self] { if (self) self->_seeAllPairs(); },
        .onSeeAllVerses = [self] { if (self) self->_seeAllVerses(); },
        .onSeeAllClusters = [self] { if (self) self->_seeAllClusters(); },
        .onOpenMyAnalyses =
            [self] {
                if (self && self->_router)
                    self->_router->push(QStringLiteral("/analyze/my-analyses"));
            },
        .onBrowseTopics = [self] { if (self) startDetached(browseTopics(self)); },
        .onRecentPair =
            [self](const RecentAnalysis &recent) {
                if (self)
                    startDetached(launchReferenceAnalysis(self.data(), self->launchServices(), recent.pair.a,
                                                          recent.pair.b, recent.pair.referenceType(),
                                                          self->_host->inlinePresenter()));
            },
        .onPair =
            [query, scroll, analyze](const AnalysisPair &pair) {
                // The query is set before analyze runs, because _analyze takes its passages and
                // mode from the controller and not from the card.
                query->setPair(pair.a, pair.b, pair.type);
                scroll();
                analyze();
            },
        .onCluster =
            [query, scroll, analyze](const StarterCluster &cluster) {
                query->setCluster(cluster.refs);
                scroll();
                analyze();
            },
        .onFeaturedVerse =
            [query, scroll, analyze](const FeaturedVerse &verse) {
                // An entry with several passages becomes a cluster query, which can lead to
                // another analysis mode than a single verse.
                if (verse.isMultiPassage())
                    query->setCluster(verse.allPassages());
                else
                    query->setSingle(verse.ref);
                scroll();
                analyze();
            },
        .onTopicOfDay =
            [query, scroll, analyze](const FeaturedTopicVerse &topicVerse) {
                query->setSingle(topicVerse.ref, WeightKind::topic);
                scroll();
                analyze();
            },
        .onHeavyVerse =
            [query, scroll](const HeavyVerse &verse) {
                query->setSingle(verse.ref);
                scroll();
            },
        .onRecentVerse =
            [query, scroll](const RecentVerse &verse) {
                query->setSingle(verse.passage);
                scroll();
            },
        .onRecentCluster =
            [query, scroll](const RecentCluster &cluster) {
                query->setCluster(cluster.passages);
                scroll();
            },
    };
    auto *sections = new AnalyzeContextualSections(*_homeData, controller().state(), std::move(actions), part, asGrid);
    // The discovery part never fills this slot, so the accessor gives the history or full sections
    // in whatever order the pages are made.
    if (!_sections && part != AnalyzeSectionsPart::discovery)
        _sections = sections;
    _allSections.append(sections);
    return sections;
}

// Updates every set of controls and sections, including those of an arrangement built alongside.
// It also runs for changes made outside the hub, as the controller is shared by the app.
void AnalyzeScreen::_onQueryChanged()
{
    const AnalyzeQueryState &state = controller().state();
    for (const SetupParts &setup : std::as_const(_setups)) {
        if (setup.picker)
            setup.picker->setState(state);
        if (setup.line)
            setup.line->setState(state);
        if (setup.chips)
            setup.chips->setState(state);
        if (setup.cta)
            setup.cta->setState(state);
    }
    for (const QPointer<AnalyzeContextualSections> &sections : std::as_const(_allSections))
        if (sections)
            sections->setQuery(state);
}

// Works on a copy of the state, so the mode and the launch arguments belong to one moment even if
// the query changes while a launch is starting.
void AnalyzeScreen::_analyze()
{
    const AnalyzeQueryState state = controller().state();
    const AnalysisInlinePresenter present = _host->inlinePresenter();
    switch (state.mode()) {
    case AnalyzeMode::synthesis:
        startDetached(launchSynthesisAnalysis(this, launchServices(), state.passages, state.referenceType, present));
        break;
    case AnalyzeMode::reference:
        // Reference mode has to mean at least two passages, since the first two are indexed
        // directly here.
        startDetached(launchReferenceAnalysis(this, launchServices(), state.passages[0], state.passages[1],
                                              state.referenceType, present));
        break;
    case AnalyzeMode::verseWeight:
        // No passage chosen: nothing to analyse.
        if (const std::optional<PassageRef> anchor = state.anchor())
            startDetached(launchVerseWeightAnalysis(this, launchServices(), state.weightKind, *anchor, present));
        break;
    }
}

void AnalyzeScreen::_pickSlot(int slot) { startDetached(pickInto(this, slot)); }

QCoro::Task<> AnalyzeScreen::pickInto(QPointer<AnalyzeScreen> self, int slot)
{
    if (!self)
        co_return;
    // Copied into the coroutine so that the function and what it captured stay alive while the
    // user picks, even if the screen and its services go away.
    auto pick = self->_services.pickPassage;
    QCoro::Task<std::optional<PassageRef>> picking = pick(self.data(), self->readingTranslation());
    const std::optional<PassageRef> passage = co_await std::move(picking);
    // Cancelling the picker leaves the query unchanged.
    if (!passage || !self)
        co_return;
    AnalyzeQueryController &query = self->controller();
    // Compared with the count after the wait, as the query can change while the picker is open.
    // With three passages, slot 1 replaces the second; with one passage left, slot 1 appends.
    // kAppendSlot lies beyond any count and so appends.
    if (slot < query.state().passages.size())
        query.replacePassage(slot, *passage);
    else
        query.addPassage(*passage);
}

void AnalyzeScreen::_scrollToTop()
{
    if (!_scroll)
        return;
    // Starts from the present offset, for example 900 down to 0. Without this the animation would
    // begin at its last value, usually 0 after an earlier run, and the page would jump.
    _scrollAnimation->setValue(_scroll->verticalScrollBar()->value());
    _scrollAnimation->animateTo(0, motionDuration(kScrollToTop), easeOutCubicCurve());
}

QCoro::Task<> AnalyzeScreen::browseTopics(QPointer<AnalyzeScreen> self)
{
    // Router and controller are fetched before the wait, because the screen they come from may be
    // gone afterwards.
    QPointer<Router> router = self->_router;
    AnalyzeQueryController *query = &self->controller();
    const std::optional<QVariant> result = co_await pushAwaitingResult(router, QStringLiteral("/analyze/browse-topics"));
    // The query is the app's: the chosen verse goes into it even when the hub is gone.
    if (const std::optional<HeavyVerse> verse = routeResultOf<HeavyVerse>(result)) {
        query->setSingle(verse->ref);
        if (self)
            self->_scrollToTop();
    }
}

void AnalyzeScreen::_seeAllPairs() { startDetached(seeAll(this, QStringLiteral("pairs"))); }

void AnalyzeScreen::_seeAllVerses() { startDetached(seeAll(this, QStringLiteral("verses"))); }

void AnalyzeScreen::_seeAllClusters() { startDetached(seeAll(this, QStringLiteral("clusters"))); }

// The word passed as kind ends the route path and is one that analyzeSeeAllKindOf tells apart.
// Unlike browseTopics, a result is dropped when the hub has gone, since the analysis it would
// start is launched from the hub.
QCoro::Task<> AnalyzeScreen::seeAll(QPointer<AnalyzeScreen> self, QString kind)
{
    QPointer<Router> router = self->_router;
    const std::optional<QVariant> result = co_await pushAwaitingResult(router, QStringLiteral("/analyze/see-all/") + kind);
    if (!self)
        co_return;
    AnalyzeQueryController &query = self->controller();
    // The item's type says which list it came from. Types must match exactly, so at most one
    // branch applies; going back without a choice matches none and starts nothing.
    if (const auto pair = routeResultOf<AnalysisPair>(result))
        query.setPair(pair->a, pair->b, pair->type);
    else if (const auto verse = routeResultOf<FeaturedVerse>(result))
        query.setSingle(verse->ref);
    else if (const auto cluster = routeResultOf<StarterCluster>(result))
        query.setCluster(cluster->refs);
    else
        co_return;
    self->_scrollToTop();
    self->_analyze();
}

// Rebuilds only when the window crosses into another layout; other size changes are left to the Qt
// layouts. Before the hub exists there is nothing to rebuild, and the first build picks the layout
// for the size of that time.
void AnalyzeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!_picker || layoutForWindow() == _layout)
        return;
    _buildBody();
}

void AnalyzeScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::scaffold());
}

} // namespace lectorio
