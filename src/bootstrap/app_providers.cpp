/*
 * Implements a lazy container in which a store is made on the first call of its accessor and the
 * same object is returned afterwards. Boot-backed accessors go through provide(), which prefers
 * the boot's instance and otherwise falls back to created(), where one object per type is kept in
 * a shared map. Stores owned by the process come from their instance(), some after a start that a
 * flag limits to once per container. Factories read their dependencies through the same accessors,
 * so one read can bring a chain of others into being. Callbacks that capture the container must
 * not run after it is gone.
 */
#include "bootstrap/app_providers.h"

#include "bootstrap/boot_stores.h"
#include "features/councils/application/council_index.h"
#include "utils/memo_cell.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/insights/application/insights_providers.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "features/ai_chat/presentation/widgets/assistant_orb_layer.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/auth/application/letter_narration_reset.h"
#include "features/lexicon_text/application/concordance_trail_store.h"
#include "features/listening/application/bible_audio_availability.h"
#include "features/listening/application/bible_audio_cursor_controller.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/bible/downloads/bible_download_store.h"
#include "features/listening/application/bible_listen_store.h"
#include "features/reader_core/application/bible_location_store.h"
#include "features/bible_search/application/bible_search_controller.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible/presentation/widgets/bible_drawer.h"
#include "features/confessions/application/confession_reader_store.h"
#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_stores_startup.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/hymns/application/downloaded_hymns_store.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/application/hymn_widget_audio_handoff.h"
#include "features/hymns/presentation/now_playing/desktop_now_playing_panel.h"
#include "features/hymns/presentation/now_playing/hymn_audio_toaster.h"
#include "features/journal/application/journal_store.h"
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "services/lexicon/lexicon_service.h"
#include "features/library/application/bible_audio_bulk_download.h"
#include "features/library/application/library_restore_store.h"
#include "features/newsletter/application/newsletter_subscription_store.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "services/onboarding/onboarding_store.h"
#include "features/onboarding/application/welcome_carousel_memory.h"
#include "features/review/application/review_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "platform/audio_queue_player.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "services/ai_chat/ai_chat_conversations_sync.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/online/remote_bible_service.h"
#include "shared/desktop/desktop_window_io.h"
#include "shared/state/asset_pack_generation.h"
#include "shared/state/asset_pack_store.h"
#include "shared/state/auth_store.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/connectivity_store.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/desktop_update_controller.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/drawer_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_mode_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/shell/shell_panels.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QGuiApplication>
#include <QPointer>

namespace lectorio {

namespace {

// Nothing is awaited here, so load() runs on the caller's thread and is complete when the task
// comes back; the coroutine form is there to give the memo cell a function that yields a task.
QCoro::Task<CouncilIndex> readCouncilIndexOnce() { co_return CouncilIndex::load(); }

} // namespace

namespace {

// Starts no load. It suits stores that need none, that load by themselves, or whose loading is
// begun by someone else.
template <typename Store> std::unique_ptr<Store> plainStore() { return std::make_unique<Store>(); }

// Handed out at once; the store notifies when its load has finished.
template <typename Store> std::unique_ptr<Store> initializingStore()
{
    // The load begins before ownership is handed on. That works because moving the unique_ptr
    // leaves the store at the same address, so the running initialize() keeps a valid object.
    auto store = std::make_unique<Store>();
    startDetached(store->initialize());
    return store;
}

// As initializingStore(), for stores whose constructor takes the preference store. They are given
// the process's one instance, so they read and write through the same object.
template <typename Store> std::unique_ptr<Store> initializingPreferenceStore()
{
    auto store = std::make_unique<Store>(PreferenceStore::instance());
    startDetached(store->initialize());
    return store;
}

// The parameter is a QPointer held by value, so the coroutine frame has its own guarded copy while
// it is suspended. The store must be alive at the call, since it is used at once.
QCoro::Task<> loadThenAttachConversationSync(QPointer<AiChatConversationsStore> store)
{
    // Attaching waits for the load to finish, so the sync is not handed a store that is still
    // reading its conversations. If the store is destroyed meanwhile, the pointer is null and the
    // attach is skipped.
    co_await store->initialize();
    if (store)
        AiChatConversationsSync::instance().attach(store);
}

// Returns before the load and the attach have necessarily finished, so early readers can see a
// store without its saved conversations.
std::unique_ptr<AiChatConversationsStore> syncedAiChatConversationsStore()
{
    auto store = std::make_unique<AiChatConversationsStore>(PreferenceStore::instance());
    startDetached(loadThenAttachConversationSync(store.get()));
    return store;
}

// Differs from initializingStore() in calling refresh(). This runs just when the boot supplied no
// pack store; a supplied one is returned without a refresh from here.
std::unique_ptr<AssetPackStore> refreshingAssetPackStore()
{
    auto store = std::make_unique<AssetPackStore>();
    startDetached(store->refresh());
    return store;
}

// The reader's drawer and the assistant, as the shell docks them.
ShellPanels shellFeaturePanels(AppServices &services)
{
    // The result is a set of factories, and no widget exists until the shell calls one. Those that
    // capture services hold a reference, so the container must outlive both the set and later
    // calls to it.
    return {
        .desktopBibleDrawer = [&services](Router &router, std::function<void()> onNavigate,
                                          QWidget *parent) -> QWidget * {
            // The stores are read when the drawer is built, so asking for the panel can be what
            // first creates them. The drawer belongs to the parent the shell passes in.
            return new BibleDrawer({.embedded = true, .onNavigate = std::move(onNavigate), .router = &router},
                                   services.translationStore(), services.authStore(), services.drawerAnimationStore(),
                                   BibleDrawerSource::textService(services.bibleText()), parent);
        },
        .desktopBibleDrawerWidth = BibleDrawer::kEmbeddedWidth,
        .slidingBibleDrawer = [&services](Router &router) -> QWidget * {
            // No parent is passed here, unlike the embedded drawer, so the caller has to take
            // ownership of the returned widget.
            return new BibleDrawer({.router = &router}, services.translationStore(), services.authStore(),
                                   services.drawerAnimationStore(),
                                   BibleDrawerSource::textService(services.bibleText()));
        },
        .desktopAssistant = [&services](std::function<void()> onClose, QWidget *parent) -> QWidget * {
            // This factory receives no Router, so it takes the one that aiChatPanelServices()
            // holds when the panel is built. That value must be in place before the shell asks for
            // the assistant.
            return new DesktopAssistantPanel(aiChatPanelServicesFor(services, aiChatPanelServices().router),
                                             std::move(onClose), parent);
        },
        .assistantLauncher = [](Router &router, QWidget *host) -> QObject * {
            return new AssistantOrbLayer(host, &router, host);
        },
        .desktopNowPlaying = [&services](QWidget *parent) -> ShellAudioSurface * {
            // The body builder further down captures this local reference. It binds to the store
            // itself, not to the local name, so it stays valid after the factory returns, for as
            // long as the store lives.
            HymnAudioPlaybackStore &player = services.hymnAudioPlaybackStore();
            return new DesktopNowPlayingPanel(
                player, services.connectivityStore(),
                [&player](const QString &trackId, QWidget *bodyParent) -> QWidget * {
                    // Builds the panel body on request, under the parent given for that body and
                    // not under the panel's own parent.
                    return new DesktopConfessionNowPlaying(trackId, player, {}, bodyParent);
                },
                &services.hymnPreferencesStore(), parent);
        },
        .audioToaster = [&services](Router &router, QWidget *parent) -> ShellAudioSurface * {
            return new HymnAudioToaster(services.hymnAudioPlaybackStore(), router, services.connectivityStore(), parent);
        },
        .attachWidgetAudioHandoff = [&services](QObject *owner) -> std::function<void()> {
            auto *handoff = new HymnWidgetAudioHandoff(services.hymnAudioPlaybackStore(),
                                                       std::make_unique<NullHymnWidgetChannel>(), {}, owner);
            // The handoff is the context object of the connection, so Qt drops the connection when
            // the handoff is destroyed and no state change reaches a dead object.
            QObject::connect(qApp, &QGuiApplication::applicationStateChanged, handoff,
                             &HymnWidgetAudioHandoff::didChangeAppLifecycleState);
            handoff->attach();
            QPointer<HymnWidgetAudioHandoff> attached(handoff);
            // The returned function may be called after owner has already destroyed the handoff.
            // The QPointer is null by then and the call does nothing, so shutdown may happen in
            // either order.
            return [attached] {
                if (attached)
                    attached->detach();
            };
        },
    };
}

} // namespace

// Keeps a share of the boot's set, so its stores live at least as long as the container. An empty
// pointer is allowed: provide() then makes each store it is asked for.
AppServices::AppServices(std::shared_ptr<BootStores> overrides) : _overrides(std::move(overrides)) {}

// The created stores go first: they may listen to the boot's.
AppServices::~AppServices() { _created.clear(); }

// The type is the key, so a container holds at most one created object per Store. Nothing locks
// the map, so the accessors belong on one thread.
template <typename Store, typename Make> Store &AppServices::created(Make make)
{
    // The reference is held while make() runs, and make() may insert other stores: creating the
    // cursor controller can create the playback store inside it. _created must therefore be a map
    // whose references survive insertion, as those of std::map and std::unordered_map do.
    std::unique_ptr<QObject> &slot = _created[std::type_index(typeid(Store))];
    // The slot stays empty until make() returns. A factory that read its own type, directly or
    // through another store, would find it empty and start over without end, which is why stores
    // that need each other do so through callbacks.
    if (!slot)
        slot = make();
    // The cast is not checked at run time. A factory for another QObject type would still compile,
    // so the factory passed in must make exactly Store.
    return static_cast<Store &>(*slot);
}

template <typename Store, typename Make>
Store &AppServices::provide(std::unique_ptr<Store> BootStores::*member, Make make)
{
    // Tested on each call, and the boot's instance is not copied into _created. A set without this
    // member counts the same as no set at all, so a boot that ended early still leaves working
    // accessors.
    if (_overrides && (*_overrides).*member)
        return *((*_overrides).*member);
    return created<Store>(make);
}

BibleJsonService &AppServices::bibleText()
{
    return BibleJsonService::instance();
}

// Store is deduced from the member pointer, here AuthStore, which also fixes the key used by the
// fallback. The factory runs just when the boot has no such store.
AuthStore &AppServices::authStore() { return provide(&BootStores::auth, plainStore<AuthStore>); }
OnboardingStore &AppServices::onboardingStore() { return provide(&BootStores::onboarding, plainStore<OnboardingStore>); }
BibleStudyStore &AppServices::bibleStudyStore() { return provide(&BootStores::study, plainStore<BibleStudyStore>); }
BibleLocationStore &AppServices::bibleLocationStore()
{
    return provide(&BootStores::location, plainStore<BibleLocationStore>);
}
AssetPackStore &AppServices::assetPackStore()
{
    // Only the fallback refreshes, and once, since later calls find the filled slot.
    return provide(&BootStores::assetPacks, refreshingAssetPackStore);
}
TranslationStore &AppServices::translationStore()
{
    return provide(&BootStores::translation, plainStore<TranslationStore>);
}
ConfessionReaderStore &AppServices::confessionReaderStore()
{
    return provide(&BootStores::confessionReader, initializingStore<ConfessionReaderStore>);
}
LexiconPreferencesStore &AppServices::lexiconPreferencesStore()
{
    return provide(&BootStores::lexiconPreferences, plainStore<LexiconPreferencesStore>);
}
ReadingPreferencesStore &AppServices::readingPreferencesStore()
{
    return provide(&BootStores::readingPreferences, plainStore<ReadingPreferencesStore>);
}
HymnPreferencesStore &AppServices::hymnPreferencesStore()
{
    return provide(&BootStores::hymnPreferences, plainStore<HymnPreferencesStore>);
}
WidgetPreferencesStore &AppServices::widgetPreferencesStore()
{
    // When the boot has none, the new store is returned while its load may still be running, so
    // callers should follow its notifications and not rely on the first values.
    return provide(&BootStores::widgetPreferences, initializingStore<WidgetPreferencesStore>);
}
ReminderPreferencesStore &AppServices::reminderPreferencesStore()
{
    return provide(&BootStores::reminderPreferences, initializingStore<ReminderPreferencesStore>);
}
PersonalLetterRefsStore &AppServices::personalLetterRefsStore()
{
    return provide(&BootStores::personalLetterRefs, initializingStore<PersonalLetterRefsStore>);
}
PersonalHymnRefsStore &AppServices::personalHymnRefsStore()
{
    return provide(&BootStores::personalHymnRefs, initializingStore<PersonalHymnRefsStore>);
}
TopicScanResultsStore &AppServices::topicScanResultsStore()
{
    return provide(&BootStores::topicScanResults, initializingStore<TopicScanResultsStore>);
}
// Starts loading by itself.
JournalStore &AppServices::journalStore() { return provide(&BootStores::journal, plainStore<JournalStore>); }
DrawerStore &AppServices::drawerStore() { return provide(&BootStores::drawer, plainStore<DrawerStore>); }
// The process owns this one, so it is shared between containers and is not destroyed with them.
DrawerAnimationStore &AppServices::drawerAnimationStore() { return DrawerAnimationStore::instance(); }
NewsletterSubscriptionStore &AppServices::newsletterSubscriptionStore()
{
    return provide(&BootStores::newsletter, plainStore<NewsletterSubscriptionStore>);
}

NavigationPreferencesStore &AppServices::navigationPreferencesStore()
{
    // There is no boot member for this store, so it is made here in every container, over the
    // process's preference store.
    return created<NavigationPreferencesStore>(initializingPreferenceStore<NavigationPreferencesStore>);
}
DesktopSidebarStore &AppServices::desktopSidebarStore()
{
    return created<DesktopSidebarStore>(initializingPreferenceStore<DesktopSidebarStore>);
}
TabConfigStore &AppServices::tabConfigStore()
{
    return created<TabConfigStore>(initializingPreferenceStore<TabConfigStore>);
}
BottomNavVisibilityStore &AppServices::bottomNavVisibilityStore()
{
    return created<BottomNavVisibilityStore>(plainStore<BottomNavVisibilityStore>);
}
ReadingModeStore &AppServices::readingModeStore() { return created<ReadingModeStore>(plainStore<ReadingModeStore>); }
ConnectivityStore &AppServices::connectivityStore() { return created<ConnectivityStore>(plainStore<ConnectivityStore>); }
PersonalLetterTopicsStore &AppServices::personalLetterTopicsStore()
{
    return created<PersonalLetterTopicsStore>(initializingStore<PersonalLetterTopicsStore>);
}
DesktopUpdateController &AppServices::desktopUpdateController()
{
    return created<DesktopUpdateController>([] {
        return std::make_unique<DesktopUpdateController>(
            DesktopUpdateControllerOptions{.setCloseHook = [](std::function<QCoro::Task<>()> action) {
                // Passes whatever action the controller gives to the application-wide close
                // interceptor, so the controller itself needs no reference to the window.
                setDesktopCloseInterceptor(std::move(action));
            }});
    });
}
HymnAudioPlaybackStore &AppServices::hymnAudioPlaybackStore()
{
    // The first read also starts the store's load. Other accessors, such as the cursor
    // controller's, can be the ones that cause it.
    return created<HymnAudioPlaybackStore>(initializingStore<HymnAudioPlaybackStore>);
}

BibleAudioDownloadStore &AppServices::bibleAudioDownloadStore()
{
    return created<BibleAudioDownloadStore>([this] {
        auto store = std::make_unique<BibleAudioDownloadStore>(bibleText());
        // The two audio download stores ask each other whether a translation is taken. The lookup
        // sits inside the callback because doing it here would make the bulk download during this
        // construction and could lead back to this still empty slot.
        store->setBusyElsewhere(
            [this](const QString &translation) { return bibleAudioBulkDownload().isRunning(translation); });
        return store;
    });
}
BibleAudioBulkDownload &AppServices::bibleAudioBulkDownload()
{
    return created<BibleAudioBulkDownload>([this] {
        auto bulk = std::make_unique<BibleAudioBulkDownload>(BibleAudioStorageService::instance());
        // The other half of the mutual check. It tests whether a progress entry exists, not how
        // large it is: a translation at zero progress in the download store is busy, and one
        // without an entry is free.
        bulk->setBusyElsewhere([this](const QString &translation) {
            return bibleAudioDownloadStore().progressFor(translation).has_value();
        });
        return bulk;
    });
}
BibleAudioAvailability &AppServices::bibleAudioAvailability()
{
    return created<BibleAudioAvailability>(plainStore<BibleAudioAvailability>);
}

BibleAudioCursorController &AppServices::bibleAudioCursorController()
{
    // The playback store is fetched inside the factory, so it is created, and its load started,
    // before the controller that depends on it.
    return created<BibleAudioCursorController>(
        [this] { return std::make_unique<BibleAudioCursorController>(hymnAudioPlaybackStore()); });
}

BibleListenStore &AppServices::bibleListenStore() { return created<BibleListenStore>(plainStore<BibleListenStore>); }
LexiconUnderlineStore &AppServices::lexiconUnderlineStore()
{
    return created<LexiconUnderlineStore>(initializingStore<LexiconUnderlineStore>);
}

ConcordanceTrailStore &AppServices::concordanceTrailStore()
{
    return created<ConcordanceTrailStore>([] { return std::make_unique<ConcordanceTrailStore>(); });
}

const BibleSearchEnvironment &AppServices::bibleSearchEnvironment()
{
    // Kept in a member of its own and built once. The connectivity callback captures the container
    // and asks isOnline() whenever it runs, so a change of connection is seen without rebuilding
    // the environment.
    if (!_searchEnvironment)
        _searchEnvironment = std::make_unique<BibleSearchEnvironment>(makeBibleSearchEnvironment(
            bibleText(), [this] { return connectivityStore().isOnline(); },
            [](const QString &id) { return RemoteBibleService::instance().isDownloaded(id); }));
    return *_searchEnvironment;
}

// Unlike the accessors, this makes a new controller on each call and gives it to the caller. The
// controllers are built on one environment, whose callback reads the container, so they should not
// outlive it.
std::unique_ptr<BibleSearchController> AppServices::createBibleSearchController(const QString &translationId)
{
    return std::make_unique<BibleSearchController>(bibleSearchEnvironment(), translationId);
}

BibleDownloadStore &AppServices::bibleDownloadStore()
{
    return created<BibleDownloadStore>(initializingStore<BibleDownloadStore>);
}

const ShellPanels &AppServices::shellPanels()
{
    // Building the set creates no widgets and reads no stores; both happen when a panel factory is
    // called.
    if (!_shellPanels)
        _shellPanels = std::make_unique<ShellPanels>(shellFeaturePanels(*this));
    return *_shellPanels;
}

WelcomeCarouselMemory &AppServices::welcomeCarouselMemory()
{
    return created<WelcomeCarouselMemory>(plainStore<WelcomeCarouselMemory>);
}

LibraryBulkInstallController &AppServices::libraryBulkInstallController()
{
    return created<LibraryBulkInstallController>(plainStore<LibraryBulkInstallController>);
}
LibraryRestoreStore &AppServices::libraryRestoreStore()
{
    return created<LibraryRestoreStore>(plainStore<LibraryRestoreStore>);
}

DevotionalProfileStore &AppServices::devotionalProfileStore() { return DevotionalProfileStore::instance(); }

// Returned without starting a load, as with the profile store above; the start below belongs to
// the streak accessor.
DevotionalReadingPlanStore &AppServices::devotionalReadingPlanStore() { return DevotionalReadingPlanStore::instance(); }

DevotionalStreakStore &AppServices::devotionalStreakStore()
{
    // The flag is set before the start, so a read of this accessor made while the start is running
    // does not begin a second one.
    if (!_devotionalStoresStarted) {
        _devotionalStoresStarted = true;
        startDetached(initializeProcessDevotionalStores());
    }
    return DevotionalStreakStore::instance();
}

DevotionalProviders &AppServices::devotionalProviders()
{
    // Making the providers reads the translation, widget preference and study stores, so those are
    // created first if the boot did not supply them.
    return created<DevotionalProviders>([this] {
        return std::make_unique<DevotionalProviders>(DevotionalProviders::Sources{
            .translations = &translationStore(),
            .widgetPreferences = &widgetPreferencesStore(),
            .profile = &devotionalProfileStore(),
            .plan = &devotionalReadingPlanStore(),
            .warmUp = {},
            .study = &bibleStudyStore(),
        });
    });
}

ReviewStore &AppServices::reviewStore()
{
    ReviewStore &store = ReviewStore::instance();
    // The flag belongs to the container while the store belongs to the process: repeated reads
    // here start one load, but a second container calls initialize() again on the same object.
    if (!_reviewStoreStarted) {
        _reviewStoreStarted = true;
        startDetached(store.initialize());
    }
    return store;
}

DownloadedHymnsStore &AppServices::downloadedHymnsStore()
{
    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    // Later reads skip this block and return the store at once, whether or not the load has
    // finished.
    if (!_downloadedHymnsStarted) {
        _downloadedHymnsStarted = true;
        startDetached(store.initialize());
    }
    return store;
}

DownloadedLettersStore &AppServices::downloadedLettersStore()
{
    DownloadedLettersStore &store = DownloadedLettersStore::instance();
    // The letters and their audio have separate flags, so reading one does not load the other.
    if (!_downloadedLettersStarted) {
        _downloadedLettersStarted = true;
        startDetached(store.initialize());
    }
    return store;
}

DownloadedLetterAudioStore &AppServices::downloadedLetterAudioStore()
{
    DownloadedLetterAudioStore &store = DownloadedLetterAudioStore::instance();
    if (!_downloadedLetterAudioStarted) {
        _downloadedLetterAudioStarted = true;
        startDetached(store.initialize());
    }
    return store;
}

DownloadedConfessionAudioStore &AppServices::downloadedConfessionAudioStore()
{
    DownloadedConfessionAudioStore &store = DownloadedConfessionAudioStore::instance();
    // The load is detached, so its outcome is not reported to the caller; the reference is
    // returned in either case.
    if (!_downloadedConfessionAudioStarted) {
        _downloadedConfessionAudioStarted = true;
        startDetached(store.initialize());
    }
    return store;
}

LetterNarrationInstallController &AppServices::letterNarrationInstallController()
{
    return created<LetterNarrationInstallController>([] {
        auto controller = std::make_unique<LetterNarrationInstallController>();
        // The hook lives outside the container and may be called after the controller is
        // destroyed. It holds a QPointer and not a plain pointer, so such a call does nothing.
        setLetterNarrationReset([installer = QPointer(controller.get())] {
            if (installer)
                installer->reset();
        });
        return controller;
    });
}

AssetPackGeneration &AppServices::assetPackGeneration()
{
    return created<AssetPackGeneration>(plainStore<AssetPackGeneration>);
}

MemoCell<CouncilIndex> &AppServices::councilIndexProvider()
{
    // The cell is keyed by its full type, so a memo cell for another value would get its own slot.
    // It receives the function and not a started task.
    return created<MemoCell<CouncilIndex>>([] {
        return std::make_unique<MemoCell<CouncilIndex>>(&readCouncilIndexOnce);
    });
}

LexiconProviders &AppServices::lexiconProviders()
{
    return created<LexiconProviders>([this] {
        // The sources are plain pointers to objects this container hands out, so the providers
        // must not be used once the container has gone.
        return std::make_unique<LexiconProviders>(LexiconProviders::Sources{
            .translations = &translationStore(),
            .preferences = &lexiconPreferencesStore(),
            .generation = &assetPackGeneration(),
        });
    });
}

AiChatConversationsStore &AppServices::aiChatConversationsStore()
{
    // The factory runs once, so the load and the attach to the sync are also begun once per
    // container.
    return created<AiChatConversationsStore>(syncedAiChatConversationsStore);
}

InsightsProviders &AppServices::insightsProviders()
{
    return created<InsightsProviders>([this] {
        // A load still under way when the window closes finds the store gone, not freed memory.
        const QPointer<BibleStudyStore> study = &bibleStudyStore();
        return std::make_unique<InsightsProviders>(InsightsProviders::Sources{
            .topics = [study] { return study ? study->topics() : QList<Topic>(); },
            .lexicon = &LexiconService::instance(),
            .installedCommentaries =
                [study](const QString &book, int chapter, int verse) {
                    // After the study store is gone this yields an empty list, the same answer as
                    // for a verse without commentaries, so callers need no separate case for
                    // shutdown.
                    return study ? study->getCommentariesForVerse(book, chapter, verse) : QList<CommentaryEntry>();
                },
            .translations = &translationStore(),
            .packs = &assetPackStore()});
    });
}

AnalyzeQueryController &AppServices::analyzeQueryController()
{
    return created<AnalyzeQueryController>([] { return std::make_unique<AnalyzeQueryController>(); });
}

} // namespace lectorio
