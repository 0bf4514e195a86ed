// The Analyze hub over the local day sources: its first visit, the actions
// of its shelves, history and cards, the inline panel beside it on wide
// windows, its reloads on activity and its loads that fail.

#include "analyze_launch_rig.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/application/mock_analyze_repository.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/widgets/adaptive_passage_picker.h"
#include "features/analyze/presentation/widgets/analyze_classic_shelves.h"
#include "features/analyze/presentation/widgets/analyze_connector.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "features/analyze/presentation/widgets/analyze_cta.h"
#include "features/analyze/presentation/widgets/analyze_desktop_split.h"
#include "features/analyze/presentation/widgets/analyze_history_list.h"
#include "features/analyze/presentation/widgets/analyze_inline_panel_host.h"
#include "features/analyze/presentation/widgets/analyze_load_failure.h"
#include "features/analyze/presentation/widgets/analyze_mode_chips.h"
#include "features/analyze/presentation/widgets/analyze_mode_line.h"
#include "features/analyze/presentation/widgets/analyze_mode_sections.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/text/kit_text.h"
#include "utils/async.h"
#include "features/analyze/presentation/widgets/analyze_ref_pill.h"
#include "routes/app_router.h"
#include "routes/router.h"
#include "routes/router_view.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/widgets/effects/keyed_slide_switcher.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Made outside the coroutine: GCC 12 mishandles lambdas that capture inside one.
AnalysisViewBuilder screenLabelBuilder(const QString &text)
{
    return [text](std::function<void()>) {
        auto *label = new QLabel(text);
        label->setObjectName(QStringLiteral("AnalysisPanel"));
        return static_cast<QWidget *>(label);
    };
}

// Every analysis opens a label: inline through the presenter, else as a bottom sheet.
template <typename Request>
QCoro::Task<> openScreenLabel(std::shared_ptr<LaunchRecord> record, QList<Request> LaunchRecord::*list,
                              QPointer<QWidget> context, Request request, AnalysisInlinePresenter present)
{
    ((*record).*list).push_back(request);
    record->presenterGiven.push_back(bool(present));
    co_await showAnalysisViewSheet(context, QStringLiteral("label-sheet"), screenLabelBuilder(QStringLiteral("panel")),
                                   std::move(present), Qt::white);
}

template <typename Request>
AnalyzeSheet<Request> screenLabelSheet(std::shared_ptr<LaunchRecord> record, QList<Request> LaunchRecord::*list)
{
    return [record, list](QPointer<QWidget> context, Request request, AnalysisViewServices, AnalysisInlinePresenter present) {
        return openScreenLabel(record, list, context, std::move(request), std::move(present));
    };
}

// One home load held until the test lets it end.
class HeldLoad final : public QObject {
    Q_OBJECT
public:
    void release(std::optional<AnalyzeHomeData> data)
    {
        result = std::move(data);
        released = true;
        Q_EMIT done();
    }
    std::optional<AnalyzeHomeData> result;
    bool released = false;
Q_SIGNALS:
    void done();
};

QCoro::Task<AnalyzeHomeData> heldHome(std::shared_ptr<HeldLoad> load)
{
    if (!load->released)
        co_await qCoro(load.get(), &HeldLoad::done);
    if (!load->result)
        throw std::runtime_error("the home data could not be built");
    AnalyzeHomeData data = *load->result;
    co_return data;
}

QCoro::Task<AnalyzeHomeData> homeFrom(std::shared_ptr<const MockAnalyzeRepository> repository)
{
    AnalyzeHomeData data = co_await repository->loadHome();
    co_return data;
}

QCoro::Task<AnalyzeHomeData> heldReady() { co_return AnalyzeHomeData{}; }

QCoro::Task<std::optional<PassageRef>> nextPick(std::shared_ptr<QList<std::optional<PassageRef>>> picks, QString)
{
    co_await nextTurn();
    if (picks->isEmpty())
        co_return std::nullopt;
    std::optional<PassageRef> pick = picks->takeFirst();
    co_return pick;
}

AnalysisActivityEntry activityEntry(const QString &kind, QList<AnalysisActivityRef> refs, std::optional<QString> type = {})
{
    return {.kind = kind, .refs = std::move(refs), .shares = {{"Covenant", 50}}, .type = type, .at = QDateTime::currentDateTime()};
}

AnalysisActivityRef activityRef(const char *id, const char *book, int chapter, int verse)
{
    return {.id = QString::fromLatin1(id), .b = QString::fromLatin1(book), .c = chapter, .v = verse};
}

void tapCard(QWidget *card)
{
    auto *pressable = qobject_cast<AnalyzePressable *>(card);
    if (!pressable)
        pressable = card->findChild<AnalyzePressable *>();
    QVERIFY(pressable);
    tap(pressable->surface());
}

// The hub in a window of its own, over the local day sources with the starter
// clusters asset missing (the two built-in clusters), an activity store of
// its own, and sheets that record what they open; a router with the
// program's routes shows the pages the hub pushes.
struct HubRig {
    explicit HubRig(QSize size = {1280, 800}, bool heldLoads = false)
    {
        router = buildRouter(*launch.app);
        view = std::make_unique<RouterView>(*router);
        view->resize(900, 800);
        view->show();
        AnalyzeScreenServices hub{.app = launch.app.get(), .launch = launchServices(), .activity = &activity};
        if (heldLoads) {
            hub.homeLoader = [this](QString) -> AnalyzeHomeLoader {
                return [this] {
                    auto load = std::make_shared<HeldLoad>();
                    held.append(load);
                    return heldHome(load);
                };
            };
        } else {
            hub.homeLoader = [this](QString translationId) -> AnalyzeHomeLoader {
                auto repository = std::make_shared<const MockAnalyzeRepository>(
                    StarterClustersLoader(QStringLiteral("assets/analyze/missing_clusters.json")), ClassicVersesLoader(),
                    std::make_shared<LocalAnalyzeVerseOfDaySource>(), std::make_shared<LocalAnalyzeTopicOfDaySource>(),
                    translationId, &activity);
                return [repository] { return homeFrom(repository); };
            };
        }
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new AnalyzeScreen(*router, std::move(hub));
        layout->addWidget(screen);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    // Records an analysis as recent (or saved) in the hub's activity store.
    void record(AnalysisActivityEntry entry, bool saved = false)
    {
        runWithin(saved ? activity.recordSaved(std::move(entry)) : activity.recordRecent(std::move(entry)), 5s);
    }

    [[nodiscard]] AnalyzeLaunchServices launchServices() const
    {
        AnalyzeLaunchServices services = launch.services();
        services.router = router.get();
        services.sheets = {.synthesis = screenLabelSheet(launch.record, &LaunchRecord::synthesis),
                           .reference = screenLabelSheet(launch.record, &LaunchRecord::reference),
                           .interpretive = screenLabelSheet(launch.record, &LaunchRecord::interpretive),
                           .topic = screenLabelSheet(launch.record, &LaunchRecord::topic)};
        return services;
    }

    [[nodiscard]] bool ready() const { return QTest::qWaitFor([this] { return screen->picker() != nullptr; }, 10000); }
    [[nodiscard]] AnalyzeQueryController &query() const { return launch.app->analyzeQueryController(); }
    [[nodiscard]] LaunchRecord &opened() const { return *launch.record; }

    LaunchRig launch;
    AnalysisActivityStore activity{&launch.prefs.store()};
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;
    QWidget window;
    AnalyzeScreen *screen = nullptr;
    QList<std::shared_ptr<HeldLoad>> held;
};

template <typename Rail> Rail *railOf(AnalyzeScreen *screen)
{
    return screen->sections() ? screen->sections()->findChild<Rail *>() : nullptr;
}

// The row of the hub's "Saved" or "Recent" list with that title.
AnalyzeRecentRow *historyRow(AnalyzeScreen *screen, const QString &list, const QString &title)
{
    if (!screen->sections() || !screen->sections()->history())
        return nullptr;
    for (AnalyzeRecentList *recent : screen->sections()->history()->findChildren<AnalyzeRecentList *>())
        if (recent->header() && recent->header()->title() == list)
            for (AnalyzeRecentRow *row : recent->rows())
                if (row->entry().title == title)
                    return row;
    return nullptr;
}

QStringList passageLabels(const AnalyzeQueryController &query)
{
    QStringList labels;
    for (const PassageRef &passage : query.state().passages)
        labels.append(passage.label());
    return labels;
}

// Scrolled away from the top, as a user reaching the shelves would be.
void scrollDown(AnalyzeScreen *screen)
{
    QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 200);
    bar->setValue(bar->maximum());
}

HeavyVerse firstHeavyVerse() { return builtInHeavyVerses().first(); }

} // namespace

class AnalyzeScreenTest final : public QObject {
    Q_OBJECT
private slots:
    void aFirstVisitWaitsThenShowsAnEmptyPicker()
    {
        HubRig rig({1280, 800}, true);
        AnalyzeScreen *screen = rig.screen;
        QVERIFY(screen->showsLoading());
        QVERIFY(!screen->picker());
        QTRY_COMPARE(rig.held.size(), 1);
        rig.held[0]->release(AnalyzeHomeData{.classicPairsTotal = 24});
        QTRY_VERIFY(screen->picker());
        QCOMPARE(screen->layoutShown(), AnalyzeScreen::Layout::desktopSplit);
        QStringList slotTexts;
        for (AnalyzeRefPill *pill : screen->picker()->slotPills()) {
            slotTexts.append(pill->spec().caption + QLatin1Char('/') + pill->mainLine());
            QVERIFY(pill->showsDashedOutline());
            QVERIFY(!pill->removeBadge());
        }
        QCOMPARE(slotTexts, (QStringList{"PASSAGE A/Tap to select", "PASSAGE B/Tap to select"}));
        QCOMPARE(screen->picker()->pairLayout()->connector()->opacity(), 0.35);
        QStringList chips;
        for (AnalyzeModeChip *chip : screen->modeChips()->chips())
            chips.append(chip->label());
        QCOMPARE(chips, (QStringList{"Interpretive Analysis", "Topic Analysis"}));
        QVERIFY(screen->modeLine()->texts().isEmpty());
        QVERIFY(!screen->cta()->button());
    }

    void theLatestStartedLoadWins()
    {
        HubRig rig({1280, 800}, true);
        QTRY_COMPARE(rig.held.size(), 1);
        rig.held[0]->release(AnalyzeHomeData{.classicPairsTotal = 1});
        QTRY_VERIFY(rig.screen->sections());
        AnalyzeContextualSections *sections = rig.screen->sections();
        // Two changes of the history: two loads, the second ending first.
        Q_EMIT rig.activity.changed();
        Q_EMIT rig.activity.changed();
        QTRY_COMPARE(rig.held.size(), 3);
        QCOMPARE(rig.screen->loadsStarted(), 3);
        // Until a load ends the hub keeps what it shows.
        QCOMPARE(sections->homeData().classicPairsTotal, 1);
        rig.held[2]->release(AnalyzeHomeData{.classicPairsTotal = 3});
        QTRY_COMPARE(sections->homeData().classicPairsTotal, 3);
        rig.held[1]->release(AnalyzeHomeData{.classicPairsTotal = 2});
        QCoreApplication::processEvents();
        QCOMPARE(rig.screen->sections(), sections);
        QCOMPARE(sections->homeData().classicPairsTotal, 3);
    }

    void aFailedLoadOffersARetry()
    {
        HubRig rig({1280, 800}, true);
        QTRY_COMPARE(rig.held.size(), 1);
        rig.held[0]->release(std::nullopt);
        QTRY_VERIFY(rig.screen->showsFailure());
        auto *failure = rig.screen->findChild<AnalyzeLoadFailure *>();
        QVERIFY(failure);
        QStringList texts;
        for (KitText *text : failure->findChildren<KitText *>())
            texts.append(text->text());
        QCOMPARE(texts, QStringList{"Couldn't load Analyze."});
        QCOMPARE(static_cast<OutlinedRunButton *>(failure->retryButton())->label(), QStringLiteral("Retry"));
        tap(failure->retryButton());
        QCOMPARE(rig.screen->loadsStarted(), 2);
        QTRY_VERIFY(rig.screen->showsLoading());
        QTRY_COMPARE(rig.held.size(), 2);
        rig.held[1]->release(AnalyzeHomeData{});
        QTRY_VERIFY(rig.screen->picker());
        QVERIFY(!rig.screen->showsFailure());
    }

    void aStarterClusterStartsItsSynthesis_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inColumn");
        QTest::newRow("1280: in the column") << QSize(1280, 800) << true;
        QTest::newRow("1000: as a sheet") << QSize(1000, 800) << false;
    }
    void aStarterClusterStartsItsSynthesis()
    {
        QFETCH(QSize, size);
        QFETCH(bool, inColumn);
        HubRig rig(size);
        QVERIFY(rig.ready());
        AnalyzeStarterClustersRail *rail = nullptr;
        QTRY_VERIFY((rail = railOf<AnalyzeStarterClustersRail>(rig.screen)));
        // The built-in clusters stand in for the missing asset: Creation, then the Servant with four texts.
        QCOMPARE(rail->cards().size(), 2);
        scrollDown(rig.screen);
        tapCard(rail->cards().at(1));
        QCOMPARE(passageLabels(rig.query()),
                 (QStringList{"Isa 53:4\u20136", "Acts 8:32", "1 Pet 2:24", "Matt 8:17"}));
        QTRY_COMPARE(rig.opened().synthesis.size(), 1);
        QCOMPARE(rig.opened().synthesis.first().refs.size(), 3);
        QCOMPARE(rig.opened().presenterGiven.first(), inColumn);
        QTRY_COMPARE(rig.screen->scrollArea()->verticalScrollBar()->value(), 0);
        if (inColumn) {
            AnalyzeDesktopSplit *split = rig.screen->desktopSplit();
            QVERIFY(split);
            QTRY_VERIFY(split->panel());
            QCOMPARE(split->panel()->objectName(), QStringLiteral("AnalysisPanel"));
            QCOMPARE(split->widthAnimation().target(), 1.0);
            QCOMPARE(split->widthAnimation().runDuration(), 220ms);
            QTRY_COMPARE(split->columnWidth(), 468);
        } else {
            QVERIFY(!rig.screen->desktopSplit());
            ModalSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = rig.window.findChild<ModalSheet *>()) && sheet->isVisible());
            QVERIFY(sheet->findChild<QLabel *>(QStringLiteral("AnalysisPanel")));
            sheet->close();
        }
    }

    void narrowingClosesThePanelForGood()
    {
        HubRig rig({1280, 800});
        QVERIFY(rig.ready());
        rig.query().setPair(builtInHeavyVerses()[0].ref, builtInHeavyVerses()[1].ref, AnalyzeLinkType::thematic);
        QTRY_VERIFY(rig.screen->cta()->button());
        tap(rig.screen->cta()->button());
        QTRY_VERIFY(rig.screen->desktopSplit() && rig.screen->desktopSplit()->panel());
        rig.window.resize(1000, 800);
        QTRY_COMPARE(rig.screen->layoutShown(), AnalyzeScreen::Layout::single);
        // The panel goes after the frame the narrow layout is built in.
        QTRY_VERIFY(!rig.screen->inlineHost().inlinePanel());
        rig.window.resize(1280, 800);
        QTRY_COMPARE(rig.screen->layoutShown(), AnalyzeScreen::Layout::desktopSplit);
        QVERIFY(!rig.screen->desktopSplit()->panel());
        QCOMPARE(rig.screen->desktopSplit()->columnWidth(), 0);
        // The query came through the change of layout.
        QCOMPARE(rig.screen->picker()->slotPills().at(1)->mainLine(), QStringLiteral("Genesis 50:20"));
    }

    void historyPairsStartAndVersesFill()
    {
        HubRig rig({1280, 800});
        QVERIFY(rig.ready());
        rig.record(activityEntry(QStringLiteral("reference"),
                                 {activityRef("isaiah", "Isaiah", 53, 5), activityRef("1-peter", "1 Peter", 2, 24)},
                                 QStringLiteral("fulfillment")));
        rig.record(activityEntry(QStringLiteral("interpretive"), {activityRef("john", "John", 3, 16)}));
        // A new recent analysis shows under "Recent" without leaving the hub.
        AnalyzeRecentRow *pair = nullptr;
        QTRY_VERIFY((pair = historyRow(rig.screen, QStringLiteral("Recent"), QStringLiteral("Isa 53:5 \u22EF 1 Pet 2:24"))));
        QVERIFY(!historyRow(rig.screen, QStringLiteral("Saved"), QStringLiteral("John 3:16")));
        tapCard(pair);
        QTRY_COMPARE(rig.opened().reference.size(), 1);
        QCOMPARE(rig.opened().presenterGiven.first(), true);
        QVERIFY(rig.query().state().passages.isEmpty());
        // A history verse only fills the query.
        tapCard(historyRow(rig.screen, QStringLiteral("Recent"), QStringLiteral("John 3:16")));
        QCOMPARE(passageLabels(rig.query()), QStringList{"John 3:16"});
        QCOMPARE(rig.opened().opened(), 1);
    }

    void heavyVersesFillAndTopicVersesStart()
    {
        HubRig rig({1280, 800});
        QVERIFY(rig.ready());
        rig.query().setWeightKind(WeightKind::topic);
        AnalyzeTopicWeightSection *topic = nullptr;
        QTRY_VERIFY((topic = rig.screen->sections()->findChild<AnalyzeTopicWeightSection *>()));
        QTRY_COMPARE(topic->heavyCards().size(), 2);
        tapCard(topic->heavyCards().at(0));
        QCOMPARE(passageLabels(rig.query()), QStringList{firstHeavyVerse().ref.label()});
        QCOMPARE(rig.query().state().weightKind, WeightKind::topic);
        QCOMPARE(rig.opened().opened(), 0);

        // A classic verse under the topic kind starts the topic-verse analysis.
        BibleStudySnapshot study = rig.launch.app->bibleStudyStore().currentSnapshot();
        study.topics.push_back(Topic{.id = QStringLiteral("grace"), .name = QStringLiteral("Grace"), .color = "#3F7FD9"});
        runWithin(rig.launch.app->bibleStudyStore().refreshFromSync(study), 10s);
        rig.opened().attested = {QStringLiteral("grace")};
        AnalyzeClassicVersesRail *verses = nullptr;
        QTRY_VERIFY((verses = railOf<AnalyzeClassicVersesRail>(rig.screen)) && !verses->cards().isEmpty());
        tapCard(verses->cards().at(0));
        QTRY_COMPARE(rig.opened().topic.size(), 1);
        QCOMPARE(rig.opened().topic.first().topics.first().name, QStringLiteral("Grace"));
        QCOMPARE(rig.query().state().passages.size(), 1);
    }

    void slotPicksReplaceOrAppend()
    {
        HubRig rig({1280, 800});
        QList<std::optional<PassageRef>> picks{firstHeavyVerse().ref, std::nullopt, builtInHeavyVerses()[1].ref};
        auto shared = std::make_shared<QList<std::optional<PassageRef>>>(picks);
        rig.screen->deleteLater();
        AnalyzeScreenServices hub{.app = rig.launch.app.get(), .launch = rig.launchServices(), .activity = &rig.activity};
        hub.homeLoader = [](QString) -> AnalyzeHomeLoader { return [] { return heldReady(); }; };
        hub.pickPassage = [shared](QPointer<QWidget>, QString translation) { return nextPick(shared, translation); };
        auto *screen = new AnalyzeScreen(*rig.router, std::move(hub));
        rig.window.layout()->addWidget(screen);
        QTRY_VERIFY(screen->picker());
        screen->_pickSlot(1);
        QTRY_COMPARE(passageLabels(rig.query()), QStringList{"Romans 8:28"});
        // A dismissed sheet changes nothing; a pick for a filled slot replaces it.
        screen->_pickSlot(0);
        QTRY_COMPARE(shared->size(), 1);
        QCOMPARE(passageLabels(rig.query()), QStringList{"Romans 8:28"});
        screen->_pickSlot(0);
        QTRY_COMPARE(passageLabels(rig.query()), QStringList{"Genesis 50:20"});
        QCOMPARE(rig.opened().opened(), 0);
    }
};

LECTORIO_TEST(AnalyzeScreenTest)

#include "analyze_screen_test.moc"
