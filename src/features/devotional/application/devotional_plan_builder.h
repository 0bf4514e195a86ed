#pragma once

#include "services/devotional/progress/devotional_profile.h"
#include "services/devotional/progress/devotional_reading_modes.h"
#include "services/devotional/progress/devotional_step.h"

#include <QDate>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Makes the steps of one level of one day from the profile, the day's
// chapter and the day's verse. Holds no state.
class DevotionalPlanBuilder final {
public:
    [[nodiscard]] static const DevotionalPlanBuilder &instance();

    QCoro::Task<QList<DevotionalStep>> build(std::optional<DevotionalChapter> chapter, QString catechismSourceId,
                                             int level, QDate day, DevotionalProfile profile,
                                             QString translationId) const;
};

} // namespace lectorio
