/*
 * Builds the set of callbacks from which the shell gets its Bible drawers, assistant, audio
 * players and widget audio link. Making the set creates no widget: each callback builds its own
 * when called and asks services for the stores at that moment. The docked drawer's width is the
 * one plain value among them.
 */
#include "bootstrap/shell_feature_panels.h"

#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "features/ai_chat/presentation/widgets/assistant_orb_layer.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/bible/presentation/widgets/bible_drawer.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "features/hymns/application/hymn_widget_audio_handoff.h"
#include "features/hymns/presentation/now_playing/desktop_now_playing_panel.h"
#include "features/hymns/presentation/now_playing/hymn_audio_toaster.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/state/connectivity_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/shell/shell_panels.h"

#include <QGuiApplication>
#include <QPointer>

namespace lectorio {

ShellPanels shellFeaturePanels(AppServices &services)
{
    // Except for the assistant launcher, the callbacks capture services by reference, so the set
    // must not be called after services is gone.
    return {
        .desktopBibleDrawer = [&services](Router &router, std::function<void()> onNavigate,
                                          QWidget *parent) -> QWidget * {
            // The docked form is embedded, reports navigation through onNavigate and gets a
            // parent.
            return new BibleDrawer({.embedded = true, .onNavigate = std::move(onNavigate), .router = &router},
                                   services.translationStore(), services.authStore(), services.drawerAnimationStore(),
                                   BibleDrawerSource::textService(services.bibleText()), parent);
        },
        .desktopBibleDrawerWidth = BibleDrawer::kEmbeddedWidth,
        .slidingBibleDrawer = [&services](Router &router) -> QWidget * {
            // The sliding form sets only the router and gets no parent, so the caller has to place
            // or delete it.
            return new BibleDrawer({.router = &router}, services.translationStore(), services.authStore(),
                                   services.drawerAnimationStore(),
                                   BibleDrawerSource::textService(services.bibleText()));
        },
        .desktopAssistant = [&services](std::function<void()> onClose, QWidget *parent) -> QWidget * {
            // This callback isn't given a router, so it takes the one held by the assistant's
            // panel services at the time of the call.
            return new DesktopAssistantPanel(aiChatPanelServicesFor(services, aiChatPanelServices().router),
                                             std::move(onClose), parent);
        },
        .assistantLauncher = [](Router &router, QWidget *host) -> QObject * {
            return new AssistantOrbLayer(host, &router, host);
        },
        .desktopNowPlaying = [&services](QWidget *parent) -> ShellAudioSurface * {
            // The inner callback below captures the store behind this reference, not the local
            // name, so it stays valid after the outer callback returns for as long as the store
            // lives.
            HymnAudioPlaybackStore &player = services.hymnAudioPlaybackStore();
            return new DesktopNowPlayingPanel(
                player, services.connectivityStore(),
                [&player](const QString &trackId, QWidget *bodyParent) -> QWidget * {
                    // The panel belongs to the hymns feature; this callback lends it the
                    // confession view without tying the two features together.
                    return new DesktopConfessionNowPlaying(trackId, player, {}, bodyParent);
                },
                &services.hymnPreferencesStore(), parent);
        },
        .audioToaster = [&services](Router &router, QWidget *parent) -> ShellAudioSurface * {
            return new HymnAudioToaster(services.hymnAudioPlaybackStore(), router, services.connectivityStore(),
                                        parent);
        },
        .attachWidgetAudioHandoff = [&services](QObject *owner) -> std::function<void()> {
            auto *handoff = new HymnWidgetAudioHandoff(services.hymnAudioPlaybackStore(),
                                                       std::make_unique<NullHymnWidgetChannel>(), {}, owner);
            // With the handoff as receiver, Qt drops the connection when the handoff is destroyed.
            QObject::connect(qApp, &QGuiApplication::applicationStateChanged, handoff,
                             &HymnWidgetAudioHandoff::didChangeAppLifecycleState);
            handoff->attach();
            // The handoff can be destroyed before the returned function is called, so that
            // function holds a QPointer and does nothing once it is null.
            QPointer<HymnWidgetAudioHandoff> attached(handoff);
            return [attached] {
                if (attached)
                    attached->detach();
            };
        },
    };
}

} // namespace lectorio
