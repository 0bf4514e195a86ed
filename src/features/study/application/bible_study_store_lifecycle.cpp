/*
 * Moves the study store between its loaded and unloaded states by writing its private fields as a
 * friend, and passes on the change signals of two storage services. Each state change sets the
 * snapshot, the namespace and the loaded mark before it emits changed(), so a listener sees the
 * three in agreement.
 */
#include "features/study/application/bible_study_store_lifecycle.h"

#include "features/study/application/bible_study_store.h"

#include "data/local_bible_study_repository.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/session/user_session.h"

namespace lectorio {

QCoro::Task<> BibleStudyStoreLifecycle::initialize(QPointer<BibleStudyStore> store)
{
    if (!store)
        co_return;
    // Read before the await, so the namespace recorded is the one current when the load began,
    // even if the session changes meanwhile.
    const QString ns = UserSession::currentNamespace();
    BibleStudySnapshot snapshot = co_await store->_repository->load();
    // The pointer turns null if the store was destroyed during the load; the result is then
    // dropped.
    if (!store)
        co_return;
    store->_snapshot = std::move(snapshot);
    store->_namespace = ns;
    store->_loaded = true;
    Q_EMIT store->changed();
}

void BibleStudyStoreLifecycle::clear(BibleStudyStore &store)
{
    store._snapshot = BibleStudySnapshot{};
    store._namespace = UserSession::currentNamespace();
    store._loaded = true;
    Q_EMIT store.changed();
}

void BibleStudyStoreLifecycle::unload(BibleStudyStore &store)
{
    store._snapshot = BibleStudySnapshot{};
    store._namespace.clear();
    store._loaded = false;
    Q_EMIT store.changed();
}

void BibleStudyStoreLifecycle::attachHymnStorageListener(BibleStudyStore &store)
{
    // Qt::UniqueConnection refuses a second identical connection, so attaching twice still gives
    // one changed() per storage change.
    QObject::connect(&HymnStorageService::instance(), &HymnStorageService::changed, &store,
                     &BibleStudyStore::changed, Qt::UniqueConnection);
}

void BibleStudyStoreLifecycle::attachCommentaryStorageListener(BibleStudyStore &store)
{
    QObject::connect(&CommentaryStorageService::instance(), &CommentaryStorageService::changed, &store,
                     &BibleStudyStore::changed, Qt::UniqueConnection);
}

} // namespace lectorio
