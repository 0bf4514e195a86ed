/*
 * Connects the feature hooks, creates a full set of stores and then loads them one after the other
 * through the step runner. No step starts before all stores exist, and a step that fails leaves
 * its store in the set, so the caller gets a complete set and learns of failures from the
 * diagnostics. Steps reach stores through guarded pointers, because a timed-out step runs on and
 * may outlive the set. The order matters: the translation is loaded before its Bible index, and
 * the study data before its listeners.
 */
#include "bootstrap/boot_stores_phase.h"

#include "bootstrap/analyze_sheet_hooks.h"
#include "bootstrap/boot_guard.h"
#include "bootstrap/boot_stores.h"
#include "bootstrap/confession_download_hooks.h"
#include "bootstrap/feature_tour_hooks.h"
#include "bootstrap/hymn_assistant_hooks.h"
#include "bootstrap/hymn_card_hooks.h"
#include "bootstrap/hymn_score_hooks.h"
#include "bootstrap/lexicon_quiz_hooks.h"
#include "bootstrap/letter_download_hooks.h"
#include "bootstrap/letter_passage_hooks.h"
#include "bootstrap/note_editor_hooks.h"
#include "bootstrap/plate_viewer_hooks.h"
#include "bootstrap/verse_analyze_hooks.h"
#include "bootstrap/verse_assistant_hooks.h"
#include "bootstrap/verse_sheet_hooks.h"
#include "data/orphan_cleanup.h"
#include "features/reader_core/application/bible_location_store.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/journal/application/journal_store.h"
#include "features/library/application/library_citations.h"
#include "features/newsletter/application/newsletter_subscription_store.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/library_citations_provider.h"
#include "services/library/library_recovery_service.h"
#include "services/sync/sync_service.h"
#include "shared/state/asset_pack_store.h"
#include "shared/state/auth_store.h"
#include "shared/state/drawer_store.h"
#include "theme/reading_font_style.h"
#include "utils/async.h"

namespace lectorio {

namespace {

using namespace std::chrono_literals;

// Has to stay lower case, since the chosen id is lowered before it is compared with this.
const QString kFallbackTranslation = QStringLiteral("kjv");

// The store may be gone when a step that timed out gets here late.
template <typename Store> QCoro::Task<> initializeStore(QPointer<Store> store)
{
    if (store)
        co_await store->initialize();
}

// A plain function on purpose: the capturing lambda is made outside the coroutine that awaits the
// step. The guarded pointer is copied into the task's own arguments, so it survives the release of
// the action.
template <typename Store> BootAction initializing(const std::unique_ptr<Store> &store)
{
    return [guarded = QPointer<Store>(store.get())] { return initializeStore(guarded); };
}

// Takes no arguments, so a lambda without captures is enough to turn it into an action.
template <typename Service> QCoro::Task<> initializeService() { co_await Service::instance().initialize(); }

QCoro::Task<> loadChosenIndex(QPointer<TranslationStore> translation)
{
    if (!translation)
        co_return;
    // Copied before the first await, so the load and the comparison below use the same id even if
    // the reader's choice changes or the store goes away in between.
    const QString chosen = translation->translationId();
    // Both loads share the step's one limit. A chosen "KJV" is lowered to "kjv" and loaded once;
    // another translation is loaded first and the KJV after it.
    co_await BibleJsonService::instance().loadBibleData(chosen);
    // Studies are built from the KJV whatever the reader shows.
    if (chosen.toLower() != kFallbackTranslation)
        co_await BibleJsonService::instance().loadBibleData(kFallbackTranslation);
}

// The store is switched before the index is loaded, so that the reader's choice matches the text
// that is available. Without a store the index is still loaded.
QCoro::Task<> fallBackToDefaultIndex(QPointer<TranslationStore> translation)
{
    if (translation)
        co_await translation->setTranslationId(kFallbackTranslation);
    co_await BibleJsonService::instance().loadBibleData(kFallbackTranslation);
}

QCoro::Task<> loadBibleIndex(QPointer<TranslationStore> translation, BootDeadline &deadline,
                             BootDiagnostics &diagnostics)
{
    // Not critical, because the fallback below can still save the start. The limit of 4 s keeps a
    // slow load from eating the budget the fallback needs.
    const bool loaded = co_await bootStep(
        QStringLiteral("bibleIndex"), bootAction(loadChosenIndex, translation), deadline, diagnostics,
        {.limit = 4s});
    // Entered when the first step threw, timed out or was skipped. With the budget already spent
    // this step is skipped as well, and that is recorded as a critical failure.
    if (!loaded)
        co_await bootStep(
            QStringLiteral("bibleIndexFallback"), bootAction(fallBackToDefaultIndex, translation),
            deadline, diagnostics, {.critical = true, .limit = 8s});
}

// A failed load leaves the store read-only, so that nothing overwrites the
// stored data it could not read.
QCoro::Task<> loadStudyData(QPointer<BibleStudyStore> study)
{
    try {
        co_await BibleStudyStoreLifecycle::initialize(study);
    } catch (...) {
        // The store may have been destroyed while the load was suspended, hence the test before it
        // is dereferenced.
        if (study)
            BibleStudyStoreLifecycle::clear(*study);
        // Passed on so that the step runner still records the failure; swallowing it would make
        // the step count as a success.
        throw;
    }
}

QCoro::Task<> attachStudyListeners(QPointer<BibleStudyStore> study)
{
    // Runs without suspending, so one test of the pointer covers all three calls.
    if (study) {
        BibleStudyStoreLifecycle::attachHymnStorageListener(*study);
        BibleStudyStoreLifecycle::attachCommentaryStorageListener(*study);
        study->useInstalledCommentaries();
    }
    co_return;
}

} // namespace

QCoro::Task<std::shared_ptr<BootStores>> initializeStores(std::unique_ptr<AuthStore> auth, BootDeadline &deadline,
                                                          BootDiagnostics &diagnostics,
                                                          std::unique_ptr<OnboardingStore> onboarding)
{
    // The hooks and the citations loader are set before the first await, so they are in place when
    // the first store begins to load.
    attachHymnScoreHooks();
    attachLetterDownloadHooks();
    attachPlateViewerHooks();
    attachVerseSheetHooks();
    attachConfessionDownloadHooks();
    attachLexiconQuizHooks();
    attachNoteEditorHooks();
    attachHymnAssistantHooks();
    attachLetterPassageHooks();
    attachAnalyzeSheetHooks();
    attachVerseAnalyzeHooks();
    attachHymnCardHooks();
    attachVerseAssistantHooks();
    attachFeatureTourHooks();
    LibraryCitationsProvider::instance().setLoader([] { return loadLibraryCitations(); });
    auto stores = std::make_shared<BootStores>();
    // Moving the owner leaves the object at its address, so guarded pointers taken by earlier
    // steps stay valid.
    stores->onboarding = std::move(onboarding);
    stores->auth = std::move(auth);
    stores->study = std::make_unique<BibleStudyStore>();
    stores->location = std::make_unique<BibleLocationStore>();
    stores->lexiconPreferences = std::make_unique<LexiconPreferencesStore>();
    stores->readingPreferences = std::make_unique<ReadingPreferencesStore>();
    stores->hymnPreferences = std::make_unique<HymnPreferencesStore>();
    stores->translation = std::make_unique<TranslationStore>();
    stores->confessionReader = std::make_unique<ConfessionReaderStore>();
    stores->drawer = std::make_unique<DrawerStore>();
    stores->widgetPreferences = std::make_unique<WidgetPreferencesStore>();
    stores->reminderPreferences = std::make_unique<ReminderPreferencesStore>();
    stores->newsletter = std::make_unique<NewsletterSubscriptionStore>();
    stores->personalLetterRefs = std::make_unique<PersonalLetterRefsStore>();
    stores->personalHymnRefs = std::make_unique<PersonalHymnRefsStore>();
    stores->topicScanResults = std::make_unique<TopicScanResultsStore>();
    stores->journal = std::make_unique<JournalStore>();
    // The asset pack, journal, newsletter and drawer stores are created in this block but get no
    // load step below.
    stores->assetPacks = std::make_unique<AssetPackStore>();

    // The steps run strictly in turn and share the budget. Their results are ignored here: a
    // failure is in the diagnostics and the next step is tried regardless. Without options a step
    // is not critical and gets at most 5 s.
    co_await bootStep(QStringLiteral("bibleLocation"), initializing(stores->location), deadline, diagnostics);
    co_await bootStep(QStringLiteral("lexiconPreferences"), initializing(stores->lexiconPreferences), deadline,
                      diagnostics);
    co_await bootStep(QStringLiteral("readingPreferences"), initializing(stores->readingPreferences), deadline,
                      diagnostics);
    // The chosen family's files are registered aside while the start goes on,
    // before the reader's text first needs them.
    loadReadingFontAside(stores->readingPreferences->fontFamily());
    co_await bootStep(QStringLiteral("hymnPreferences"), initializing(stores->hymnPreferences), deadline, diagnostics);
    // Has to come before the Bible index, which loads whichever translation this store reports.
    co_await bootStep(QStringLiteral("translation"), initializing(stores->translation), deadline, diagnostics);
    co_await bootStep(QStringLiteral("confessionReader"), initializing(stores->confessionReader), deadline,
                      diagnostics);
    co_await bootStep(QStringLiteral("widgetPreferences"), initializing(stores->widgetPreferences), deadline,
                      diagnostics);
    co_await bootStep(QStringLiteral("reminderPreferences"), initializing(stores->reminderPreferences), deadline,
                      diagnostics);
    co_await bootStep(QStringLiteral("personalLetterRefs"), initializing(stores->personalLetterRefs), deadline,
                      diagnostics);
    co_await bootStep(QStringLiteral("personalHymnRefs"), initializing(stores->personalHymnRefs), deadline,
                      diagnostics);
    co_await bootStep(QStringLiteral("topicScanResults"), initializing(stores->topicScanResults), deadline,
                      diagnostics);

    // A guarded pointer rather than a reference, because the index step can run on after its limit
    // and after the set is gone.
    const QPointer<TranslationStore> translation(stores->translation.get());
    co_await loadBibleIndex(translation, deadline, diagnostics);

    co_await bootStep(QStringLiteral("commentaryStorage"), [] { return initializeService<CommentaryStorageService>(); },
                      deadline, diagnostics);
    co_await bootStep(QStringLiteral("confessionStorage"), [] { return initializeService<ConfessionStorageService>(); },
                      deadline, diagnostics);
    co_await bootStep(QStringLiteral("letterStorage"), [] { return initializeService<LetterStorageService>(); },
                      deadline, diagnostics);
    co_await bootStep(QStringLiteral("hymnStorage"), [] { return initializeService<HymnStorageService>(); }, deadline,
                      diagnostics);
    co_await bootStep(QStringLiteral("bibleAudioStorage"), [] { return initializeService<BibleAudioStorageService>(); },
                      deadline, diagnostics);
    RemoteBibleService::removeUnfinishedDownloads();
    // Detached, so the refresh takes no share of the boot budget, and its outcome does not show in
    // the diagnostics.
    startDetached(HymnCollectionCatalogService::instance().refreshOutdatedInstalls());

    // Pruning is awaited before the study data step begins, so in the usual course the study store
    // loads what is left afterwards.
    co_await bootStep(QStringLiteral("orphanCleanup"), [] { return pruneOrphanedUserData(); }, deadline, diagnostics);

    const QPointer<BibleStudyStore> study(stores->study.get());
    // Critical and with the longest limit of this phase. The remaining budget still caps it: with
    // 12 s left it gets 12 s, not 20.
    co_await bootStep(QStringLiteral("studyData"), bootAction(loadStudyData, study), deadline, diagnostics,
                      {.critical = true, .limit = 20s});
    // Comes after the load, so that storage changes reach a store that has had its chance to fill.
    // It is tried even when the load failed.
    co_await bootStep(QStringLiteral("studyDataListeners"), bootAction(attachStudyListeners, study), deadline,
                      diagnostics);
    // Started once the local data has been through its load step; the boot does not wait for the
    // server.
    startDetached(SyncService::instance().pullAndRefresh(study.data()));
    LibraryRecoveryService::instance().startBackfillInstalledToServer();

    // Returned even after critical failures, so the caller has to ask the diagnostics whether the
    // start succeeded.
    co_return stores;
}

} // namespace lectorio
