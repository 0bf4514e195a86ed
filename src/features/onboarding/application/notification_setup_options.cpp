/*
 * Turns a constant table of reminders into choices whose callbacks read and write the preferences
 * store. Each row names the store's methods as member pointers, so one loop can bind them all, and
 * a new reminder needs only a new row. The callbacks hold the store weakly and may therefore
 * outlive it.
 */
#include "features/onboarding/application/notification_setup_options.h"

#include "services/settings/reminder_preferences_store.h"

#include <QPointer>

namespace lectorio {

namespace {

using Store = ReminderPreferencesStore;

struct ChoiceRow {
    const char *key;
    const char *label;
    QCoro::Task<> (Store::*setEnabled)(bool);
    int (Store::*minutes)() const;
    QCoro::Task<> (Store::*setMinutes)(int);
};

constexpr ChoiceRow kChoices[] = {
    {"votd", "Verse of the day", &Store::setVotdEnabled, &Store::votdMinutes, &Store::setVotdMinutes},
    {"devotional", "Daily devotional", &Store::setDevotionalEnabled, &Store::devotionalMinutes,
     &Store::setDevotionalMinutes},
    {"hymn", "Hymn of the day", &Store::setHymnEnabled, &Store::hymnMinutes, &Store::setHymnMinutes},
    {"letter", "Letter of the day", &Store::setLetterEnabled, &Store::letterMinutes, &Store::setLetterMinutes},
    {"catechism", "Creed / confession of the day", &Store::setCatechismEnabled, &Store::catechismMinutes,
     &Store::setCatechismMinutes},
    {"analysis", "Analysis of the day", &Store::setAnalysisEnabled, &Store::analysisMinutes,
     &Store::setAnalysisMinutes},
};

// Eight in the morning, as 8 * 60 minutes after midnight; it is returned only when the store is
// gone.
constexpr int kDefaultMinutes = 480;

// A free coroutine, so that its frame keeps its own copies and not the calling lambda's.
template <typename Value>
QCoro::Task<> forward(QPointer<Store> target, QCoro::Task<> (Store::*set)(Value), Value value)
{
    // With the store gone the task completes normally and nothing is written, so the caller sees
    // no error.
    if (target)
        co_await ((*target).*set)(value);
}

} // namespace

QList<ReminderChoice> notificationSetupChoices(ReminderPreferencesStore &store)
{
    QList<ReminderChoice> choices;
    QPointer<Store> target(&store);
    for (const ChoiceRow &row : kChoices) {
        // The callbacks copy the member pointers out of the row and share none of the loop's
        // variables.
        choices.append({
            .key = QString::fromLatin1(row.key),
            .label = QString::fromUtf8(row.label),
            .setEnabled = [target, set = row.setEnabled](bool enabled) { return forward(target, set, enabled); },
            .readMinutes = [target, read = row.minutes] { return target ? ((*target).*read)() : kDefaultMinutes; },
            .setMinutes = [target, set = row.setMinutes](int minutes) { return forward(target, set, minutes); },
        });
    }
    return choices;
}

} // namespace lectorio
