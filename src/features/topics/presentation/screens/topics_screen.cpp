/*
 * Lays out the topics page as one scrolling column: hero with search pill, sections, then the list
 * of matching topics. A resize or show runs the relayout, which records inset, shell and content
 * width and then rebuilds sections and list from those records; store changes run the same two
 * rebuilds. Typing goes through a debounce before the query is applied, and scrolling near the end
 * raises the page limit through a second timer. Visibility of ring, sections and list is decided
 * in one place from the search and loading state.
 */
#include "features/topics/presentation/screens/topics_screen.h"

#include "shared/desktop/screen_search.h"
#include "data/default_topics.h"
#include "features/review/application/review_store.h"
#include "services/study/bible_study_store.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topics/application/topic_locations.h"
#include "features/topics/application/topic_search_index.h"
#include "features/topics/presentation/widgets/featured_topics_grid.h"
#include "features/topics/presentation/widgets/map/topics_cloud_section.h"
#include "features/topics/presentation/widgets/topic_list_row.h"
#include "features/topics/presentation/widgets/topics_hero.h"
#include "features/topics/presentation/widgets/topics_quiz_card.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"
#include "features/topics/presentation/widgets/topics_your_topics.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/card_strip_room.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QGridLayout>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kTopicsListSide = 20;
constexpr int kTopicsGridTileMaxWidth = 300;
constexpr int kTopicsGridTileHeight = 104;
constexpr int kTopicsGridColumnGap = 12;
constexpr int kTopicsHeroGap = 28;

// The hero with the search pill laid across its lower edge.
class TopicsHeroSearch final : public QWidget {
public:
    TopicsHeroSearch(TopicsSearchBar *bar) : _bar(bar)
    {
        // The fixed height is the hero plus a gap below it. The children are placed by hand, not
        // by a layout, because the pill overlaps the hero.
        setObjectName(QStringLiteral("TopicsHeroSearch"));
        bar->setParent(this);
        setFixedHeight(TopicsHero::kHeight + kTopicsHeroGap);
    }

    void setHero(TopicsHero *hero)
    {
        // The previous hero is given up before the new one takes its place. A new child stacks
        // above its siblings, so the placing that follows has to raise the search bar again.
        discardWidgetLater(_hero);
        _hero = hero;
        hero->setParent(this);
        hero->show();
        place();
    }

    void setInsets(int left, int right)
    {
        _left = left;
        _right = right;
        place();
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void place()
    {
        if (_hero)
            _hero->setGeometry(0, 0, width(), TopicsHero::kHeight);
        const int barHeight = _bar->sizeHint().height();
        const int room = TopicsSearchBar::kShadowRoom;
        // The bar's widget is larger than its visible pill by the shadow room on both sides. At a
        // width of 1000 with no insets it starts at 20 - room and is 960 + 2 * room wide, so the
        // pill itself spans 20 to 980. The lower bound of 0 covers widths too small for the
        // margins.
        _bar->setGeometry(_left + 20 - room, TopicsScreen::kSearchTop, std::max(0, width() - _left - _right - 40 + 2 * room),
                          barHeight);
        _bar->raise();
    }

    TopicsSearchBar *_bar;
    TopicsHero *_hero = nullptr;
    int _left = 0;
    int _right = 0;
};

// Whether the Topic Map's cloud answered: a cloud, or the failure that hides the map.
bool topicMapAnswered(BibleStudyStore &study)
{
    // A failure counts as an answer, otherwise a cloud that cannot be loaded would keep the
    // loading ring up for good.
    MemoCell<TopicCloudPtr> &cloud = topicCloudProvider(study);
    return cloud.value().has_value() || cloud.error();
}

} // namespace

TopicsScreen::TopicsScreen(Router &router, BibleStudyStore &study, ReviewStore &review, OneShotTimers timers,
                           TopicsQuizCard::TeaserLoad quizTeaser, QWidget *parent)
    : QWidget(parent), _router(&router), _study(&study), _review(review), _debounce(timers()), _moreTimer(timers()),
      _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("TopicsScreen"));
    fillBackground(*this, AppColors::scaffold());
    _scroll->setObjectName(QStringLiteral("TopicsBody"));
    fillWithPlainVerticalScroll(*this, *_scroll);

    _page = new QWidget;
    // The page paints nothing of its own: a search that shortens it repaints
    // the sections that moved, not the hero and search pill above them.
    _page->setAttribute(Qt::WA_StaticContents);
    auto *column = paddedColumn(_page, QMargins(0, 0, 0, 28), 0);
    QPointer<TopicsScreen> self(this);
    _searchBar = new TopicsSearchBar([self](const QString &text) {
        if (self)
            self->onSearchChanged(text);
    }, false);
    markScreenSearch(*_searchBar->field());
    _heroSearch = new TopicsHeroSearch(_searchBar);
    column->addWidget(_heroSearch);
    column->addSpacing(22);
    _sections = new QWidget;
    _sections->setObjectName(QStringLiteral("TopicsSections"));
    _sectionsColumn = paddedColumn(_sections, QMargins(kTopicsListSide, 0, kTopicsListSide, 24), 24);
    _quizCard = new TopicsQuizCard(_router, study, review, std::move(quizTeaser));
    // The ring is made only if the quiz teaser or the map is still unanswered; otherwise the
    // loading pointer stays null and the sections show at once. The teaser reports through the
    // signal connected here, the map through the one connected when its section is built.
    if (!_quizCard->teaserAnswered() || !topicMapAnswered(study)) {
        _loading = new QWidget;
        _loading->setObjectName(QStringLiteral("TopicsLoading"));
        auto *centre = new QVBoxLayout(_loading);
        centre->setContentsMargins(0, 24, 0, 24);
        centre->addWidget(new LoadingRing(nullptr, 28, 2), 0, Qt::AlignHCenter);
        column->addWidget(_loading);
        connect(_quizCard, &TopicsQuizCard::teaserSettled, this, [this] { showSectionsOnceRead(); });
    }
    column->addWidget(_sections);
    // A widget of no height that marks where the list begins. Its y is a position in the page,
    // which is also the scroll value that brings the list to the top.
    _anchor = new QWidget;
    _anchor->setObjectName(QStringLiteral("TopicsListAnchor"));
    _anchor->setFixedHeight(0);
    column->addWidget(_anchor);
    _list = new QWidget;
    _list->setObjectName(QStringLiteral("TopicsList"));
    column->addWidget(_list);
    column->addStretch(1);
    _scroll->setWidget(_page);

    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &TopicsScreen::onScroll);
    // The list is rebuilt as fresh, but the page limit is left alone, so a store change does not
    // fold a list that was already extended.
    connect(&study, &BibleStudyStore::changed, this, [this] {
        rebuildSections();
        rebuildList(true);
    });
    // The page is built once its width is known, at its first resize or show:
    // built at once, it would be built for a narrow window and then again.
}

TopicsScreen::~TopicsScreen() = default;

int TopicsScreen::contentWidthFor(double windowWidth) { return windowWidth >= 1000 ? 1120 : 720; }

QList<Topic> TopicsScreen::filterTopics(const QList<Topic> &topics, const QString &query)
{
    return TopicSearchIndex().matching(topics, query);
}

// A pending query counts as a search, so the sections hide at the first keystroke and, after the
// field is cleared, return only when the debounce has run. A query of blanks alone is no search.
bool TopicsScreen::isSearching() const { return _searchPending || !_appliedQuery.trimmed().isEmpty(); }

bool TopicsScreen::desktop() const { return useDesktopShell(ShellMetrics::of(this)); }

int TopicsScreen::contentWidth() const { return contentWidthFor(ShellMetrics::of(this).size.width()); }

// Centres the content in the viewport: 1400 wide with 1120 of content leaves 140 on each side. A
// viewport narrower than the content gives 0, not a negative margin.
int TopicsScreen::sideInset() const { return std::max(0, (_scroll->viewport()->width() - contentWidth()) / 2); }

QList<Topic> TopicsScreen::matching()
{
    return _study ? _searchIndex.matching(_study->topics(), _appliedQuery) : QList<Topic>{};
}

void TopicsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TopicsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    relayout();
}

void TopicsScreen::relayout()
{
    const int inset = sideInset();
    const int isDesktop = desktop() ? 1 : 0;
    const int width = contentWidth();
    // These three values decide the whole arrangement, so an unchanged set skips the rebuild. The
    // viewport can still change width while the inset stays at 0, which is why the column count is
    // compared separately.
    if (inset == _builtInset && isDesktop == _builtDesktop && width == _builtContentWidth) {
        // The page is first built before the viewport has its width: the grid
        // takes the columns the width it now has allows.
        if (listColumns() != _builtColumns)
            rebuildList(true);
        fitPageToViewportWidth(*_scroll);
        return;
    }
    const bool shellChanged = isDesktop != _builtDesktop;
    // The new values are stored before anything is rebuilt, because the section and list rebuilds
    // and the column count read these fields.
    _builtInset = inset;
    _builtDesktop = isDesktop;
    _builtContentWidth = width;
    auto *heroSearch = static_cast<TopicsHeroSearch *>(_heroSearch);
    // Only another shell needs a new hero; a plain width change moves the inset of the present
    // one.
    if (shellChanged || !_hero) {
        _hero = new TopicsHero(_router, isDesktop, inset);
        heroSearch->setHero(_hero);
    } else {
        _hero->setSideInset(inset);
    }
    heroSearch->setInsets(inset, inset);
    // The sections line up with the search pill and the list.
    _sectionsColumn->setContentsMargins(inset + kTopicsListSide, 0, inset + kTopicsListSide, 24);
    rebuildSections();
    rebuildList(true);
}

QHash<QString, QString> TopicsScreen::renamedFeaturedTopics() const
{
    // The result maps topic ids to changed names. If the built-in name is "Bible", a stored
    // "Bible" adds no entry and a stored "Holy Bible" does. A featured id without a built-in topic
    // is compared with its own name, so it adds none either, and blank names are passed over.
    QHash<QString, QString> names;
    if (!_study)
        return names;
    // A tile may word its topic its own way ("Scripture" for "Bible"): only a name the user changed replaces it.
    QHash<QString, QString> builtInNames;
    for (const Topic &topic : defaultTopics())
        builtInNames.insert(topic.id, topic.name);
    QSet<QString> featuredIds;
    for (const FeaturedTopic &featured : featuredTopics())
        featuredIds.insert(featured.id);
    for (const Topic &topic : _study->topics())
        if (featuredIds.contains(topic.id) && !topic.name.trimmed().isEmpty()
            && topic.name != builtInNames.value(topic.id, topic.name))
            names.insert(topic.id, topic.name);
    return names;
}

// Brings the sections up to date, replacing only those whose inputs changed. The insert positions
// are fixed: 0 for the featured tiles, 1 for the quiz card, 2 for the user's topics, 3 for the
// map. They have to be filled in this order on the first build.
void TopicsScreen::rebuildSections()
{
    const bool isDesktop = _builtDesktop == 1;
    QPointer<TopicsScreen> self(this);
    // The featured tiles depend on the shell alone: kept across store changes
    // and width changes, a click in flight never lands on a deleted tile.
    if (!_featured || _featuredDesktop != isDesktop) {
        discardWidgetLater(_featured);
        _featuredDesktop = isDesktop;
        _featured = new FeaturedTopicsGrid(
            isDesktop,
            [self](const QString &id) {
                if (self && self->_router)
                    self->_router->push(topicDetailLocation(id));
            },
            [self] {
                if (self)
                    self->scrollToList();
            });
        _sectionsColumn->insertWidget(0, _featured);
    }
    _featured->showNames(renamedFeaturedTopics());
    // The same quiz card is inserted on every pass. Qt takes a widget out of its old place in the
    // layout before inserting it again, so it moves and is not duplicated.
    _sectionsColumn->insertWidget(1, _quizCard);
    QList<Topic> own;
    if (_study)
        for (const Topic &topic : _study->topics())
            if (topic.isCustom)
                own.append(topic);
    // Kept while the user's topics and the shell stay as they were: a store change elsewhere
    // does not replace the cards under the pointer.
    // Narrow, the strip reaches into the column's margins.
    const int side = isDesktop ? 0 : std::max(0, _builtInset) + kTopicsListSide;
    // The side reach is part of the comparison because the strip is built for it. On the narrow
    // shell an inset going from 0 to 10 turns the side from 20 to 30 and builds the strip again;
    // on the desktop shell the side stays 0, so a width change alone keeps it.
    if (!_yourTopics || own != _shownOwnTopics || isDesktop != _yourTopicsDesktop || side != _yourTopicsSide) {
        discardWidgetLater(_yourTopics);
        _shownOwnTopics = own;
        _yourTopicsDesktop = isDesktop;
        _yourTopicsSide = side;
        _yourTopics = new TopicsYourTopics(
            own, isDesktop,
            [self](const Topic &topic) {
                if (self && self->_router)
                    self->_router->push(topicDetailLocation(topic.id));
            },
            [self] {
                if (self && self->_router)
                    self->_router->push(QStringLiteral("/add-topic"));
            },
            side);
        insertBleeding(*_sectionsColumn, 2, _yourTopics, side);
    }
    // The map keeps its cloud, trail and focus across store changes; another shell builds it anew.
    if (_cloudSection && _cloudSection->isDesktop() != isDesktop) {
        discardWidgetLater(_cloudSection);
        _cloudSection = nullptr;
    }
    if (!_cloudSection && _router && _study) {
        // Built inside the page: shown while it had no parent, it would open as a window of its own.
        _cloudSection = new TopicsCloudSection(*_router, *_study, isDesktop, _sectionsColumn->parentWidget());
        connect(_cloudSection, &TopicsCloudSection::contentChanged, this, [self] {
            if (!self)
                return;
            fitPageToViewportWidth(*self->_scroll);
            self->showSectionsOnceRead();
        });
        _sectionsColumn->insertWidget(3, _cloudSection);
        // The cloud may have answered before the signal was connected, so the loading state is
        // checked once directly.
        showSectionsOnceRead();
    }
    refreshSearchState();
}

void TopicsScreen::showSectionsOnceRead()
{
    // Called after either answer, this goes on only when both are in, so whichever comes last
    // removes the ring. Without a router or store no map is built, and the quiz teaser alone
    // decides. Once the ring is gone, further calls return here.
    if (!_loading || !_quizCard->teaserAnswered() || (_router && _study && !topicMapAnswered(*_study)))
        return;
    discardWidgetLater(_loading);
    _loading = nullptr;
    refreshSearchState();
}

void TopicsScreen::refreshSearchState()
{
    // A search's results stand alone: only the sections wait for the quiz card.
    if (_loading)
        _loading->setVisible(!isSearching());
    // While searching, the list shows alone, even if the ring is still pending. Outside a search,
    // sections and list both stay hidden until the ring is gone, then both show.
    _sections->setVisible(!isSearching() && !_loading);
    _list->setVisible(isSearching() || !_loading);
    _searchBar->setBusy(_searchPending);
    fitPageToViewportWidth(*_scroll);
}

void TopicsScreen::onSearchChanged(const QString &text)
{
    // Each keystroke restarts the wait, so only the last text within it is applied. Until then the
    // list keeps the rows of the previous query.
    _debounce->stop();
    _searchPending = true;
    refreshSearchState();
    QPointer<TopicsScreen> self(this);
    _debounce->start(std::chrono::milliseconds(kDebounceMs), [self, text] {
        if (!self)
            return;
        self->_appliedQuery = text;
        // A new query starts from one page again, or it would build as many rows as the previous
        // list had been scrolled to.
        self->_pageLimit = kPageSize;
        self->_searchPending = false;
        self->refreshSearchState();
        self->rebuildList(true);
    });
}

void TopicsScreen::onScroll()
{
    QScrollBar *bar = _scroll->verticalScrollBar();
    // The loading flag keeps the many scroll signals during the wait from starting it over, and
    // nothing is loaded once all matches are shown.
    if (_loadingMore || _shownCount >= _matchCount)
        return;
    if (bar->value() >= bar->maximum() - kLoadMoreReach)
        loadMore();
}

void TopicsScreen::loadMore()
{
    _loadingMore = true;
    QPointer<TopicsScreen> self(this);
    _moreTimer->start(std::chrono::milliseconds(kLoadMoreMs), [self] {
        if (!self)
            return;
        self->_pageLimit += kPageSize;
        self->_loadingMore = false;
        // The list is extended, not rebuilt: the rows already there stay as they are and the next
        // page is added after them.
        self->rebuildList(false);
    });
}

void TopicsScreen::scrollToList()
{
    QScrollBar *bar = _scroll->verticalScrollBar();
    auto *animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kScrollToMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    // The target is capped at the bar's maximum, since a short list cannot be scrolled up to the
    // top of the viewport.
    animation->setEndValue(std::min(bar->maximum(), _anchor->y()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

int TopicsScreen::listColumns() const
{
    if (_builtDesktop != 1)
        return 1;
    // The width left for tiles, without the insets and side margins: a viewport of 1400 with an
    // inset of 140 and content of 1120 gives 1120 - 40 = 1080.
    const int listWidth = std::max(1, std::min(_scroll->viewport()->width() - 2 * _builtInset, _builtContentWidth)
                                          - 2 * kTopicsListSide);
    // Rounds up to the fewest columns that keep a tile within its maximum width. For 1080 this is
    // (1080 + 12 + 299) / 312 = 4 columns of 261 each; 3 columns would make tiles of 352, above
    // the limit of 300.
    return std::max(1, (listWidth + kTopicsGridColumnGap + kTopicsGridTileMaxWidth - 1)
                           / (kTopicsGridTileMaxWidth + kTopicsGridColumnGap));
}

// A fresh build sets up a new grid and binds the existing rows to the current matches; otherwise
// new rows are added to the grid that is there. Each path ends by fitting the page to the
// viewport, as the list's height may have changed.
void TopicsScreen::rebuildList(bool fresh)
{
    const QList<Topic> topics = matching();
    _matchCount = int(topics.size());
    const int shown = std::min<int>(_pageLimit, int(topics.size()));
    const bool hasMore = shown < topics.size();
    const bool isDesktop = _builtDesktop == 1;
    const int columns = listColumns();
    discardWidgetLater(_spinnerRow);
    _spinnerRow = nullptr;
    discardWidgetLater(_noMatches);
    _noMatches = nullptr;
    auto *grid = qobject_cast<QGridLayout *>(_list->layout());
    // A fresh list shows its first topics in the rows it has.
    QList<TopicListRow *> reusable;
    if (fresh || !grid) {
        // Emptying the row list makes the loop below start at 0. With 20 rows and 5 matches, the
        // last 15 are discarded and the first 5 are bound to their new topics.
        reusable = std::exchange(_rows, {});
        while (reusable.size() > shown)
            discardWidgetLater(reusable.takeLast());
        // Deleting a layout leaves its widgets alive as children of the list, so the kept rows can
        // go into the new grid. A new grid is needed because a grid layout does not give up
        // columns it once had.
        delete _list->layout();
        grid = new QGridLayout(_list);
        grid->setHorizontalSpacing(kTopicsGridColumnGap);
        grid->setVerticalSpacing(0);
        for (int c = 0; c < columns; ++c)
            grid->setColumnStretch(c, 1);
        _list->setObjectName(QStringLiteral("TopicsList:") + _appliedQuery);
        _builtColumns = columns;
    }
    grid->setContentsMargins(_builtInset + kTopicsListSide, 0, _builtInset + kTopicsListSide, 0);
    // The count comes from the grid itself, so added pages continue in the columns the earlier
    // rows were laid out in.
    const int gridColumns = std::max(1, grid->columnCount());
    if (topics.isEmpty()) {
        _noMatches = new KitText(kNoMatches, {.font = kitFont(14), .colour = &AppColors::textMuted});
        _noMatches->setContentsMargins(0, 24, 0, 24);
        grid->addWidget(_noMatches, 0, 0, 1, gridColumns);
        _shownCount = 0;
        fitPageToViewportWidth(*_scroll);
        return;
    }
    QPointer<TopicsScreen> self(this);
    // Starts after the rows already held: none on a fresh build, so every shown topic is placed,
    // and the earlier pages when extending, which are left untouched.
    for (int i = int(_rows.size()); i < shown; ++i) {
        const QString id = topics[i].id;
        auto open = [self, id] {
            if (self && self->_router)
                self->_router->push(topicDetailLocation(id));
        };
        TopicListRow *row = nullptr;
        if (i < reusable.size()) {
            row = reusable[i];
            row->bind(topics[i], std::move(open));
        } else {
            row = new TopicListRow(topics[i], std::move(open));
        }
        if (isDesktop)
            row->setFixedHeight(kTopicsGridTileHeight);
        // Fills row by row: with 4 columns, topic 5 goes to row 1, column 1, both counted from 0.
        grid->addWidget(row, i / gridColumns, i % gridColumns);
        _rows.append(row);
    }
    _shownCount = shown;
    if (hasMore) {
        _spinnerRow = new QWidget;
        _spinnerRow->setObjectName(QStringLiteral("TopicsListSpinner"));
        auto *centre = new QVBoxLayout(_spinnerRow);
        centre->setContentsMargins(0, 16, 0, 16);
        centre->addWidget(new LoadingRing(nullptr, 22, 2.2), 0, Qt::AlignHCenter);
        // Rounds up to the first free row: 10 topics in 4 columns fill rows 0 to 2, and (10 + 3) /
        // 4 puts the spinner in row 3 across all columns.
        grid->addWidget(_spinnerRow, (shown + gridColumns - 1) / gridColumns, 0, 1, gridColumns);
    }
    fitPageToViewportWidth(*_scroll);
}

} // namespace lectorio
