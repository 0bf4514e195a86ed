/*
 * Checks the reminder step of the welcome carousel, where a card turns a reminder on and a time
 * row sets its hour. Most of the behaviour is tested through a rig whose fakes append writes and
 * permission requests to one log, so a single list comparison proves both what was written and in
 * which order. A gate holds the permission answer back until the test opens it. The last two tests
 * use the reminder store over temporary preferences, the final one with the app's own time picker
 * as well.
 */
#include "features/onboarding/application/notification_setup_options.h"
#include "features/onboarding/presentation/widgets/devotional_setup_option_card.h"
#include "features/onboarding/presentation/widgets/notification_setup_parts.h"
#include "features/onboarding/presentation/widgets/welcome_notifications_slide.h"
#include "services/settings/reminder_preferences_store.h"
#include "platform/preference_store.h"
#include "shared/widgets/sheets/reminder_time_picker.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "theme/app_colors.h"
#include "support/gate.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/reminder_time_format.h"

#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The entry is taken by value so that it lives in the coroutine itself. The log is only pointed to
// and has to outlive the task.
QCoro::Task<> logged(QStringList *log, QString entry)
{
    log->append(entry);
    co_return;
}

QCoro::Task<> refused() // as the preference store refuses a write
{
    throw PreferenceError("disk full");
    // Not reached, but it makes this function a coroutine. Without it the exception would leave
    // the call itself, instead of coming out where the returned task is awaited.
    co_return;
}

// The slide over a recording store: every write and permission request goes to `log`.
struct FakeReminders {
    QStringList log;
    // Times already stored when the slide asks; a key that is missing reads as 480, which is 8:00.
    // The write callback only logs and does not change this table, so a picked time that shows
    // later was kept by the slide.
    QHash<QString, int> minutes;
    // Closed at first, so a permission request stays pending. Opened before the first tap, it lets
    // later requests straight through.
    Gate permission;
    int permissionAsks = 0;
    bool permissionAnswer = false;
    // Empty means that the picker was cancelled.
    std::optional<int> pickerAnswer;
    QStringList pickerHelp;
    // Keys whose on and off writes are refused. A refused write is not logged, so the log holds
    // only what was stored.
    QSet<QString> refusing;

    // The callbacks capture this object, so it has to outlive the slide that is given them and
    // must not be moved.
    WelcomeNotificationsSlide::Deps deps()
    {
        static const QList<std::pair<const char *, const char *>> kinds{
            {"votd", "Verse of the day"},   {"devotional", "Daily devotional"},
            {"hymn", "Hymn of the day"},    {"letter", "Letter of the day"},
            {"catechism", "Creed / confession of the day"}, {"analysis", "Analysis of the day"}};
        WelcomeNotificationsSlide::Deps deps;
        for (const auto &[key, label] : kinds) {
            // Each callback takes its own copy of the key, because the loop's variable is gone by
            // the time the slide calls it.
            const QString k = QString::fromLatin1(key);
            deps.choices.append({
                .key = k,
                .label = QString::fromUtf8(label),
                .setEnabled = [this, k](bool on) {
                    return refusing.contains(k) ? refused() : logged(&log, k + (on ? " on" : " off"));
                },
                .readMinutes = [this, k] { return minutes.value(k, 480); },
                .setMinutes = [this, k](int m) { return logged(&log, k + " at " + QString::number(m)); },
            });
        }
        deps.setRemindersEnabled = [this](bool on) { return logged(&log, QStringLiteral("master ") + (on ? "on" : "off")); };
        deps.requestPermission = [this]() -> QCoro::Task<bool> {
            // Counted and logged before the wait, so a request is seen while it is still
            // unanswered.
            ++permissionAsks;
            log.append(QStringLiteral("permission"));
            co_await permission.passed();
            co_return permissionAnswer;
        };
        // The starting time is ignored; only the question is recorded, and the prepared answer is
        // given at once.
        deps.pickTime = [this](QPointer<QWidget>, int, QString help) -> QCoro::Task<std::optional<int>> {
            pickerHelp.append(help);
            co_return pickerAnswer;
        };
        return deps;
    }
};

struct NotificationsSlideRig {
    NotificationsSlideRig()
    {
        slide = std::make_unique<WelcomeNotificationsSlide>(fake.deps());
        slide->resize(1280, 800);
        slide->show();
    }
    // Declared before the slide, so it is destroyed after it and the slide's callbacks stay valid
    // to the end.
    FakeReminders fake;
    std::unique_ptr<WelcomeNotificationsSlide> slide;
};

} // namespace

class WelcomeNotificationsSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turningOnWritesTheChoiceItsTimeThenAsksAndSetsTheMaster()
    {
        NotificationsSlideRig rig;
        rig.fake.permission.open();
        tap(rig.slide->card("hymn"));
        // The choice and its time are stored before permission is asked. The answer here is the
        // default, a refusal, so the master is set to off, yet the card stays selected and its
        // time row stays in place.
        QTRY_COMPARE(rig.fake.log, (QStringList{"hymn on", "hymn at 480", "permission", "master off"}));
        QVERIFY(rig.slide->card("hymn")->isSelected());
        QVERIFY(rig.slide->timeRow("hymn"));
        QCOMPARE(rig.slide->timeRow("hymn")->minutes(), 480);
        QVERIFY(!rig.slide->isRequestingPermission());
    }

    void twoQuickTurnOnsAskOnce()
    {
        NotificationsSlideRig rig;
        rig.fake.permissionAnswer = true;
        tap(rig.slide->card("votd"));
        // The gate is still closed, so the first request is pending when the second card is
        // tapped.
        QTRY_VERIFY(rig.slide->isRequestingPermission());
        tap(rig.slide->card("letter"));
        // The second choice is written without waiting for the answer; only the permission is
        // shared.
        QTRY_VERIFY(rig.fake.log.contains("letter at 480"));
        rig.fake.permission.open();
        QTRY_VERIFY(rig.fake.log.contains("master on"));
        QCOMPARE(rig.fake.permissionAsks, 1);
        // One answer serves both turn-ons, so the master is written once and not once for each
        // card.
        QCOMPARE(rig.fake.log.count("master on"), 1);
        QCOMPARE(rig.slide->selectedKeys(), (QSet<QString>{"votd", "letter"}));
    }

    // Off for the last choice switches the master off; off for one of two leaves it.
    void turningOffTouchesTheMasterOnlyForTheLast()
    {
        NotificationsSlideRig rig;
        rig.fake.permission.open();
        tap(rig.slide->card("votd"));
        tap(rig.slide->card("devotional"));
        // Each of the two turn-ons ends with its own refused request and a master write. Both have
        // to be in before the log is cleared, or a late entry would end up in the comparison
        // below.
        QTRY_COMPARE(rig.fake.log.count("master off"), 2);
        rig.fake.log.clear();
        tap(rig.slide->card("votd"));
        // The whole log is compared, so a master write at this point would fail the test:
        // devotional is still chosen.
        QTRY_COMPARE(rig.fake.log, QStringList{"votd off"});
        QVERIFY(!rig.slide->card("votd")->isSelected());
        QVERIFY(!rig.slide->timeRow("votd"));
        tap(rig.slide->card("devotional"));
        QTRY_COMPARE(rig.fake.log, (QStringList{"votd off", "devotional off", "master off"}));
        QVERIFY(rig.slide->selectedKeys().isEmpty());
    }

    // A picked time is written for a chosen reminder, only remembered for one that is off; a cancel changes nothing.
    void pickingATime()
    {
        NotificationsSlideRig rig;
        rig.fake.permission.open();
        // Differs from the fallback of 480 and from the times picked below, so the stored time
        // cannot be mistaken for either.
        rig.fake.minutes.insert("votd", 400);
        tap(rig.slide->card("votd"));
        QTRY_VERIFY(rig.fake.log.contains("master off"));
        rig.fake.log.clear();
        // Times are minutes after midnight: 21 * 60 + 30 = 1290.
        rig.fake.pickerAnswer = 21 * 60 + 30;
        tap(rig.slide->timeRow("votd"));
        // The reminder is already on, so only its time is written, with no second turn-on and no
        // new permission request.
        QTRY_COMPARE(rig.fake.log, QStringList{"votd at 1290"});
        QCOMPARE(rig.fake.pickerHelp, QStringList{"When should verse of the day arrive?"});
        QCOMPARE(rig.slide->timeRow("votd")->minutes(), 1290);
        QCOMPARE(rig.slide->minutesFor("votd"), 1290);

        rig.fake.pickerAnswer.reset();
        tap(rig.slide->timeRow("votd"));
        // A cancel leaves the log and the time as they were, so the second question recorded by
        // the picker is the only sign to wait for.
        QTRY_COMPARE(rig.fake.pickerHelp.size(), 2);
        QCOMPARE(rig.fake.log, QStringList{"votd at 1290"});
        QCOMPARE(rig.slide->minutesFor("votd"), 1290);

        // Off, a time picked is kept for the next turn-on.
        tap(rig.slide->card("votd"));
        // Wait for the end of the turn-off, which for the only chosen reminder is the master
        // write. The log was last cleared before the time was picked, so this entry is a new one.
        QTRY_VERIFY(rig.fake.log.contains("master off"));
        rig.fake.pickerAnswer = 6 * 60;
        // Called directly because a card that is off has no time row to tap.
        rig.slide->_pickTime("votd");
        QTRY_COMPARE(rig.slide->minutesFor("votd"), 360);
        rig.fake.log.clear();
        tap(rig.slide->card("votd"));
        // The time picked while the reminder was off, 6 * 60 = 360, is written on turning it on in
        // place of the earlier 1290. Permission is asked again as for a first choice.
        QTRY_COMPARE(rig.fake.log, (QStringList{"votd on", "votd at 360", "permission", "master off"}));
    }

    // A write the preferences refuse puts the card back as stored and says so; nothing is left asking.
    void aRefusedWriteTurnsTheCardBack()
    {
        NotificationsSlideRig rig;
        rig.fake.refusing.insert("letter");
        tap(rig.slide->card("letter"));
        // The message is waited for first, so the checks that follow see the state after the
        // refusal and not the card as just tapped.
        QTRY_VERIFY(SnackBar::shownOver(rig.slide.get()));
        QCOMPARE(SnackBar::shownOver(rig.slide.get())->message(), QStringLiteral("Couldn't save that reminder — try again."));
        QVERIFY(!rig.slide->card("letter")->isSelected());
        QVERIFY(!rig.slide->timeRow("letter"));
        QVERIFY(rig.slide->selectedKeys().isEmpty());
        // The choice has to be stored before permission is asked, so a refused write ends the
        // sequence and no request is made.
        QCOMPARE(rig.fake.permissionAsks, 0);
        QVERIFY(rig.fake.log.isEmpty());
    }

    void theTimeRowReadsTheLocaleTime()
    {
        // Compared with the shared formatter and not with a fixed text, so the test holds in any
        // locale.
        QCOMPARE(NotificationSetupTimeRow::label(480), reminderTimeLabel(480));
        QCOMPARE(NotificationSetupTimeRow::label(1290), reminderTimeLabel(1290));
        // 1290 is 21:30 or 9:30 PM, and the minutes read 30 either way.
        QVERIFY(NotificationSetupTimeRow::label(1290).contains(QStringLiteral("30")));
    }

    // The real table over the reminder preferences: labels in order, each writing its own reminder.
    void theChoicesWriteTheirOwnReminders()
    {
        // Declared before the store, so the temporary preferences are in place for as long as the
        // store is used.
        TempPreferences prefs;
        ReminderPreferencesStore store;
        runToEnd(store.initialize());
        const QList<ReminderChoice> choices = notificationSetupChoices(store);
        QStringList labels;
        for (const ReminderChoice &choice : choices)
            labels << choice.label;
        QCOMPARE(labels, (QStringList{"Verse of the day", "Daily devotional", "Hymn of the day", "Letter of the day",
                                      "Creed / confession of the day", "Analysis of the day"}));
        // The getters stand in the same order as the choices, so one index picks a choice and the
        // two fields it should write. A new reminder has to be put at the same place in both
        // lists.
        const QList<std::pair<bool (ReminderPreferencesStore::*)() const, int (ReminderPreferencesStore::*)() const>>
            fields{{&ReminderPreferencesStore::votdEnabled, &ReminderPreferencesStore::votdMinutes},
                   {&ReminderPreferencesStore::devotionalEnabled, &ReminderPreferencesStore::devotionalMinutes},
                   {&ReminderPreferencesStore::hymnEnabled, &ReminderPreferencesStore::hymnMinutes},
                   {&ReminderPreferencesStore::letterEnabled, &ReminderPreferencesStore::letterMinutes},
                   {&ReminderPreferencesStore::catechismEnabled, &ReminderPreferencesStore::catechismMinutes},
                   {&ReminderPreferencesStore::analysisEnabled, &ReminderPreferencesStore::analysisMinutes}};
        for (int i = 0; i < choices.size(); ++i) {
            const auto [enabled, minutes] = fields[i];
            // The opposite of the stored value is written, so the check cannot pass on a default
            // that was already right.
            const bool before = (store.*enabled)();
            runToEnd(choices[i].setEnabled(!before));
            QCOMPARE((store.*enabled)(), !before);
            // Each reminder gets its own number, 600 for the first up to 605 for the sixth, so a
            // time written to the wrong field shows.
            runToEnd(choices[i].setMinutes(600 + i));
            QCOMPARE((store.*minutes)(), 600 + i);
            QCOMPARE(choices[i].readMinutes(), 600 + i);
            // Only the later reminders need this check: they have not been written yet, so finding
            // 600 + i there means this choice wrote to them as well. The earlier ones hold their
            // own smaller numbers.
            for (int other = 0; other < choices.size(); ++other)
                if (other > i)
                    QVERIFY2((store.*fields[other].second)() != 600 + i, qPrintable(choices[other].key));
        }
    }

    // On the real store: a reminder already on shows unselected, and the real picker asks in the choice's words.
    void overTheRealStore()
    {
        TempPreferences prefs;
        ReminderPreferencesStore store;
        runToEnd(store.initialize());
        // Stored before the slide is built, to show that the cards start from the reader's choices
        // here and not from the store.
        runToEnd(store.setVotdEnabled(true));
        // 420 minutes is 7:00, different from the usual time, so the row and the picker can be
        // seen to read the stored value.
        runToEnd(store.setDevotionalMinutes(420));
        WelcomeNotificationsSlide::Deps deps;
        deps.choices = notificationSetupChoices(store);
        deps.setRemindersEnabled = [&store](bool on) { return store.setEnabled(on); };
        // The permission is refused, so the master switch ends up off while the two reminders
        // themselves stay on in the store.
        deps.requestPermission = []() -> QCoro::Task<bool> { co_return false; };
        deps.pickTime = &pickReminderTime;
        // The carousel's ground, which the slide draws over.
        QWidget host;
        // Without this the host does not paint its palette colour, and the picture saved at the
        // end would lack the ground behind the slide.
        host.setAutoFillBackground(true);
        QPalette ground = host.palette();
        ground.setColor(QPalette::Window, AppColors::background());
        host.setPalette(ground);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *slide = new WelcomeNotificationsSlide(std::move(deps));
        // The layout makes the host the slide's parent, so the slide is deleted with the host and
        // needs no owner of its own.
        layout->addWidget(slide);
        host.resize(1280, 800);
        host.show();
        QVERIFY(!slide->card("votd")->isSelected());
        QVERIFY(slide->selectedKeys().isEmpty());

        tap(slide->card("devotional"));
        QTRY_VERIFY(store.devotionalEnabled());
        QCOMPARE(slide->timeRow("devotional")->minutes(), 420);
        tap(slide->card("hymn"));
        QTRY_VERIFY(store.hymnEnabled());
        QTRY_VERIFY(!store.remindersEnabled());
        tap(slide->timeRow("devotional"));
        ReminderTimePickerPanel *panel = nullptr;
        // The assignment is inside the retried condition, so the pointer is kept from the attempt
        // that found the panel. The extra brackets mark it as meant.
        QTRY_VERIFY((panel = slide->window()->findChild<ReminderTimePickerPanel *>()));
        QCOMPARE(static_cast<KitText *>(panel->helpText())->text(), QStringLiteral("When should daily devotional arrive?"));
        // The picker opens at the row's time: 420 minutes is 7:00.
        QCOMPARE(panel->timeEdit()->time(), QTime(7, 0));
        panel->timeEdit()->setTime(QTime(21, 30));
        tap(panel->confirmButton());
        // 21:30 comes back to the store as 21 * 60 + 30 = 1290 minutes.
        QTRY_COMPARE(store.devotionalMinutes(), 1290);
        // The panel has to be gone before the picture is taken, so that it shows the slide alone.
        QTRY_VERIFY(!slide->window()->findChild<ReminderTimePickerPanel *>());
        QVERIFY(saveSettledShot(host, QStringLiteral("welcome-notifications-1280x800.png")));
    }
};

LECTORIO_TEST(WelcomeNotificationsSlideTest)
#include "welcome_notifications_slide_test.moc"
