/*
 * Sets the loaded flag before signalling changed(), so a slot that asks isLoaded() gets true.
 */
#include "features/settings/application/reminder_preferences_store.h"

namespace lectorio {

ReminderPreferencesStore::ReminderPreferencesStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> ReminderPreferencesStore::initialize()
{
    _loaded = true;
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
