#pragma once

#include "data/bible_study_snapshot.h"

#include <qcoro/qcorotask.h>

namespace lectorio {

// Where the study store keeps its data.
class BibleStudyRepository {
public:
    virtual ~BibleStudyRepository() = default;
    virtual QCoro::Task<BibleStudySnapshot> load() = 0;
    virtual QCoro::Task<> save(BibleStudySnapshot snapshot) = 0;
};

} // namespace lectorio
