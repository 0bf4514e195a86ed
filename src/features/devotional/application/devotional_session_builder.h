#pragma once

// Builds the items of one level of today's devotional session from the
// day's chapter and the plan builder's steps.

#include "services/devotional/progress/devotional_profile.h"
#include "features/devotional/application/devotional_session.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class DevotionalReadingPlanStore;

class DevotionalSessionBuilder final {
public:
    [[nodiscard]] static const DevotionalSessionBuilder &instance();

    // Today is the devotional process clock's day; the plan store gives the
    // book-by-book chapter (none: that mode has no chapter).
    QCoro::Task<DevotionalSession> build(QString catechismSourceId, int level, DevotionalProfile profile,
                                         QString translationId, const DevotionalReadingPlanStore *plan) const;
};

} // namespace lectorio
