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
        screen = new AnalyzeScreen(*router, std::move(hub), &window);
        screen->resize(size);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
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
    [[nodiscard]] LaunchRecord &record() const { return *launch.record; }

    LaunchRig launch;
    AnalysisActivityStore activity{&launch.prefs.store()};
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;
    QWidget window;
    AnalyzeScreen *screen = nullptr;
    QList<std::shared_ptr<HeldLoad>> held;
};

AnalyzeStarterClustersRail *clustersRail(AnalyzeScreen *screen)
{
    return screen->sections() ? screen->sections()->findChild<AnalyzeStarterClustersRail *>() : nullptr;
}

} // namespace

class AnalyzeScreenTest final : public QObject {
    Q_OBJECT
private slots:
    void init() { AnalysisActivityStore::instance(); }

    void aFirstVisitWaitsThenShowsAnEmptyPicker()
    {
        HubRig rig({1280, 800}, true);
        AnalyzeScreen *screen = rig.screen;
        QVERIFY(screen->showsLoading());
        QVERIFY(!screen->picker());
        QTRY_COMPARE(rig.held.size(), 1);
        rig.held[0]->release(AnalyzeHomeData{.classicPairs = {}, .classicPairsTotal = 24});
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
};

LECTORIO_TEST(AnalyzeScreenTest)

#include "analyze_screen_test.moc"
