#include "features/study/application/bible_study_store_lifecycle.h"

#include "features/study/application/bible_study_store.h"
#include "services/commentary_storage_service.h"
#include "services/hymn_storage_service.h"
#include "services/user_session.h"

namespace lectorio {

QCoro::Task<> BibleStudyStoreLifecycle::initialize(QPointer<BibleStudyStore> store)
{
    if (!store)
        co_return;
    store->_namespace = UserSession::currentNamespace();
    store->_loaded = true;
    Q_EMIT store->changed();
}

void BibleStudyStoreLifecycle::clear(BibleStudyStore &store)
{
    store._loaded = true;
    Q_EMIT store.changed();
}

void BibleStudyStoreLifecycle::attachHymnStorageListener(BibleStudyStore &store)
{
    QObject::connect(&HymnStorageService::instance(), &HymnStorageService::changed, &store,
                     &BibleStudyStore::changed, Qt::UniqueConnection);
}

void BibleStudyStoreLifecycle::attachCommentaryStorageListener(BibleStudyStore &store)
{
    QObject::connect(&CommentaryStorageService::instance(), &CommentaryStorageService::changed, &store,
                     &BibleStudyStore::changed, Qt::UniqueConnection);
}

} // namespace lectorio
