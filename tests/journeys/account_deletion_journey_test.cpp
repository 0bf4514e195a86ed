#include "journey_auth.h"
#include "journey_boot.h"

#include "features/auth/presentation/screens/account_screen.h"
#include "features/auth/presentation/widgets/account_buttons.h"
#include "features/auth/presentation/widgets/account_danger_zone.h"
#include "features/auth/presentation/widgets/delete_account_sheet.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "http_message.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLineEdit>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kDeletedEmail = QStringLiteral("leaving@example.org");

} // namespace

// A signed-in reader deletes the account from the Account page: the sheet
// asks for DELETE and the password, the server forgets the account, and the
// reader meets the welcome, signed out, with no way back into the account.
class AccountDeletionJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSignedInReaderDeletesTheAccount()
    {
        std::unique_ptr<Journey> booted = bootPastFirstRun();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        AuthStore &auth = window.services()->authStore();
        JOURNEY_CHECK(journey.signUp(kDeletedEmail));
        QVERIFY(journey.signInWorkDone());
        int deletions = 0;
        journey.backend().server().setRequestObserver([&deletions](const local::HttpRequest &request) {
            if (request.path.endsWith(QStringLiteral("/functions/v1/delete-account")))
                ++deletions;
        });

        DesktopUtilityMenuButton *account = nullptr;
        QTRY_VERIFY((account = journey.accountButton()) && pagesSettledIn(window));
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Account"));
        AccountScreen *page = nullptr;
        QTRY_VERIFY((page = shownWidgetOf<AccountScreen>(window)) && page->dangerZone() && pagesSettledIn(window));
        QVERIFY(scrollIntoViewOnWindow(window, page->dangerZone()->deleteButton()));
        JOURNEY_CLICK(window, page->dangerZone()->deleteButton());

        DeleteAccountSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = shownWidgetOf<DeleteAccountSheet>(window)) && pagesSettledIn(window));
        QVERIFY(sheet->password());
        QCOMPARE(sheet->deleteLabel(), QStringLiteral("Delete my account"));
        // Nothing is sent before DELETE is typed, nor with a wrong password.
        JOURNEY_CLICK(window, sheet->deleteButton());
        QTRY_COMPARE(sheet->message(), std::optional(QStringLiteral("Type DELETE to confirm.")));
        JOURNEY_TYPE_INTO(window, sheet->confirmation(), QStringLiteral("DELETE"));
        JOURNEY_TYPE_INTO(window, sheet->password(), QStringLiteral("not my password"));
        JOURNEY_CLICK(window, sheet->deleteButton());
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isBusy() && sheet->message() == QStringLiteral("Incorrect password."), 20000);
        QCOMPARE(deletions, 0);
        QVERIFY(auth.session());
        QVERIFY(saveSettledShot(window, QStringLiteral("account-deletion-wrong-password-1280x800.png")));

        // The right password typed over the wrong one.
        JOURNEY_CLICK(window, sheet->password()->edit());
        QTRY_VERIFY(sheet->password()->edit()->hasFocus());
        pressKeyOnWindow(window, Qt::Key_A, Qt::ControlModifier);
        typeOnWindow(window, Journey::kSignUpPassword);
        QCOMPARE(sheet->password()->text(), Journey::kSignUpPassword);
        JOURNEY_CLICK(window, sheet->deleteButton());
        // The welcome, signed out, with the sheet gone.
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<WelcomeScreen>(window) && !auth.session() && pagesSettledIn(window),
                                 30000);
        QCOMPARE(journey.location(), QStringLiteral("/welcome"));
        // The sheet slides away with the page it stood over.
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<DeleteAccountSheet>(window), 20000);
        QCOMPARE(deletions, 1);
        QVERIFY(saveSettledShot(window, QStringLiteral("account-deleted-welcome-1280x800.png")));
        journey.backend().server().setRequestObserver({});

        // The account is gone from the server: its address and password no longer sign in.
        const AuthResult again = runWithin(auth.signIn(kDeletedEmail, Journey::kSignUpPassword), std::chrono::seconds(30));
        QVERIFY(again.error.has_value());
        QVERIFY(!auth.session());
        QVERIFY(journey.saveScreen(QStringLiteral("account-deletion")));
    }
};

LECTORIO_JOURNEY_STAGE("account-deletion", AccountDeletionJourney)
namespace {
const bool kAccountDeletionJourney = registerJourney("account-deletion", {QStringLiteral("account-deletion")});
}
#include "account_deletion_journey_test.moc"
