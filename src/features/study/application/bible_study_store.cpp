#include "features/study/application/bible_study_store.h"

namespace lectorio {

BibleStudyStore::BibleStudyStore(QObject *parent) : QObject(parent) {}

} // namespace lectorio
