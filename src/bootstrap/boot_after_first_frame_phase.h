#pragma once

// The second boot phase, after the application has drawn its first frame:
// telemetry resends and the connectivity watcher, the hymn library and the
// commentaries into the study data, the daily surfaces and the commentary
// patches. Its failures are recorded in the boot's diagnostics and printed,
// never shown.

#include "bootstrap/daily_content_bindings.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace lectorio {

class BibleStudyStore;
class BootDiagnostics;
class Router;
struct BootStores;

// What this phase takes from the study store's hymn members.
struct AfterFirstFrameHooks {
    // The study store's hymn-library load (the step "hymnLibrary"); none skips it.
    std::function<QCoro::Task<>(BibleStudyStore &)> hydrateHymnLibrary;
    // The study store's hymns at a verse, for the widget feeds' verse test.
    HymnVerseTest hasHymnsForVerse;
};

// The hooks the program runs with.
[[nodiscard]] AfterFirstFrameHooks defaultAfterFirstFrameHooks();

struct AfterFirstFrameStep {
    QString name;
    std::chrono::milliseconds limit;
};

inline constexpr std::chrono::milliseconds kAfterFirstFrameBudget{180000};
// The phase's steps in order, none critical.
[[nodiscard]] QList<AfterFirstFrameStep> afterFirstFrameSteps();

QCoro::Task<> _bootAfterFirstFrame(std::shared_ptr<BootStores> stores, std::shared_ptr<Router> router,
                                   std::shared_ptr<BootDiagnostics> diagnostics, AfterFirstFrameHooks hooks);

// The phase for a boot's outcome; nothing at all without a router, since then
// no application started.
[[nodiscard]] std::function<QCoro::Task<>()> afterFirstFrameOf(std::shared_ptr<BootStores> stores,
                                                               std::shared_ptr<Router> router,
                                                               std::shared_ptr<BootDiagnostics> diagnostics,
                                                               AfterFirstFrameHooks hooks = defaultAfterFirstFrameHooks());

} // namespace lectorio
