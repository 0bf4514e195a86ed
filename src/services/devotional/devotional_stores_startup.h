#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;

// Starts the three loads together and, once all have finished, attaches the
// devotional sync to the stores. A failed load reaches the caller.
QCoro::Task<> initializeDevotionalStores(QPointer<DevotionalProfileStore> profile,
                                         QPointer<DevotionalReadingPlanStore> plan,
                                         QPointer<DevotionalStreakStore> streak);
// The same for the process's three stores.
QCoro::Task<> initializeProcessDevotionalStores();

} // namespace lectorio
