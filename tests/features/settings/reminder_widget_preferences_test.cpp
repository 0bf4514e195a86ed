/*
 * Checks the reminder and widget preference stores against temporary preferences, with and without
 * a signed-in user. The tests run initialize() to its end before reading a value, because that
 * call loads the choices of whoever is signed in at that moment. Writes are judged from two sides:
 * the changed signal of each store, and valueChanged of the preference store underneath, which
 * carries the written key. The signed-in user is static state of UserSession and outlives a single
 * test, so a test that sets it must also clear it.
 */
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Signs a user in for the test's length; signed out again afterwards.
struct SignedInAs {
    // The destructor leaves no user signed in; it does not bring back an earlier one. Two of these
    // in nested scopes would therefore leave the outer one signed out once the inner one ends.
    explicit SignedInAs(const QString &id) { UserSession::setFromSupabaseUserId(id); }
    ~SignedInAs() { UserSession::setFromSupabaseUserId(std::nullopt); }
};

// The spy has to watch PreferenceStore::valueChanged, as the key is read from the first argument
// of each emission. The comparison adds 1 or 0: emissions for a, b and a give 2 for key a.
int keyWrites(const QSignalSpy &spy, const QString &key)
{
    int n = 0;
    for (const auto &args : spy)
        n += args.at(0).toString() == key;
    return n;
}

} // namespace

class ReminderWidgetPreferencesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshUserLoadsDefaults()
    {
        // Declared before the stores, so it is destroyed after them and outlasts whatever they do
        // at their end.
        TempPreferences prefs;
        ReminderPreferencesStore reminders;
        WidgetPreferencesStore widget;
        // Connected before initialize(), so the single signal expected below is the load itself
        // announcing its result, even with nothing stored.
        QSignalSpy reminderChanged(&reminders, &ReminderPreferencesStore::changed);
        runToEnd(reminders.initialize());
        runToEnd(widget.initialize());
        QCOMPARE(reminderChanged.count(), 1);
        QVERIFY(!reminders.remindersEnabled());
        const QList<bool> kinds{reminders.votdEnabled(),   reminders.catechismEnabled(), reminders.devotionalEnabled(),
                                reminders.hymnEnabled(),   reminders.letterEnabled(),    reminders.analysisEnabled()};
        QVERIFY(!kinds.contains(true));
        const QList<int> times{reminders.votdMinutes(), reminders.catechismMinutes(), reminders.devotionalMinutes(),
                               reminders.hymnMinutes(), reminders.letterMinutes(),    reminders.analysisMinutes()};
        // QList<int>(6, 480) means six entries of 480, not the two numbers 6 and 480. 480 minutes
        // is 8 hours, so all six reminders default to the same time.
        QCOMPARE(times, QList<int>(6, 480));
        QVERIFY(reminders.suppressOnLordsDay());
        QCOMPARE(reminders.lordsDayWindow(), LordsDayWindow{});
        // Comparing with LordsDayWindow{} would still pass if the defaults of the struct changed,
        // so two of them are pinned as plain numbers. 1440 is 24 times 60, the end of a day.
        QCOMPARE(reminders.lordsDayWindow().startWeekday, 7);
        QCOMPARE(reminders.lordsDayWindow().endMinutes, 1440);

        QVERIFY(!widget.widgetEnabled());
        QCOMPARE(widget.contentType(), WidgetContentType::votd);
        QCOMPARE(widget.translationId(), QStringLiteral("kjv"));
        QCOMPARE(widget.catechismSourceId(), QStringLiteral("westminster-shorter-catechism"));
        QCOMPARE(widget.confessionSourceId(), QStringLiteral("westminster-confession"));
        QVERIFY(widget.lordsDayDisplay());
    }

    // Each user sees only their own choices, also when switching without a restart.
    void switchingUsersShowsNothingOfThePreviousOne()
    {
        TempPreferences prefs;
        ReminderPreferencesStore reminders;
        WidgetPreferencesStore widget;
        {
            // The block ends A's sign-in before B's begins. Both stores live outside it, so the
            // same objects serve A, then B, then A again.
            SignedInAs a(QStringLiteral("A"));
            runToEnd(reminders.initialize());
            runToEnd(widget.initialize());
            runToEnd(reminders.setHymnMinutes(600));
            runToEnd(reminders.setEnabled(true));
            runToEnd(reminders.setLordsDayWindow(LordsDayWindow::eveningWindow()));
            runToEnd(widget.setContentType(WidgetContentType::catechism));
            runToEnd(widget.setConfessionSourceId(QStringLiteral("belgic-confession")));
            // Read from the preferences rather than the store objects, to show that the value was
            // saved under a key that ends in the user's id.
            QCOMPARE(prefs.store().getInt("reminder_hymn_minutes_user_A"), std::optional<qint64>(600));
            QCOMPARE(prefs.store().getString("widget_content_type_user_A"), std::optional<QString>("catechism"));
        }
        {
            SignedInAs b(QStringLiteral("B"));
            runToEnd(reminders.initialize());
            runToEnd(widget.initialize());
            // The objects still held A's 600 before this load. B has nothing stored, so
            // initialize() must put the defaults back and not merely skip missing keys.
            QCOMPARE(reminders.hymnMinutes(), 480);
            QVERIFY(!reminders.remindersEnabled());
            QCOMPARE(reminders.lordsDayWindow(), LordsDayWindow{});
            QCOMPARE(widget.contentType(), WidgetContentType::votd);
            QCOMPARE(widget.confessionSourceId(), QStringLiteral("westminster-confession"));
        }
        SignedInAs a(QStringLiteral("A"));
        runToEnd(reminders.initialize());
        runToEnd(widget.initialize());
        // B's load replaced these values in memory, so 600 can only come back from what was saved
        // for A.
        QCOMPARE(reminders.hymnMinutes(), 600);
        QCOMPARE(reminders.lordsDayWindow(), LordsDayWindow::eveningWindow());
        QCOMPARE(widget.contentType(), WidgetContentType::catechism);
    }

    void unreadableStoredValuesFallBack()
    {
        TempPreferences prefs;
        // UserSession::key() gives the key for the current user, here nobody, so it must be called
        // under the same sign-in state as the load. The first value is broken JSON; the second is
        // a plain string that names no accepted content type.
        prefs.store().setString(UserSession::key("reminder_lords_day_window"), "{not json");
        prefs.store().setString(UserSession::key("widget_content_type"), "hymn");
        ReminderPreferencesStore reminders;
        WidgetPreferencesStore widget;
        runToEnd(reminders.initialize());
        runToEnd(widget.initialize());
        QCOMPARE(reminders.lordsDayWindow(), LordsDayWindow{});
        QCOMPARE(widget.contentType(), WidgetContentType::votd);
    }

    void windowWritesEveryTimeOtherSettersOnlyOnChange()
    {
        TempPreferences prefs;
        ReminderPreferencesStore reminders;
        WidgetPreferencesStore widget;
        runToEnd(reminders.initialize());
        runToEnd(widget.initialize());
        // Both spies start after the loads, so what initialize() emits is not counted.
        QSignalSpy changed(&reminders, &ReminderPreferencesStore::changed);
        QSignalSpy writes(&prefs.store(), &PreferenceStore::valueChanged);
        const LordsDayWindow window = LordsDayWindow{}.copyWith(false);
        runToEnd(reminders.setLordsDayWindow(window));
        runToEnd(reminders.setLordsDayWindow(window));
        QCOMPARE(changed.count(), 2);
        // Setting an equal window again is still written and announced, unlike the setters below.
        QCOMPARE(keyWrites(writes, UserSession::key("reminder_lords_day_window")), 2);

        runToEnd(reminders.setVotdMinutes(420));
        runToEnd(reminders.setVotdMinutes(420));
        runToEnd(reminders.setSuppressOnLordsDay(false));
        runToEnd(reminders.setSuppressOnLordsDay(false));
        // The spy keeps its total: 2 from the window, 1 from the minutes and 1 from the suppress
        // switch make 4. The repeated calls add nothing.
        QCOMPARE(changed.count(), 4);
        QCOMPARE(keyWrites(writes, UserSession::key("reminder_votd_minutes")), 1);
        QCOMPARE(keyWrites(writes, UserSession::key("reminder_suppress_on_lords_day")), 1);

        QSignalSpy widgetChanged(&widget, &WidgetPreferencesStore::changed);
        runToEnd(widget.setTranslationId(QStringLiteral("web")));
        runToEnd(widget.setTranslationId(QStringLiteral("web")));
        runToEnd(widget.setEnabled(true));
        runToEnd(widget.setEnabled(true));
        QCOMPARE(widgetChanged.count(), 2);
        // The writes spy from above serves here too, since both stores save to the same
        // preferences.
        QCOMPARE(keyWrites(writes, UserSession::key("widget_translation_id")), 1);
        QCOMPARE(keyWrites(writes, UserSession::key("widget_enabled")), 1);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file, so
// its generated code must be compiled together with it.
LECTORIO_TEST(ReminderWidgetPreferencesTest)

#include "reminder_widget_preferences_test.moc"
