#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleStudyStore;

// Loading, clearing and the storage listeners of the study store.
class BibleStudyStoreLifecycle final {
public:
    BibleStudyStoreLifecycle() = delete;

    // Loads the study data of the current namespace, marks the store loaded
    // and notifies. Errors reach the caller.
    static QCoro::Task<> initialize(QPointer<BibleStudyStore> store);
    // Empties the store, marks it loaded and notifies.
    static void clear(BibleStudyStore &store);
    // Empties the store and leaves it not loaded and without a namespace, so
    // that nothing is saved or pushed until a load succeeds.
    static void unload(BibleStudyStore &store);
    // Installed hymnals and commentaries reach the study data.
    static void attachHymnStorageListener(BibleStudyStore &store);
    static void attachCommentaryStorageListener(BibleStudyStore &store);
};

} // namespace lectorio
