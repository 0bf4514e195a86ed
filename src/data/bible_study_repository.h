#pragma once

#include "data/bible_study_snapshot.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Where the study store keeps its data.
class BibleStudyRepository {
public:
    virtual ~BibleStudyRepository() = default;
    // The data stored under the per-user namespace `ns`.
    virtual QCoro::Task<BibleStudySnapshot> load(QString ns) = 0;
    virtual QCoro::Task<> save(BibleStudySnapshot snapshot, QString ns) = 0;
};

} // namespace lectorio
