/*
 * Keeps the home screen widgets, their feeds and the reminders in step with the preferences and
 * the installed library. After the widget bridge is configured, reading plans and other content
 * load in the background while the first pushes are made. From then on change signals go to
 * debounced actions, which collect a burst into one rebuild. These actions are children of the
 * widget preferences store, so they end with it, and without that store nothing is bound.
 */
#include "bootstrap/daily_content_bindings.h"

#include "services/devotional/devotional_stores_startup.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/bible_canon.h"
#include "services/daily/mcheyne_plan.h"
#include "services/daily/weekly_reading_plan.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "services/reminders/reminder_plan_input.h"
#include "services/reminders/reminder_scheduler_service.h"
#include "services/widgets/widget_bridge_service.h"
#include "utils/async.h"

#include <algorithm>

namespace lectorio {

namespace {

// One action that a burst of triggers runs once, a fixed time after the last.
class DebouncedAction final : public QObject {
public:
    DebouncedAction(std::chrono::milliseconds delay, std::function<void()> action, const OneShotTimers &timers,
                    QObject *parent)
        : QObject(parent), _delay(delay), _action(std::move(action)), _timer(timers())
    {
    }

    void trigger()
    {
        // Starting again replaces the pending run: with a delay of 400 ms and triggers at 0, 100
        // and 250 ms the action runs once, at 650 ms.
        _timer->start(_delay, [this] { _action(); });
    }

    template <typename Sender, typename Signal> void listenTo(Sender *sender, Signal signal)
    {
        // A null sender is skipped, so one absent store does not affect the other connections.
        // With this object as the receiver, Qt drops the connection when either side is destroyed.
        if (sender)
            connect(sender, signal, this, &DebouncedAction::trigger);
    }

private:
    std::chrono::milliseconds _delay;
    std::function<void()> _action;
    std::unique_ptr<OneShotTimer> _timer;
};

// The name the installed commentaries key a book by ("1 Samuel" for "1-samuel").
QString commentaryBookName(const QString &bookId)
{
    const auto table = bibleBookTable();
    const auto book = std::find_if(table.begin(), table.end(),
                                   [&bookId](const BibleBookEntry &entry) { return bookId == QLatin1String(entry.id); });
    // An id that is not in the table is returned unchanged, so the lookup goes on with it as the
    // name.
    return book == table.end() ? bookId : QString::fromLatin1(book->name);
}

QCoro::Task<> loadCanonBooks() { co_await BibleCanon::instance().books(); }

void pushWidget(QPointer<WidgetPreferencesStore> widget, QPointer<ReminderPreferencesStore> reminders)
{
    startDetached(WidgetBridgeService::instance().rebuildAndPush(widget, reminders));
}

void resyncReminders(QPointer<ReminderPreferencesStore> reminders, QPointer<WidgetPreferencesStore> widget)
{
    // Both stores are read below, and a debounced call can arrive after either has been destroyed.
    if (!reminders || !widget)
        return;
    startDetached(ReminderSchedulerService::instance().resync(ReminderResyncInput{
        .catechismSourceId = widget->catechismSourceId(),
        .plan = reminders->planInput(),
        .translationId = widget->translationId(),
    }));
}

// The guarded pointers and the timer factory are taken by value, because the caller's references
// may be gone once the initialization has suspended.
QCoro::Task<> startReminderScheduler(QPointer<Router> router, QPointer<ReminderPreferencesStore> reminders,
                                     QPointer<WidgetPreferencesStore> widget, OneShotTimers debounceTimers)
{
    co_await ReminderSchedulerService::instance().initialize();
    ReminderSchedulerService::instance().attachClickRouter(router);
    // Attached after the scheduler is initialized and has its click router, since attaching also
    // starts a first resync.
    _attachReminderScheduler(reminders, widget, debounceTimers);
}

// Plain function, not a coroutine: g++ 12 destroys the captures of lambdas
// written inside a coroutine twice.
void bindWidgetSurfaces(QPointer<HymnPreferencesStore> hymnPreferences,
                        QPointer<ReminderPreferencesStore> reminderPreferences, QPointer<Router> router,
                        StudyContentTest hasStudyContent, QPointer<WidgetPreferencesStore> widgetPreferences,
                        const OneShotTimers &debounceTimers)
{
    // This store is the parent of the actions below, and the return also leaves the reminder
    // scheduler unstarted.
    if (!widgetPreferences)
        return;
    // The widget itself is pushed at once, while the heavier feeds wait for the debounce.
    pushWidget(widgetPreferences, reminderPreferences);

    // The first change of a burst also replaces the first feed push.
    auto *feedPush = new DebouncedAction(
        kWidgetPushDebounce,
        [widgetPreferences, reminderPreferences, hasStudyContent] {
            startDetached(WidgetFeedsService::instance().rebuildAndPush(widgetPreferences, reminderPreferences,
                                                                         hasStudyContent));
        },
        debounceTimers, widgetPreferences);
    // Starts the first feed push without waiting for a change.
    feedPush->trigger();
    feedPush->listenTo(widgetPreferences.data(), &WidgetPreferencesStore::changed);
    feedPush->listenTo(reminderPreferences.data(), &ReminderPreferencesStore::changed);
    feedPush->listenTo(hymnPreferences.data(), &HymnPreferencesStore::changed);
    feedPush->listenTo(&HymnStorageService::instance(), &HymnStorageService::changed);
    feedPush->listenTo(&LetterStorageService::instance(), &LetterStorageService::changed);

    // Needs no first trigger, because the push above has already been made. A change of the widget
    // preferences later drives both this action and the feed push.
    auto *widgetPush = new DebouncedAction(
        kWidgetPushDebounce, [widgetPreferences, reminderPreferences] { pushWidget(widgetPreferences, reminderPreferences); },
        debounceTimers, widgetPreferences);
    widgetPush->listenTo(widgetPreferences.data(), &WidgetPreferencesStore::changed);

    startDetached(startReminderScheduler(router, reminderPreferences, widgetPreferences, debounceTimers));
}

} // namespace

bool hasStudyContent(const BibleStudyStore &store, const HymnVerseTest &hymns, const QString &bookId, int chapter,
                     int verse)
{
    // Stops at the first kind of content found: commentaries, references, hymns, then notes.
    // Commentaries are looked up by the book's name, such as "1 Samuel", the others by its id,
    // "1-samuel". An empty hymn test counts as no hymns.
    return !store.getCommentariesForVerse(commentaryBookName(bookId), chapter, verse).isEmpty()
        || !store.getReferencesForVerse(bookId, chapter, verse).isEmpty()
        || (hymns && hymns(store, bookId, chapter, verse)) || !store.getNotesForVerse(bookId, chapter, verse).isEmpty();
}

QCoro::Task<> bootDailyContentSurfaces(QPointer<HymnPreferencesStore> hymnPreferences,
                                       QPointer<ReminderPreferencesStore> reminderPreferences, QPointer<Router> router,
                                       StudyContentTest hasStudyContent,
                                       QPointer<WidgetPreferencesStore> widgetPreferences, OneShotTimers debounceTimers)
{
    // Awaited before any push is started; if it throws, none of the loads and bindings below are
    // begun.
    co_await WidgetBridgeService::instance().configure();

    // These loads run side by side and are not awaited, so the first widget push can happen before
    // they finish.
    startDetached(McheynePlan::instance().ensureLoaded());
    startDetached(loadCanonBooks());
    startDetached(WeeklyReadingPlan::genreWeekly().ensureLoaded());
    startDetached(WeeklyReadingPlan::ntYear().ensureLoaded());
    startDetached(WeeklyReadingPlan::psalmsProverbs().ensureLoaded());
    startDetached(initializeProcessDevotionalStores());

    bindWidgetSurfaces(hymnPreferences, reminderPreferences, router, std::move(hasStudyContent), widgetPreferences,
                       debounceTimers);
}

void _attachReminderScheduler(QPointer<ReminderPreferencesStore> reminderPreferences,
                              QPointer<WidgetPreferencesStore> widgetPreferences, const OneShotTimers &debounceTimers)
{
    // Tested again here, because the store may have gone while the scheduler was being
    // initialized.
    if (!widgetPreferences)
        return;
    auto *resync = new DebouncedAction(
        kReminderResyncDebounce,
        [reminderPreferences, widgetPreferences] { resyncReminders(reminderPreferences, widgetPreferences); },
        debounceTimers, widgetPreferences);
    resync->listenTo(reminderPreferences.data(), &ReminderPreferencesStore::changed);
    resync->listenTo(widgetPreferences.data(), &WidgetPreferencesStore::changed);
    // The first resync runs directly, not through the debounce, so the schedule does not depend on
    // a later change.
    resyncReminders(reminderPreferences, widgetPreferences);
}

} // namespace lectorio
