/*
 * Shows one topic and everything tied to it, drawing on the study store, the scan store and
 * several asynchronous loads. Each load writes its own fields and calls _rebuild, which makes the
 * whole page anew from whatever has arrived, so the loads may finish in any order. A saved scan is
 * kept apart from the tagged material and merged in when read. The letters, hymns and notes tabs
 * show their cards in pages: scrolling raises the visible count, and new cards are added to the
 * grid in place. Every coroutine checks that the screen still exists after a wait before using it.
 */
#include "features/topics/presentation/screens/topic_detail_screen.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/study/bible_study_store.h"
#include "features/topics/application/topic_locations.h"
#include "features/topics/application/topic_scan_hydration.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topic_orbit/presentation/widgets/topic_orbit_section.h"
#include "features/topics/application/topic_scan_scripture_merge.h"
#include "features/topics/presentation/widgets/detail/topic_detail_hero.h"
#include "features/topics/presentation/widgets/detail/topic_historical_chart.h"
#include "features/topics/presentation/widgets/detail/topic_related_cards.h"
#include "features/topics/presentation/widgets/detail/topic_related_layout.h"
#include "features/topics/presentation/widgets/detail/topic_scripture_section.h"
#include "features/topics/presentation/widgets/scan/topic_scan_sheet.h"
#include "features/topics/presentation/widgets/topic_edit_dialog.h"
#include "features/topics/presentation/widgets/topic_passage_card.h"
#include "features/topics/presentation/widgets/topic_quiz_button.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_canon.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "services/links/share_links.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_scripture_queries.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/settle_layouts.h"
#include "shared/widgets/sheets/share_link.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kTopicPageSide = 20;
const QColor kStaleAmber{0xF5, 0xB6, 0x42};

// A text button: the label in the primary colour, bold.
class TopicTextButton final : public TapSurface {
public:
    TopicTextButton(const QString &label, std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        // The label is part of the object name, so the button in the banner is found as
        // "TopicTextButton:Re-scan".
        setObjectName(QStringLiteral("TopicTextButton:") + label);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 4, 8, 4);
        layout->addWidget(new KitText(label, {.font = kitFont(13.5, 700), .colour = &AppColors::primary, .wrap = false}));
    }
};

QSet<QString> letterIdsOf(const QList<TopicLetterSummary> &letters)
{
    QSet<QString> ids;
    for (const TopicLetterSummary &letter : letters)
        ids.insert(letter.id);
    return ids;
}

} // namespace

TopicDetailScreen::TopicDetailScreen(QString topicId, Router &router, Stores stores, QWidget *parent)
    : QWidget(parent), _topicId(std::move(topicId)), _router(&router), _stores(stores), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("TopicDetailScreen"));
    fillBackground(*this, AppColors::scaffold());
    auto *layout = flushColumn(this, 0);
    _header = new QWidget;
    _header->setObjectName(QStringLiteral("TopicDetailHeader"));
    auto *headerLayout = new QVBoxLayout(_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_header);
    _scroll->setObjectName(QStringLiteral("TopicDetailBody"));
    makePlainVerticalScroll(*_scroll);
    layout->addWidget(_scroll, 1);
    QScrollBar *bar = _scroll->verticalScrollBar();
    // While the handle is being dragged the scroll counts as unfinished, and the release below
    // reports the end. Wheel and key scrolling has no handle held down, so each step counts as
    // ended.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar] { _onScroll(!bar->isSliderDown()); });
    connect(bar, &QScrollBar::sliderReleased, this, [this] { _onScroll(true); });
    // A page added under the cards moves the end away: the next end pages again.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar] {
        _paging.onScroll(bar->value(), bar->maximum(), false, _currentTabTotal());
    });
    connect(&_stores.study, &BibleStudyStore::changed, this, &TopicDetailScreen::_onStoresChanged);
    connect(&_stores.scans, &TopicScanResultsStore::changed, this, &TopicDetailScreen::_onStoresChanged);
    // Letters and hymns come from services and not from the two stores above, so a change in their
    // storage needs a new load; a rebuild alone would show the old lists.
    connect(&LetterStorageService::instance(), &LetterStorageService::changed, this,
            [this] { startDetached(_loadLetters(this, _topicId)); });
    connect(&HymnStorageService::instance(), &HymnStorageService::changed, this,
            [this] { startDetached(_loadHymns(this, _topicId)); });
    // Called by hand because no change signal has come yet. It runs before the loads so that
    // _loadLetters already finds a saved scan in _scan and can include its letters in the chart
    // references.
    _onStoresChanged();
    _startLoads();
}

TopicDetailScreen::~TopicDetailScreen() = default;

// Looked up afresh at each call, so a rename or a new colour shows at the next rebuild. Empty once
// the topic is no longer in the store, which callers must allow for.
std::optional<Topic> TopicDetailScreen::topic() const
{
    for (const Topic &topic : _stores.study.topics())
        if (topic.id == _topicId)
            return topic;
    return std::nullopt;
}

void TopicDetailScreen::_startLoads()
{
    startDetached(_loadLetters(this, _topicId));
    startDetached(_loadHymns(this, _topicId));
    startDetached(_loadScripture(this, _topicId));
}

// Merged at each call instead of stored, since the tagged letters and the scan's letters arrive
// from separate loads.
QList<TopicLetterSummary> TopicDetailScreen::allLetters() const { return mergedTopicLetters(_letters, _scanLetters); }

QList<TopicHymnSummary> TopicDetailScreen::allHymns() const { return mergedTopicHymns(_hymns, _scanHymns); }

TopicScriptureSources TopicDetailScreen::mergedScripture() const
{
    // With no scan there is nothing to merge, and the loaded sources are returned as they are.
    if (!_scan)
        return _scriptureSources;
    return mergeScanScripture(_scriptureSources, _chartRefs, _scan, _scanLetters);
}

bool TopicDetailScreen::isStale() const
{
    const std::optional<Topic> shown = topic();
    return shown && topicScanIsStale(_scan, *shown);
}

void TopicDetailScreen::selectTab(TopicRelatedTab tab)
{
    // Choosing the open tab again keeps its loaded pages and the page as it stands.
    if (tab == _tab)
        return;
    _tab = tab;
    // The visible count belongs to the tab being left; without the reset the new tab would start
    // with as many cards as the old one had reached.
    _paging.reset();
    _rebuild();
}

void TopicDetailScreen::_onStoresChanged()
{
    // A change elsewhere in the stores leaves the page as the reader has it (a view chosen, a list
    // opened); the connections tab reads the study store itself and is built again at each change.
    ShownOfStores shown{topic(), _stores.study.getPassagesForTopic(_topicId), _stores.scans.resultFor(_topicId)};
    if (shown == _shownOfStores && _tab != TopicRelatedTab::connections)
        return;
    _shownOfStores = shown;
    // The scan goes first, so that the rebuild draws with the new _scan and without the former
    // scan's letters and hymns.
    _maybeHydrateScan(shown.scan);
    _rebuild();
}

// Takes over the stored scan and fetches the letters and hymns it names. The scan time serves as
// the key: the same time means the same scan, whose items are already loaded or on their way, so a
// change to the topic alone starts no new fetch. No scan counts as key 0.
void TopicDetailScreen::_maybeHydrateScan(const std::optional<TopicScanResult> &result)
{
    _scan = result;
    const qint64 key = result ? result->scannedAt : 0;
    if (key == _hydratedKey)
        return;
    _hydratedKey = key;
    // Emptied before the fetch, so that the former scan's items are not shown beside the new scan
    // while it loads.
    _scanLetters.clear();
    _scanHymns.clear();
    if (!result || (result->letters.isEmpty() && result->hymns.isEmpty()))
        return;
    _hydrating = true;
    startDetached(_hydrateScan(this, *result));
}

// Fills in the cards of a scan in two steps: first the letters and hymns, then the catalogue's
// scripture references and portraits. The result is taken by value because the coroutine runs on
// after its caller has returned.
QCoro::Task<> TopicDetailScreen::_hydrateScan(QPointer<TopicDetailScreen> self, TopicScanResult result)
{
    // A newer scan may replace this one during a wait. If scan 100 is loading when scan 200 is
    // stored, the two times differ and the items of 100 are dropped; the fetch started for 200
    // fills the page.
    const auto stillCurrent = [&self, &result] {
        return self && (self->_scan ? self->_scan->scannedAt : 0) == result.scannedAt;
    };
    QCoro::Task<QList<TopicLetterSummary>> lettersTask = TopicScanHydration::letters(result.letters);
    const QList<TopicLetterSummary> letters = co_await std::move(lettersTask);
    QCoro::Task<QList<TopicHymnSummary>> hymnsTask = TopicScanHydration::hymns(result.hymns);
    const QList<TopicHymnSummary> hymns = co_await std::move(hymnsTask);
    if (!stillCurrent())
        co_return;
    self->_scanLetters = letters;
    self->_scanHymns = hymns;
    // The catalogue is needed only for letters, so a scan with hymns alone is finished here.
    if (letters.isEmpty()) {
        self->_hydrating = false;
        self->_rebuild();
        co_return;
    }
    // Shows the cards now; the chart references and portraits follow once the catalogue is in.
    self->_rebuild();
    QCoro::Task<LetterLibrary> catalogueTask = LetterDataService::instance().loadCatalogFull();
    const LetterLibrary catalogue = co_await std::move(catalogueTask);
    if (!stillCurrent())
        co_return;
    // Covers tagged and scanned letters together, because this replaces the whole set of
    // references and the chart draws both kinds.
    self->_chartRefs = topicChartRefs(catalogue.scriptureRefs, letterIdsOf(self->allLetters()));
    self->_portraits = catalogue.portraits;
    self->_hydrating = false;
    self->_rebuild();
}

// Draws twice: the letter cards as soon as they are known, then again with portraits and chart
// references from the catalogue. Runs at the start and after each change in the letter storage.
QCoro::Task<> TopicDetailScreen::_loadLetters(QPointer<TopicDetailScreen> self, QString topicId)
{
    QCoro::Task<QList<TopicLetterSummary>> lettersTask = TopicAssociationsService::instance().lettersForTopic(topicId);
    const QList<TopicLetterSummary> letters = co_await std::move(lettersTask);
    if (!self || self->_topicId != topicId)
        co_return;
    self->_letters = letters;
    self->_rebuild();
    QCoro::Task<LetterLibrary> catalogueTask = LetterDataService::instance().loadCatalogFull();
    const LetterLibrary catalogue = co_await std::move(catalogueTask);
    if (!self || self->_topicId != topicId)
        co_return;
    // The scan's letters are taken by id from the scan itself, not from _scanLetters, which may
    // still be empty while _hydrateScan is waiting.
    QSet<QString> ids = letterIdsOf(self->_letters);
    if (self->_scan)
        ids.unite(scanMatchIds(self->_scan->letters));
    self->_chartRefs = topicChartRefs(catalogue.scriptureRefs, ids);
    self->_portraits = catalogue.portraits;
    self->_lettersLoaded = true;
    self->_rebuild();
}

QCoro::Task<> TopicDetailScreen::_loadHymns(QPointer<TopicDetailScreen> self, QString topicId)
{
    QCoro::Task<QList<TopicHymnSummary>> hymnsTask = TopicAssociationsService::instance().hymnsForTopic(topicId);
    const QList<TopicHymnSummary> hymns = co_await std::move(hymnsTask);
    if (!self || self->_topicId != topicId)
        co_return;
    self->_hymns = hymns;
    // A topic without hymns needs no catalogue. With hymns, this task waits for it before its one
    // rebuild, so that the cards get their full records and traditions at once.
    if (!hymns.isEmpty()) {
        QCoro::Task<> catalogue = _loadHymnCatalog(self, topicId);
        co_await std::move(catalogue);
    }
    // Checked again because the catalogue wait above may have outlived the screen.
    if (!self || self->_topicId != topicId)
        co_return;
    self->_hymnsLoaded = true;
    self->_rebuild();
}

QCoro::Task<> TopicDetailScreen::_loadHymnCatalog(QPointer<TopicDetailScreen> self, QString topicId)
{
    // A catalogue that does not load leaves the hymns as navigation cards.
    QCoro::Task<HymnLibrary> loading = HymnDataService::instance().loadCatalog();
    const HymnLibrary catalogue = co_await std::move(loading);
    // An empty catalogue is not stored, so one loaded earlier stays in use.
    if (self && self->_topicId == topicId && !catalogue.hymns.isEmpty())
        self->_hymnCatalog = catalogue;
}

QCoro::Task<> TopicDetailScreen::_loadScripture(QPointer<TopicDetailScreen> self, QString topicId)
{
    // The books themselves are not used here; the wait makes sure that loading them has finished
    // before the scripture queries and the rebuild run.
    QCoro::Task<QList<CanonBook>> canonTask = BibleCanon::instance().books();
    (void)co_await std::move(canonTask);
    QCoro::Task<TopicScriptureSources> loading = TopicScriptureQueries::scriptureSourcesForTopic(topicId);
    const TopicScriptureSources sources = co_await std::move(loading);
    if (!self || self->_topicId != topicId)
        co_return;
    self->_scriptureSources = sources;
    self->_scriptureLoaded = true;
    self->_rebuild();
}

// Replaces the scroll page as a whole, so no widget of the old page may be used afterwards. Only
// the header outlives a rebuild.
void TopicDetailScreen::_rebuild()
{
    const std::optional<Topic> shown = topic();
    const QString title = shown ? shown->name : QString();
    // The header is made again only when the title changes. The count covers the first build of a
    // missing topic, where the title is empty and equals the initial one but no header exists yet.
    if (title != _headerTitle || !_header->layout()->count()) {
        _headerTitle = title;
        discardLayoutItemsLater(_header->layout());
        _header->layout()->addWidget(new PageHeader(title, 24, *_router));
    }
    // These point into the page about to be replaced. Those not set again below must stay null:
    // _onScroll, for one, takes a null _grid to mean that there are no cards to add to.
    _hero = nullptr;
    _scanButton = nullptr;
    _staleBanner = nullptr;
    _quizButton = nullptr;
    _tabs = nullptr;
    _chart = nullptr;
    _grid = nullptr;
    _scripture = nullptr;
    _emptyText.clear();
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TopicDetailPage"));
    auto *pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(kTopicPageSide, 8, kTopicPageSide, 32);
    // The topic may be missing from the start or vanish while the page is open; the header stays
    // so that the reader can leave.
    if (!shown) {
        auto *missing = new KitText(kNotFound, {.font = kitFont(16), .colour = &AppColors::textMuted});
        missing->setContentsMargins(20, 20, 20, 20);
        _emptyText = kNotFound;
        auto *box = new QVBoxLayout;
        box->addWidget(missing);
        box->addStretch(1);
        pageRow->addLayout(box, 1);
    } else {
        // The two stretches centre the body once the window is wider than kMaxWidth allows.
        pageRow->addStretch(0);
        QWidget *body = _buildBody(*shown);
        body->setMaximumWidth(kMaxWidth);
        pageRow->addWidget(body, 1);
        pageRow->addStretch(0);
    }
    replaceScrollPage(*_scroll, page);
    keepPageFittedToViewport(*_scroll);
}

QWidget *TopicDetailScreen::_buildBody(const Topic &topic)
{
    // A colour text that cannot be read falls back to the primary colour.
    const QColor colour = topicColorOf(topic.color) ? QColor::fromRgba(*topicColorOf(topic.color)) : AppColors::primary();
    const QList<BiblePassage> passages = _stores.study.getPassagesForTopic(topic.id);
    const TopicScriptureSources scripture = mergedScripture();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("TopicDetailContent"));
    auto *column = flushColumn(body, 16);
    // The callbacks hold the screen weakly and do nothing once it is gone.
    QPointer<TopicDetailScreen> self(this);
    // Verses as the Topic Map counts them; the user's studies apart.
    _hero = new TopicHeroCard(topic.description, topicVerseCountText(topicVerseCount(scripture), int(passages.size())),
                              colour, [self] {
        if (self)
            self->_editTopic();
    }, [self] {
        if (self)
            self->shareTopic();
    });
    column->addWidget(_hero);
    // The same action serves both labels; only the presence of a scan decides between a first scan
    // and a repeat.
    _scanButton = new TopicScanCtaButton([self] {
        if (self)
            self->_scanTopic();
    }, colour, _scan ? TopicScanCtaButton::kRescan : TopicScanCtaButton::kFirstScan);
    column->addWidget(_scanButton);
    if (topicScanIsStale(_scan, topic)) {
        _staleBanner = _staleBannerFor();
        column->addWidget(_staleBanner);
    }
    // Counts the confessional verses of the loaded sources, not of the merged ones, so a scan does
    // not change this number.
    auto *quiz = new TopicQuizButton(topic.id, int(_scriptureSources.confessional.size()), _router);
    _quizButton = quiz->button();
    column->addWidget(quiz);
    const QList<TopicLetterSummary> letters = allLetters();
    // The counts follow the order letters, hymns, scripture, studies. They are totals, not the
    // number of cards visible so far.
    _tabs = new TopicRelatedTabs(_tab,
                                 {int(letters.size()), int(allHymns().size()), topicScriptureCount(scripture), int(passages.size())},
                                 [self](TopicRelatedTab tab) {
                                     if (self)
                                         self->selectTab(tab);
                                 });
    column->addWidget(_tabs);
    // Only the letters tab has a chart, and only when there are letters to place on it.
    if (_tab == TopicRelatedTab::letters && !letters.isEmpty()) {
        _chart = new TopicHistoricalChart(topic.name, letters, _chartRefs, _router);
        column->addWidget(_chart);
    }
    column->addWidget(new KitText(QStringLiteral("Related material"), {.font = kitFont(20, 700), .wrap = false}));
    column->addWidget(_tabContent(topic, colour));
    column->addStretch(1);
    return body;
}

QWidget *TopicDetailScreen::_staleBannerFor()
{
    auto *banner = new DecoratedBox([] {
        return BoxDecoration{.color = withAlpha(kStaleAmber, 0.12), .borderColor = withAlpha(kStaleAmber, 0.5),
                             .radii = CornerRadii::all(12)};
    });
    // Named apart from its text, so the banner can be found whatever it says.
    banner->setObjectName(QStringLiteral("TopicStaleBanner"));
    auto *row = paddedRow(banner, QMargins(12, 8, 8, 8), 10);
    row->addWidget(new KitIcon(QStringLiteral("history"), 18, &AppColors::warning), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(kStale, {.font = kitFont(13)}), 1, Qt::AlignVCenter);
    QPointer<TopicDetailScreen> self(this);
    row->addWidget(new TopicTextButton(QStringLiteral("Re-scan"), [self] {
        if (self)
            self->_scanTopic();
    }), 0, Qt::AlignVCenter);
    return banner;
}

// Also records the text in _emptyText, which _rebuild clears before each build, so it tells what
// the present page shows.
QWidget *TopicDetailScreen::_emptyMessage(const QString &text)
{
    _emptyText = text;
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 18, 0, 18);
    layout->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted}));
    return box;
}

// Makes the content of the open tab. The three card tabs set _grid, which lets _onScroll add cards
// in place; the other two leave it null and show all their content themselves.
QWidget *TopicDetailScreen::_tabContent(const Topic &topic, const QColor &colour)
{
    QPointer<Router> router = _router;
    const int visible = _paging.visibleCount();
    switch (_tab) {
    case TopicRelatedTab::letters:
        if (allLetters().isEmpty())
            return _emptyMessage(QStringLiteral("No letters are tagged with this topic yet."));
        return _grid = new TopicRelatedGrid(_tabCards(0, visible));
    case TopicRelatedTab::hymns:
        if (allHymns().isEmpty())
            return _emptyMessage(QStringLiteral("No hymns are tagged with this topic yet."));
        return _grid = new TopicRelatedGrid(_tabCards(0, visible));
    case TopicRelatedTab::scripture: {
        _scripture = new TopicScriptureSection(mergedScripture(), colour, topic.id, router);
        connect(_scripture, &TopicScriptureSection::contentChanged, this, [this] {
            // Waits for the next turn of the event loop, so that the section has finished its own
            // change before the page is measured. With this as context, the call is dropped if the
            // screen is destroyed first.
            QTimer::singleShot(0, this, [this] { fitPageToViewportWidth(*_scroll); });
        });
        return _scripture;
    }
    case TopicRelatedTab::notes:
        if (_stores.study.getPassagesForTopic(topic.id).isEmpty())
            return _emptyMessage(QStringLiteral("No studies have been assigned this topic yet."));
        return _grid = new TopicRelatedGrid(_tabCards(0, visible));
    case TopicRelatedTab::connections:
        // The section takes the router by reference, so without one an empty widget stands in.
        if (!router)
            return new QWidget;
        return new TopicOrbitSection({.topic = topic,
                                      .scripture = mergedScripture(),
                                      .letters = allLetters(),
                                      .hymns = allHymns(),
                                      .letterRefs = _chartRefs},
                                     *router, _stores.study);
    }
    return new QWidget;
}

// Makes the open tab's cards from index from up to but not including to. The first build asks for
// 0 to the visible count, a later page only for what is new. The range may run past the end: from
// 20 to 40 in a list of 27, mid gives the last 7.
QList<QWidget *> TopicDetailScreen::_tabCards(int from, int to)
{
    QPointer<Router> router = _router;
    QList<QWidget *> cards;
    switch (_tab) {
    case TopicRelatedTab::letters: {
        const QList<TopicLetterSummary> letters = allLetters();
        // Marks the cards whose letter the scan matched, including letters that were tagged with
        // the topic already.
        const QSet<QString> matched = _scan ? scanMatchIds(_scan->letters) : QSet<QString>{};
        for (const TopicLetterSummary &letter : letters.mid(from, to - from)) {
            // Portraits come with the letter catalogue, so until then a card is made without one;
            // a later rebuild puts it in.
            const auto portrait = _portraits.constFind(letter.id);
            cards.append(new TopicLetterCard(letter, portrait == _portraits.cend() ? std::nullopt : std::optional(*portrait),
                                             matched.contains(letter.id), [router, id = letter.id] {
                                                 if (router)
                                                     router->push(topicLetterLocation(id));
                                             }));
        }
        break;
    }
    case TopicRelatedTab::hymns: {
        const QList<TopicHymnSummary> hymns = allHymns();
        const QSet<QString> matched = _scan ? scanMatchIds(_scan->hymns) : QSet<QString>{};
        QPointer<TopicDetailScreen> self(this);
        const std::optional<QHash<QString, QStringList>> &topicIds = TopicAssociationsService::instance().hymnTopicIds;
        const HymnCardServices services{_stores.player, _stores.connectivity, _router};
        for (const TopicHymnSummary &hymn : hymns.mid(from, to - from)) {
            // The tap handler keeps the record found now. A card made before the catalogue arrived
            // therefore opens the hymn by its id, until a rebuild replaces the card.
            const std::optional<Hymn> full = _fullHymnFor(hymn.id);
            const QStringList traditions = _hymnCatalog ? _hymnCatalog->traditionsFor(hymn.id) : QStringList{};
            cards.append(new TopicHymnCard(hymn, full, traditions, topicIds ? topicIds->value(hymn.id) : QStringList{},
                                           matched.contains(hymn.id), services, [self, hymn, full, traditions] {
                                               if (self)
                                                   self->_openHymn(hymn, full, traditions);
                                           }));
        }
        break;
    }
    case TopicRelatedTab::notes:
        for (const BiblePassage &passage : _stores.study.getPassagesForTopic(_topicId).mid(from, to - from))
            cards.append(new TopicPassageCard(passage, [router, id = passage.id] {
                if (router)
                    router->push(topicStudyLocation(id));
            }));
        break;
    // These tabs are not made of cards, so the list stays empty.
    case TopicRelatedTab::scripture:
    case TopicRelatedTab::connections: break;
    }
    return cards;
}

// Empty both when the catalogue has not loaded and when it lacks the hymn; callers treat the two
// alike.
std::optional<Hymn> TopicDetailScreen::_fullHymnFor(const QString &hymnId) const
{
    if (!_hymnCatalog)
        return std::nullopt;
    for (const Hymn &hymn : _hymnCatalog->hymns)
        if (hymn.id == hymnId)
            return hymn;
    return std::nullopt;
}

void TopicDetailScreen::_openHymn(const TopicHymnSummary &hymn, const std::optional<Hymn> &full,
                                  const QStringList &traditions)
{
    // Playing needs the full record. With only a summary, the hymn's own route is opened by id.
    if (full) {
        if (const auto &play = hymnCardHooks().play)
            startDetached(play(this, _router, *full, &_stores.player, traditions));
    }
    else if (_router)
        _router->push(topicHymnPlayLocation(hymn.id));
}

// The number of items the open tab could show, which tells the paging how far it may go. Zero for
// the two tabs that are not shown in pages.
int TopicDetailScreen::_currentTabTotal() const
{
    switch (_tab) {
    case TopicRelatedTab::letters: return int(allLetters().size());
    case TopicRelatedTab::hymns: return int(allHymns().size());
    case TopicRelatedTab::notes: return int(_stores.study.getPassagesForTopic(_topicId).size());
    case TopicRelatedTab::scripture:
    case TopicRelatedTab::connections: return 0;
    }
    return 0;
}

void TopicDetailScreen::_onScroll(bool ended)
{
    const QScrollBar *bar = _scroll->verticalScrollBar();
    // True means that the visible count has changed and cards must be added; otherwise the page is
    // left alone.
    if (!_paging.onScroll(bar->value(), bar->maximum(), ended, _currentTabTotal()))
        return;
    if (!_grid) {
        _rebuild();
        return;
    }
    // The next page goes under the cards shown: the card holding the keys and the scroll stay.
    _grid->append(_tabCards(int(_grid->cards().size()), _paging.visibleCount()));
    // The page takes its new height now, not level by level over the next turns.
    settleLayoutsAbove(*_grid);
    // Fitted last, once the grid has its new cards and the layouts above it have settled.
    fitPageToViewportWidth(*_scroll);
}

void TopicDetailScreen::shareTopic()
{
    const std::optional<Topic> shown = topic();
    // The link needs the topic's id and name, so a missing topic shares nothing.
    if (!shown)
        return;
    shareLink(this, buildShareUrl(QStringLiteral("topics"), {{QStringLiteral("id"), shown->id}}), shown->name);
}

void TopicDetailScreen::_editTopic()
{
    // The task gets a copy of the topic as it is now, because the store may change while the
    // dialog is open.
    if (const std::optional<Topic> shown = topic())
        startDetached(_editTopicTask(this, *shown));
}

void TopicDetailScreen::_scanTopic()
{
    if (const std::optional<Topic> shown = topic())
        startDetached(_scanTopicTask(this, *shown));
}

// Hands the topic itself to the scan along with its texts. When the result is saved into this same
// topic no page is opened, since the scan store's change signal already brings it onto this one.
QCoro::Task<> TopicDetailScreen::_scanTopicTask(QPointer<TopicDetailScreen> self, Topic topic)
{
    QCoro::Task<std::optional<QString>> scanning = runTopicAiScan(
        self.data(), topic.description.value_or(QString()), topic.name, topic, self->_stores.study, self->_stores.scans);
    const std::optional<QString> savedInto = co_await std::move(scanning);
    // A built-in topic's scan lands in a new topic: open it.
    if (self && savedInto && *savedInto != topic.id && self->_router)
        self->_router->push(topicDetailLocation(*savedInto));
}

// Follows the dialog's answer: "deleted" closes the page, and "new:" with an id opens that topic,
// so "new:abc" leads to topic abc. Any other answer stays here, where changes in the stores redraw
// the page.
QCoro::Task<> TopicDetailScreen::_editTopicTask(QPointer<TopicDetailScreen> self, Topic topic)
{
    QCoro::Task<std::optional<QString>> editing =
        showEditTopicDialog(self.data(), topic, self->_stores.study, self->_stores.scans);
    const std::optional<QString> result = co_await std::move(editing);
    if (!self || !result || !self->_router)
        co_return;
    if (*result == QLatin1String("deleted"))
        self->_router->pop();
    else if (result->startsWith(QLatin1String("new:")))
        self->_router->push(topicDetailLocation(result->mid(4)));
}

} // namespace lectorio
