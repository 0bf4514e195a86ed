/*
 * The root widget of the application: it puts the routed pages under one overlay and ties them to
 * what happens outside them. Signals drive it after construction. A change of the reading
 * preferences updates the wake lock and, for a new theme, recolours the pages under a fading
 * picture of the old ones; a lifecycle change runs one of two lists of named actions; incoming
 * links go to the router; and an ended session or kept conflicting edits show a notice. The
 * lifecycle and sync work is started detached, so its results are not awaited here.
 */
#include "app/lectorio_app.h"

#include "app/app_shortcuts.h"

#include "features/reader_core/application/bible_location_store.h"
#include "features/journal/application/journal_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "platform/deep_link_source.h"
#include "platform/desktop/screen_wake_lock.h"
#include "platform/freed_memory.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "services/devotional/devotional_sync.h"
#include "services/backend/backend_client.h"
#include "services/links/deep_link_service.h"
#include "services/session/session_ended_notice.h"
#include "services/session/supabase_service.h"
#include "services/sync/sync_service.h"
#include "services/sync/unsent_study_edits.h"
#include "services/sync/user_row_sync_refresh.h"
#include "services/widgets/widget_bridge_service.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/state/desktop_update_controller.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/status/desktop_update_banner.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/bible_theme_palette.h"
#include "utils/async.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace lectorio {

LectorioApp::LectorioApp(std::shared_ptr<Router> router, AppServices &services, QWidget *parent)
    : QWidget(parent), _router(std::move(router)), _services(services), _actions(defaultLifecycleActions(services))
{
    ReadingPreferencesStore &reading = services.readingPreferencesStore();
    // Remembered so that applyReadingPreferences() can tell a change of theme from any other
    // change.
    _themeId = reading.themeId();
    // Before any page is built, so every colour read comes from the chosen palette.
    applyReaderPalette(BibleThemePalette::byId(_themeId));
    // Set once by hand, as the changed signal connected below reports only later changes.
    ScreenWakeLock::instance().setEnabled(reading.keepScreenOn());

    auto *layout = flushColumn(this);
    // The destructor deletes this itself. Left to the parent it would go in QWidget's destructor,
    // which runs after the members, _router among them, are already destroyed.
    _overlay = new AppRootOverlay(*_router, services.connectivityStore(), this);
    _view = _overlay->content();
    _overlay->setBackdrop(new AnimatedGradientBackdrop);
    DesktopUpdateController &updater = services.desktopUpdateController();
    _overlay->setUpdateBanner(new DesktopUpdateBanner(updater));
    layout->addWidget(_overlay);

    connect(_router.get(), &Router::changed, this, [] { returnFreedMemoryWhenIdle(); });
    connect(&reading, &ReadingPreferencesStore::changed, this, &LectorioApp::applyReadingPreferences);
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, &LectorioApp::onLifecycleChanged);

    // Links from outside go through the router, and its redirect, like any navigation.
    auto *deepLinks = new DeepLinkService(
        DeepLinkSource::instance(),
        [router = QPointer<Router>(_router.get())](const QString &location) {
            if (router)
                router->go(location);
        },
        [this](const QString &why) { showSnackBarUntilDismissed(this, why, {.dismissButton = true}); }, this);
    deepLinks->initialize();
    installAppShortcuts(*this, *_router, reading);
    // A session the server no longer refreshes signs the user out: they are told, not left to find their studies gone.
    if (SupabaseService::instance().isInitialized())
        connect(&SupabaseService::instance().client().auth(), &BackendAuth::sessionEnded, this,
                [this, router = QPointer<Router>(_router.get())] {
                    showSnackBarUntilDismissed(this, sessionEndedNotice(),
                                               {.action = SnackBarAction{QStringLiteral("Sign in"),
                                                                         [router] {
                                                                             if (router)
                                                                                 router->push(QStringLiteral("/sign-in"));
                                                                         }},
                                                .dismissButton = true});
                });
    // A pull that kept both versions of an edit changed on two devices says so,
    // also one reported during the boot, before this window listened.
    connect(&SyncService::instance(), &SyncService::conflictingEditsKept, this, &LectorioApp::showKeptEdits);
    // Queued, so it runs from the event loop once the constructor has returned, not on a
    // half-built window.
    QMetaObject::invokeMethod(this, &LectorioApp::showKeptEdits, Qt::QueuedConnection);
    // First check a few seconds after start, then every few hours.
    startDetached(updater.start());
}

// Called on the signal and once after construction, so finding nothing to tell is an ordinary
// outcome and shows no notice.
void LectorioApp::showKeptEdits()
{
    const KeptEdits kept = SyncService::instance().takeUntoldKeptEdits();
    if (kept.count() > 0)
        showSnackBarUntilDismissed(this, keptEditsNotice(kept), {.dismissButton = true});
}

// The view refers to the router, so it goes first.
LectorioApp::~LectorioApp() { delete _overlay; }

// Builds the two lists that onLifecycleChanged() runs. The actions are kept for as long as the
// window and run much later, so they hold the stores through QPointers, which turn null when a
// store is destroyed, and not through references.
LectorioApp::LifecycleActions LectorioApp::defaultLifecycleActions(AppServices &services)
{
    QPointer<BibleLocationStore> location(&services.featureStore<BibleLocationStore>());
    QPointer<BibleStudyStore> study(&services.bibleStudyStore());
    QPointer<JournalStore> journal(&services.featureStore<JournalStore>());
    QPointer<DesktopUpdateController> updater(&services.desktopUpdateController());
    LifecycleActions actions;
    actions.leaveForeground = {
        {QStringLiteral("locationFlush"),
         [location] {
             if (location)
                 startDetached(location->flush());
         }},
    };
    // Started in this order, but none waits for the one before to finish: the journal sync may
    // well be under way while the study pull still runs. An action must therefore not count on the
    // results of an earlier one.
    actions.resume = {
        {QStringLiteral("studyPull"), [study] { startDetached(SyncService::instance().pullAndRefresh(study.data())); }},
        {QStringLiteral("journalSync"),
         [journal] {
             if (journal)
                 startDetached(journal->syncFromRemote());
         }},
        {QStringLiteral("rowSyncRefresh"), [] { startDetached(UserRowSyncRefresh::refreshAll()); }},
        {QStringLiteral("devotionalPull"), [] { startDetached(DevotionalSync::instance().pullAndMerge()); }},
        {QStringLiteral("updaterResume"),
         [updater] {
             if (updater)
                 updater->onResumed();
         }},
    };
    return actions;
}

// Runs on every change of the preferences, whichever it was. The wake lock is set each time; all
// that follows the comparison, the widget push included, happens only when the theme id differs
// from the one last applied.
void LectorioApp::applyReadingPreferences()
{
    ReadingPreferencesStore &reading = _services.readingPreferencesStore();
    ScreenWakeLock::instance().setEnabled(reading.keepScreenOn());
    if (reading.themeId() == _themeId)
        return;
    _themeId = reading.themeId();
    // Has to come before the new palette, since it takes its picture from the window as it looks
    // now.
    fadeOutOldFrame();
    // Recolours in place: pages, their state and the route stay.
    applyReaderPalette(BibleThemePalette::byId(_themeId));
    _overlay->refreshBackdrop();
    startDetached(WidgetBridgeService::instance().rebuildAndPush(&_services.widgetPreferencesStore(),
                                                                 &_services.reminderPreferencesStore()));
}

// Lays a picture of the window over the window and fades it from opaque to nothing, so the
// recoloured pages show through little by little. A window not visible has nothing to fade and is
// left alone.
void LectorioApp::fadeOutOldFrame()
{
    if (!isVisible())
        return;
    // A child outside the layout: it floats above the pages and keeps the size given here, even if
    // the window is resized during the fade.
    auto *frame = new QLabel(this);
    frame->setObjectName(QStringLiteral("paletteFade"));
    // The new label is still hidden and so not in the picture. A label still fading from an
    // earlier change is, so a quick second change starts from the mixture on screen.
    frame->setPixmap(grab());
    frame->setGeometry(rect());
    // Clicks during the fade reach the pages below.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *opacity = new QGraphicsOpacityEffect(frame);
    frame->setGraphicsEffect(opacity);
    // A child added to a window already shown stays hidden until told otherwise.
    frame->show();
    frame->raise();
    // The animation is the label's child and the effect belongs to the label as well, so deleting
    // the label at the end frees all three.
    auto *fade = new QPropertyAnimation(opacity, "opacity", frame);
    fade->setDuration(kPaletteFadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::Linear);
    connect(fade, &QPropertyAnimation::finished, frame, &QObject::deleteLater);
    fade->start();
}

// Leaving the resumed state runs the leave actions once, however many states follow; coming back
// runs the resume actions only if hidden was among them. So resumed, hidden, resumed flushes the
// location and then syncs, while a way out and back that never touches hidden flushes the location
// and syncs nothing.
void LectorioApp::onLifecycleChanged(AppLifecycleState state, AppLifecycleState previous)
{
    if (state == AppLifecycleState::hidden)
        _wasHidden = true;
    if (state == AppLifecycleState::resumed) {
        // Only a return from minimised or hidden; a suspended but visible window never left.
        if (_wasHidden)
            run(_actions.resume);
        // Cleared on every return, so one spell of being hidden leads to one run of the resume
        // actions.
        _wasHidden = false;
        return;
    }
    if (previous == AppLifecycleState::resumed)
        run(_actions.leaveForeground);
}

// Runs the actions in list order, announcing each by name before it starts, so one that then fails
// has been announced too.
void LectorioApp::run(const QList<Action> &actions)
{
    for (const Action &action : actions) {
        Q_EMIT lifecycleActionStarted(action.name);
        // Caught for each action on its own, so that one failing to start does not keep the rest
        // from running. Only what start() itself throws arrives here, not a failure later on in
        // work it left running.
        try {
            action.start();
        } catch (...) {
            qWarning().noquote() << "[lifecycle] " + action.name + " failed: " + describeException(std::current_exception());
        }
    }
}

} // namespace lectorio
