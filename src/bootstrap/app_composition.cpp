/*
 * Fills the service container with the stores, controllers and panels it can hand out, in one pass
 * before anything reads from it. Stores made by the boot arrive in two ways: some are supplied as
 * finished instances, others sit behind factories that prefer the boot's instance and otherwise
 * make one. The remaining factories run on first read and fetch what they need through the
 * container passed to them, so the order of registration does not decide the order of
 * construction. Some callbacks keep a reference to the container, which must therefore stay at one
 * address and outlive them.
 */
#include "bootstrap/app_composition.h"

#include "bootstrap/bible_text_handover.h"
#include "bootstrap/boot_stores.h"
#include "bootstrap/shell_feature_panels.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/auth/application/letter_narration_reset.h"
#include "features/bible_search/application/bible_search_controller.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/councils/application/council_index.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/insights/application/insights_providers.h"
#include "features/journal/application/journal_store.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon_text/application/concordance_trail_store.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "features/library/application/bible_audio_bulk_download.h"
#include "features/library/application/library_restore_store.h"
#include "features/listening/application/bible_audio_availability.h"
#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_listen_store.h"
#include "features/newsletter/application/newsletter_subscription_store.h"
#include "features/onboarding/application/welcome_carousel_memory.h"
#include "features/reader_core/application/bible_location_store.h"
#include "features/review/application/review_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "platform/preference_store.h"
#include "services/ai_chat/ai_chat_conversations_sync.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/bible/reader/translation_store.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "services/lexicon/lexicon_service.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "shared/app/app_services.h"
#include "shared/app/store_factories.h"
#include "shared/state/asset_pack_generation.h"
#include "shared/state/asset_pack_store.h"
#include "shared/state/auth_store.h"
#include "shared/state/connectivity_store.h"
#include "shared/state/drawer_store.h"
#include "shared/widgets/shell/shell_panels.h"
#include "utils/async.h"
#include "utils/memo_cell.h"

#include <QPointer>

namespace lectorio {

namespace {

using Stores = std::shared_ptr<BootStores>;

// The boot's instance of a store, kept alive by the boot's set, or none.
template <typename Store>
std::shared_ptr<Store> bootInstance(const Stores &stores, std::unique_ptr<Store> BootStores::*member)
{
    // One empty result covers both a missing set and a set whose member was not filled, so callers
    // need a single test.
    if (!stores || !((*stores).*member))
        return {};
    // The aliasing constructor makes a pointer to one store that shares ownership of the whole
    // BootStores set. Holding the auth store, for example, keeps its siblings alive too, and the
    // store is deleted by the set's unique_ptr, not by this pointer.
    return std::shared_ptr<Store>(stores, ((*stores).*member).get());
}

// Supplies nothing when the boot left the member empty, so the container's own way of making that
// store stays in force.
template <typename Store>
void supplyBootStore(AppServices &services, const Stores &stores, std::unique_ptr<Store> BootStores::*member)
{
    if (std::shared_ptr<Store> instance = bootInstance(stores, member))
        services.supply(std::move(instance));
}

// These members are handed over as finished instances with no fallback given here, while those in
// registerBootFeatureStores bring a factory along. A new boot store has to go into one of the two
// lists.
void supplyLowerBootStores(AppServices &services, const Stores &stores)
{
    supplyBootStore(services, stores, &BootStores::auth);
    supplyBootStore(services, stores, &BootStores::onboarding);
    supplyBootStore(services, stores, &BootStores::study);
    supplyBootStore(services, stores, &BootStores::assetPacks);
    supplyBootStore(services, stores, &BootStores::translation);
    supplyBootStore(services, stores, &BootStores::readingPreferences);
    supplyBootStore(services, stores, &BootStores::hymnPreferences);
    supplyBootStore(services, stores, &BootStores::widgetPreferences);
    supplyBootStore(services, stores, &BootStores::reminderPreferences);
    supplyBootStore(services, stores, &BootStores::personalLetterRefs);
    supplyBootStore(services, stores, &BootStores::personalHymnRefs);
    supplyBootStore(services, stores, &BootStores::drawer);
}

// A store the container makes and owns on its first read.
template <typename Store, typename Make> void registerMade(AppServices &services, Make make)
{
    // The lambda is not mutable, so make is called through a const copy and must allow that. A
    // unique_ptr from make converts to the shared_ptr return type, which passes ownership on.
    services.registerFeatureStore<Store>(
        [make = std::move(make)](AppServices &) -> std::shared_ptr<Store> { return make(); });
}

// The boot's instance when it made one, else one made on first read.
template <typename Store, typename Make>
void registerBootOrMade(AppServices &services, const Stores &stores, std::unique_ptr<Store> BootStores::*member,
                        Make make)
{
    // The factory holds its own share of stores, so the boot's set lives at least as long as this
    // registration, even if the store is never read.
    services.registerFeatureStore<Store>(
        [stores, member, make = std::move(make)](AppServices &) -> std::shared_ptr<Store> {
            // Looked up when the factory runs, not at registration, so what the member holds at
            // that moment decides.
            if (std::shared_ptr<Store> instance = bootInstance(stores, member))
                return instance;
            return make();
        });
}

// A store the process owns, its load started on the container's first read.
template <typename Store> void registerProcessStoreLoadedOnFirstRead(AppServices &services)
{
    // The load starts inside the factory, so a container that never reads the store does not
    // trigger it. The flow does not wait for the load: the first reader may get a store that is
    // still filling.
    services.registerFeatureStore<Store>([](AppServices &) {
        Store &store = Store::instance();
        startDetached(store.initialize());
        // Aliasing an empty shared_ptr gives a pointer without a control block: it reaches the
        // store, but dropping the last copy deletes nothing, as the process owns the object.
        return std::shared_ptr<Store>(std::shared_ptr<void>(), &store);
    });
}

// A boot instance is returned as it is; the factory named beside the member, and any load it
// starts, comes into play just when the boot made no such store.
void registerBootFeatureStores(AppServices &services, const Stores &stores)
{
    registerBootOrMade(services, stores, &BootStores::location, plainStore<BibleLocationStore>);
    registerBootOrMade(services, stores, &BootStores::confessionReader, initializingStore<ConfessionReaderStore>);
    registerBootOrMade(services, stores, &BootStores::lexiconPreferences, plainStore<LexiconPreferencesStore>);
    registerBootOrMade(services, stores, &BootStores::topicScanResults, initializingStore<TopicScanResultsStore>);
    // Starts loading by itself.
    registerBootOrMade(services, stores, &BootStores::journal, plainStore<JournalStore>);
    registerBootOrMade(services, stores, &BootStores::newsletter, plainStore<NewsletterSubscriptionStore>);
}

// The QPointer is taken by value so that the coroutine frame keeps its own guarded copy across the
// suspension. The caller must pass a live store, which the first step relies on.
QCoro::Task<> loadThenAttachConversationSync(QPointer<AiChatConversationsStore> store)
{
    co_await store->initialize();
    // The store may be destroyed while its load is pending; the QPointer then reads null and
    // nothing is attached. Attaching after the load means the sync is not given a store whose
    // initialize() is still running.
    if (store)
        AiChatConversationsSync::instance().attach(store);
}

// Nothing is awaited inside, so load() runs on the calling thread and has finished when the task
// is returned. The coroutine form gives the memo cell a function that yields a task.
QCoro::Task<CouncilIndex> readCouncilIndexOnce()
{
    co_return CouncilIndex::load();
}

void registerListeningStores(AppServices &services)
{
    registerMade<BibleAudioAvailability>(services, plainStore<BibleAudioAvailability>);
    // The constructor argument is fetched here, so the first read of the cursor controller also
    // brings the playback store into being if nothing has read it before.
    services.registerFeatureStore<BibleAudioCursorController>(
        [](AppServices &app) { return std::make_shared<BibleAudioCursorController>(app.hymnAudioPlaybackStore()); });
    registerMade<BibleListenStore>(services, plainStore<BibleListenStore>);
    services.registerFeatureStore<BibleAudioBulkDownload>([](AppServices &app) {
        auto bulk = std::make_shared<BibleAudioBulkDownload>(BibleAudioStorageService::instance());
        // The download store is looked up when the question is asked, not while the bulk download
        // is being made, because the two refer to each other. A translation counts as busy once it
        // has a progress entry, so one at zero progress is busy too.
        bulk->setBusyElsewhere([&app](const QString &translation) {
            return app.bibleAudioDownloadStore().progressFor(translation).has_value();
        });
        return bulk;
    });
    // Neither the reader's download store nor the catalogue's whole-recording
    // downloads start a translation the other is downloading.
    services.setBibleAudioBusyElsewhere([&services](const QString &translation) {
        // Captures the container and not the bulk download, so setting the check creates nothing;
        // the first call makes the bulk download if it has not been read yet.
        return services.featureStore<BibleAudioBulkDownload>().isRunning(translation);
    });
}

void registerReadingStores(AppServices &services)
{
    registerMade<LexiconUnderlineStore>(services, initializingStore<LexiconUnderlineStore>);
    registerMade<ConcordanceTrailStore>(services, plainStore<ConcordanceTrailStore>);
    services.registerFeatureStore<BibleSearchEnvironment>([](AppServices &app) {
        // The online check is a callback, so connectivity is asked anew whenever it runs instead
        // of being fixed at the moment the environment is made.
        return std::make_shared<BibleSearchEnvironment>(makeBibleSearchEnvironment(
            app.bibleText(), [&app] { return app.connectivityStore().isOnline(); },
            [](const QString &id) { return RemoteBibleService::instance().isDownloaded(id); }));
    });
    services.registerFeatureStore<LexiconProviders>([](AppServices &app) {
        // Preferences come through featureStore, so the providers get the boot's instance when
        // there is one, the same object other readers of the container see.
        return std::make_shared<LexiconProviders>(LexiconProviders::Sources{
            .translations = &app.translationStore(),
            .preferences = &app.featureStore<LexiconPreferencesStore>(),
            .generation = &app.assetPackGeneration(),
        });
    });
    services.registerFeatureStore<InsightsProviders>([](AppServices &app) {
        // A load still under way when the window closes finds the store gone, not freed memory.
        const QPointer<BibleStudyStore> study = &app.bibleStudyStore();
        return std::make_shared<InsightsProviders>(InsightsProviders::Sources{
            .text = &app.bibleText(),
            .topics = [study] { return study ? study->topics() : QList<Topic>(); },
            .lexicon = &LexiconService::instance(),
            .installedCommentaries =
                [study](const QString &book, int chapter, int verse) {
                    // Once the study store is gone, both callbacks answer with an empty list, so a
                    // late load finds no topics and no commentaries.
                    return study ? study->getCommentariesForVerse(book, chapter, verse) : QList<CommentaryEntry>();
                },
            .translations = &app.translationStore(),
            .packs = &app.assetPackStore()});
    });
    // The cell receives the function itself, not a started task, so registering it reads no index.
    registerMade<MemoCell<CouncilIndex>>(
        services, [] { return std::make_unique<MemoCell<CouncilIndex>>(&readCouncilIndexOnce); });
}

void registerProgressStores(AppServices &services)
{
    registerProcessStoreLoadedOnFirstRead<ReviewStore>(services);
    registerProcessStoreLoadedOnFirstRead<DownloadedHymnsStore>(services);
    services.registerFeatureStore<DevotionalProviders>([](AppServices &app) {
        return std::make_shared<DevotionalProviders>(DevotionalProviders::Sources{
            .translations = &app.translationStore(),
            .widgetPreferences = &app.widgetPreferencesStore(),
            .profile = &app.devotionalProfileStore(),
            .plan = &app.devotionalReadingPlanStore(),
            .warmUp = {},
            .study = &app.bibleStudyStore(),
        });
    });
    // The reset hook is installed along with the controller, on its first read. It is kept outside
    // the container and can outlive the controller, in which case the QPointer is null and the
    // reset does nothing.
    registerMade<LetterNarrationInstallController>(services, [] {
        auto controller = std::make_unique<LetterNarrationInstallController>();
        // Account deletion resets the narration downloads.
        setLetterNarrationReset([installer = QPointer(controller.get())] {
            if (installer)
                installer->reset();
        });
        return controller;
    });
    registerMade<LibraryRestoreStore>(services, plainStore<LibraryRestoreStore>);
    registerMade<WelcomeCarouselMemory>(services, plainStore<WelcomeCarouselMemory>);
    registerMade<AnalyzeQueryController>(services, plainStore<AnalyzeQueryController>);
    // The first read starts the load, after which the conversation sync is attached.
    registerMade<AiChatConversationsStore>(services, [] {
        auto store = std::make_unique<AiChatConversationsStore>(PreferenceStore::instance());
        // The task points at the store while its unique_ptr is being returned. Passing on
        // ownership does not move the object, so the running load keeps a valid pointer.
        startDetached(loadThenAttachConversationSync(store.get()));
        return store;
    });
}

} // namespace

void composeAppServices(AppServices &services, std::shared_ptr<BootStores> stores)
{
    // Can come first because the text service is the container's own and depends on none of the
    // registrations below.
    handBibleTextToProcessServices(services.bibleText());
    supplyLowerBootStores(services, stores);
    registerBootFeatureStores(services, stores);
    registerListeningStores(services);
    registerReadingStores(services);
    registerProgressStores(services);
    // Only the set of panel factories is made on first read; they take the container along and
    // fetch stores from it.
    services.registerFeatureStore<ShellPanels>(
        [](AppServices &app) { return std::make_shared<ShellPanels>(shellFeaturePanels(app)); });
}

std::unique_ptr<AppServices> composedAppServices(std::shared_ptr<BootStores> stores)
{
    // Allocated on the heap because the callbacks registered below hold references to the
    // container: returning the unique_ptr leaves the object, and so those references, in place.
    auto services = std::make_unique<AppServices>();
    composeAppServices(*services, std::move(stores));
    return services;
}

} // namespace lectorio
