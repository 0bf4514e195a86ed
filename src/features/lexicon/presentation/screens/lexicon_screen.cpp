/*
 * Builds the lexicon's home as a scrolling column of sections, keeps other pages stacked over it,
 * and builds the list of all theme sets. Each section names the provider cells it depends on in
 * its constructor, and its make() turns their current values into a widget, or null when there is
 * nothing to show. A change of layout or side inset replaces the whole scroll area in a deferred
 * call, while pushed pages stay alive and are raised over the new one. Callbacks that reach back
 * to the screen hold guarded pointers, since they may run after it is gone.
 */
#include "features/lexicon/presentation/screens/lexicon_screen.h"

#include "features/review/application/review_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_landing_cards.h"
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_views.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "shared/app/app_services.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Largest content widths of the two layouts; any width beyond them is split into equal side
// insets.
constexpr double kHomeDesktopLimit = 1360;
constexpr double kHomeNarrowLimit = 900;

// The column has no margins or spacing of its own, so callers set what they need. Its layout must
// stay a QVBoxLayout, because callers cast it to one without a check.
QWidget *homeColumn(QWidget *parent = nullptr)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return column;
}

// Takes no arguments because it is also handed over as a function, for the ring that stands in
// until the home's sections are filled.
QWidget *homeLoadingRing()
{
    auto *loading = homeColumn();
    static_cast<QVBoxLayout *>(loading->layout())->setContentsMargins(0, 40, 0, 40);
    loading->layout()->addWidget(new LoadingRing(nullptr, 28, 2));
    loading->layout()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return loading;
}

void openThemeSheet(QWidget *context, const ResolvedThemeSet &set, Router *router)
{
    // The sheet's task runs detached, so it gets guarded pointers that turn null if the widget or
    // the router is destroyed in the meantime.
    startDetached(showLexiconThemeSheet(QPointer<QWidget>(context), set, QPointer<Router>(router)));
}

// "Pick up where you left off" and the card of the last word opened.
class LexiconHomeResumeSection final : public LexemeLiveSection {
public:
    explicit LexiconHomeResumeSection(LexemePageServices services) : LexemeLiveSection(services, nullptr)
    {
        setObjectName(QStringLiteral("LexiconHomeResume"));
        follow(providers().resume());
    }

protected:
    QWidget *make() override
    {
        // The outer optional tells whether the cell has a value, the inner one whether there is a
        // word to resume. If either is empty, or a load is running, the section is left out, so an
        // outdated word is not shown while its successor loads.
        const std::optional<std::optional<LexemeChip>> chip = lexiconSectionValue(providers().resume());
        if (!chip || !*chip || providers().resume().isLoading())
            return nullptr;
        QWidget *column = homeColumn();
        column->layout()->addWidget(new LexiconSectionLabel(QStringLiteral("Pick up where you left off")));
        column->layout()->addWidget(new LexiconResumeCard(**chip, *_services.router));
        return column;
    }
};

// The vocabulary quiz's card, left out while the lexeme index is missing; the
// section is filled once the card's teaser answered, the card's height with it.
class LexiconHomeQuizSection final : public LexemeLiveSection {
public:
    LexiconHomeQuizSection(LexemePageServices services, ReviewStore &review, LexiconQuizCard::TeaserLoad teaser)
        : LexemeLiveSection(services, nullptr), _review(&review), _teaser(std::move(teaser))
    {
        setObjectName(QStringLiteral("LexiconHomeQuiz"));
        follow(providers().indexMissing());
    }

protected:
    QWidget *make() override
    {
        // An index check that has not answered counts as "not missing", so the card is left out
        // only once the index is known to be absent. The review store is held by a guarded pointer
        // and may have gone since construction.
        if (!_review || lexiconSectionValue(providers().indexMissing()).value_or(false))
            return nullptr;
        QWidget *column = homeColumn();
        column->layout()->addWidget(keptPanel(QStringLiteral("quiz"), [this] {
            auto *card = new LexiconQuizCard(QPointer<Router>(_services.router), *_review, {.teaser = _teaser});
            // A card whose teaser has already answered needs no wait; only an open one holds the
            // section back until it settles.
            if (!card->teaserAnswered())
                waitForKept(card, &LexiconQuizCard::teaserSettled);
            return card;
        }));
        return column;
    }

private:
    QPointer<ReviewStore> _review;
    LexiconQuizCard::TeaserLoad _teaser;
};

// The day's theme sets, or what stands in for them: a failure text, a loading ring or the progress
// card of the index files.
class LexiconHomeThemesSection final : public LexemeLiveSection {
public:
    LexiconHomeThemesSection(LexemePageServices services, bool desktop, LexiconScreen *home)
        : LexemeLiveSection(services, nullptr), _desktop(desktop), _home(home)
    {
        setObjectName(QStringLiteral("LexiconHomeThemes"));
        follow(providers().dailyThemeSets());
        follow(providers().themeCatalog());
        follow(providers().indexMissing());
        waitForPacks();
    }

protected:
    QWidget *make() override
    {
        // The order of the checks matters: a settled error, then no value yet, then an empty list
        // without an index, and last the sets. An error during a reload falls through, so a retry
        // shows the ring or the last value instead of the failure text.
        MemoCell<QList<ResolvedThemeSet>> &daily = providers().dailyThemeSets();
        if (daily.error() && !daily.isLoading()) {
            auto *failed = homeColumn();
            static_cast<QVBoxLayout *>(failed->layout())->setContentsMargins(0, 24, 0, 24);
            failed->layout()->addWidget(new KitText(QStringLiteral("Couldn't load the lexicon."),
                                                    KitTextStyle{kitFont(13), [] { return AppColors::textMuted(); }}));
            return failed;
        }
        if (!daily.value())
            return homeLoadingRing();
        const bool missing = lexiconSectionValue(providers().indexMissing()).value_or(false);
        // Both conditions are needed. An empty list with the index present goes on to the normal
        // section, and sets that are already there are shown even if the index is reported
        // missing.
        if (daily.value()->isEmpty() && missing) {
            auto *pack = homeColumn();
            static_cast<QVBoxLayout *>(pack->layout())->setContentsMargins(0, 12, 0, 0);
            pack->layout()->addWidget(new AssetPackProgressCard(
                *_services.packs, packById(QStringLiteral("lexicon-indexes")),
                QStringLiteral("The Lexicon needs its index files (about 6 MB) before it can show counts, charts or "
                               "the word finder.")));
            return pack;
        }
        const std::optional<LexiconThemeCatalog> catalog = lexiconSectionValue(providers().themeCatalog());
        // Stays empty until the catalogue has a value, which keeps an unknown total distinct from
        // a total of zero.
        const std::optional<int> total = catalog ? std::optional<int>(int(catalog->sets.size())) : std::nullopt;
        // The callbacks capture these locals instead of this, because a rebuild of the home
        // deletes this section while the screen lives on.
        QPointer<LexiconScreen> home = _home;
        Router *router = _services.router;
        return new LexiconThemeSetsSection(
            *daily.value(), total, _desktop,
            {.router = router,
             .open = [home, router](const ResolvedThemeSet &set) {
                 if (home)
                     openThemeSheet(home, set, router);
             },
             .browseAll = [home] {
                 if (home)
                     home->openThemes();
             }});
    }

private:
    bool _desktop;
    QPointer<LexiconScreen> _home;
};

// The themes screen's row tap: the set resolved, then its sheet while the screen is shown.
QCoro::Task<> openCatalogSet(QPointer<QWidget> screen, LexiconThemeSet set, QPointer<Router> router)
{
    QCoro::Task<QList<ResolvedThemeSet>> resolving = resolveThemeSets({set});
    const QList<ResolvedThemeSet> resolved = co_await std::move(resolving);
    // The screen may have been closed while the set was being resolved, so it is checked after the
    // await. A set that resolves to nothing opens no sheet.
    if (!screen || resolved.isEmpty())
        co_return;
    openThemeSheet(screen, resolved.constFirst(), router);
}

} // namespace

// The 24 stands for the 12 pixel margin that is added to the inset on each side. On the desktop a
// width of 1600 gives an inset of (1600 - 1360 - 24) / 2 = 108 and a content width of 1600 - 2 *
// 120 = 1360. In the narrow layout a width of 800 would give a negative inset, which is clamped to
// 0, leaving 800 - 24 = 776. The content width is clamped too, for widths below 24.
LexiconHomeMetrics lexiconHomeMetrics(double availableWidth, bool desktop)
{
    const double limit = desktop ? kHomeDesktopLimit : kHomeNarrowLimit;
    const double inset = std::max(0.0, (availableWidth - limit - 24) / 2);
    return {limit, inset, std::max(0.0, availableWidth - 2 * (inset + 12))};
}

LexiconLandingFooter::LexiconLandingFooter(LexemePageServices services, QWidget *parent)
    : LexemeLiveSection(services, parent)
{
    setObjectName(QStringLiteral("LexiconLandingFooter"));
    follow(providers().recentChips());
    follow(providers().corpusOverviews());
    follow(providers().vocabularyShapes());
}

QWidget *LexiconLandingFooter::make()
{
    // A cell without a value counts as an empty list, so each block can appear as soon as its own
    // data is there, whatever the other two are doing.
    const QList<LexemeChip> recent = lexiconSectionValue(providers().recentChips()).value_or(QList<LexemeChip>());
    const QList<LexiconCorpusOverview> corpora =
        lexiconSectionValue(providers().corpusOverviews()).value_or(QList<LexiconCorpusOverview>());
    const QList<LexiconVocabularyShape> shapes =
        lexiconSectionValue(providers().vocabularyShapes()).value_or(QList<LexiconVocabularyShape>());
    // Null instead of an empty column means there is no footer at all when none of the blocks has
    // content.
    if (recent.isEmpty() && corpora.isEmpty() && shapes.isEmpty())
        return nullptr;
    QWidget *column = homeColumn();
    if (!recent.isEmpty()) {
        column->layout()->addWidget(new LexiconSectionLabel(QStringLiteral("Words you have opened")));
        column->layout()->addWidget(new LexiconRecentGrid(recent, *_services.router));
    }
    if (!corpora.isEmpty()) {
        column->layout()->addWidget(new LexiconSectionLabel(QStringLiteral("What the Lexicon searches")));
        column->layout()->addWidget(new LexiconCorpusOverviewCards(corpora));
    }
    if (!shapes.isEmpty()) {
        column->layout()->addWidget(new LexiconSectionLabel(QStringLiteral("How far a little vocabulary goes")));
        column->layout()->addWidget(new LexiconVocabularyShapeCards(shapes));
    }
    return column;
}

LexiconScreen::LexiconScreen(LexiconHomeServices services, QWidget *parent)
    : QWidget(parent), _services(services), _root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("LexiconScreen"));
    fillBackground(*this, AppColors::scaffold());
    _root->setContentsMargins(0, 0, 0, 0);
    _root->setSpacing(0);
    // This first build uses whatever width the widget has before it is laid out; resizeEvent
    // queues another if the real width changes the layout or the inset.
    _rebuild();
}

// A page deleted elsewhere leaves a null entry behind. Such entries are skipped here and removed
// only by popPage(), once they are on top.
QList<QWidget *> LexiconScreen::pages() const
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &page : _pages)
        if (page)
            shown.append(page);
    return shown;
}

// The page becomes a child of the screen but is not in its layout, so its geometry is set here and
// again on each resize. Setting a parent hides a widget, hence the explicit show().
void LexiconScreen::pushPage(QWidget *page)
{
    page->setParent(this);
    page->setGeometry(rect());
    _pages.append(page);
    page->show();
    page->raise();
}

void LexiconScreen::popPage()
{
    // Null entries on top are dropped first, so a page that is already gone does not use up this
    // pop. With no page left the call does nothing.
    while (!_pages.isEmpty() && !_pages.constLast())
        _pages.removeLast();
    if (_pages.isEmpty())
        return;
    QWidget *top = _pages.takeLast();
    // The page vanishes at once but is deleted later, because the call can come from the page's
    // own back button, whose handler is still running.
    top->hide();
    top->deleteLater();
}

void LexiconScreen::openFinder()
{
    QPointer<LexiconScreen> self(this);
    // The close callback pops whatever page is on top, which is the finder as long as nothing has
    // been pushed over it.
    pushPage(new LexiconFinderScreen({.mode = FinderMode::english,
                                      .query = QString(),
                                      .router = _services.page.router,
                                      .translations = _services.translations,
                                      .close = [self] {
                                          if (self)
                                              self->popPage();
                                      }}));
}

void LexiconScreen::openThemes()
{
    QPointer<LexiconScreen> self(this);
    auto *themes = new LexiconThemesScreen(_services.page, [self] {
        if (self)
            self->popPage();
    });
    pushPage(themes);
}

void LexiconScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *page : pages())
        page->setGeometry(rect());
    const bool desktop = useDesktopShell(ShellMetrics::of(this));
    // Insets are compared, not widths, so a resize that leaves the inset at 0 needs no rebuild and
    // the layouts just stretch. In the narrow layout that holds up to a width of 924; beyond it
    // the inset moves with the width, as 1000 gives 38.
    if (desktop != _desktop || lexiconHomeMetrics(width(), desktop).inset != _metrics.inset)
        _scheduleRebuild();
}

void LexiconScreen::_scheduleRebuild()
{
    // Requests made before the deferred call runs collapse into one rebuild, and no widgets are
    // replaced while a resize event is still being handled.
    if (_queued)
        return;
    _queued = true;
    deferCall(this, [this] { _rebuild(); });
}

void LexiconScreen::_rebuild()
{
    // Cleared before building, so that a resize caused by the build itself can queue the next one.
    // Layout and metrics are then read afresh, since the size may have changed since the request.
    _queued = false;
    _desktop = useDesktopShell(ShellMetrics::of(this));
    _metrics = lexiconHomeMetrics(width(), _desktop);
    // The offset must be read before the old scroll area is discarded; it is restored at the end
    // on the new one. The first build has no scroll area and starts at 0.
    const int scrolled = _scroll ? _scroll->verticalScrollBar()->value() : 0;
    hideAndDeleteLater(_scroll);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("LexiconHomeScroll"));
    makePlainVerticalScroll(*_scroll);
    auto *page = new QWidget;
    auto *column = paddedColumn(page, QMargins(0, 0, 0, 32), 0);
    QPointer<LexiconScreen> self(this);
    column->addWidget(new LexiconHeroWithSearch(
        [self] {
            if (self)
                self->openFinder();
        },
        _metrics.inset, _desktop));
    _content = new QWidget;
    _content->setObjectName(QStringLiteral("LexiconHomeContent"));
    auto *cards = new QVBoxLayout(_content);
    // Rounded up so that the cards never exceed the content limit: at a width of 1001 in the
    // narrow layout the inset is 38.5, the side becomes 51 instead of 50.5, and the cards get 899
    // of the 900 allowed.
    const int side = int(std::ceil(_metrics.inset + 12));
    cards->setContentsMargins(side, 8, side, 0);
    cards->setSpacing(0);
    const LexemePageServices services = _services.page;
    cards->addWidget(new LexiconHomeResumeSection(services));
    if (_services.review)
        cards->addWidget(new LexiconHomeQuizSection(services, *_services.review, _services.quizTeaser));
    cards->addWidget(new LexiconHomeThemesSection(services, _desktop, this));
    if (_desktop)
        cards->addWidget(new LexiconLandingFooter(services));
    column->addWidget(_content);
    showWhenSectionsFilled(*_content, *column, &homeLoadingRing);
    column->addStretch(1);
    _scroll->setWidget(page);
    keepPageFittedToViewport(*_scroll);
    _root->addWidget(_scroll);
    _scroll->show();
    // The new scroll area is the youngest child and would cover the open pages. Raising them in
    // list order, topmost last, restores their stacking.
    for (QWidget *top : pages())
        top->raise();
    restoreOffsetWhenReachable(*_scroll, scrolled);
}

LexiconThemesScreen::LexiconThemesScreen(LexemePageServices services, std::function<void()> onBack, QWidget *parent)
    : LexemeLiveSection(services, parent), _onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("LexiconThemesScreen"));
    fillBackground(*this, AppColors::scaffold());
    follow(providers().themeCatalog());
}

QWidget *LexiconThemesScreen::make()
{
    QWidget *page = homeColumn();
    auto *bar = paddedRow(nullptr, QMargins(8, 8, 16, 8), 8);
    // The button is given a copy of the callback, so the member remains usable when the page is
    // made again.
    auto *back = new RoundIconButton(QStringLiteral("arrow_back"), 24, 44, QStringLiteral("Back"), true, _onBack);
    back->setObjectName(QStringLiteral("LexiconThemesBack"));
    bar->addWidget(back);
    bar->addWidget(new KitText(QStringLiteral("Worth knowing"), KitTextStyle{kitFont(20, 700), {}, 0, false, 0,
                                                                              Qt::AlignLeft | Qt::AlignVCenter}),
                   1);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(bar);
    const std::optional<LexiconThemeCatalog> catalog = lexiconSectionValue(providers().themeCatalog());
    // The bar is already in place at this point, so the user can go back while the catalogue has
    // no value yet.
    if (!catalog) {
        auto *spinner = homeColumn();
        spinner->layout()->addWidget(new LoadingRing(nullptr, 28, 2));
        spinner->layout()->setAlignment(Qt::AlignCenter);
        static_cast<QVBoxLayout *>(page->layout())->addWidget(spinner, 1);
        return page;
    }
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    auto *list = homeColumn();
    auto *rows = static_cast<QVBoxLayout *>(list->layout());
    rows->setContentsMargins(12, 8, 12, 32);
    rows->setSpacing(8);
    rows->addWidget(new KitText(QStringLiteral("One English word, several originals behind it — ") +
                                    QString::number(catalog->sets.size()) +
                                    QStringLiteral(" sets. The landing page works through them a few at a time."),
                                KitTextStyle{kitFont(12.5), [] { return AppColors::textSecondary(); }, 0, true, 1.45}));
    QPointer<QWidget> self(this);
    for (const LexiconThemeSet &set : catalog->sets)
        rows->addWidget(LexiconThemeRow::set(
            [self, set, router = QPointer<Router>(_services.router)] {
                startDetached(openCatalogSet(self, set, router));
            },
            set));
    // Takes up spare height, so a short list stays at the top instead of spreading out.
    rows->addStretch(1);
    scroll->setWidget(list);
    keepPageFittedToViewport(*scroll);
    static_cast<QVBoxLayout *>(page->layout())->addWidget(scroll, 1);
    return page;
}

QWidget *buildLexiconScreen(Router &router, AppServices &services)
{
    // The stores and the router are passed as plain pointers and must outlive the screen. The quiz
    // teaser is left empty, which selects the default one.
    return new LexiconScreen(
        {LexemePageServices{&services.featureStore<LexiconProviders>(), &services.assetPackStore(), &router},
         &services.translationStore(), &services.featureStore<ReviewStore>()});
}

} // namespace lectorio
