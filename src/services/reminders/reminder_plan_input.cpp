/*
 * Gets the reminder settings out of the store as a single ReminderPlanInput value.
 */
#include "services/reminders/reminder_plan_input.h"

#include "features/settings/application/reminder_preferences_store.h"

namespace lectorio {

ReminderPlanInput reminderPlanInputOf(const ReminderPreferencesStore &store) { return store.planInput(); }

} // namespace lectorio
