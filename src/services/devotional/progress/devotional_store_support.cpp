/*
 * Gives the process one replaceable clock and a way to read preference text that treats a value of
 * another kind as absent.
 */
#include "services/devotional/progress/devotional_store_support.h"

#include "platform/preference_store.h"

namespace lectorio {

namespace {
DevotionalClock &devotionalProcessClockSlot()
{
    static DevotionalClock clock;
    return clock;
}
} // namespace

DevotionalClock devotionalProcessClock()
{
    return [] {
        // The slot is read at each call, so clocks handed out earlier follow a later set; an empty
        // function means system time.
        const DevotionalClock &set = devotionalProcessClockSlot();
        return set ? set() : QDateTime::currentDateTime();
    };
}

void setDevotionalProcessClock(DevotionalClock clock) { devotionalProcessClockSlot() = std::move(clock); }

std::optional<QString> devotionalStoredText(const PreferenceStore &prefs, const QString &key)
{
    try {
        return prefs.getString(key);
    } catch (const PreferenceKindError &) {
        return std::nullopt;
    }
}

} // namespace lectorio
