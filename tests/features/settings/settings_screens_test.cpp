/*
 * Walks one booted window through the settings pages at two sizes, 1280x800 and 420x860, and saves
 * a screenshot of the stops it makes. The router moves between pages, taps open the sheets, and
 * QTRY checks wait for a screen or sheet to appear before it is read. State carries forward from
 * step to step: the window size, the open sheet and the animation preference must be put right
 * before the next page is visited. A failed check returns from the slot, so the steps after it do
 * not run.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/reader_core/presentation/verse_text/bible_chapter_drop_cap.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/settings/presentation/screens/settings_notifications_screen.h"
#include "features/settings/presentation/screens/settings_reading_screen.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "features/settings/presentation/widgets/feedback_support_sheet.h"
#include "features/settings/presentation/widgets/reminders_settings_section.h"
#include "features/settings/presentation/widgets/settings_interface_section.h"
#include "features/settings/presentation/widgets/settings_preview_pane.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/settings/presentation/widgets/settings_widgets_section.h"
#include "features/settings/presentation/widgets/theme_picker_sheet.h"
#include "features/settings/presentation/widgets/theme_swatch.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// The settings pages over the real boot, past onboarding, in the default
// "peach" palette. One boot per process, so one test walks every page.
class SettingsScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after the last slot, even when a check in it failed, and by then the
    // window local to that slot is already destroyed.
    void cleanupTestCase() { releaseBootedWindow(); }

    void everySettingsPage()
    {
        // Declared before the window, so the directory is removed after the window is gone.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        prepareBootedWindow(data, ConnectionKind::wifi);
        MainWindow window;
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The boot is a task that gets 30 seconds; the central widget is read after it ends, and
        // the cast gives null if that widget is not the app.
        QVERIFY(runWithin(_boot(QPointer<MainWindow>(&window)), 30s));
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        QVERIFY(app);
        QCOMPARE(AppColors::paletteId(), QStringLiteral("peach"));
        Router &router = app->router();

        router.go(QStringLiteral("/settings"));
        QTRY_VERIFY(shownWidgetOf<SettingsScreen>(window));
        SettingsScreen *settings = shownWidgetOf<SettingsScreen>(window);
        // List equality covers order and count, so a moved, missing or extra section fails here.
        QCOMPARE(settings->sectionTitles(), (QStringList{"[ACCOUNT]", "[WIDGETS]", "[REMINDERS]", "[INTERFACE]", "[ABOUT]"}));
        // The pattern accepts object names starting with "SettingsRow:" or "SettingsToggleRow:".
        // Direct children alone are counted, so a row nested deeper in the section would not make
        // up the five.
        QCOMPARE(settings->widgetsSection()->findChildren<QWidget *>(QRegularExpression("^Settings(Toggle)?Row:"),
                                                                      Qt::FindDirectChildrenOnly)
                     .size(),
                 5);
        QCOMPARE(settings->interfaceSection()->themeSwatch()->palette().id, QStringLiteral("peach"));
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("settings-1280x800.png")));

        // The screen is looked up again after the resize rather than reached through the earlier
        // pointer, which would dangle if the new layout had replaced it.
        window.resize(420, 860);
        QTRY_VERIFY(shownWidgetOf<SettingsScreen>(window));
        tap(shownWidgetOf<SettingsScreen>(window)->interfaceSection()->themeRow());
        QTRY_VERIFY(window.findChild<ThemePickerSheet *>());
        auto *picker = window.findChild<ThemePickerSheet *>();
        QCOMPARE(picker->swatchesOnPage(0).size(), 10);
        QVERIFY(picker->dots());
        // The sheet sizes itself by its layout: the pager's two rows must reach it.
        QTRY_VERIFY(picker->visibleRegion().boundingRect().height() > ThemePickerSheet::pagerHeightFor(picker->width()));
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("settings-theme-picker-420x860.png")));
        // findChild also finds hidden widgets, so the wait below lasts until the picker has left
        // the object tree, not just until it is out of sight.
        window.findChild<ModalSheet *>()->close();
        QTRY_VERIFY(!window.findChild<ThemePickerSheet *>());

        window.resize(1280, 800);
        router.go(QStringLiteral("/settings/reading"));
        QTRY_VERIFY(shownWidgetOf<SettingsReadingScreen>(window));
        SettingsReadingScreen *reading = shownWidgetOf<SettingsReadingScreen>(window);
        QVERIFY(reading->preview()->sample()->findChild<BibleChapterDropCap *>());
        QCOMPARE(reading->sizeRow()->title(), QStringLiteral("Font Size: 17pt"));
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("settings-reading-1280x800.png")));

        // "Chronological Timeline" on: the preview's strip shows Mark 9:1 on the real rail.
        auto *timeline = reading->findChild<QWidget *>(QStringLiteral("SettingsToggleRow:Chronological Timeline"));
        QVERIFY(timeline && timeline->findChild<KitSwitch *>());
        // The switch stands at its end at once, as the screenshot should show it.
        MotionPreference::instance().setAnimationsDisabled(true);
        tap(timeline->findChild<KitSwitch *>());
        // The rail view is tested for null first because the check is polled from the moment of
        // the tap. The pericope gets its own wait, and the cursor position is then read once
        // without waiting.
        QTRY_VERIFY(reading->preview()->railView() && reading->preview()->railView()->isVisible());
        QTRY_VERIFY(reading->preview()->railView()->pericope());
        QVERIFY(reading->preview()->railView()->cursorX());
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(window, QStringLiteral("settings-reading-rail-1280x800.png")));
        // The second tap on the same switch turns the timeline off again; what must disappear is
        // the strip as a whole, rail(), not just the view inside it.
        tap(timeline->findChild<KitSwitch *>());
        QTRY_VERIFY(!reading->preview()->rail()->isVisible());
        // The preference is a process-wide singleton, so it is set back before the remaining
        // pages.
        MotionPreference::instance().setAnimationsDisabled(false);

        window.resize(420, 860);
        router.go(QStringLiteral("/settings/notifications"));
        QTRY_VERIFY(shownWidgetOf<SettingsNotificationsScreen>(window));
        SettingsNotificationsScreen *notifications = shownWidgetOf<SettingsNotificationsScreen>(window);
        // The first entry of rows() is left out of the count: 16 entries make 15.
        QCOMPARE(notifications->section()->rows().size() - 1, 15);
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("settings-notifications-420x860.png")));

        router.go(QStringLiteral("/settings"));
        QTRY_VERIFY(shownWidgetOf<SettingsScreen>(window));
        // The row is found by its object name, the prefix "SettingsRow:" followed by its title, so
        // renaming the row means changing this string too.
        tap(shownWidgetOf<SettingsScreen>(window)->findChild<SettingsRow *>(QStringLiteral("SettingsRow:Feedback & Support")));
        QTRY_VERIFY(window.findChild<FeedbackSupportSheet *>());
        QCOMPARE(window.findChild<FeedbackSupportSheet *>()->cards().size(), 3);
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("feedback-sheet-420x860.png")));
        window.findChild<ModalSheet *>()->close();
    }
};

LECTORIO_TEST(SettingsScreensTest)
#include "settings_screens_test.moc"
