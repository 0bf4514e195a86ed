#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

class QObject;
class QString;

namespace lectorio {

class AssetPackStore;
class AuthStore;
class BibleJsonService;
class BibleStudyStore;
class BottomNavVisibilityStore;
class ConnectivityStore;
class HymnAudioPlaybackStore;
class DesktopSidebarStore;
class DrawerAnimationStore;
class DrawerStore;
class HymnPreferencesStore;
class NavigationPreferencesStore;
class OnboardingStore;
class PersonalHymnRefsStore;
class PersonalLetterRefsStore;
class PersonalLetterTopicsStore;
class ReadingModeStore;
class ReadingPreferencesStore;
class ReminderPreferencesStore;
class TabConfigStore;
class TranslationStore;
class WidgetPreferencesStore;
struct ShellPanels;

// The one container through which screens reach the shared stores. It names
// only the stores below the features; a store a feature owns is a slot the
// composition root (bootstrap/) fills with a factory, read as
// `featureStore<JournalStore>()`. A store supplied from outside (the boot's) is
// handed out as is; any other is created on its first read (some with their
// load started) and lives as long as the container.
class AppServices final {
public:
    AppServices();
    ~AppServices();
    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;

    // The instance every read of `Store` hands out, instead of one made here;
    // the pointer's owner stays alive as long as the container.
    template <typename Store> void supply(std::shared_ptr<Store> instance)
    {
        _supplied[std::type_index(typeid(Store))] = std::move(instance);
    }
    // How a feature's `Store` is made on its first read.
    template <typename Store> void registerFeatureStore(std::function<std::shared_ptr<Store>(AppServices &)> make)
    {
        registerFeatureSlot(typeid(Store), [make = std::move(make)](AppServices &services) -> std::shared_ptr<void> {
            return make(services);
        });
    }
    // The feature's store, made on the first read by the registered factory.
    // Reading a type nobody registered is a programming error: it throws
    // std::logic_error naming the type.
    template <typename Store> Store &featureStore() { return *static_cast<Store *>(featureSlot(typeid(Store))); }
    // Whether something a feature owns is downloading a translation's
    // recordings; the reader's audio download store then starts none of them.
    void setBibleAudioBusyElsewhere(std::function<bool(const QString &translation)> busy);

    // The text of every translation, as the boot loaded it.
    BibleJsonService &bibleText();

    // Supplied by the boot.
    AuthStore &authStore();
    OnboardingStore &onboardingStore();
    BibleStudyStore &bibleStudyStore();
    AssetPackStore &assetPackStore();
    TranslationStore &translationStore();
    ReadingPreferencesStore &readingPreferencesStore();
    HymnPreferencesStore &hymnPreferencesStore();
    WidgetPreferencesStore &widgetPreferencesStore();
    ReminderPreferencesStore &reminderPreferencesStore();
    PersonalLetterRefsStore &personalLetterRefsStore();
    PersonalHymnRefsStore &personalHymnRefsStore();
    DrawerStore &drawerStore();
    DrawerAnimationStore &drawerAnimationStore();

    // Always created on first read.
    NavigationPreferencesStore &navigationPreferencesStore();
    DesktopSidebarStore &desktopSidebarStore();
    TabConfigStore &tabConfigStore();
    BottomNavVisibilityStore &bottomNavVisibilityStore();
    ReadingModeStore &readingModeStore();
    ConnectivityStore &connectivityStore();
    PersonalLetterTopicsStore &personalLetterTopicsStore();
    // The updater: started by the application root, shown by its update banner.
    class DesktopUpdateController &desktopUpdateController();
    // The one player of every recording; its first read publishes the now-playing display.
    HymnAudioPlaybackStore &hymnAudioPlaybackStore();
    class BibleAudioDownloadStore &bibleAudioDownloadStore();
    // Translation text downloads; its first read starts reading the device.
    class BibleDownloadStore &bibleDownloadStore();
    // The feature panels the shell docks beside the routes, built by the
    // factory the composition root registered.
    const ShellPanels &shellPanels();
    // The sample studies, the starter kit and the "Download all" runs.
    class LibraryBulkInstallController &libraryBulkInstallController();
    // The process's devotional stores. The streak store's first read loads
    // all three and then attaches the devotional sync to them.
    class DevotionalProfileStore &devotionalProfileStore();
    class DevotionalReadingPlanStore &devotionalReadingPlanStore();
    class DevotionalStreakStore &devotionalStreakStore();
    // The letters and the letter narration saved one by one; the first read
    // of each starts its load without waiting.
    class DownloadedLettersStore &downloadedLettersStore();
    class DownloadedLetterAudioStore &downloadedLetterAudioStore();
    // The confession narration records; the first read starts their load without waiting.
    class DownloadedConfessionAudioStore &downloadedConfessionAudioStore();
    // Counts the asset-pack changes, for data built from packs.
    class AssetPackGeneration &assetPackGeneration();

private:
    struct FeatureSlot {
        std::function<std::shared_ptr<void>(AppServices &)> make;
        std::shared_ptr<void> instance;
    };

    void registerFeatureSlot(const std::type_info &type, std::function<std::shared_ptr<void>(AppServices &)> make);
    void *featureSlot(const std::type_info &type);
    // The supplied instance when there is one, else the one made on first read.
    template <typename Store, typename Make> Store &provide(Make make);
    template <typename Store, typename Make> Store &created(Make make);
    template <typename Store> Store &startedOnce(Store &store, bool &started);

    std::map<std::type_index, std::shared_ptr<void>> _supplied;
    std::map<std::type_index, std::unique_ptr<QObject>> _created;
    std::map<std::type_index, FeatureSlot> _featureSlots;
    std::function<bool(const QString &)> _bibleAudioBusyElsewhere;
    bool _devotionalStoresStarted = false;
    bool _downloadedLettersStarted = false;
    bool _downloadedLetterAudioStarted = false;
    bool _downloadedConfessionAudioStarted = false;
};

} // namespace lectorio
