/*
 * Starts the catalogue loads behind a Library screen and turns their failures into empty lists.
 * The loaders, by default the program's own services, are wrapped in guarding coroutines that
 * check the backend setting, await the load and log what it throws. Each resulting task goes into
 * a shared handle, so that several views can await one load and its result.
 */
#include "features/library/application/library_catalog_futures.h"

#include "services/audio/bible_audio_catalog_service.h"
#include "services/bible/online/hosted_translations.h"
#include "services/confessions/confession_library_service.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/session/supabase_config.h"

#include <QDebug>

namespace lectorio {

namespace {

// The callables are taken by value because a coroutine copies its parameters into its frame. The
// load outlives the constructor call that started it, so a reference to the loaders could dangle
// at the first wait.
template <typename T>
QCoro::Task<QList<T>> guardedCatalogLoad(std::function<QCoro::Task<QList<T>>()> load, std::function<bool()> configured,
                                         const char *what)
{
    // An unset check counts as configured, so loaders built without one still run.
    if (configured && !configured())
        co_return QList<T>{};
    try {
        co_return co_await load();
    } catch (const std::exception &error) {
        qWarning("[library] %s catalogue unavailable: %s", what, error.what());
    } catch (...) {
        qWarning("[library] %s catalogue unavailable", what);
    }
    co_return QList<T>{};
}

// Has no backend check: this load runs whatever the setting says, and a failure is logged and
// gives an empty list.
QCoro::Task<QList<ConfessionDocument>> confessionCatalogLoad(std::function<QCoro::Task<QList<ConfessionDocument>>()> load)
{
    try {
        co_return co_await load();
    } catch (const std::exception &error) {
        qWarning("[library] confession catalogue unavailable: %s", error.what());
    } catch (...) {
        qWarning("[library] confession catalogue unavailable");
    }
    co_return QList<ConfessionDocument>{};
}

template <typename T>
std::shared_ptr<SharedTask<QList<T>>> shareLoad(QCoro::Task<QList<T>> task)
{
    return std::make_shared<SharedTask<QList<T>>>(std::move(task));
}

} // namespace

LibraryCatalogLoaders LibraryCatalogLoaders::program()
{
    return {
        .translations = [] { return hostedBibleTranslations(); },
        .commentaries = [] { return CommentaryCatalogService::instance().fetchCatalog(); },
        .confessions = [] { return ConfessionLibraryService::instance().loadCatalog(); },
        .letterCollections = [] { return LetterCollectionCatalogService::instance().fetchCatalog(); },
        .hymnals = [] { return HymnCollectionCatalogService::instance().fetchCatalog(); },
        .bibleAudio = [] { return BibleAudioCatalogService::instance().fetchCatalog(); },
        .backendConfigured = [] { return SupabaseConfig::isConfigured(); },
    };
}

// The tasks begin here, since a QCoro task runs until its first wait as soon as it is called. The
// setting is asked once more for the public flag, which lets a view tell an empty catalogue from
// one that could not be asked for.
LibraryCatalogFutures::LibraryCatalogFutures(const LibraryCatalogLoaders &loaders)
    : translations(shareLoad(guardedCatalogLoad(loaders.translations, loaders.backendConfigured, "translation"))),
      commentaries(shareLoad(guardedCatalogLoad(loaders.commentaries, loaders.backendConfigured, "commentary"))),
      confessions(shareLoad(confessionCatalogLoad(loaders.confessions))),
      letterCollections(shareLoad(guardedCatalogLoad(loaders.letterCollections, loaders.backendConfigured, "letter"))),
      hymnals(shareLoad(guardedCatalogLoad(loaders.hymnals, loaders.backendConfigured, "hymnal"))),
      bibleAudio(shareLoad(guardedCatalogLoad(loaders.bibleAudio, loaders.backendConfigured, "Bible audio"))),
      backendConfigured(!loaders.backendConfigured || loaders.backendConfigured())
{
}

} // namespace lectorio
