#pragma once

#include <QObject>

#include <map>
#include <memory>
#include <typeindex>

namespace lectorio {

class AssetPackStore;
class AuthStore;
class BibleJsonService;
class BibleLocationStore;
class BibleSearchController;
struct BibleSearchEnvironment;
class BibleStudyStore;
class BottomNavVisibilityStore;
class ConfessionReaderStore;
class ConnectivityStore;
class HymnAudioPlaybackStore;
class DesktopSidebarStore;
class DrawerAnimationStore;
class DrawerStore;
class HymnPreferencesStore;
class JournalStore;
class LexiconPreferencesStore;
class NavigationPreferencesStore;
class NewsletterSubscriptionStore;
class OnboardingStore;
class PersonalHymnRefsStore;
class PersonalLetterRefsStore;
class PersonalLetterTopicsStore;
class ReadingModeStore;
class ReadingPreferencesStore;
class ReminderPreferencesStore;
class TabConfigStore;
class TopicScanResultsStore;
class TranslationStore;
class WidgetPreferencesStore;
class CouncilIndex;
template <typename T> class MemoCell;
struct BootStores;
struct ShellPanels;

// The one container through which screens reach the shared stores. A store
// the boot made is handed out as is; any other is created on its first read
// (some with their load started) and lives as long as the container.
class AppServices final {
public:
    explicit AppServices(std::shared_ptr<BootStores> overrides = {});
    ~AppServices();
    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;

    // The text of every translation, as the boot loaded it.
    BibleJsonService &bibleText();

    // Supplied by the boot.
    AuthStore &authStore();
    OnboardingStore &onboardingStore();
    BibleStudyStore &bibleStudyStore();
    BibleLocationStore &bibleLocationStore();
    AssetPackStore &assetPackStore();
    TranslationStore &translationStore();
    ConfessionReaderStore &confessionReaderStore();
    LexiconPreferencesStore &lexiconPreferencesStore();
    ReadingPreferencesStore &readingPreferencesStore();
    HymnPreferencesStore &hymnPreferencesStore();
    WidgetPreferencesStore &widgetPreferencesStore();
    ReminderPreferencesStore &reminderPreferencesStore();
    PersonalLetterRefsStore &personalLetterRefsStore();
    PersonalHymnRefsStore &personalHymnRefsStore();
    TopicScanResultsStore &topicScanResultsStore();
    JournalStore &journalStore();
    DrawerStore &drawerStore();
    DrawerAnimationStore &drawerAnimationStore();
    NewsletterSubscriptionStore &newsletterSubscriptionStore();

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
    // The catalogue's whole-recording downloads; neither it nor the reader's
    // store starts a translation the other is downloading.
    class BibleAudioBulkDownload &bibleAudioBulkDownload();
    // The audio catalogue and whether a translation has audio.
    class BibleAudioAvailability &bibleAudioAvailability();
    // The verse sounding in the Bible chapter the player plays.
    class BibleAudioCursorController &bibleAudioCursorController();
    // Listening mode of the reader and the devotional passage.
    class BibleListenStore &bibleListenStore();
    // Reads its hint flag on first use, without waiting.
    class LexiconUnderlineStore &lexiconUnderlineStore();
    // The one open concordance trail of the readers.
    class ConcordanceTrailStore &concordanceTrailStore();
    // What every Bible search reads of the program, built on first read.
    const BibleSearchEnvironment &bibleSearchEnvironment();
    // A search of the translation; the view that shows it owns it.
    std::unique_ptr<BibleSearchController> createBibleSearchController(const QString &translationId);
    // Translation text downloads; its first read starts reading the device.
    class BibleDownloadStore &bibleDownloadStore();
    // The feature panels the shell docks beside the routes.
    const ShellPanels &shellPanels();
    // Where the welcome carousel was left, for this run.
    class WelcomeCarouselMemory &welcomeCarouselMemory();
    // The sample studies, the starter kit and the "Download all" runs.
    class LibraryBulkInstallController &libraryBulkInstallController();
    // What the account could restore here, and the restore under way.
    class LibraryRestoreStore &libraryRestoreStore();
    // The process's devotional stores. The streak store's first read loads
    // all three and then attaches the devotional sync to them.
    class DevotionalProfileStore &devotionalProfileStore();
    class DevotionalReadingPlanStore &devotionalReadingPlanStore();
    class DevotionalStreakStore &devotionalStreakStore();
    // The walk's plan, translation and letter catalogue cells.
    class DevotionalProviders &devotionalProviders();
    // The process-wide Leitner store; the first read starts its load without waiting.
    class ReviewStore &reviewStore();
    // The hymns saved one by one; the first read starts their load without waiting.
    class DownloadedHymnsStore &downloadedHymnsStore();
    // The letters and the letter narration saved one by one; the first read
    // of each starts its load without waiting.
    class DownloadedLettersStore &downloadedLettersStore();
    class DownloadedLetterAudioStore &downloadedLetterAudioStore();
    // The confession narration records; the first read starts their load without waiting.
    class DownloadedConfessionAudioStore &downloadedConfessionAudioStore();
    // The narration download of every installed letter collection; account
    // deletion resets it.
    class LetterNarrationInstallController &letterNarrationInstallController();
    // Counts the asset-pack changes, for data built from packs.
    class AssetPackGeneration &assetPackGeneration();
    // The built-in council index, read once.
    MemoCell<CouncilIndex> &councilIndexProvider();
    // The lexicon data, the word-study page's lexeme and choices, and what derives from them.
    class LexiconProviders &lexiconProviders();
    // The assistant's chats; the first read starts the load, after which
    // the conversation sync is attached.
    class AiChatConversationsStore &aiChatConversationsStore();
    // The data of the insights dashboard's cards, each key loaded once.
    class InsightsProviders &insightsProviders();
    // The Analyze hub's one query, kept for the run so it survives leaving the tab.
    class AnalyzeQueryController &analyzeQueryController();

private:
    // The boot's instance when there is one, else the one made on first read.
    template <typename Store, typename Make> Store &provide(std::unique_ptr<Store> BootStores::*member, Make make);
    template <typename Store, typename Make> Store &created(Make make);

    std::shared_ptr<BootStores> _overrides;
    std::map<std::type_index, std::unique_ptr<QObject>> _created;
    std::unique_ptr<BibleSearchEnvironment> _searchEnvironment;
    std::unique_ptr<ShellPanels> _shellPanels;
    bool _devotionalStoresStarted = false;
    bool _reviewStoreStarted = false;
    bool _downloadedHymnsStarted = false;
    bool _downloadedLettersStarted = false;
    bool _downloadedLetterAudioStarted = false;
    bool _downloadedConfessionAudioStarted = false;
};

} // namespace lectorio
