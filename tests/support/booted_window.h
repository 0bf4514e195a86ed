#pragma once

// Screen tests over the real boot: a data folder past onboarding (or a fresh
// one), the connectivity they ask for, and the folder their screenshots go to.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "platform/preference_store.h"
#include "shared/navigation/page_stack.h"
#include "services/connectivity/connectivity_service.h"
#include "services/sync/sync_service.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "utils/animation_controller.h"
#include "utils/frame_ticker.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace lectorio::test {

// build/<preset>/screens/<name>, the folder made when missing.
inline QString screenShotPath(const QString &name)
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screens"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// No page of the window slides.
inline bool pagesSettledIn(QWidget &window)
{
    const QList<PageStack *> stacks = window.findChildren<PageStack *>();
    return std::none_of(stacks.cbegin(), stacks.cend(), [](PageStack *stack) { return stack->isAnimating(); });
}

// Nothing in the window moves: no page slides, no run of the animation helper
// is under way, no orbit map's camera flies or spins, and no other finite
// animation of the window runs. Repeating ones (spinners, shimmer, a map's
// slow idle sway) never end and are not waited for.
inline bool motionSettledIn(QWidget &window)
{
    if (AnimationController::runsInProgress() > 0 || !pagesSettledIn(window))
        return false;
    const QList<OrbitMapView *> maps = window.findChildren<OrbitMapView *>();
    // A map on a test's own clock moves only as far as the test moves it, and one
    // out of sight waits, unmoving, until it is scrolled into view.
    if (std::any_of(maps.cbegin(), maps.cend(), [](OrbitMapView *map) {
            return map->isVisible() && map->isMoving() && !map->frameTicker().ticksManually() &&
                   !map->frameTicker().isResting();
        }))
        return false;
    const QList<QAbstractAnimation *> animations = window.findChildren<QAbstractAnimation *>();
    return std::none_of(animations.cbegin(), animations.cend(), [](QAbstractAnimation *animation) {
        return animation->state() == QAbstractAnimation::Running && animation->loopCount() != -1;
    });
}

// Saves the widget under screens/<name> once its window has stopped moving,
// so no picture catches a control half drawn.
inline bool saveSettledShot(QWidget &widget, const QString &name)
{
    QWidget &window = *widget.window();
    // Settled, and still so once the events already posted have run: one of them may start a motion.
    const auto settled = [&window] {
        if (!motionSettledIn(window))
            return false;
        QCoreApplication::processEvents();
        return motionSettledIn(window);
    };
    if (!QTest::qWaitFor(settled, 10000)) {
        qWarning("%s: the window was still moving after 10 s", qPrintable(name));
        return false;
    }
    return widget.grab().save(screenShotPath(name));
}

// Points the boot at the data folder as it is, with one connection kind: a
// fresh folder boots as a new installation would.
inline void prepareFreshBootedWindow(const QString &dataPath, ConnectionKind connection)
{
    qputenv("LECTORIO_DATA_DIR", dataPath.toUtf8());
    ConnectivityService::instance().setSourceForTesting(
        std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{connection}));
}

// Points the boot at `data`, marked past onboarding, with one connection kind.
inline void prepareBootedWindow(const QTemporaryDir &data, ConnectionKind connection)
{
    {
        auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
        prefs->setBool(QStringLiteral("intro_completed_v1"), true);
    }
    prepareFreshBootedWindow(data.path(), connection);
}

// Shows the window at that size and runs one boot into it: the application
// root, or none when the boot did not start the application.
inline LectorioApp *bootIntoWindow(MainWindow &window, QSize size = {1280, 800})
{
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    if (!runWithin(_boot(QPointer<MainWindow>(&window)), std::chrono::seconds(30)))
        return nullptr;
    return qobject_cast<LectorioApp *>(window.centralWidget());
}

// The first visible widget of that kind under root.
template <typename Shown> Shown *shownWidgetOf(QWidget &root)
{
    for (Shown *widget : root.findChildren<Shown *>())
        if (widget->isVisible())
            return widget;
    return nullptr;
}

inline void releaseBootedWindow()
{
    // A sign-in's pull ends against the test's backend, not in a later test
    // after that backend is gone (its reply would never come).
    if (!QTest::qWaitFor([] { return !SyncService::instance().isPulling(); }, 10000))
        qWarning("a sign-in's pull outlived its test");
    qunsetenv("LECTORIO_DATA_DIR");
    ConnectivityService::instance().setSourceForTesting(nullptr);
}

} // namespace lectorio::test
