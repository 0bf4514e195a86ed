/*
 * Hands out the application's stores and creates most of them on first read. A read takes one of
 * three ways: a store supplied from outside or created here, a process-wide instance whose load
 * may be started here, or a feature slot filled by a registered factory. Created stores and
 * feature slots are kept by type, so later reads get the same object. Loads are started without
 * waiting, so a caller can receive a store before its saved state has arrived. Feature factories
 * must be registered before the first read of their type.
 */
#include "shared/app/app_services.h"

#include "platform/audio_queue_player.h"
#include "platform/preference_store.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/bible/downloads/bible_download_store.h"
#include "services/bible/reader/translation_store.h"
#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "services/devotional/devotional_stores_startup.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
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
#include "shared/app/store_factories.h"
#include "shared/widgets/shell/shell_panels.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace lectorio {

namespace {

template <typename Store> std::unique_ptr<Store> initializingPreferenceStore()
{
    auto store = std::make_unique<Store>(PreferenceStore::instance());
    // The load is started and not awaited: the store is handed out at once and may still hold its
    // defaults.
    startDetached(store->initialize());
    return store;
}

std::unique_ptr<AssetPackStore> refreshingAssetPackStore()
{
    auto store = std::make_unique<AssetPackStore>();
    startDetached(store->refresh());
    return store;
}

// The type as its source spells it, for the message of a missing registration.
std::string readableTypeName(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    // Falls back to the raw name when demangling fails. On success "N8lectorio11DrawerStoreE"
    // reads "lectorio::DrawerStore".
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace

AppServices::AppServices() = default;

// The features' stores go first, then the created ones: each may listen to those below it.
AppServices::~AppServices()
{
    // Clearing by hand fixes this order whatever the order in which the members are declared. The
    // other members still exist while the stores are destroyed.
    _featureSlots.clear();
    _created.clear();
}

// Registering a type again replaces its factory as long as the slot is unread. After the first
// read it throws, because callers may already hold the instance the old factory made.
void AppServices::registerFeatureSlot(const std::type_info &type,
                                      std::function<std::shared_ptr<void>(AppServices &)> make)
{
    FeatureSlot &slot = _featureSlots[std::type_index(type)];
    if (slot.instance)
        throw std::logic_error("AppServices: " + readableTypeName(type) + " was registered after its first read");
    slot.make = std::move(make);
}

// Runs the factory on the first read and returns the same instance afterwards. A factory must not
// read its own type, directly or through another slot: the instance is still empty then, and the
// calls would never end.
void *AppServices::featureSlot(const std::type_info &type)
{
    const auto found = _featureSlots.find(std::type_index(type));
    if (found == _featureSlots.end())
        throw std::logic_error("AppServices: no factory registered for " + readableTypeName(type) +
                               "; the composition root registers every feature store");
    // The factory may read other slots; the map keeps this one where it is.
    FeatureSlot &slot = found->second;
    // A factory that throws or returns null leaves the slot empty, so the next read runs it again.
    if (!slot.instance)
        slot.instance = slot.make(*this);
    return slot.instance.get();
}

void AppServices::setBibleAudioBusyElsewhere(std::function<bool(const QString &)> busy)
{
    // May be set before or after the download store exists, because that store's hook looks at
    // this member on each call.
    _bibleAudioBusyElsewhere = std::move(busy);
}

// The process's store, its load started on this container's first read.
template <typename Store> Store &AppServices::startedOnce(Store &store, bool &started)
{
    if (!started) {
        // Set before the load starts, so a read of the same store during initialize() does not
        // start a second one.
        started = true;
        startDetached(store.initialize());
    }
    return store;
}

// Creates the store on first read and keeps it until the container is destroyed. Store must derive
// from QObject, since the slots hold QObject pointers.
template <typename Store, typename Make> Store &AppServices::created(Make make)
{
    std::unique_ptr<QObject> &slot = _created[std::type_index(typeid(Store))];
    if (!slot)
        slot = make();
    // The cast is unchecked and holds because the slot's key is the type itself: make must return
    // a Store.
    return static_cast<Store &>(*slot);
}

// Prefers a supplied store and creates one only if there is none. An entry that holds null counts
// as not supplied.
template <typename Store, typename Make> Store &AppServices::provide(Make make)
{
    const auto supplied = _supplied.find(std::type_index(typeid(Store)));
    // Found by exact type, so a supplied subclass has to be stored under the type that the
    // accessor asks for.
    if (supplied != _supplied.end() && supplied->second)
        return *static_cast<Store *>(supplied->second.get());
    return created<Store>(make);
}

BibleJsonService &AppServices::bibleText()
{
    // The process's instance, not owned here: it outlives the container and is shared with other
    // users of the service.
    return BibleJsonService::instance();
}

AuthStore &AppServices::authStore()
{
    // This accessor and those down to drawerStore go through provide, so a supplied store takes
    // the place of the created one.
    return provide<AuthStore>(plainStore<AuthStore>);
}
OnboardingStore &AppServices::onboardingStore()
{
    return provide<OnboardingStore>(plainStore<OnboardingStore>);
}
BibleStudyStore &AppServices::bibleStudyStore()
{
    return provide<BibleStudyStore>(plainStore<BibleStudyStore>);
}
AssetPackStore &AppServices::assetPackStore()
{
    // The first read also starts a refresh of the store; the caller does not wait for it.
    return provide<AssetPackStore>(refreshingAssetPackStore);
}
TranslationStore &AppServices::translationStore()
{
    return provide<TranslationStore>(plainStore<TranslationStore>);
}
ReadingPreferencesStore &AppServices::readingPreferencesStore()
{
    return provide<ReadingPreferencesStore>(plainStore<ReadingPreferencesStore>);
}
HymnPreferencesStore &AppServices::hymnPreferencesStore()
{
    return provide<HymnPreferencesStore>(plainStore<HymnPreferencesStore>);
}
WidgetPreferencesStore &AppServices::widgetPreferencesStore()
{
    return provide<WidgetPreferencesStore>(initializingStore<WidgetPreferencesStore>);
}
ReminderPreferencesStore &AppServices::reminderPreferencesStore()
{
    return provide<ReminderPreferencesStore>(initializingStore<ReminderPreferencesStore>);
}
PersonalLetterRefsStore &AppServices::personalLetterRefsStore()
{
    return provide<PersonalLetterRefsStore>(initializingStore<PersonalLetterRefsStore>);
}
PersonalHymnRefsStore &AppServices::personalHymnRefsStore()
{
    return provide<PersonalHymnRefsStore>(initializingStore<PersonalHymnRefsStore>);
}
DrawerStore &AppServices::drawerStore()
{
    return provide<DrawerStore>(plainStore<DrawerStore>);
}
DrawerAnimationStore &AppServices::drawerAnimationStore()
{
    // Returned directly from the process: a supplied store is not looked for, and the container's
    // destructor leaves it alone.
    return DrawerAnimationStore::instance();
}

NavigationPreferencesStore &AppServices::navigationPreferencesStore()
{
    // From here on the stores made through created ignore the supplied ones; the container builds
    // its own.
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
ReadingModeStore &AppServices::readingModeStore()
{
    return created<ReadingModeStore>(plainStore<ReadingModeStore>);
}
ConnectivityStore &AppServices::connectivityStore()
{
    return created<ConnectivityStore>(plainStore<ConnectivityStore>);
}
PersonalLetterTopicsStore &AppServices::personalLetterTopicsStore()
{
    return created<PersonalLetterTopicsStore>(initializingStore<PersonalLetterTopicsStore>);
}
DesktopUpdateController &AppServices::desktopUpdateController()
{
    return created<DesktopUpdateController>([] {
        // The controller gets the window's close interceptor as a hook and so does not call the
        // desktop code itself.
        return std::make_unique<DesktopUpdateController>(
            DesktopUpdateControllerOptions{.setCloseHook = [](std::function<QCoro::Task<>()> action) {
                setDesktopCloseInterceptor(std::move(action));
            }});
    });
}
HymnAudioPlaybackStore &AppServices::hymnAudioPlaybackStore()
{
    return created<HymnAudioPlaybackStore>(initializingStore<HymnAudioPlaybackStore>);
}

BibleAudioDownloadStore &AppServices::bibleAudioDownloadStore()
{
    // The lambdas may capture this because the store lives in _created, which the destructor
    // clears while the container's members still exist.
    return created<BibleAudioDownloadStore>([this] {
        auto store = std::make_unique<BibleAudioDownloadStore>(bibleText());
        store->setBusyElsewhere([this](const QString &translation) {
            // With no function set the answer is false, so nothing counts as busy elsewhere.
            return _bibleAudioBusyElsewhere && _bibleAudioBusyElsewhere(translation);
        });
        return store;
    });
}

BibleDownloadStore &AppServices::bibleDownloadStore()
{
    return created<BibleDownloadStore>(initializingStore<BibleDownloadStore>);
}

const ShellPanels &AppServices::shellPanels()
{
    // Read as a feature store, so this class needs no factory of its own for the panels.
    return featureStore<ShellPanels>();
}

LibraryBulkInstallController &AppServices::libraryBulkInstallController()
{
    return created<LibraryBulkInstallController>(plainStore<LibraryBulkInstallController>);
}

DevotionalProfileStore &AppServices::devotionalProfileStore()
{
    // Reading this store starts no load; in this class that happens in devotionalStreakStore.
    return DevotionalProfileStore::instance();
}

DevotionalReadingPlanStore &AppServices::devotionalReadingPlanStore()
{
    return DevotionalReadingPlanStore::instance();
}

DevotionalStreakStore &AppServices::devotionalStreakStore()
{
    // One call starts the load of the process's devotional stores. The flag belongs to this
    // container and is set first, so later reads only return the instance.
    if (!_devotionalStoresStarted) {
        _devotionalStoresStarted = true;
        startDetached(initializeProcessDevotionalStores());
    }
    return DevotionalStreakStore::instance();
}

DownloadedLettersStore &AppServices::downloadedLettersStore()
{
    // The store belongs to the process but the flag to the container, so a second container would
    // call initialize() on the same store again. The two audio stores below work the same way.
    return startedOnce(DownloadedLettersStore::instance(), _downloadedLettersStarted);
}

DownloadedLetterAudioStore &AppServices::downloadedLetterAudioStore()
{
    return startedOnce(DownloadedLetterAudioStore::instance(), _downloadedLetterAudioStarted);
}

DownloadedConfessionAudioStore &AppServices::downloadedConfessionAudioStore()
{
    return startedOnce(DownloadedConfessionAudioStore::instance(), _downloadedConfessionAudioStarted);
}

AssetPackGeneration &AppServices::assetPackGeneration()
{
    return created<AssetPackGeneration>(plainStore<AssetPackGeneration>);
}

} // namespace lectorio
