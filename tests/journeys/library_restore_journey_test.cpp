/*
 * Makes the account know of one letter collection that the device lacks, then restores it through
 * the interface. The test slots share a single Journey and run in the order they are declared. The
 * first signs up, records the install and restores it from the Libraries shelf. The second relies
 * on that result when it reaches the same restore through Settings and expects nothing to do. The
 * sync and storage services are called directly only to set up the record and to check the device;
 * the rest goes through clicks.
 */
#include "journey_boot.h"
#include "journey_library.h"

#include "features/auth/presentation/screens/account_screen.h"
#include "features/auth/presentation/screens/drawer_sync_backup_screen.h"
#include "features/auth/presentation/widgets/account_identity_card.h"
#include "features/auth/presentation/widgets/account_danger_zone.h"
#include "features/auth/presentation/widgets/account_legal_section.h"
#include "features/auth/presentation/widgets/guest_account_view.h"
#include "features/library/presentation/widgets/library_restore_prompt.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "features/settings/presentation/widgets/settings_account_card.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "services/library/letter_storage_service.h"
#include "services/library/library_sync_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// The account remembers a letter collection this device does not have (as
// another device recorded it): the Letters shelf says "+1 in your account",
// and that pill leads to the restore, which downloads it again.
class LibraryRestoreJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Assigns and tests in one step: a null Journey fails initTestCase(), and Qt Test then skips
    // the test slots, which dereference it unchecked.
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    // Ends the Journey as the last step of the test run instead of leaving it to the test object's
    // destructor.
    void cleanupTestCase() { _journey.reset(); }

    // Compares account and device at both ends: one recorded letter and none stored gives "+1 in
    // your account"; after the restore both have it and the pill is empty.
    void theAccountPillOffersTheRestore()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.signUp(QStringLiteral("restorer@example.com")));
        // Needs the sign-up above, as the record is meant for that account. It notes an install
        // without storing any letter, which the next check confirms.
        QVERIFY(runWithin(LibrarySyncService::instance().recordInstall(QStringLiteral("letter"), QStringLiteral("sample")),
                          std::chrono::seconds(20)));
        QVERIFY(!LetterStorageService::instance().getEntry(QStringLiteral("sample")));

        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Libraries")));
        // Looks the tile up on every call, so a shelf rebuilt after the restore is read afresh. It
        // can be null, hence the test before each use inside a wait or click.
        const auto letters = [&] { return shelfTileTitled(window, QStringLiteral("Letters")); };
        QTRY_VERIFY_WITH_TIMEOUT(letters() && letters()->accountPill() == QStringLiteral("+1 in your account")
                                     && pagesSettledIn(window),
                                 30000);
        QVERIFY(scrollIntoViewOnWindow(window, letters()->restoreControl()));
        JOURNEY_CLICK_FOUND(window, [&] { return letters() ? letters()->restoreControl() : nullptr; });

        LibraryRestoreSheet *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<LibraryRestoreSheet>(window)) && pagesSettledIn(window), 20000);
        QCOMPARE(sheet->stage(), LibraryRestoreSheet::Stage::offer);
        // Only the opening is compared, which pins the count of 1 and leaves the rest of the
        // sentence free.
        QVERIFY2(sheet->offerText().startsWith(QStringLiteral("You previously downloaded 1 item")),
                 qPrintable(sheet->offerText()));
        QVERIFY(saveSettledShot(window, QStringLiteral("library-restore-sheet-1280x800.png")));

        // The click looks for the sheet again and gives null if it is gone, instead of trusting
        // the earlier pointer.
        JOURNEY_CLICK_FOUND(window, [&] {
            LibraryRestoreSheet *shown = shownWidgetOf<LibraryRestoreSheet>(window);
            return shown ? shown->action(QStringLiteral("Restore all")) : nullptr;
        });
        // Waits for the done stage, not just for a visible sheet, since the offer stage uses the
        // same sheet type.
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<LibraryRestoreSheet>(window))
                                     && sheet->stage() == LibraryRestoreSheet::Stage::done,
                                 60000);
        QCOMPARE(sheet->doneText(), QStringLiteral("Restored 1 item."));
        // The same lookup that found nothing before the restore now succeeds, so "Restored 1
        // item." is backed by a stored entry.
        QVERIFY(LetterStorageService::instance().getEntry(QStringLiteral("sample")));
        JOURNEY_CLICK_FOUND(window, [&] {
            LibraryRestoreSheet *shown = shownWidgetOf<LibraryRestoreSheet>(window);
            return shown ? shown->action(QStringLiteral("Done")) : nullptr;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<LibraryRestoreSheet>(window) && pagesSettledIn(window), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(letters() && letters()->accountPill().isEmpty(), 20000);
    }

    // Settings' "Sync & Backup" card leads to Account, and its sync status on to the page with the
    // "Restore Library" action, which finds nothing left to restore.
    void settingsLeadToRestoreLibrary()
    {
        // Continues from the state the previous slot left: signed in, with the one recorded letter
        // back on the device.
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        DesktopUtilityMenuButton *account = journey.scaffold()->rail()->accountButton();
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Settings"));
        SettingsScreen *settings = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((settings = shownWidgetOf<SettingsScreen>(window)) && pagesSettledIn(window), 10000);
        QCOMPARE(settings->accountCard()->pillText(), QStringLiteral("MANAGE"));
        JOURNEY_CLICK(window, settings->accountCard());
        AccountScreen *page = nullptr;
        // The identity card is part of the wait because the sync row is reached through it, and
        // the page may be shown before the card exists.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<AccountScreen>(window)) && page->identityCard()
                                     && pagesSettledIn(window),
                                 10000);
        QCOMPARE(journey.location(), QStringLiteral("/account"));
        JOURNEY_CLICK(window, page->identityCard()->syncRow());
        DrawerSyncBackupScreen *sync = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sync = shownWidgetOf<DrawerSyncBackupScreen>(window)) && pagesSettledIn(window), 10000);
        JOURNEY_CLICK_FOUND(window, [&] { return sync->action(QStringLiteral("Restore Library")); });
        SnackBar *bar = nullptr;
        // The bar is looked for over the whole window, not inside the sync page.
        QTRY_VERIFY_WITH_TIMEOUT((bar = SnackBar::shownOver(&window)), 20000);
        // Tells this outcome from a real restore: a run that still found the letter missing would
        // not be up to date.
        QCOMPARE(bar->message(), QStringLiteral("Your library is already up to date."));
        QVERIFY(journey.saveScreen(QStringLiteral("library-restore")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("library-restore", LibraryRestoreJourney)
namespace {
// Runs registerJourney() during static initialisation; the stage name in the list has to stay
// equal to the one given to the macro above.
const bool kLibraryRestoreJourney = registerJourney("library-restore", {QStringLiteral("library-restore")});
}
#include "library_restore_journey_test.moc"
