/*
 * Walks the real application, booted against a local backend, through sign-in, email confirmation,
 * browser sign-in, guest entry and password reset. Each walk is a slot of AuthScreensBootTest, but
 * the registered test is AuthScreensBootWalks, which starts this same executable again for each
 * walk with --child and the slot's name. The auth-screens-boot child mode runs that one slot, and
 * the exit code carries the result back. Inside a walk, the test taps widgets, waits for the
 * router's location or the page to change, then checks the page, the backend and the store.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "auth_boot_support.h"
#include "browser_stand_in.h"
#include "features/auth/presentation/screens/forgot_password_screen.h"
#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/screens/verify_email_screen.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_code_field.h"
#include "features/auth/presentation/widgets/auth_page_frame.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/browser_address_note.h"
#include "features/auth/presentation/widgets/email_verification_form.h"
#include "features/auth/presentation/widgets/sign_in_footer.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "services/session/supabase_edge_http.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/asset_pack_store.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;


// The sign-in, verification and reset pages, reached from the real boot with
// a local backend.
class AuthScreensBootTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }

    void signInFromTheRailThenConfirmTheAddress()
    {
        // Declared first, so it is destroyed last: the window and the outside client still have
        // their server while they are torn down. The other walks keep the same order.
        BootedBackend backend;
        backend.server().setRequireEmailConfirmation(true);
        auto outside = outsideClient(backend);
        // With confirmation required, signing up gives no session, only a mailed code. The account
        // now exists but is unconfirmed, which is what sends the sign-in below to the verification
        // page.
        QVERIFY(!runToEnd(outside->auth().signUp("a+b@x.org", kAuthBootPassword)));
        QTemporaryDir data;
        MainWindow window;
        LectorioApp *app = bootPastOnboarding(window, data);
        QVERIFY(app);
        Router &router = app->router();

        QVERIFY(chooseFromAccountMenu(window, QStringLiteral("Sign In")));
        QTRY_VERIFY(shownWidgetOf<SignInScreen>(window));
        SignInScreen *page = shownWidgetOf<SignInScreen>(window);
        QCOMPARE(router.location(), QStringLiteral("/sign-in"));
        QCOMPARE(page->providers()->google()->label(), QStringLiteral("Continue with Google"));
        // Only the Google button is offered here; the accessor for the other one returns null.
        QVERIFY(!page->providers()->apple());
        QVERIFY(showsKitText(window, "Sign In"));
        QVERIFY(showsKitText(window, "or use email"));
        QVERIFY(showsKitText(window, "Use your device account first, or fall back to email and password."));
        QCOMPARE(page->fields()->email()->label(), QStringLiteral("Email"));
        QCOMPARE(page->fields()->password()->edit()->echoMode(), QLineEdit::Password);
        QCOMPARE(page->signInButton()->label(), QStringLiteral("Sign In with Email"));
        QCOMPARE(page->footer()->forgotPassword()->text(), QStringLiteral("Forgot password?"));
        QVERIFY(page->footer()->signUp()->isVisible());
        QVERIFY(page->footer()->continueAsGuest()->isVisible());
        QVERIFY(page->frame()->headerButton()); // back to the reader
        QVERIFY(saveAuthScreen(window, "sign-in-1280x800.png"));

        // The spaces around the address are dropped before use, as the location checked below
        // shows.
        page->fields()->email()->setText(QStringLiteral("  a+b@x.org "));
        page->fields()->password()->setText(kAuthBootPassword);
        tap(page->signInButton());
        // The address travels in the query, so + has to become %2B and @ becomes %40. A bare +
        // could be read back as a space, and the page would then name the wrong address.
        QTRY_COMPARE(router.location(), QStringLiteral("/verify-email?flow=signin&email=a%2Bb%40x.org"));
        QTRY_VERIFY(shownWidgetOf<VerifyEmailScreen>(window));
        EmailVerificationForm *form = shownWidgetOf<VerifyEmailScreen>(window)->form();
        QVERIFY(showsKitText(window, "Enter the code we emailed to a+b@x.org."));
        // One code on arrival, then the cooldown.
        QTRY_COMPARE(backend.server().mailedCodes("a+b@x.org").size(), 2);
        QTRY_COMPARE(form->resendButton()->text(), QStringLiteral("Resend code in 60s"));
        QVERIFY(!form->resendButton()->isEnabled());
        QVERIFY(saveAuthScreen(window, "sign-in-verify-1280x800.png"));

        // The last code is the one mailed when this page opened, not the one from the sign-up.
        QTest::keyClicks(form->codeField(), backend.server().mailedCodes("a+b@x.org").constLast());
        tap(form->verifyButton());
        QTRY_COMPARE(router.location(), QStringLiteral("/bible"));
        QVERIFY(window.services()->onboardingStore().completed());
        QCOMPARE(window.services()->authStore().email(), QStringLiteral("a+b@x.org"));
        waitForSignInWork(window);
    }

    void browserSignInRefusesNewAccountsAndOpensExistingOnes()
    {
        BootedBackend backend;
        // An account made through sign-up, named "Ann" in its profile.
        {
            auto outside = outsideClient(backend);
            // The session is kept for its user id, which picks the profile row to update. The
            // block ends the outside client before the program boots.
            const auto session = runToEnd(outside->auth().signUp("ann@x.org", kAuthBootPassword));
            QVERIFY(session);
            runToEnd(outside->from(QStringLiteral("user_profiles"))
                         .update(Json{{"display_name", "Ann"}})
                         .eq(QStringLiteral("user_id"), session->user.id)
                         .execute());
        }
        // Moves the server's clock on after the sign-up, so this account is older than the sign-in
        // that follows, unlike the stranger's, which that sign-in creates.
        backend.server().advanceClock(60);
        QTemporaryDir data;
        MainWindow window;
        LectorioApp *app = bootPastOnboarding(window, data);
        QVERIFY(app);
        Router &router = app->router();

        // The notice in the query chooses the message the page opens with; an unknown one, such as
        // bogus below, shows none.
        router.push(QStringLiteral("/sign-in?notice=removed"));
        QTRY_VERIFY(shownWidgetOf<SignInScreen>(window));
        QCOMPARE(shownWidgetOf<SignInScreen>(window)->message(),
                 std::optional<QString>("No account found for that login. Tap Sign Up to create one."));
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/bible"));
        // The location changes before the old page is gone. Waiting for it to be destroyed keeps
        // the next lookup from finding it instead of the new page.
        QTRY_COMPARE(window.findChildren<SignInScreen *>().size(), 0);
        router.push(QStringLiteral("/sign-in?notice=bogus"));
        QTRY_COMPARE(window.findChildren<SignInScreen *>().size(), 1);
        QTRY_VERIFY(shownWidgetOf<SignInScreen>(window));
        QCOMPARE(shownWidgetOf<SignInScreen>(window)->message(), std::optional<QString>());

        // A Google account this sign-in would make is removed again.
        QPointer<SignInScreen> page = shownWidgetOf<SignInScreen>(window);
        AuthStore &auth = browserSignInAs(window, backend, QStringLiteral("stranger@x.org"));
        tap(page->providers()->google());
        // Checked without waiting: the tap itself must mark the store busy. Meanwhile the provider
        // button is inactive and the email button shows as busy, but leaving as a guest stays
        // possible.
        QVERIFY(auth.isBusy());
        QVERIFY(!page->providers()->google()->isActive());
        QVERIFY(page->signInButton()->isBusy());
        QVERIFY(page->footer()->continueAsGuest()->isEnabled());
        // The order matters. The session is also empty before the sign-in has made one, so waiting
        // for that alone could pass too early; the store has to finish being busy first.
        QTRY_VERIFY_WITH_TIMEOUT(!auth.isBusy(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!auth.session(), 20000);
        // page is a QPointer and turns null if the screen is deleted. Checking it here protects
        // the uses below and shows that the refusal kept the same page.
        QVERIFY(page);
        QTRY_COMPARE(page->message(), std::optional<QString>("No account found for that login. Tap Sign Up to create one."));
        QVERIFY(!auth.session());
        QVERIFY(!page->isRejecting());
        QVERIFY(page->providers()->google()->isActive());
        // The refusal is shown in place: the location still has the old query, so the message did
        // not come from opening the page again with a notice.
        QCOMPARE(router.location(), QStringLiteral("/sign-in?notice=bogus"));

        // The same with a deletion that fails: signed out all the same.
        backend.server().setFunctionHandler("delete-account", [](const Json &) {
            return Json{{"status", 500}, {"body", "boom"}};
        });
        tap(page->providers()->google());
        // The message from the first refusal may still be set, so the wait looks for the new
        // wording rather than for just some message.
        QTRY_VERIFY_WITH_TIMEOUT(page->message() && page->message()->contains("could not finish cleaning up"), 20000);
        QVERIFY(!auth.session());
        // An empty handler takes the failing one away again, so that the sign-in below does not
        // meet it.
        backend.server().setFunctionHandler("delete-account", {});

        // An existing account signs in, completes onboarding and opens the reader.
        browserSignInAs(window, backend, QStringLiteral("ann@x.org"));
        tap(page->providers()->google());
        QTRY_COMPARE_WITH_TIMEOUT(router.location(), QStringLiteral("/bible"), 20000);
        QCOMPARE(auth.email(), QStringLiteral("ann@x.org"));
        DesktopUtilityMenuButton *account = shownWidgetOf<TabScaffold>(window)->rail()->accountButton();
        // The name comes from the profile row written before the boot, and it may arrive after the
        // reader has opened, hence the wait.
        QTRY_COMPARE(account->label(), QStringLiteral("Ann"));
        QVERIFY(saveAuthScreen(window, "desktop-signed-in-1280x800.png"));
        waitForSignInWork(window);
    }

    // With no browser to open, the sign-in shows its address, selectable, with a Copy button;
    // the address opened by hand in a browser signs in.
    void noBrowserOffersTheAddressToCopy()
    {
        BootedBackend backend;
        {
            auto outside = outsideClient(backend);
            QVERIFY(runToEnd(outside->auth().signUp("ann@x.org", kAuthBootPassword)));
        }
        backend.server().advanceClock(60);
        QTemporaryDir data;
        MainWindow window;
        LectorioApp *app = bootPastOnboarding(window, data);
        QVERIFY(app);
        app->router().push(QStringLiteral("/sign-in"));
        QPointer<SignInScreen> page;
        // The assignment is part of the condition, so each retry looks the page up again and page
        // is set once the wait succeeds.
        QTRY_VERIFY((page = shownWidgetOf<SignInScreen>(window)));
        AuthStore &auth = browserSignInAs(window, backend, QStringLiteral("ann@x.org"));
        // Has to follow browserSignInAs, which sets an opener of its own. Only the opener is
        // replaced; the loopback port and wait set there still apply, and the hand-opened address
        // needs them.
        auth.setUrlOpener([](QUrl) -> QCoro::Task<bool> { co_return false; });
        tap(page->providers()->google());
        BrowserAddressNote *note = nullptr;
        QTRY_VERIFY((note = page->findChild<BrowserAddressNote *>()) && note->isVisible());
        const QString address = note->address();
        QVERIFY2(address.startsWith(backend.server().url().toString() + QStringLiteral("/auth/v1/authorize")),
                 qPrintable(address));
        // Read-only and selectable: the user can take the address by hand too.
        QVERIFY(note->addressField()->isReadOnly() && note->addressField()->text() == address);
        // Having no browser is not reported as an error; the note takes the message's place.
        QVERIFY(!page->message());
        QVERIFY(saveAuthScreen(window, "sign-in-no-browser-1280x800.png"));
        tap(note->copyButton());
        QCOMPARE(QGuiApplication::clipboard()->text(), address);

        // The address, opened in a browser the user starts, finishes the sign-in.
        const std::shared_ptr<BrowserVisit> visit = std::make_shared<BrowserVisit>();
        // providerBrowser returns an opener, called here directly with the copied address. The
        // sign-in started by the tap is still waiting, and this visit completes it.
        QVERIFY(
            runToEnd(providerBrowser(QStringLiteral("ann@x.org"), mailboxOf(backend.server()), visit)(QUrl(address))));
        QTRY_COMPARE_WITH_TIMEOUT(app->router().location(), QStringLiteral("/bible"), 20000);
        QCOMPARE(auth.email(), QStringLiteral("ann@x.org"));
        // Opening the reader may delete the page, remove the note or only hide it; any of these
        // will do, and the order of the checks keeps a null from being used.
        QVERIFY(!page || !page->findChild<BrowserAddressNote *>() ||
                !page->findChild<BrowserAddressNote *>()->isVisible());
        waitForSignInWork(window);
    }

    void guestAndPasswordReset()
    {
        BootedBackend backend;
        {
            auto outside = outsideClient(backend);
            QVERIFY(runToEnd(outside->auth().signUp("reset@x.org", kAuthBootPassword)));
        }
        QTemporaryDir data;
        MainWindow window;
        LectorioApp *app = bootPastOnboarding(window, data);
        QVERIFY(app);
        Router &router = app->router();
        OnboardingStore &onboarding = window.services()->onboardingStore();

        // "Continue as guest" with onboarding complete opens the reader.
        router.push(QStringLiteral("/sign-in"));
        QTRY_VERIFY(shownWidgetOf<SignInScreen>(window));
        // The page was pushed over the reader, and onboarding is complete, so leaving as a guest
        // ends there.
        tap(shownWidgetOf<SignInScreen>(window)->footer()->continueAsGuest());
        QTRY_COMPARE(router.location(), QStringLiteral("/bible"));
        QTRY_COMPARE(window.findChildren<SignInScreen *>().size(), 0);
        QTRY_COMPARE(window.findChildren<SignInScreen *>().size(), 0);

        router.push(QStringLiteral("/sign-in"));
        // Exactly one page, so the lookup below cannot return the one left by the first visit.
        QTRY_COMPARE(window.findChildren<SignInScreen *>().size(), 1);
        QTRY_VERIFY(shownWidgetOf<SignInScreen>(window));
        shownWidgetOf<SignInScreen>(window)->footer()->forgotPassword()->click();
        QTRY_VERIFY(shownWidgetOf<ForgotPasswordScreen>(window));
        ForgotPasswordScreen *page = shownWidgetOf<ForgotPasswordScreen>(window);
        onboarding.setCompleted(false); // the reset below completes it
        QCOMPARE(router.location(), QStringLiteral("/forgot-password"));
        QVERIFY(showsKitText(window, "Enter your account email and we'll send you a reset code."));
        page->emailField()->setText(QStringLiteral("   "));
        tap(page->sendButton());
        QCOMPARE(page->message(), std::optional<QString>("Enter your account email."));
        // Blanks count as no address, and the page stops there: no code was mailed.
        QVERIFY(backend.server().mailedCodes("reset@x.org").isEmpty());

        page->emailField()->setText(QStringLiteral(" reset@x.org "));
        tap(page->sendButton());
        QTRY_VERIFY(page->codeSent());
        QVERIFY(page->codeField()->isVisible());
        // The code field is named above it, as the password field is, and stays named once typed in.
        QVERIFY(page->codeField()->label() && page->codeField()->label()->isVisible());
        QCOMPARE(page->codeField()->label()->text(), QStringLiteral("Reset code"));
        // Compares the label's bottom edge with the field's top edge, both in window coordinates.
        // A label at y 300 with height 20 ends at 320, so the field has to start at 320 or lower
        // on the screen.
        QVERIFY(page->codeField()->label()->mapTo(&window, QPoint(0, page->codeField()->label()->height())).y()
                <= page->codeField()->mapTo(&window, QPoint()).y());
        QVERIFY(!page->emailField()->isVisible());
        QVERIFY(showsKitText(window, "Enter the code we emailed to reset@x.org and choose a new password."));
        // The code's field is labelled as the password's under it is.
        QVERIFY(showsKitText(window, "Reset code"));
        QVERIFY(showsKitText(window, "New password"));
        // The first, blank attempt mailed nothing, so this one code belongs to the second tap.
        QCOMPARE(backend.server().mailedCodes("reset@x.org").size(), 1);
        QVERIFY(saveAuthScreen(window, "forgot-password-code-1280x800.png"));

        // One refused try: what is typed in the two fields and the message it must give.
        struct Attempt {
            QString code;
            QString password;
            QString message;
        };
        // Five digits are too few and six pass this check, though they need not be the mailed
        // code. "seven77" has 7 characters, one below the minimum of 8. In the last row both
        // fields are wrong and the code's message wins, so the code is checked before the
        // password.
        const QList<Attempt> refused = {
            {"12345", "long enough", "Enter the full code from your email."},
            {"123456", "seven77", "New password must be at least 8 characters."},
            {"12345", "short", "Enter the full code from your email."},
        };
        for (const Attempt &attempt : refused) {
            page->codeField()->setText(attempt.code);
            page->passwordField()->setText(attempt.password);
            tap(page->resetButton());
            // No wait is needed, since the page refuses these itself, within the tap.
            QCOMPARE(page->message(), std::optional<QString>(attempt.message));
        }

        page->codeField()->setText(backend.server().mailedCodes("reset@x.org").constLast());
        page->passwordField()->setText(QStringLiteral("new pass 8"));
        // The refused attempts must not have completed onboarding, or the check after the reset
        // would prove nothing.
        QVERIFY(!onboarding.completed());
        tap(page->resetButton());
        // Read straight after the tap, before the event loop can finish the reset: the page must
        // already be busy and no further code may be asked for.
        QVERIFY(page->isBusy());
        QVERIFY(!page->resendButton()->isEnabled());
        QTRY_COMPARE(router.location(), QStringLiteral("/bible"));
        QVERIFY(onboarding.completed());
        // The reset ends in a sign-in to an account that already existed, and telemetry has to
        // record it as such.
        QCOMPARE(OnboardingTelemetry::instance().status(), QStringLiteral("completed_existing_account"));
        QCOMPARE(window.services()->authStore().email(), QStringLiteral("reset@x.org"));
        waitForSignInWork(window);
    }

    void guestBeforeOnboarding()
    {
        BootedBackend backend;
        QTemporaryDir data;
        // Prepares a fresh start instead of using bootPastOnboarding, so the program opens on the
        // welcome pages and not in the reader.
        prepareFreshBootedWindow(data.path(), ConnectionKind::wifi);
        MainWindow window;
        LectorioApp *app = bootIntoWindow(window);
        QVERIFY(app);
        Router &router = app->router();
        QTRY_VERIFY(shownWidgetOf<WelcomeScreen>(window));
        QCOMPARE(router.location(), QStringLiteral("/welcome"));

        // Pushed over the welcome pages, the guest goes back to them.
        router.push(QStringLiteral("/sign-in"));
        QTRY_VERIFY(shownWidgetOf<SignInScreen>(window));
        tap(shownWidgetOf<SignInScreen>(window)->footer()->continueAsGuest());
        QTRY_COMPARE(router.location(), QStringLiteral("/welcome"));
        QTRY_VERIFY(shownWidgetOf<WelcomeScreen>(window));
        // Waits until the pushed page is destroyed, so that the next lookup finds the one opened
        // by go().
        QTRY_COMPARE(window.findChildren<SignInScreen *>().size(), 0);

        // Opened in place (as after a refused browser sign-in), the guest is sent to them.
        router.go(QStringLiteral("/sign-in?notice=removed"));
        QTRY_VERIFY(shownWidgetOf<SignInScreen>(window));
        QCOMPARE(shownWidgetOf<SignInScreen>(window)->message(),
                 std::optional<QString>("No account found for that login. Tap Sign Up to create one."));
        // Here go() leaves nothing beneath the page, unlike push() above. The guest button cannot
        // pop, so it has to navigate to the welcome pages itself.
        QVERIFY(!router.canPop());
        tap(shownWidgetOf<SignInScreen>(window)->footer()->continueAsGuest());
        QTRY_COMPARE(router.location(), QStringLiteral("/welcome"));
        QTRY_VERIFY(shownWidgetOf<WelcomeScreen>(window));
        // Leaving as a guest does not count as finishing onboarding, by either route.
        QVERIFY(!window.services()->onboardingStore().completed());
    }
};

namespace {

// Each walk boots in a process of its own: boots share process-wide services.
const bool kAuthBootChild = registerChildMode("auth-screens-boot", [](const QStringList &args) {
    AuthScreensBootTest walk;
    // QTest takes the first entry as the program name and the second as the slot to run, so a
    // child given "guestBeforeOnboarding" runs that walk alone. The result of qExec is non-zero
    // when a check fails.
    return QTest::qExec(&walk, QStringList{QStringLiteral("auth-screens-boot"), args.value(0)});
});

} // namespace

// Runs each walk as a row of one data-driven test, so a failure or crash in one walk is reported
// under its name and the others still run.
class AuthScreensBootWalks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachWalkInItsOwnProcess_data()
    {
        QTest::addColumn<QString>("walk");
        // These names must match the slots of AuthScreensBootTest exactly, since the child looks
        // them up as text. A new walk has to be added here, or it will not be run.
        for (const char *walk :
             {"signInFromTheRailThenConfirmTheAddress", "browserSignInRefusesNewAccountsAndOpensExistingOnes",
              "noBrowserOffersTheAddressToCopy", "guestAndPasswordReset", "guestBeforeOnboarding"})
            QTest::newRow(walk) << QString::fromLatin1(walk);
    }
    void eachWalkInItsOwnProcess()
    {
        QFETCH(QString, walk);
        QProcess child;
        // Puts the child's error output in the same stream, so readAll() below returns both in one
        // text.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("auth-screens-boot"), walk});
        // Checked in order: the child ended within 170 seconds, did not crash, and returned 0. The
        // exit code means something only after a normal exit. A child still running after the wait
        // is killed when the QProcess is destroyed.
        const bool ok = child.waitForFinished(170000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        // On failure only the last 4000 characters are shown; the tail holds the end of the walk
        // and the totals.
        QVERIFY2(ok, qPrintable(QString::fromUtf8(child.readAll()).right(4000)));
    }
};

LECTORIO_TEST(AuthScreensBootWalks)

#include "auth_screens_boot_test.moc"
