/*
 * Runs the Analyze hub as a user would meet it and gives the tests handles on what it loads, opens
 * and shows. HubRig builds the app through LaunchRig, then the router, and then the screen, whose
 * home loader is either a real repository or a queue of loads that the test ends by hand. A launch
 * from the hub passes through the recording sheets, which store the request in the shared
 * LaunchRecord before they show a label. The free functions find rows and rails, tap cards and
 * scroll. Several of them return null until the hub has built its sections, so ready() comes
 * first.
 */
#pragma once

// The Analyze hub in a window of its own, over the local day sources with the
// starter clusters asset missing (the two built-in clusters), an activity
// store of its own and sheets that record what they open (inline through the
// presenter, else as a bottom sheet); a router with the program's routes
// shows the pages the hub pushes.

#include "analyze_launch_rig.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/application/local_analyze_repository.h"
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
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "services/onboarding/onboarding_store.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/effects/keyed_slide_switcher.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include <QLabel>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <qcoro/qcorosignal.h>

namespace lectorio::test {

using namespace std::chrono_literals;

// Made outside the coroutine: GCC 12 mishandles lambdas that capture inside one.
inline AnalysisViewBuilder hubLabelBuilder(const QString &text)
{
    // Every call makes a new label and hands it to the caller. The close function passed in is
    // ignored, so the panel cannot close itself. The object name lets a test find the panel among
    // other labels.
    return [text](std::function<void()>) {
        auto *label = new QLabel(text);
        label->setObjectName(QStringLiteral("AnalysisPanel"));
        return static_cast<QWidget *>(label);
    };
}

// Every analysis opens a label: inline through the presenter, else as a bottom sheet.
template <typename Request>
inline QCoro::Task<> openHubLabel(std::shared_ptr<LaunchRecord> record, QList<Request> LaunchRecord::*list,
                              QPointer<QWidget> context, Request request, AnalysisInlinePresenter present)
{
    ((*record).*list).push_back(request);
    // Noted before the presenter is moved away below; a moved-from one no longer tells whether it
    // was given. The request is stored ahead of the wait as well, so a test can read it while the
    // sheet is still open.
    record->presenterGiven.push_back(bool(present));
    co_await showAnalysisViewSheet(context, QStringLiteral("label-sheet"), hubLabelBuilder(QStringLiteral("panel")),
                                   std::move(present), Qt::white);
}

// The member pointer names the list of LaunchRecord that receives the requests, so one template
// serves the four kinds of analysis.
template <typename Request>
AnalyzeSheet<Request> hubLabelSheet(std::shared_ptr<LaunchRecord> record, QList<Request> LaunchRecord::*list)
{
    // The lambda is not a coroutine itself. It passes copies of its captures to openHubLabel,
    // whose frame then owns them, so the task can outlive this function object.
    return [record, list](QPointer<QWidget> context, Request request, AnalysisViewServices, AnalysisInlinePresenter present) {
        return openHubLabel(record, list, context, std::move(request), std::move(present));
    };
}

// One home load held until the test lets it end.
class HeldLoad final : public QObject {
    Q_OBJECT
public:
    // Ends the load with that data, or makes it fail when given no value.
    void release(std::optional<AnalyzeHomeData> data)
    {
        // The result and the flag are set before the signal, so a waiter that resumes on it finds
        // both.
        result = std::move(data);
        released = true;
        Q_EMIT done();
    }
    // Left empty, it means failure: hubHeldHome throws once it is released.
    std::optional<AnalyzeHomeData> result;
    // Remembers a release that came before anyone waited, since a signal is not kept for later
    // listeners.
    bool released = false;
Q_SIGNALS:
    void done();
};

// Waits for the test's release() and then answers or throws. The shared pointer is a parameter, so
// the coroutine keeps the load alive while it is suspended, even if the rig's list lets go of it.
inline QCoro::Task<AnalyzeHomeData> hubHeldHome(std::shared_ptr<HeldLoad> load)
{
    // If the load was already released, the signal has passed and waiting for it would never end.
    if (!load->released)
        co_await qCoro(load.get(), &HeldLoad::done);
    if (!load->result)
        throw std::runtime_error("the home data could not be built");
    // Returned through a local copy, so that co_return moves from the copy and leaves the held
    // result whole.
    AnalyzeHomeData data = *load->result;
    co_return data;
}

// Holds the repository by shared pointer for the length of the load. The hub may drop the loader
// that started it in the meantime.
inline QCoro::Task<AnalyzeHomeData> hubHomeFrom(std::shared_ptr<const LocalAnalyzeRepository> repository)
{
    AnalyzeHomeData data = co_await repository->loadHome();
    co_return data;
}

// A load that is finished at once and has nothing in it.
inline QCoro::Task<AnalyzeHomeData> hubEmptyHome() { co_return AnalyzeHomeData{}; }

// Answers a passage picker from a queue that the test fills in advance. An exhausted queue and a
// queued empty pick give the same answer, no passage. The text argument plays no part.
inline QCoro::Task<std::optional<PassageRef>> hubNextPick(std::shared_ptr<QList<std::optional<PassageRef>>> picks, QString)
{
    // Gives way to the event loop first, so the pick arrives later than the call, as a user's
    // choice would.
    co_await nextTurn();
    if (picks->isEmpty())
        co_return std::nullopt;
    // Taken off the list, so the next call gets the next pick.
    std::optional<PassageRef> pick = picks->takeFirst();
    co_return pick;
}

// Stamped with the real current time, because the repository in HubRig is given no clock of its
// own.
inline AnalysisActivityEntry hubActivityEntry(const QString &kind, QList<AnalysisActivityRef> refs, std::optional<QString> type = {})
{
    return {.kind = kind, .refs = std::move(refs), .shares = {{"Covenant", 50}}, .type = type, .at = QDateTime::currentDateTime()};
}

inline AnalysisActivityRef hubActivityRef(const char *id, const char *book, int chapter, int verse)
{
    return {.id = QString::fromLatin1(id), .b = QString::fromLatin1(book), .c = chapter, .v = verse};
}

// Taps a card whether it is a pressable itself or holds one further down, in which case the first
// one found is used. The checks return from this helper only, so a failure here does not stop the
// calling test.
inline void tapAnalyzeCard(QWidget *card)
{
    auto *pressable = qobject_cast<AnalyzePressable *>(card);
    if (!pressable)
        pressable = card->findChild<AnalyzePressable *>();
    QVERIFY(pressable);
    // A tap needs a shown surface, and a card may still be animating in.
    QTRY_VERIFY_WITH_TIMEOUT(isShown(pressable->surface()), 15000);
    tap(pressable->surface());
}

// The hub in a window of its own, over the local day sources with the starter
// clusters asset missing (the two built-in clusters), an activity store of
// its own, and sheets that record what they open; a router with the
// program's routes shows the pages the hub pushes.
struct HubRig {
    // With heldLoads the home data arrives only when the test releases an entry of held; otherwise
    // a real repository loads it. The lambdas keep a pointer to the rig, so the rig has to stay
    // where it was made.
    explicit HubRig(QSize size = {1280, 800}, bool heldLoads = false)
    {
        // Set before the router is built, so the routes start out with onboarding behind them.
        launch.app->onboardingStore().setCompleted(true);
        router = buildRouter(*launch.app);
        view = std::make_unique<RouterView>(*router);
        view->resize(900, 800);
        view->show();
        AnalyzeScreenServices hub{.app = launch.app.get(), .launch = launchServices(), .activity = &activity};
        if (heldLoads) {
            hub.homeLoader = [this](QString) -> AnalyzeHomeLoader {
                // Every start of a load appends its own entry, so held lists them in the order
                // they began. A test can then end a later one before an earlier one, or count
                // reloads.
                return [this] {
                    auto load = std::make_shared<HeldLoad>();
                    held.append(load);
                    return hubHeldHome(load);
                };
            };
        } else {
            // One repository is made for each translation the hub asks for. Repeated loads from
            // the same loader share it.
            hub.homeLoader = [this](QString translationId) -> AnalyzeHomeLoader {
                auto repository = std::make_shared<const LocalAnalyzeRepository>(
                    StarterClustersLoader(QStringLiteral("assets/analyze/missing_clusters.json")), ClassicVersesLoader(),
                    std::make_shared<LocalAnalyzeVerseOfDaySource>(), std::make_shared<LocalAnalyzeTopicOfDaySource>(),
                    translationId, &activity);
                return [repository] { return hubHomeFrom(repository); };
            };
        }
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout hands the screen to the window, which owns it from then on. The member
        // pointer is only a handle.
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

    // Starts from the fakes of LaunchRig and replaces the router and the four sheets. The new
    // sheets write to the same record, so opened() sees the requests, while the text and topic
    // fakes stay as they were.
    [[nodiscard]] AnalyzeLaunchServices launchServices() const
    {
        AnalyzeLaunchServices services = launch.services();
        services.router = router.get();
        services.sheets = {.synthesis = hubLabelSheet(launch.record, &LaunchRecord::synthesis),
                           .reference = hubLabelSheet(launch.record, &LaunchRecord::reference),
                           .interpretive = hubLabelSheet(launch.record, &LaunchRecord::interpretive),
                           .topic = hubLabelSheet(launch.record, &LaunchRecord::topic)};
        return services;
    }

    // Waits up to ten seconds for the passage picker to exist. The answer has to be checked,
    // because the other handles are not useful before that.
    [[nodiscard]] bool ready() const { return QTest::qWaitFor([this] { return screen->picker() != nullptr; }, 10000); }
    // Taken from the app container that the screen was given, so a test can read and set the query
    // from outside the screen.
    [[nodiscard]] AnalyzeQueryController &query() const { return launch.app->featureStore<AnalyzeQueryController>(); }
    [[nodiscard]] LaunchRecord &opened() const { return *launch.record; }

    // The order of these members matters. The activity store needs launch for its preferences, and
    // destruction runs backwards, so the window and the screen in it go before the router, the
    // store and the app.
    LaunchRig launch;
    AnalysisActivityStore activity{&launch.prefs.store()};
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;
    QWidget window;
    AnalyzeScreen *screen = nullptr;
    QList<std::shared_ptr<HeldLoad>> held;
};

// Null while the sections are not built or hold no rail of that type.
template <typename Rail> Rail *hubRailOf(AnalyzeScreen *screen)
{
    return screen->sections() ? screen->sections()->findChild<Rail *>() : nullptr;
}

// The row of the hub's "Saved" or "Recent" list with that title.
inline AnalyzeRecentRow *hubHistoryRow(AnalyzeScreen *screen, const QString &list, const QString &title)
{
    // Before the sections or their history exist the answer is null, the same as for a title that
    // is not found. The list is matched by its header, because "Saved" and "Recent" can hold rows
    // with the same title.
    if (!screen->sections() || !screen->sections()->history())
        return nullptr;
    for (AnalyzeRecentList *recent : screen->sections()->history()->findChildren<AnalyzeRecentList *>())
        if (recent->header() && recent->header()->title() == list)
            for (AnalyzeRecentRow *row : recent->rows())
                if (row->entry().title == title)
                    return row;
    return nullptr;
}

// The labels keep the order of the passages in the query, so a comparison also checks that order.
inline QStringList queryLabels(const AnalyzeQueryController &query)
{
    QStringList labels;
    for (const PassageRef &passage : query.state().passages)
        labels.append(passage.label());
    return labels;
}

// Scrolled away from the top, as a user reaching the shelves would be.
inline void scrollHubDown(AnalyzeScreen *screen)
{
    // Until the content is laid out the range is too short, and setting the value would leave the
    // view at the top. More than 200 pixels of travel are awaited before moving to the end.
    QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 200);
    bar->setValue(bar->maximum());
}

// The verse comes from the built-in list, so no asset has to be read for it.
inline HeavyVerse hubHeavyVerse() { return builtInHeavyVerses().first(); }

} // namespace lectorio::test
