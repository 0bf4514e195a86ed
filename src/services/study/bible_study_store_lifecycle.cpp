/*
 * Moves a study store between loading, loaded, emptied and unloaded, and reloads hymns or
 * commentaries when their storage changes. _generation ties it together: a load, clear or unload
 * raises it, so a load still waiting sees on resuming that it was overtaken. _loaded and _readOnly
 * then decide what _persist does with a later edit: return silently, throw, or save.
 */
#include "services/study/bible_study_store_lifecycle.h"

#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"

#include "data/local_bible_study_repository.h"
#include "platform/preference_store.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/session/user_session.h"

namespace lectorio {
namespace {

// Starts from a fresh snapshot and carries over only the commentaries, so a field added to
// BibleStudySnapshot is emptied without a change here.
void emptyUserData(BibleStudySnapshot &data)
{
    BibleStudySnapshot empty;
    empty.commentaries = data.commentaries;
    data = std::move(empty);
}

} // namespace

QCoro::Task<> BibleStudyStoreLifecycle::initialize(QPointer<BibleStudyStore> store)
{
    if (!store)
        co_return;
    const QString ns = UserSession::currentNamespace();
    // With _generation at 4, a first load takes 5 and a second 6; when the first resumes, 5 no
    // longer matches and its data is dropped.
    const quint64 generation = ++store->_generation;
    store->_loaded = false;
    BibleStudySnapshot loaded = co_await store->_repository->load(ns);
    if (!store || store->_generation != generation)
        co_return;
    loaded.passages = dedupePassagesById(loaded.passages);
    const qsizetype storedNotes = loaded.notes.size();
    loaded.notes = StudyNoteMigration::collapseToOnePerPassage(loaded.notes, ns, PreferenceStore::instance());
    const bool collapsed = loaded.notes.size() != storedNotes;
    store->_replaceData(std::move(loaded));
    store->_namespace = ns;
    store->_readOnly = false;
    store->_loaded = true;
    Q_EMIT store->changed();
    // Saved only if folding removed notes. This has to follow the assignments above, because
    // _persist reads _namespace, _loaded and _readOnly.
    if (collapsed)
        startDetached(store->_persist());
}

void BibleStudyStoreLifecycle::clear(BibleStudyStore &store)
{
    ++store._generation;
    emptyUserData(store._data);
    store._namespace = UserSession::currentNamespace();
    store._loaded = true;
    // With _loaded true and _readOnly true, _persist throws, whereas after unload it returns
    // without a word.
    store._readOnly = true;
    Q_EMIT store.changed();
}

void BibleStudyStoreLifecycle::unload(BibleStudyStore &store)
{
    ++store._generation;
    emptyUserData(store._data);
    store._namespace.clear();
    store._loaded = false;
    store._readOnly = false;
    Q_EMIT store.changed();
}

void BibleStudyStoreLifecycle::attachHymnStorageListener(BibleStudyStore &store)
{
    // Dropping the earlier connection first keeps repeated calls from running several reloads per
    // change. The store is also the connection's context object, so the captured pointer is not
    // used once the store is destroyed.
    QObject::disconnect(&HymnStorageService::instance(), &HymnStorageService::changed, &store, nullptr);
    // Queued, so that the hymn data service has forgotten its library first.
    QObject::connect(
        &HymnStorageService::instance(), &HymnStorageService::changed, &store,
        [target = &store] { startDetached(target->reloadHymnsFromStorage()); }, Qt::QueuedConnection);
}

void BibleStudyStoreLifecycle::attachCommentaryStorageListener(BibleStudyStore &store)
{
    QObject::disconnect(&CommentaryStorageService::instance(), &CommentaryStorageService::changed, &store, nullptr);
    QObject::connect(&CommentaryStorageService::instance(), &CommentaryStorageService::changed, &store,
                     [target = &store] { startDetached(target->reloadCommentariesFromStorage()); });
}

} // namespace lectorio
