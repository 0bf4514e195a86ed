/*
 * Boots the application against a local backend and walks from the account menu to the Bible
 * version sheet, as a user would. One long test checks the rows' controls and marks, follows the
 * footer to the notices, then returns and picks a translation. Its steps depend on each other: the
 * backend is seeded before the boot, and the sheet is opened again after the footer has closed it.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "services/bible/reader/translation_store.h"
#include "features/reader_core/presentation/translation/translation_sheet.h"
#include "features/reader_core/presentation/translation/translation_audio_download_control.h"
#include "features/reader_core/presentation/translation/translation_audio_mark.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "features/reader_core/presentation/translation/translation_text_download_control.h"
#include "features/settings/presentation/screens/settings_reading_screen.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The sheet once it has slid all the way up.
TranslationSheetContent *settledVersionSheet(QWidget &window)
{
    auto *sheet = shownWidgetOf<ModalSheet>(window);
    // QRect::bottom() lies one pixel inside the true edge, hence the + 1. A sheet that is absent
    // or still sliding gives null, so callers poll this until it settles.
    if (!sheet || sheet->panel()->geometry().bottom() + 1 + sheet->bottomGap() != sheet->height())
        return nullptr;
    return sheet->findChild<TranslationSheetContent *>();
}

// QVERIFY returns from the function it stands in, so this helper has to return void.
void openBibleVersionSheet(MainWindow &window)
{
    // The account menu's "Reading & Text", as on the desktop shell.
    DesktopUtilityMenuButton *account = shownWidgetOf<TabScaffold>(window)->rail()->accountButton();
    account->click();
    QAction *reading = nullptr;
    // Compared by iconText, because in an action's text a single ampersand marks a shortcut
    // letter.
    for (QAction *action : account->menu()->actions())
        if (action->iconText() == QStringLiteral("Reading & Text"))
            reading = action;
    QVERIFY(reading);
    reading->trigger();
    // Triggering the action from code does not dismiss the popup that the click opened, so it is
    // closed by hand.
    account->menu()->close();
    QTRY_VERIFY(shownWidgetOf<SettingsReadingScreen>(window));
    tap(shownWidgetOf<SettingsReadingScreen>(window)->versionRow());
    QTRY_VERIFY(settledVersionSheet(window));
}

// Null when the row has no mark; the checks below allow for that before asking whether it is
// visible.
TranslationAudioMark *audioMarkOf(TranslationPickerRow *row) { return row->findChild<TranslationAudioMark *>(); }

} // namespace

// Settings → "Reading & Text" → "Bible Version" over the real boot, with a
// local backend that lists Bible audio for the KJV and serves the ASV's text.
class BibleVersionSheetScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once after the last test and lets go of what the boot set up.
    void cleanupTestCase() { releaseBootedWindow(); }

    void sheetCarriesControlsLinksAndApplies()
    {
        // Declared first and so destroyed last: the window goes before the backend it talks to.
        // Both calls below come before the boot, so the first answers already hold these rows.
        BootedBackend backend;
        backend.seedAudioCatalogRow(QStringLiteral("kjv-read"), QStringLiteral("kjv"));
        backend.publishTranslation(QStringLiteral("asv"));
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // Has to come before the MainWindow is built, as it prepares the data directory and
        // connection for the boot.
        prepareBootedWindow(data, ConnectionKind::wifi);
        MainWindow window;
        LectorioApp *app = bootIntoWindow(window);
        QVERIFY(app);
        Router &router = app->router();
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));

        openBibleVersionSheet(window);
        TranslationPickerList *list = settledVersionSheet(window)->list();
        // A downloadable text carries its download control; a translation
        // with a catalogue row the speaker and the audio control.
        TranslationPickerRow *asv = list->rowFor(QStringLiteral("asv"));
        QVERIFY(asv->textControl());
        // The rows show once the server's answers are in.
        QTRY_VERIFY_WITH_TIMEOUT(asv->textControl()->isVisible(), 20000);
        TranslationPickerRow *kjv = list->rowFor(QStringLiteral("kjv"));
        // Only the ASV's text was published for download, and the KJV's row has no text control at
        // all.
        QVERIFY(!kjv->textControl());
        QTRY_VERIFY(kjv->audioControl() && kjv->audioControl()->isVisible());
        QCOMPARE(kjv->audioControl()->toolTip(), QStringLiteral("Download audio"));
        QTRY_VERIFY(audioMarkOf(kjv) && audioMarkOf(kjv)->isVisible());
        QCOMPARE(audioMarkOf(kjv)->accessibleName(), QStringLiteral("Has audio"));
        // No catalogue row and nothing installed: neither mark nor control.
        TranslationPickerRow *web = list->rowFor(QStringLiteral("web"));
        // Checked after the KJV's audio control has appeared, so the catalogue is known to have
        // arrived. Any earlier, a missing control would prove nothing.
        QVERIFY(!web->audioControl()->isVisible());
        QVERIFY(!audioMarkOf(web) || !audioMarkOf(web)->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("settings-bible-version-sheet-1280x800.png")));

        // The footer closes the sheet and opens the notices.
        tap(list->footer());
        QTRY_VERIFY(!shownWidgetOf<ModalSheet>(window));
        QTRY_COMPARE(router.location(), QStringLiteral("/about"));
        // The location can change before the screen is built, so the widget is waited for
        // separately.
        QTRY_VERIFY(window.findChild<QWidget *>(QStringLiteral("DrawerAboutScreen")));
        QTRY_VERIFY(window.findChild<QWidget *>(QStringLiteral("DrawerAboutScreen"))->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("about-from-sheet-1280x800.png")));

        // A pick still applies: the ASV's text comes from the backend and stays chosen.
        router.pop();
        QTRY_VERIFY(shownWidgetOf<SettingsReadingScreen>(window));
        tap(shownWidgetOf<SettingsReadingScreen>(window)->versionRow());
        QTRY_VERIFY(settledVersionSheet(window));
        // The list and rows fetched earlier belong to the sheet that was closed, so the row is
        // looked up again in the new one.
        tap(settledVersionSheet(window)->list()->rowFor(QStringLiteral("asv")));
        QTRY_VERIFY(!shownWidgetOf<ModalSheet>(window));
        TranslationStore &store = window.services()->translationStore();
        // The text still has to come from the backend after the sheet has closed, so this wait is
        // longer than QTRY's usual five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(BibleJsonService::instance().isBibleLoaded(QStringLiteral("asv")), 20000);
        QCOMPARE(store.translationId(), QStringLiteral("asv"));
        // The settings row behind the sheet must follow the store without being reopened.
        QTRY_COMPARE(SettingsReadingScreen::valueOf(shownWidgetOf<SettingsReadingScreen>(window)->versionRow()),
                     QStringLiteral("ASV"));
    }
};

LECTORIO_TEST(BibleVersionSheetScreenTest)
#include "bible_version_sheet_screen_test.moc"
