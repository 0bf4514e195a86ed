/*
 * Connects the store's commentary loader to the storage of installed commentaries, which is read
 * when the loader runs, not when it is set.
 */
#include "services/study/bible_study_store.h"

#include "services/library/commentary_storage_service.h"

namespace lectorio {
namespace {

QCoro::Task<QList<CommentaryCompactIndex>> loadInstalledCommentaryIndexes()
{
    return CommentaryStorageService::instance().loadAllInstalled();
}

} // namespace

void BibleStudyStore::useInstalledCommentaries() { setCommentaryLoader(loadInstalledCommentaryIndexes); }

} // namespace lectorio
