#include "bootstrap/boot_after_first_frame_phase.h"

#include "bootstrap/boot_guard.h"
#include "bootstrap/boot_stores.h"
#include "bootstrap/telemetry_resends.h"
#include "platform/freed_memory.h"
#include "services/connectivity/connectivity_service.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "services/library/commentary_patch_service.h"
#include "services/telemetry/telemetry_streams.h"
#include "utils/async.h"
#include "utils/precise_one_shot_timers.h"

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr auto kHymnLibraryLimit = 20s;
constexpr auto kDailySurfacesLimit = 6s;
constexpr auto kCommentariesLimit = 90s;

using HymnHydrate = std::function<QCoro::Task<>(BibleStudyStore &)>;

QCoro::Task<> hydrateHymnLibraryStep(HymnHydrate hydrate, QPointer<BibleStudyStore> study)
{
    if (hydrate && study)
        co_await hydrate(*study);
}

QCoro::Task<> hydrateCommentariesStep(QPointer<BibleStudyStore> study)
{
    if (study)
        co_await study->hydrateCommentaries();
}

QCoro::Task<> refreshCommentaryPatches() { co_await CommentaryPatchService::instance().refreshOutdatedInstalls(); }

StudyContentTest studyContentTestOf(QPointer<BibleStudyStore> study, HymnVerseTest hymns)
{
    return [study, hymns = std::move(hymns)](const QString &bookId, int chapter, int verse) {
        return study && hasStudyContent(*study, hymns, bookId, chapter, verse);
    };
}

QCoro::Task<> _bootDailySurfaces(std::shared_ptr<BootStores> stores, std::shared_ptr<Router> router,
                                 BootDeadline &deadline, BootDiagnostics &diagnostics, HymnVerseTest hymns)
{
    co_await bootStep(QStringLiteral("dailySurfaces"),
                      bootAction(bootDailyContentSurfaces, QPointer<HymnPreferencesStore>(stores->hymnPreferences.get()),
                                 QPointer<ReminderPreferencesStore>(stores->reminderPreferences.get()),
                                 QPointer<Router>(router.get()),
                                 studyContentTestOf(stores->study.get(), std::move(hymns)),
                                 QPointer<WidgetPreferencesStore>(stores->widgetPreferences.get()),
                                 preciseEventLoopTimers()),
                      deadline, diagnostics, {.limit = kDailySurfacesLimit});
}

QCoro::Task<> nothingAfterTheFrame() { co_return; }

QCoro::Task<> hydrateStudyHymns(BibleStudyStore &study) { return study.hydrateHymnLibrary(); }

bool studyHasHymnsForVerse(const BibleStudyStore &study, const QString &bookId, int chapter, int verse)
{
    return !study.getHymnsForVerse(bookId, chapter, verse).isEmpty();
}

} // namespace

AfterFirstFrameHooks defaultAfterFirstFrameHooks()
{
    return {.hydrateHymnLibrary = hydrateStudyHymns, .hasHymnsForVerse = studyHasHymnsForVerse};
}

QList<AfterFirstFrameStep> afterFirstFrameSteps()
{
    return {
        {QStringLiteral("hymnLibrary"), kHymnLibraryLimit},
        {QStringLiteral("dailySurfaces"), kDailySurfacesLimit},
        {QStringLiteral("commentaries"), kCommentariesLimit},
    };
}

QCoro::Task<> _bootAfterFirstFrame(std::shared_ptr<BootStores> stores, std::shared_ptr<Router> router,
                                   std::shared_ptr<BootDiagnostics> diagnostics, AfterFirstFrameHooks hooks)
{
    BootDeadline deadline(kAfterFirstFrameBudget);
    // The update check and the telemetry hear of going online from here on.
    ConnectivityService::instance().source().watch();

    const QList<TelemetryOnlineFlush::Flush> resends = telemetryResends();
    for (const TelemetryOnlineFlush::Flush &resend : resends)
        startDetached(resend());
    if (!telemetrySwitchedOff())
        TelemetryOnlineFlush::instance().start(resends);

    const QPointer<BibleStudyStore> study(stores->study.get());
    co_await bootStep(QStringLiteral("hymnLibrary"), bootAction(hydrateHymnLibraryStep, hooks.hydrateHymnLibrary, study),
                      deadline, *diagnostics, {.limit = kHymnLibraryLimit});
    if (router)
        co_await _bootDailySurfaces(stores, router, deadline, *diagnostics, hooks.hasHymnsForVerse);
    co_await bootStep(QStringLiteral("commentaries"), bootAction(hydrateCommentariesStep, study), deadline,
                      *diagnostics, {.limit = kCommentariesLimit});

    startDetached(refreshCommentaryPatches());
    // The boot's loads leave much freed behind; the reader shown keeps none of it.
    returnFreedMemoryWhenIdle();
}

std::function<QCoro::Task<>()> afterFirstFrameOf(std::shared_ptr<BootStores> stores, std::shared_ptr<Router> router,
                                                 std::shared_ptr<BootDiagnostics> diagnostics, AfterFirstFrameHooks hooks)
{
    if (!router || !stores || !diagnostics)
        return nothingAfterTheFrame;
    return [=] { return _bootAfterFirstFrame(stores, router, diagnostics, hooks); };
}

} // namespace lectorio
