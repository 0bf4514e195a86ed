#pragma once

// What the study sync needs of the study store: its current data, the
// namespace that data was loaded for, and a way to replace it after a pull.

#include "data/bible_study_snapshot.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleStudyStoreSync : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual BibleStudySnapshot currentSnapshot() const = 0;
    // The per-user namespace the store's data belongs to.
    [[nodiscard]] virtual QString loadedNamespace() const = 0;
    // Replaces the synced lists and the passage-topic links, saves them
    // locally and notifies.
    virtual QCoro::Task<> refreshFromSync(BibleStudySnapshot snapshot) = 0;
    virtual void setSyncing(bool syncing) = 0;
};

} // namespace lectorio
