/*
 * Exercises the widget and reminder settings sections against temporary preferences, without
 * booting the app. A test builds a rig with fresh stores, puts a scripted answer in place of the
 * sheet, runs a pick or taps a switch, and then reads three places: the store, the text on the
 * row, and the number of pushes counted by the widget bridge. The bridge is shared by the whole
 * process, so the rig resets it, and the expected counts are totals since that reset. Pushes may
 * arrive after the pick has finished, so non-zero counts are waited for.
 */
#include "services/settings/catechism_sources.h"
#include "features/settings/application/lords_day_choice.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "features/settings/presentation/screens/settings_notifications_screen.h"
#include "features/settings/presentation/widgets/reminders_settings_section.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/settings/presentation/widgets/settings_widgets_section.h"
#include "platform/motion_preference.h"
#include "services/widgets/widget_bridge_service.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "shared/widgets/status/notification_permission_notice.h"
#include "support/kit_pointer.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/reminder_time_format.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Answers every sheet with one value (none: dismissed) and remembers what it offered.
struct ScriptedPicker {
    // Read at the moment a sheet is asked for, so a test can change it between two picks on the
    // same section. Empty stands for a dismissed sheet, which must leave the stores as they were.
    std::optional<QVariant> answer;
    QString title;
    QList<SheetOption> options;
    QVariant selected;
    OptionGroupOf groupOf;

    // The returned function captures this object by pointer, so the picker has to be alive
    // whenever the section calls it. What was offered is recorded before the answer is given, and
    // a later call overwrites it, so tests compare the fields right after the pick they belong to.
    WidgetOptionPicker picker()
    {
        return [this](QPointer<QWidget>, QString t, QList<SheetOption> o, QVariant s, OptionGroupOf g) {
            title = t;
            options = o;
            selected = s;
            groupOf = g;
            // The answer goes in as a by-value parameter, which the coroutine frame keeps as its
            // own copy. A captured value would belong to the temporary lambda and be gone if the
            // coroutine resumed later.
            return [](std::optional<QVariant> a) -> QCoro::Task<std::optional<QVariant>> { co_return a; }(answer);
        };
    }
};

// The member order matters: the temporary preferences are constructed before the two stores and
// destroyed after them.
struct WidgetRig {
    TempPreferences prefs;
    WidgetPreferencesStore widget;
    ReminderPreferencesStore reminders;
    WidgetRig()
    {
        runToEnd(widget.initialize());
        runToEnd(reminders.initialize());
        // Reset once both stores are loaded, so the count starts at zero for the test whatever
        // earlier tests pushed.
        WidgetBridgeService::instance().resetForTesting();
    }
};

// Keeps the order of the options, so comparing the result checks the order of the sheet as well as
// its labels.
QStringList labelsOf(const QList<SheetOption> &options)
{
    QStringList labels;
    for (const SheetOption &option : options)
        labels.append(option.label);
    return labels;
}

} // namespace

class WidgetReminderSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The two texts of the row treat an unknown id differently: the badge shows the id in
    // capitals, "xyz" as "XYZ", while the subtitle falls back to the King James Version.
    void anUnknownWidgetTranslationShowsItsId()
    {
        WidgetRig rig;
        runToEnd(rig.widget.setTranslationId(QStringLiteral("xyz")));
        SettingsWidgetsSection section(rig.widget, rig.reminders);
        QCOMPARE(section.translationRow()->badge(), std::optional<QString>(QStringLiteral("XYZ")));
        QCOMPARE(section.translationRow()->subtitle(), std::optional<QString>(QStringLiteral("King James Version")));
        QCOMPARE(section.contentRow()->badge(), std::optional<QString>(QStringLiteral("VOTD")));
        QCOMPARE(section.contentRow()->subtitle(), std::optional<QString>(QStringLiteral("Verse of the Day")));
        QCOMPARE(section.catechismRow()->subtitle(), std::optional<QString>(catechismSourceLabel(rig.widget.catechismSourceId())));
        // The section is already built here. Its row must follow the store without being rebuilt,
        // and by the time the setter's task has ended, since the check below does not wait.
        runToEnd(rig.widget.setTranslationId(QStringLiteral("geneva")));
        QCOMPARE(section.translationRow()->subtitle(), std::optional<QString>(QStringLiteral("Geneva Bible (1599)")));
    }

    // A choice kept from before that cannot be read here stays in the list, saying why.
    void aKeptTranslationThatCannotBeReadSaysWhy()
    {
        WidgetRig rig;
        runToEnd(rig.widget.setTranslationId(QStringLiteral("geneva")));
        SettingsWidgetsSection section(rig.widget, rig.reminders);
        ScriptedPicker picker;
        section.setPickerForTesting(picker.picker());
        picker.answer = QStringLiteral("kjv");
        runToEnd(section.pickTranslation());
        // Geneva is listed here because it is the stored choice when the sheet opens; with kjv
        // stored, the list has just the two readable translations. Its label gains the reason
        // after a middle dot.
        QCOMPARE(labelsOf(picker.options), (QStringList{"King James Version", "Geneva Bible (1599) · Not included in this edition",
                                                        "World English Bible"}));
        // The recorded selection is the value from before the pick, geneva, while the store
        // already holds the answer, kjv.
        QCOMPARE(picker.selected.toString(), QStringLiteral("geneva"));
        QCOMPARE(rig.widget.translationId(), QStringLiteral("kjv"));
    }

    // Five changes in a row must give the totals 1, 2, 3, 4 and 5. A change that pushed twice, or
    // not at all, would throw off the counts after it.
    void everyChoiceRepushesOnce()
    {
        WidgetRig rig;
        SettingsWidgetsSection section(rig.widget, rig.reminders);
        ScriptedPicker picker;
        section.setPickerForTesting(picker.picker());
        WidgetBridgeService &bridge = WidgetBridgeService::instance();

        // The picker has no answer yet, so this first pick is a dismissal: the sheet is offered,
        // but nothing is pushed.
        runToEnd(section.pickContent());
        QCOMPARE(picker.title, QStringLiteral("Widget content"));
        QCOMPARE(labelsOf(picker.options), (QStringList{"Verse of the Day", "Catechism Q&A"}));
        QCOMPARE(bridge.pushCount(), 0);

        picker.answer = QStringLiteral("catechism");
        runToEnd(section.pickContent());
        QCOMPARE(rig.widget.contentType(), WidgetContentType::catechism);
        QCOMPARE(section.contentRow()->badge(), std::optional<QString>(QStringLiteral("Q&A")));
        QTRY_COMPARE(bridge.pushCount(), 1);

        picker.answer = QStringLiteral("web");
        runToEnd(section.pickTranslation());
        QCOMPARE(picker.title, QStringLiteral("Widget translation"));
        // Only what can be read here is offered: this edition holds neither the BSB, the Geneva Bible nor the RV.
        QCOMPARE(labelsOf(picker.options), (QStringList{"King James Version", "World English Bible"}));
        QCOMPARE(picker.selected.toString(), QStringLiteral("kjv"));
        QCOMPARE(rig.widget.translationId(), QStringLiteral("web"));
        QTRY_COMPARE(bridge.pushCount(), 2);

        picker.answer = QStringLiteral("heidelberg-catechism");
        runToEnd(section.pickCatechismSource());
        QCOMPARE(picker.title, QStringLiteral("Catechism source"));
        QCOMPARE(rig.widget.catechismSourceId(), QStringLiteral("heidelberg-catechism"));
        QTRY_COMPARE(bridge.pushCount(), 3);

        // The picks above call the section's methods directly. The switches are driven by taps, so
        // the section gets a size and is shown first.
        section.resize(500, 400);
        section.show();
        tap(section.showWidgetRow()->toggle());
        QTRY_VERIFY(rig.widget.widgetEnabled());
        QTRY_COMPARE(bridge.pushCount(), 4);
        tap(section.lordsDayRow()->toggle());
        QTRY_VERIFY(!rig.widget.lordsDayDisplay());
        QTRY_COMPARE(bridge.pushCount(), 5);
        // QTRY_COMPARE stops as soon as the count reaches 5, so a surplus push still waiting in
        // the queue would go unseen. Draining the queue lets it run before the count is compared
        // again.
        drainQueuedWork();
        QCOMPARE(bridge.pushCount(), 5);
    }

    // The installed source belongs to the catechism group but stands at the end of the list.
    // Options are not regrouped, so its heading appears a second time, after the confessions.
    void catechismHeadingsFollowTheOptionOrder()
    {
        QList<CatechismSourceOption> installed{{QStringLiteral("installed-catechism"), QStringLiteral("catechism"),
                                                QStringLiteral("An Installed Catechism")}};
        const QList<CatechismSourceOption> sources = catechismSourceOptions(installed);
        QCOMPARE(sources.last().id, QStringLiteral("installed-catechism"));
        const GroupedSheetOptions grouped = catechismSourceSheetOptions(sources);
        QStringList groups;
        for (const SheetOption &option : grouped.options) {
            // The result is dereferenced without a check, so every option in the list must have a
            // group.
            const QString group = *grouped.groupOf(option.value);
            // Compares with the last heading alone, which collapses neighbours but keeps a later
            // return. For example, the groups A, A, B, A come out as A, B, A.
            if (groups.isEmpty() || groups.last() != group)
                groups.append(group);
        }
        QCOMPARE(groups, (QStringList{"Catechisms", "Creeds", "Confessions & more", "Catechisms"}));

        // The sheet puts a heading wherever the group changes.
        OptionSheetList list(grouped.options, QStringLiteral("none-of-these"), grouped.groupOf, [](const QVariant &) {});
        QStringList headers;
        for (OptionSheetGroupHeader *header : list.headers())
            headers.append(header->name());
        QCOMPARE(headers, groups);
        QVERIFY(!list.selectedRow());
        QCOMPARE(catechismSourceGroup(QString()), QStringLiteral("Confessions & more"));
    }

    // Converts in both directions between the choice ids and the stored window, passing the
    // current window as the second argument.
    void lordsDayChoices()
    {
        const LordsDayWindow evening = LordsDayWindow::eveningWindow();
        QCOMPARE(lordsDayChoiceOf(evening), QStringLiteral("evening"));
        QCOMPARE(lordsDayWindowLabel(evening), QStringLiteral("Sat eve \u2013 Sun eve"));
        const LordsDayWindow off = lordsDayWindowFor(QStringLiteral("off"), evening);
        // This window and the sunday one below differ in their first member alone, so the label
        // "Off" has to come from that member and not from the times, which are equal.
        QCOMPARE(off, (LordsDayWindow{false, 7, 0, 7, 1440, false}));
        QCOMPARE(lordsDayWindowLabel(off), QStringLiteral("Off"));
        const LordsDayWindow sunday = lordsDayWindowFor(QStringLiteral("sunday"), off);
        QCOMPARE(sunday, (LordsDayWindow{true, 7, 0, 7, 1440, false}));
        QCOMPARE(lordsDayWindowLabel(sunday), QStringLiteral("Sunday (all day)"));
        // Starting from an off window, the evening choice gives back the complete evening window,
        // switched on again.
        QCOMPARE(lordsDayWindowFor(QStringLiteral("evening"), off), evening);
    }

    // The window is kept in the reminders store, yet changing it must also push to the widget. The
    // dismissed first pick leaves the count at 0, and the two answered ones bring it to 2.
    void theWindowPickerStoresAndRepushes()
    {
        WidgetRig rig;
        RemindersSettingsSection section(rig.reminders, rig.widget);
        ScriptedPicker picker;
        section.setPickerForTesting(picker.picker());
        runToEnd(section.pickWindow());
        QCOMPARE(picker.title, QStringLiteral("Lord's Day window"));
        QCOMPARE(labelsOf(picker.options), (QStringList{"Sunday \u2014 midnight to midnight",
                                                        "Saturday evening to Sunday evening", "Off \u2014 no Lord's Day view"}));
        QCOMPARE(picker.selected.toString(), QStringLiteral("sunday"));
        QCOMPARE(WidgetBridgeService::instance().pushCount(), 0);

        picker.answer = QStringLiteral("evening");
        runToEnd(section.pickWindow());
        // The row shows a shorter text than the sheet's option for the same choice, and it must be
        // up to date when the pick ends.
        QCOMPARE(RemindersSettingsSection::trailingText(section.windowRow()), QStringLiteral("Sat eve \u2013 Sun eve"));
        picker.answer = QStringLiteral("off");
        runToEnd(section.pickWindow());
        QCOMPARE(rig.reminders.lordsDayWindow(), (LordsDayWindow{false, 7, 0, 7, 1440, false}));
        QCOMPARE(RemindersSettingsSection::trailingText(section.windowRow()), QStringLiteral("Off"));
        QTRY_COMPARE(WidgetBridgeService::instance().pushCount(), 2);
    }

    void timesInTheLocalesFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("label");
        QTest::newRow("midnight, 12 h") << "en_US" << 0 << "12:00\u202FAM";
        QTest::newRow("morning, 12 h") << "en_US" << 480 << "8:00\u202FAM";
        QTest::newRow("midnight, 24 h") << "de_DE" << 0 << "00:00";
        QTest::newRow("evening, 24 h") << "de_DE" << 1085 << "18:05";
        // The C locale's short format carries seconds; a reminder has none.
        QTest::newRow("morning, C") << "C" << 480 << "08:00";
    }
    void timesInTheLocalesFormat()
    {
        QFETCH(QString, locale);
        QFETCH(int, minutes);
        QFETCH(QString, label);
        QString shown = reminderTimeLabel(minutes, QLocale(locale));
        // Locale data differ in the space before the day period.
        shown.replace(QChar(0x0020), QChar(0x202F));
        QCOMPARE(shown, label);
    }

    void theRemindersPage()
    {
        WidgetRig rig;
        SettingsNotificationsScreen screen(rig.reminders, rig.widget, nullptr);
        RemindersSettingsSection *section = screen.section();
        QCOMPARE(section->rows().size(), 16);
        QStringList titles;
        // Skips the first entry, which is not among the titles. A row of neither type adds nothing
        // to the list, so it would show up below as a missing title.
        for (QWidget *row : section->rows().mid(1)) {
            if (auto *toggle = qobject_cast<SettingsToggleRow *>(row))
                titles.append(toggle->title());
            else if (auto *value = qobject_cast<SettingsRow *>(row))
                titles.append(value->title());
        }
        QCOMPARE(titles, (QStringList{"Enable Reminders", "Daily Reading", "Reading Time", "Daily Devotional",
                                      "Devotional Time", "Hymn of the Day", "Hymn Time", "Letter of the Day", "Letter Time",
                                      "Daily Catechism", "Catechism Time", "Analysis of the Day", "Analysis Time",
                                      "Lord's Day Window", "Quiet on the Lord's Day"}));
        // The expected text is made by the formatter itself, which keeps the check free of one
        // locale's spelling.
        QCOMPARE(RemindersSettingsSection::trailingText(section->timeRow("Reading Time")), reminderTimeLabel(480));

        // Minus one is no time of day, so waiting for 480 proves that the picker was really opened
        // and given the stored time.
        int offered = -1;
        std::optional<int> chosen;
        // Both variables are captured by reference, so setting chosen later changes the answer to
        // the next tap.
        section->setTimePickerForTesting([&offered, &chosen](QPointer<QWidget>, int minutes, const QString &) {
            offered = minutes;
            return [](std::optional<int> c) -> QCoro::Task<std::optional<int>> { co_return c; }(chosen);
        });
        screen.resize(420, 860);
        screen.show();
        tap(section->timeRow("Hymn Time"));
        QTRY_COMPARE(offered, 480);
        // The first tap was answered with an empty value, a dismissal, so the stored time stays.
        QCOMPARE(rig.reminders.hymnMinutes(), 480);
        // Midnight is a real answer whose value is zero. It must be told apart from a dismissal by
        // whether a value is present, not by whether it is non-zero.
        chosen = 0;
        tap(section->timeRow("Hymn Time"));
        QTRY_COMPARE(rig.reminders.hymnMinutes(), 0);
        QCOMPARE(RemindersSettingsSection::trailingText(section->timeRow("Hymn Time")), reminderTimeLabel(0));
    }

    // Turning reminders on ends in a notice here, and both the store and the switch must read off
    // afterwards.
    void refusedPermissionKeepsRemindersOff()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        WidgetRig rig;
        SettingsNotificationsScreen screen(rig.reminders, rig.widget, nullptr);
        screen.resize(420, 860);
        screen.show();
        RemindersSettingsSection *section = screen.section();
        tap(section->enableRow()->toggle());
        // Waiting for the notice comes first: the store is off before the tap too, so the checks
        // below would prove nothing if they ran before the tap was handled.
        QTRY_VERIFY(screen.findChild<NotificationPermissionNotice *>());
        QVERIFY(!rig.reminders.remindersEnabled());
        QVERIFY(!section->enableRow()->value());
        tap(screen.findChild<NotificationPermissionNotice *>()->actions().first());
        // Either outcome counts as dismissed, the notice deleted or merely hidden. The null test
        // comes first so that a deleted notice is not asked for its visibility.
        QTRY_VERIFY(!screen.findChild<NotificationPermissionNotice *>() ||
                    !screen.findChild<NotificationPermissionNotice *>()->isVisible());
        MotionPreference::instance().setAnimationsDisabled(false);
    }
};

LECTORIO_TEST(WidgetReminderSettingsTest)
#include "widget_reminder_settings_test.moc"
