/*
 * Draws the page of one Strong's number from the providers' state and rebuilds it when that state
 * changes. Changes of dossier, depth, tab or width class go through _scheduleRebuild, which folds
 * a burst into one deferred _rebuild. That picks a ring, an error, an empty state or the full
 * body, which _buildBody, _buildCards and _scrolling assemble for the current layout. Tab, sort
 * order, scroll offset and header are carried over on the screen itself, as the widgets below are
 * replaced. No cards appear until _publishStrong has selected this word.
 */
#include "features/lexicon/presentation/screens/lexeme_screen.h"

#include "features/insights/application/insights_providers.h"
#include "features/lexicon_text/application/concordance_trail_store.h"
#include "features/lexicon_text/presentation/widgets/concordance_trail_navigation.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/presentation/widgets/lexeme_analytics_sections.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_tab.h"
#include "features/lexicon/presentation/widgets/lexeme_family_section.h"
#include "features/lexicon/presentation/widgets/lexicon_landing_cards.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "services/recents/recent_lexemes_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

#include <exception>

namespace lectorio {

namespace {

constexpr double kDossierBesideWidth = 720;

// Rethrows the stored exception, since an exception_ptr can't be read directly. The pointer must
// not be null, which _rebuild tests first. Anything not derived from std::exception gives an empty
// text, and lexemeErrorState then leaves that line out.
QString lexemeErrorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return {};
    }
}

// The holder takes ownership, so callers can pass a widget that has no parent yet.
QWidget *lexemeCentred(QWidget *content, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *column = new QVBoxLayout(holder);
    column->addStretch(1);
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);
    content->setParent(holder);
    return holder;
}

QWidget *lexemeEmptyState(QWidget *parent)
{
    auto *text = new KitText(QStringLiteral("No lexicon entry for this word."),
                             KitTextStyle{kitFont(14), [] { return AppColors::textSecondary(); }, 0, false});
    text->setObjectName(QStringLiteral("LexemeEmptyState"));
    return lexemeCentred(text, parent);
}

QWidget *lexemeErrorState(const QString &error, QWidget *parent)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("LexemeErrorState"));
    auto *column = new QVBoxLayout(box);
    column->setSpacing(8);
    column->addWidget(new KitIcon(QStringLiteral("cloud_off"), 36, [] { return AppColors::textMuted(); }, box), 0,
                      Qt::AlignHCenter);
    column->addWidget(new KitText(QStringLiteral("Couldn't load this word."),
                                  KitTextStyle{kitFont(15, 600), {}, 0, false, 0, Qt::AlignHCenter}, box),
                      0, Qt::AlignHCenter);
    if (!error.isEmpty())
        column->addWidget(new KitText(error, KitTextStyle{kitFont(12), [] { return AppColors::textMuted(); }, 0, true, 0,
                                                          Qt::AlignHCenter},
                                      box),
                          0, Qt::AlignHCenter);
    return lexemeCentred(box, parent);
}

} // namespace

// The connections are made before the cell is warmed, so an early change is not missed. The first
// _rebuild runs before this word is selected, so it can't show any cards yet.
LexemeScreen::LexemeScreen(QString strong, LexemePageServices services, QWidget *parent)
    : QWidget(parent), _strong(std::move(strong)), _services(services), _root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("LexemeScreen"));
    fillBackground(*this, AppColors::scaffold());
    _root->setContentsMargins(0, 0, 0, 0);
    _root->setSpacing(0);
    LexiconProviders &providers = *_services.providers;
    connect(&providers.dossier(), &MemoCellSignals::changed, this, &LexemeScreen::_scheduleRebuild);
    // Compares with the depth last built, so a change of the view state that leaves the depth
    // alone doesn't throw the page away.
    connect(&providers.viewState(), &LexiconViewState::changed, this, [this] {
        if (_services.providers->viewState().depth() != _builtDepth)
            _scheduleRebuild();
    });
    startDetached(warmLexiconCell(QPointer<MemoCell<std::optional<LexemeDossier>>>(&providers.dossier())));
    _rebuild();
    // The first frame shows what the provider holds; the selection follows it.
    deferCall(this, [this] { _publishStrong(); });
}

void LexemeScreen::setTab(LexemeTab tab)
{
    // Another tab's cards start at their top: the offset of the tab left says nothing of them.
    if (tab != _tab)
        _startTabAtTop = true;
    _tab = tab;
    _scheduleRebuild();
}

// Hands the word to the shared providers. Until _published is set, the dossier cell may still hold
// the word selected before, so _rebuild shows the ring even if the cell has a value. The flag is
// therefore set only after the selection.
void LexemeScreen::_publishStrong()
{
    LexiconProviders &providers = *_services.providers;
    providers.viewState().resetForNewLemma();
    providers.setSelectedStrong(_strong);
    providers.recentLexemes().record(_strong);
    _published = true;
    _scheduleRebuild();
}

void LexemeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Measured on the window, as in _rebuild; if the two measured different widgets, they could
    // disagree and each resize would rebuild again.
    const double width = window()->width();
    // Only crossing a threshold costs a rebuild: 700 to 719 px keeps the widgets, while 719 to 720
    // flips _wideDossier and redraws.
    if (lexemePageLayoutFor(width) != _layout || (width >= kDossierBesideWidth) != _wideDossier)
        _scheduleRebuild();
}

// The first caller queues the rebuild and later ones see the flag, so a tab change and a dossier
// change together draw once. The delay also lets a press handler in a card finish before its page
// is replaced.
void LexemeScreen::_scheduleRebuild()
{
    if (_rebuildQueued)
        return;
    _rebuildQueued = true;
    // A rebuild made meanwhile, as the page opens, already drew what this one would.
    deferCall(this, [this] {
        if (_rebuildQueued)
            _rebuild();
    });
}

void LexemeScreen::_chooseDepth(LexiconDepth depth)
{
    // Nothing is redrawn from here: the view state's changed signal finds a depth other than
    // _builtDepth and schedules the rebuild.
    startDetached(_services.providers->viewState().setDepth(depth));
}

void LexemeScreen::_rebuild()
{
    _rebuildQueued = false;
    // Read before the old scroll area is dropped. The exchange clears the request as it reads it,
    // so it counts once: a tab change starts at 0, while a later change of depth at offset 840
    // returns to 840.
    const int scrolled = _scroll && !std::exchange(_startTabAtTop, false) ? _scroll->verticalScrollBar()->value() : 0;
    const double width = window()->width();
    _layout = lexemePageLayoutFor(width);
    _wideDossier = width >= kDossierBesideWidth;
    LexiconProviders &providers = *_services.providers;
    // Depth, layout and dossier width are set before anything is built, because the header, bars
    // and cards read them.
    _builtDepth = providers.viewState().depth();
    hideAndDeleteLater(_page);
    // These point into the page just given up, which may live on until the event loop runs.
    // Clearing them by hand, the QPointer too, keeps the accessors and _growNearEnd off the old
    // widgets.
    _tabBar = nullptr;
    _subBar = nullptr;
    _scroll = nullptr;
    _buildHeaderIfStale();
    _page = new QWidget(this);
    auto *column = flushColumn(_page, 0);

    MemoCell<std::optional<LexemeDossier>> &dossier = providers.dossier();
    // The value is an optional inside an optional: the outer is empty while nothing has arrived,
    // the inner when no word was found. A reload hides an old error behind the ring. Either an
    // entry or statistics is enough for the cards; only a word with neither counts as empty.
    if (dossier.error() && !dossier.isLoading())
        _body = lexemeErrorState(lexemeErrorText(dossier.error()), _page);
    else if (!_published || dossier.isLoading() || !dossier.value())
        _body = lexemeCentred(new LoadingRing(nullptr, 28, 2), _page);
    else if (!*dossier.value() || (!(*dossier.value())->entry && !(*dossier.value())->stats))
        _body = lexemeEmptyState(_page);
    else
        _body = _buildBody(**dossier.value(), _page);
    column->addWidget(_body, 1);
    // The cards show together once each has its data, so that none grows or
    // shrinks under a press after the page is shown.
    showWhenSectionsFilled(*_body, *column, [this] { return lexemeCentred(new LoadingRing(nullptr, 28, 2), _page); });
    _root->addWidget(_page);
    _page->show();
    // The new scroll area may not be laid out yet, and a plain setValue would be cut to its
    // present range.
    if (_scroll)
        restoreOffsetWhenReachable(*_scroll, scrolled);
}

// The header outlives the body's rebuilds while its depth toggle stays right:
// a Back pressed as the word loads is not lost with the page under it.
void LexemeScreen::_buildHeaderIfStale()
{
    const bool wantsToggle = _layout == LexemePageLayout::topTabs;
    // With a toggle the header must also match the depth, so a change of depth replaces it in the
    // top-tab layout. In the others the sub bar takes the depth and the header stays.
    if (_header && wantsToggle == (_headerToggle != nullptr) && (!wantsToggle || _headerDepth == _builtDepth))
        return;
    hideAndDeleteLater(_header);
    _headerDepth = _builtDepth;
    _headerToggle = wantsToggle
        ? makeLexiconDepthToggle(_builtDepth, [this](LexiconDepth d) { _chooseDepth(d); }, false)
        : nullptr;
    _header = new QWidget(this);
    auto *row = flushRow(_header, 0);
    // The depth toggle ends the row as far in from the window's edge as the tabs below start.
    row->setContentsMargins(0, 0, _headerToggle ? kLexemeBarInset : 0, 0);
    row->addWidget(new PageHeader(QStringLiteral("Lexicon"), 22, *_services.router, _headerToggle, nullptr, _header));
    // Index 0 puts a replaced header back above the page.
    _root->insertWidget(0, _header);
    _header->show();
}

// The sub bar is left out with top tabs, where the header has the depth toggle, and the tab bar in
// the single column; their pointers then stay null. The scroll area alone has stretch 1, so spare
// height goes to the cards.
QWidget *LexemeScreen::_buildBody(const LexemeDossier &dossier, QWidget *parent)
{
    auto *body = new QWidget(parent);
    auto *column = flushColumn(body, 0);
    const auto onDepth = [this](LexiconDepth d) { _chooseDepth(d); };
    const auto onTab = [this](LexemeTab tab) { setTab(tab); };
    switch (_layout) {
    case LexemePageLayout::bottomTabs:
        _subBar = new LexemeSubBar(dossier, _builtDepth, onDepth, body);
        column->addWidget(_subBar);
        column->addWidget(_scrolling(_buildCards(dossier, nullptr), body), 1);
        _tabBar = new LexemeTabBar(_tab, false, onTab, shellBottomDockInset(ShellMetrics::of(this)), body);
        column->addWidget(_tabBar);
        break;
    case LexemePageLayout::column:
        _subBar = new LexemeSubBar(dossier, _builtDepth, onDepth, body);
        column->addWidget(_subBar);
        column->addWidget(_scrolling(_buildCards(dossier, nullptr), body), 1);
        break;
    case LexemePageLayout::topTabs:
        _tabBar = new LexemeTabBar(_tab, true, onTab, 0, body);
        column->addWidget(_tabBar);
        column->addWidget(_scrolling(_buildCards(dossier, nullptr), body), 1);
        break;
    }
    return body;
}

QWidget *LexemeScreen::_buildCards(const LexemeDossier &dossier, QWidget *parent)
{
    auto *cards = new QWidget(parent);
    cards->setObjectName(QStringLiteral("LexemeCards"));
    cards->setMaximumWidth(int(kLexemeBodyMaxWidth));
    auto *column = new QVBoxLayout(cards);
    const bool narrow = _layout == LexemePageLayout::bottomTabs;
    column->setContentsMargins(narrow ? 12 : 20, 16, narrow ? 12 : 20, 28);
    column->setSpacing(14);
    const LexemePageServices s = _services;
    const auto add = [column, cards](QWidget *section) {
        section->setParent(cards);
        column->addWidget(section);
    };
    // Dereferences dossier.stats untested, so callers check it first: a word can have an entry and
    // no statistics.
    const auto canon = [this, &s, &dossier, &add] {
        // The section reports its sort order back to _sort, so the next rebuild opens the list in
        // the same order.
        add(new LexemeCanonSection(s, *dossier.stats, _layout != LexemePageLayout::bottomTabs, _sort,
                                   [this](CanonListSort sort) { _sort = sort; }));
        add(new LexemeChapterLineSection(s, dossier));
    };
    const auto headCards = [&] {
        add(new LexemeIndexPackSection(s));
        add(new LexemeDossierSection(s, dossier, _wideDossier));
        add(new LexemeSenseSection(s));
        add(new LexemeMissingDataSection(s, dossier));
        add(new LexemeDefinitionSection(s));
    };
    if (_layout == LexemePageLayout::column) {
        headCards();
        add(new LexemeRootFamilySection(s, dossier.strong));
        if (dossier.stats) {
            add(new LexemeKpiSection(s, *dossier.stats));
            add(new LexemeHistoryCard(s, dossier));
            add(new LexemeFilterSection(s));
        }
        add(new LexemeComparisonSection(s, dossier));
        // No jump is passed, as the single column has the concordance further down the same page;
        // the data tab passes one to the occurrences tab.
        add(new LexemeRenderingsSection(s, dossier, {}));
        if (dossier.stats)
            canon();
        add(new LexemeParsingSection(s));
        add(new LexemeAuthorShareSection(s));
        add(new LexemeCollocationSection(s, dossier));
        add(new LexemeConcordanceSection(s, dossier));
        add(new LexiconMethodNote);
    } else {
        switch (_tab) {
        case LexemeTab::overview:
            headCards();
            if (dossier.stats)
                add(new LexemeKpiSection(s, *dossier.stats));
            add(new LexemePeerGroupSection(s, [this] { setTab(LexemeTab::data); }));
            add(new LexemeRootFamilySection(s, dossier.strong));
            if (dossier.stats)
                add(new LexemeHistoryCard(s, dossier));
            add(new LexemeAuthorShareSection(s));
            add(new LexiconMethodNote);
            break;
        case LexemeTab::data:
            add(new LexemeFilterSection(s));
            add(new LexemeComparisonSection(s, dossier));
            add(new LexemeRenderingsSection(s, dossier, [this] { setTab(LexemeTab::occurrences); }));
            if (dossier.stats)
                canon();
            add(new LexemeParsingSection(s));
            add(new LexemeCollocationSection(s, dossier));
            break;
        case LexemeTab::map:
            add(new LexemeConnectionsTab(lexemeMapServices(s), std::nullopt));
            break;
        case LexemeTab::occurrences:
            add(new LexemeFilterSection(s));
            if (dossier.stats)
                add(new LexemeDistributionSection(s, *dossier.stats));
            add(new LexemeConcordanceSection(s, dossier));
            break;
        }
    }
    column->addStretch(1);
    return cards;
}

QWidget *LexemeScreen::_scrolling(QWidget *cards, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("LexemeScroll"));
    makePlainVerticalScroll(*scroll);
    auto *holder = new QWidget;
    auto *centre = flushRow(holder);
    // The cards take the full width up to their maximum, and what is left goes to the two empty
    // sides, which centres them.
    centre->addStretch(0);
    centre->addWidget(cards, 1);
    centre->addStretch(0);
    cards->setParent(holder);
    scroll->setWidget(holder);
    _scroll = scroll;
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _growNearEnd(); });
    return scroll;
}

// Raises the concordance limit as the reader nears the end of the page. The loading test keeps the
// further scroll events of a drag from raising it again while a load runs.
void LexemeScreen::_growNearEnd()
{
    if (!_scroll)
        return;
    const QScrollBar *bar = _scroll->verticalScrollBar();
    if (bar->value() < bar->maximum() - kLexemeGrowWithinPixels)
        return;
    LexiconProviders &providers = *_services.providers;
    const std::optional<QList<LexemeOccurrence>> &loaded = providers.occurrences().value();
    if (!loaded || providers.occurrences().isLoading())
        return;
    // A total not loaded yet and one loaded as unknown both become nullopt here.
    const std::optional<int> total = providers.occurrenceTotal().value().value_or(std::nullopt);
    LexiconViewState &state = providers.viewState();
    if (const std::optional<int> target = lexemeConcordanceGrowth(int(loaded->size()), state.concordanceLimit(), total))
        state.showMoreConcordance(*target);
}

QWidget *buildLexemeScreen(const QString &strong, Router &router, AppServices &services)
{
    ConcordanceTrailStore &trail = services.featureStore<ConcordanceTrailStore>();
    QPointer<Router> routes(&router);
    // The trail is started first, because the verse to open is then read back from the store. The
    // store is held by reference and must outlive the page; the router is guarded, and without it
    // the trail starts but nothing is opened.
    LexiconTrailStarter startTrail = [&trail, routes](const LexiconTrailStart &start) {
        startLexiconConcordanceTrail(trail, start);
        if (routes && trail.current())
            goToTrailVerse(*routes, *trail.current());
    };
    return new LexemeScreen(
        strong, LexemePageServices{&services.featureStore<LexiconProviders>(), &services.assetPackStore(), &router,
                                   verseActionsServices(services, &router), std::move(startTrail),
                                   &services.featureStore<InsightsProviders>(), &services.readingPreferencesStore()});
}

} // namespace lectorio
