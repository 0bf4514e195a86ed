/*
 * Attaches screens to the routes for notes, highlights, letters, history and sync backup by
 * matching names in a list built beforehand. The builders take their stores from AppServices when
 * a page is opened, and read path parameters or query values from the route state. The sync-backup
 * page also gets a callback that runs the restore prompt as a coroutine and translates its result.
 */
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/library/application/library_restore_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible/presentation/screens/drawer_highlights_screen.h"
#include "features/bible/presentation/screens/drawer_history_screen.h"
#include "features/bible/presentation/screens/drawer_notes_screen.h"
#include "features/auth/presentation/screens/drawer_sync_backup_screen.h"
#include "features/reader_core/presentation/widgets/mark_removed_snack.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/letters/presentation/screens/drawer_letters_screen.h"
#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"
#include "features/letters/presentation/screens/letter_picker_screen.h"
#include "features/letters/presentation/screens/letter_reader_screen.h"
#include "features/letters/presentation/screens/letters_by_author_screen.h"
#include "features/library/presentation/widgets/library_restore_prompt.h"
#include "services/settings/reading_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
#include "routes/route_groups.h"
#include "shared/app/app_services.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/connectivity_store.h"

namespace lectorio {

namespace {

// Awaits the restore prompt and maps its outcome to the type the sync-backup screen expects. The
// guarded pointers are taken by value because the coroutine can suspend: copies live in its frame,
// and each turns null if its object is destroyed meanwhile.
QCoro::Task<LibraryRestoreOutcome> offerLibraryRestore(QPointer<QWidget> context, QPointer<LibraryRestoreStore> store)
{
    // Named: GCC 12 mishandles an awaited temporary in a switch condition.
    QCoro::Task<LibraryRestorePrompt::Outcome> prompt =
        LibraryRestorePrompt::maybeShow(std::move(context), std::move(store));
    // Awaiting can suspend here, so the widget and the store may be gone afterwards. Both pointers
    // were moved away above and must not be used below.
    const LibraryRestorePrompt::Outcome outcome = co_await std::move(prompt);
    switch (outcome) {
    case LibraryRestorePrompt::Outcome::shown:
        co_return LibraryRestoreOutcome::shown;
    case LibraryRestorePrompt::Outcome::nothingToRestore:
        co_return LibraryRestoreOutcome::nothingToRestore;
    // Leaves the switch for the final return. A value outside the three listed cases ends there
    // too, so it is reported as failed and the coroutine cannot run off its end without a result.
    case LibraryRestorePrompt::Outcome::failed:
        break;
    }
    co_return LibraryRestoreOutcome::failed;
}

} // namespace

// Changes entries in place and adds none. A name that is not in the list is skipped silently, so
// the names here must match those given where the routes are declared. The services are captured
// by reference and must outlive the list.
void installDrawerPages(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        // One chain of alternatives, so an entry takes at most one branch. The loop goes on after
        // a match, so two entries with the same name would both get the builder.
        if (route.name == QLatin1String("notes-index"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new DrawerNotesScreen(services.bibleStudyStore(), router, services.bottomNavVisibilityStore());
            };
        else if (route.name == QLatin1String("highlights"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new DrawerHighlightsScreen(services.bibleStudyStore(), services.bibleText(), &router,
                                                  [](QPointer<QWidget> host, std::function<void()> undo) {
                                                      // The host may have been destroyed by the time a
                                                      // mark is removed. Then no snack is shown and the
                                                      // undo action is dropped with it.
                                                      if (host)
                                                          showMarkRemovedSnack(host, std::move(undo));
                                                  });
            };
        else if (route.name == QLatin1String("letters"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new DrawerLettersScreen(router, services.bottomNavVisibilityStore(), {},
                                               &services.connectivityStore());
            };
        else if (route.name == QLatin1String("letter-collection-catalog"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The bulk install controller comes from the same accessor that the hymnal-catalog
                // page uses.
                return new LetterCollectionCatalogScreen(router, services.libraryBulkInstallController(),
                                                         services.featureStore<LetterNarrationInstallController>(),
                                                         &services.connectivityStore());
            };
        else if (route.name == QLatin1String("letter-picker"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                // A missing subtitle becomes an empty string, so the screen cannot tell the two
                // apart. This builder needs no services and captures nothing.
                return new LetterPickerScreen(state.queryValue(QStringLiteral("subtitle")).value_or(QString()), router);
            };
        else if (route.name == QLatin1String("letters-by-author"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                // The slug is part of the path, as in /letters/author/:authorSlug, not a query
                // value.
                return new LettersByAuthorScreen(state.parameter(QStringLiteral("authorSlug")), router);
            };
        else if (route.name == QLatin1String("letter-reader"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // The id comes from the path. Designated initializers must follow the order in
                // which the fields are declared, so a new field has to be placed accordingly. The
                // context takes addresses, so these services must live as long as the screen uses
                // them.
                return new LetterReaderScreen(state.parameter(QStringLiteral("id")),
                                              {.context = {.router = &router,
                                                           .translations = &services.translationStore(),
                                                           .reading = &services.readingPreferencesStore(),
                                                           .letterRefs = &services.personalLetterRefsStore(),
                                                           .letterTopics = &services.personalLetterTopicsStore(),
                                                           .study = &services.bibleStudyStore(),
                                                           .player = &services.hymnAudioPlaybackStore(),
                                                           .connectivity = &services.connectivityStore(),
                                                           .text = &services.bibleText()},
                                               .bottomNav = &services.bottomNavVisibilityStore()});
            };
        else if (route.name == QLatin1String("history"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new DrawerHistoryScreen(services.bibleStudyStore(), services.bibleText(), &router);
            };
        else if (route.name == QLatin1String("sync-backup"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The callback gets a guarded copy rather than a reference, so it can outlive this
                // builder call. If the store is destroyed, offerLibraryRestore receives a null
                // pointer instead of a dangling one.
                QPointer<LibraryRestoreStore> restore(&services.featureStore<LibraryRestoreStore>());
                return new DrawerSyncBackupScreen(services.authStore(), &router, [restore](QPointer<QWidget> context) {
                    // The captured pointer is copied, not moved, so the callback can be used more
                    // than once.
                    return offerLibraryRestore(std::move(context), restore);
                });
            };
    }
}

} // namespace lectorio
