#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleStudyStore;

// Loading, clearing and the storage listeners of the study store.
class BibleStudyStoreLifecycle final {
public:
    BibleStudyStoreLifecycle() = delete;

    // Loads the study data of the current namespace, folds duplicate notes,
    // marks the store loaded and notifies. The store counts as not loaded
    // while this runs; a load overtaken by a later load, clear or unload is
    // dropped. Errors reach the caller.
    static QCoro::Task<> initialize(QPointer<BibleStudyStore> store);
    // After a failed load: empties the store and leaves it loaded but
    // read-only, so that no change reaches the stored keys or the backend
    // until a load succeeds. Installed commentaries stay.
    static void clear(BibleStudyStore &store);
    // Empties the store and leaves it not loaded and without a namespace, so
    // that nothing is saved or pushed until a load succeeds.
    static void unload(BibleStudyStore &store);
    // Installed hymnals and commentaries reach the study data: a change of
    // either reloads the hymn library or the commentary indexes.
    static void attachHymnStorageListener(BibleStudyStore &store);
    static void attachCommentaryStorageListener(BibleStudyStore &store);
};

} // namespace lectorio
