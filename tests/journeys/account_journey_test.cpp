#include "journey_auth.h"
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/bible/presentation/widgets/bible_reader_control_bar.h"

#include "admin_billing_function.h"
#include "features/auth/presentation/screens/account_screen.h"
#include "features/auth/presentation/screens/forgot_password_screen.h"
#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/screens/sign_up_screen.h"
#include "features/auth/presentation/screens/verify_email_screen.h"
#include "features/auth/presentation/widgets/account_danger_zone.h"
#include "features/auth/presentation/widgets/account_identity_card.h"
#include "features/auth/presentation/widgets/account_legal_section.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_code_field.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/browser_address_note.h"
#include "features/auth/presentation/widgets/email_password_section.h"
#include "features/auth/presentation/widgets/email_verification_form.h"
#include "features/auth/presentation/widgets/guest_account_view.h"
#include "features/auth/presentation/widgets/legal_consent_toggle.h"
#include "features/auth/presentation/widgets/sign_in_footer.h"
#include "features/settings/presentation/screens/settings_screen.h"
#include "http_message.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/effects/animated_opacity.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kAccountEmail = QStringLiteral("reader@example.org");
const QString kAccountPassword = QStringLiteral("Psalm-23-green!");

DesktopUtilityMenuButton *accountButtonOf(Journey &journey)
{
    TabScaffold *shell = journey.scaffold();
    return shell && shell->rail() ? shell->rail()->accountButton() : nullptr;
}

// How many pixels the window shows that its own paint no longer has: none
// when what is on screen is what the page paints now.
QString staleOnScreen(QWidget &window)
{
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != own.size())
        return QStringLiteral("the window shows %1x%2").arg(shown.width()).arg(shown.height());
    int differing = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            differing += shown.pixel(x, y) != own.pixel(x, y) ? 1 : 0;
    return differing == 0 ? QString() : QStringLiteral("%1 pixels are stale").arg(differing);
}

// Settings from the account menu, once its operator check is answered; why it does not show
// the admin section as `shown` says, or empty.
QString settingsShowAdmin(Journey &journey, bool shown)
{
    MainWindow &window = journey.window();
    DesktopUtilityMenuButton *account = accountButtonOf(journey);
    if (!account)
        return QStringLiteral("no account button");
    if (const QString why = clickDrawn(window, account); !why.isEmpty())
        return why;
    if (const QString why = clickMenuEntry(window, account->menu(), QStringLiteral("Settings")); !why.isEmpty())
        return why;
    SettingsScreen *settings = nullptr;
    const bool answered = QTest::qWaitFor(
        [&] {
            return (settings = shownWidgetOf<SettingsScreen>(window)) &&
                   journey.backend().server().lastFunctionRequest(QStringLiteral("admin-billing")) ==
                       Json{{"action", "whoami"}} &&
                   pagesSettledIn(window) && settings->adminSection()->isVisible() == shown;
        },
        20000);
    return answered ? QString()
                    : QStringLiteral("Settings %1 the admin section").arg(shown ? "never showed" : "showed");
}

} // namespace

// A new account made with the code the backend mails, then signed out and in again.
class AccountJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signUpSignOutSignIn()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        journey.backend().server().setRequireEmailConfirmation(true);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        AuthStore &auth = window.services()->authStore();
        DesktopUtilityMenuButton *account = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((account = accountButtonOf(journey)), 30000);
        QVERIFY(!auth.session());
        QCOMPARE(account->label(), QStringLiteral("Account"));

        // The rail's account menu, "Sign In", then the sign-in page's "Sign Up".
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Sign In"));
        SignInScreen *signIn = nullptr;
        QTRY_VERIFY((signIn = shownWidgetOf<SignInScreen>(window)));
        QTRY_COMPARE(journey.location(), QStringLiteral("/sign-in"));
        // In this window the page is taller than the window and gains its scroll bar as it opens.
        window.resize(1152, 720);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(scrollIntoViewOnWindow(window, signIn->footer()->signUp()));
        JOURNEY_CLICK(window, signIn->footer()->signUp());

        // Consent, the address and the password twice, then "Create Account".
        SignUpScreen *signUp = nullptr;
        QTRY_VERIFY((signUp = shownWidgetOf<SignUpScreen>(window)));
        QTRY_COMPARE(journey.location(), QStringLiteral("/sign-up"));
        QTRY_VERIFY(pagesSettledIn(window));
        // Nothing is left on screen of where the methods stood before the scroll bar came and the text above rewrapped.
        QString stale;
        QVERIFY2(QTest::qWaitFor([&] { return (stale = staleOnScreen(window)).isEmpty(); }, 3000), qPrintable(stale));
        window.screen()->grabWindow(window.winId()).save(screenShotPath(QStringLiteral("sign-up-divider-1152x720.png")));
        window.resize(1280, 800);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(scrollIntoViewOnWindow(window, signUp->consent()->toggle()));
        JOURNEY_CLICK(window, signUp->consent()->toggle());
        QTRY_VERIFY(signUp->accepted());
        JOURNEY_TYPE_INTO(window, signUp->form()->email(), kAccountEmail);
        JOURNEY_TYPE_INTO(window, signUp->form()->password(), kAccountPassword);
        JOURNEY_TYPE_INTO(window, signUp->form()->confirmation(), kAccountPassword);
        AuthPrimaryButton *create = signUp->form()->submitButton();
        QTRY_VERIFY(create->isActive());
        QTRY_COMPARE(signUp->form()->submitFade()->opacity(), 1.0);
        QVERIFY(scrollIntoViewOnWindow(window, create));
        QVERIFY(journey.saveScreen(QStringLiteral("account-sign-up")));
        JOURNEY_CLICK(window, create);

        // The code the backend mailed, typed into the check.
        VerifyEmailScreen *verify = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((verify = shownWidgetOf<VerifyEmailScreen>(window)), 20000);
        QVERIFY(journey.location().startsWith(QStringLiteral("/verify-email?flow=signup")));
        QVERIFY(!auth.session());
        QTRY_COMPARE(journey.backend().server().mailedCodes(kAccountEmail).size(), 1);
        const QString code = journey.backend().server().mailedCodes(kAccountEmail).constFirst();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch(), qPrintable(code));
        QTRY_VERIFY(pagesSettledIn(window));
        // The code field takes the keys on arrival: typed at once, nothing is lost.
        QTRY_VERIFY(verify->form()->codeField()->hasFocus());
        typeOnWindow(window, code);
        QTRY_COMPARE(QString(verify->form()->codeField()->text()).remove(QLatin1Char(' ')), code);
        QVERIFY(scrollIntoViewOnWindow(window, verify->form()->verifyButton()));
        QVERIFY(journey.saveScreen(QStringLiteral("account-code")));
        JOURNEY_CLICK(window, verify->form()->verifyButton());
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/bible")), 20000);
        QTRY_VERIFY(auth.session() && !auth.needsAccount());
        QCOMPARE(auth.email(), kAccountEmail);
        QTRY_VERIFY((account = accountButtonOf(journey)));
        QTRY_COMPARE(account->label(), QStringLiteral("reader"));
        QVERIFY(journey.signInWorkDone());

        // "Sign Out" from the same menu leaves a guest in the reader.
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Sign Out"));
        QTRY_VERIFY_WITH_TIMEOUT(!auth.session(), 20000);
        QTRY_VERIFY(journey.location().startsWith(QStringLiteral("/bible")));
        QTRY_VERIFY((account = accountButtonOf(journey)));
        QTRY_COMPARE(account->label(), QStringLiteral("Account"));

        // "Sign In" with the address and password: no code this time.
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Sign In"));
        QTRY_VERIFY((signIn = shownWidgetOf<SignInScreen>(window)));
        QTRY_VERIFY(pagesSettledIn(window));

        // An empty form is not sent: the page asks for what is missing.
        int signInRequests = 0;
        journey.backend().server().setRequestObserver([&signInRequests](const local::HttpRequest &request) {
            if (request.path.endsWith(QStringLiteral("/token")))
                ++signInRequests;
        });
        QVERIFY(scrollIntoViewOnWindow(window, signIn->signInButton()));
        JOURNEY_CLICK(window, signIn->signInButton());
        QTRY_COMPARE(signIn->footer()->error()->message(),
                     std::optional<QString>(QStringLiteral("Enter your email and password to sign in.")));
        QVERIFY(!auth.isBusy());
        QCOMPARE(signInRequests, 0);

        // Enter in the address goes on to the password; Enter there signs in.
        JOURNEY_TYPE_INTO(window, signIn->fields()->email(), kAccountEmail);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(signIn->fields()->password()->edit()->hasFocus());
        QCOMPARE(signInRequests, 0);
        typeOnWindow(window, kAccountPassword);
        QTRY_COMPARE(signIn->fields()->password()->text(), kAccountPassword);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(auth.session() && !auth.needsAccount(), 20000);
        journey.backend().server().setRequestObserver({});
        QCOMPARE(signInRequests, 1);
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/bible")), 20000);
        QCOMPARE(auth.email(), kAccountEmail);
        QCOMPARE(journey.backend().server().mailedCodes(kAccountEmail).size(), 1);
        QTRY_VERIFY((account = accountButtonOf(journey)));
        QTRY_COMPARE(account->label(), QStringLiteral("reader"));
        QVERIFY(journey.signInWorkDone());
        QVERIFY(journey.saveScreen(QStringLiteral("account")));
    }
};

// A forgotten password reset by keyboard: Return in the address sends the code, and Return in
// "New password" resets it and signs in, as the forms' buttons do.
class AccountResetJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void returnResetsThePassword()
    {
        std::unique_ptr<Journey> booted = bootPastFirstRun();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        AuthStore &auth = window.services()->authStore();
        JOURNEY_CHECK(journey.signUp(kAccountEmail));
        QVERIFY(journey.signInWorkDone());
        // A reader, not an operator, until a code proves the address the server names.
        DesktopUtilityMenuButton *account = nullptr;
        QTRY_VERIFY((account = accountButtonOf(journey)));
        JOURNEY_CHECK(settingsShowAdmin(journey, false));
        allowAdminEmail(journey.backend().server(), kAccountEmail);
        runWithin(auth.signOut(), std::chrono::seconds(30));
        QTRY_VERIFY(!auth.session());

        QTRY_VERIFY((account = accountButtonOf(journey)) && account->isVisible());
        QTRY_VERIFY(pagesSettledIn(window));
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Sign In"));
        SignInScreen *signIn = nullptr;
        QTRY_VERIFY((signIn = shownWidgetOf<SignInScreen>(window)));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(scrollIntoViewOnWindow(window, signIn->footer()->forgotPassword()));
        JOURNEY_CLICK(window, signIn->footer()->forgotPassword());
        ForgotPasswordScreen *reset = nullptr;
        QTRY_VERIFY((reset = shownWidgetOf<ForgotPasswordScreen>(window)));
        QTRY_VERIFY(pagesSettledIn(window));

        // The address takes the keys on arrival: typed at once, nothing is lost.
        QTRY_VERIFY(reset->emailField()->edit()->hasFocus());
        typeOnWindow(window, kAccountEmail);
        QTRY_COMPARE(reset->emailField()->text(), kAccountEmail);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(reset->codeSent(), 20000);
        QTRY_COMPARE(journey.backend().server().mailedCodes(kAccountEmail).size(), 1);
        const QString code = journey.backend().server().mailedCodes(kAccountEmail).constFirst();
        QTRY_VERIFY(pagesSettledIn(window));
        // The code is typed at once: the field the address had gone, the keys are the code's.
        QTRY_VERIFY(reset->codeField()->hasFocus());
        typeOnWindow(window, code);
        // Return in a filled code goes on to the empty password, then resets.
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(reset->passwordField()->edit()->hasFocus());
        QVERIFY(!reset->isBusy());
        typeOnWindow(window, kAccountPassword);
        QTRY_COMPARE(reset->passwordField()->text(), kAccountPassword);
        QVERIFY(journey.saveScreen(QStringLiteral("account-reset")));
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(auth.session() && journey.location().startsWith(QStringLiteral("/bible")), 20000);
        QCOMPARE(auth.email(), kAccountEmail);
        QVERIFY(journey.signInWorkDone());
        // The reset's code proved the address: Settings offers the operator's dashboard at once.
        JOURNEY_CHECK(settingsShowAdmin(journey, true));
    }
};

// The reader follows who is signed in: signing in opens the account's own place at once, not the
// guest's, with no restart.
class AccountPlaceJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signInOpensTheAccountsPlace()
    {
        std::unique_ptr<Journey> booted = bootPastFirstRun();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        AuthStore &auth = window.services()->authStore();
        JOURNEY_CHECK(journey.signUp(kAccountEmail));
        QVERIFY(journey.signInWorkDone());
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);
        // The account reads on to Genesis 3; the guest after it goes back to Genesis 1.
        for (const int chapter : {2, 3}) {
            pressKeyOnWindow(window, Qt::Key_Right);
            QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), chapter, 1), 20000);
        }
        DesktopUtilityMenuButton *account = nullptr;
        QTRY_VERIFY((account = accountButtonOf(journey)));
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Sign Out"));
        QTRY_VERIFY_WITH_TIMEOUT(!auth.session(), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY((reader = shownWidgetOf<BibleScreen>(window)));
        // The previous-chapter arrow beside the text, clicked back to Genesis 1.
        const auto previousArrow = [&]() -> QWidget * {
            ReaderControlCircleButton *leftmost = nullptr;
            for (ReaderControlCircleButton *arrow : reader->findChildren<ReaderControlCircleButton *>())
                if (arrow->isVisible() &&
                    (!leftmost || arrow->mapTo(&window, QPoint(0, 0)).x() < leftmost->mapTo(&window, QPoint(0, 0)).x()))
                    leftmost = arrow;
            return leftmost;
        };
        for (const int chapter : {2, 1}) {
            QTRY_VERIFY(pagesSettledIn(window));
            JOURNEY_CLICK_FOUND(window, previousArrow);
            QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), chapter, 1), 20000);
        }

        // Sign in again with the keys: the reader is on Genesis 3 at once.
        QTRY_VERIFY((account = accountButtonOf(journey)));
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Sign In"));
        SignInScreen *signIn = nullptr;
        QTRY_VERIFY((signIn = shownWidgetOf<SignInScreen>(window)));
        QTRY_VERIFY(pagesSettledIn(window));
        JOURNEY_TYPE_INTO(window, signIn->fields()->email(), kAccountEmail);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(signIn->fields()->password()->edit()->hasFocus());
        typeOnWindow(window, QStringLiteral("correct horse battery"));
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(auth.session() && journey.location().startsWith(QStringLiteral("/bible")), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 3, 1), 20000);
        QVERIFY(journey.signInWorkDone());
        QVERIFY(journey.saveScreen(QStringLiteral("account-place")));
    }
};

// The third-party button pressed where no browser can be opened: the address is offered to open
// by hand, and the e-mail forms are the user's again, on Sign Up and on Sign In alike.
class AccountNoBrowserJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEmailFormsStayOpenAfterTheBrowserButton()
    {
        std::unique_ptr<Journey> booted = bootPastFirstRun();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        AuthStore &auth = window.services()->authStore();
        auth.setUrlOpener([](QUrl) -> QCoro::Task<bool> { co_return false; });
        int passwordRequests = 0;
        journey.backend().server().setRequestObserver([&passwordRequests](const local::HttpRequest &request) {
            if (request.path.endsWith(QStringLiteral("/signup")) || request.path.endsWith(QStringLiteral("/token")))
                ++passwordRequests;
        });
        const auto addressOffered = [&](QWidget *page) {
            auto *note = page->findChild<BrowserAddressNote *>();
            return note && note->isVisible() && !note->address().isEmpty();
        };

        DesktopUtilityMenuButton *account = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((account = accountButtonOf(journey)), 30000);
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Sign In"));
        SignInScreen *signIn = nullptr;
        QTRY_VERIFY((signIn = shownWidgetOf<SignInScreen>(window)) && pagesSettledIn(window));
        QVERIFY(scrollIntoViewOnWindow(window, signIn->footer()->signUp()));
        JOURNEY_CLICK(window, signIn->footer()->signUp());
        SignUpScreen *signUp = nullptr;
        QTRY_VERIFY((signUp = shownWidgetOf<SignUpScreen>(window)) && pagesSettledIn(window));
        QVERIFY(scrollIntoViewOnWindow(window, signUp->consent()->toggle()));
        JOURNEY_CLICK(window, signUp->consent()->toggle());
        QTRY_VERIFY(signUp->accepted());
        QVERIFY(scrollIntoViewOnWindow(window, signUp->providers()->google()));
        JOURNEY_CLICK(window, signUp->providers()->google());
        // The program first tries to open a browser, a process of its own: slow on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(addressOffered(signUp), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        JOURNEY_TYPE_INTO(window, signUp->form()->email(), kAccountEmail);
        JOURNEY_TYPE_INTO(window, signUp->form()->password(), kAccountPassword);
        JOURNEY_TYPE_INTO(window, signUp->form()->confirmation(), kAccountPassword);
        AuthPrimaryButton *create = signUp->form()->submitButton();
        QTRY_VERIFY(create->isActive() && !create->isBusy());
        QVERIFY(scrollIntoViewOnWindow(window, create));
        JOURNEY_CLICK(window, create);
        QTRY_VERIFY_WITH_TIMEOUT(auth.session() && !auth.needsAccount(), 20000);
        QCOMPARE(passwordRequests, 1);
        // The wait for the hand-opened address ended with the e-mail's sign-up.
        QVERIFY(!auth.unopenedSignInAddress());
        QVERIFY(journey.signInWorkDone());
        runWithin(auth.signOut(), std::chrono::seconds(30));
        QTRY_VERIFY(!auth.session());

        QTRY_VERIFY((account = accountButtonOf(journey)) && account->isVisible() && pagesSettledIn(window));
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Sign In"));
        QTRY_VERIFY((signIn = shownWidgetOf<SignInScreen>(window)) && pagesSettledIn(window));
        QVERIFY(scrollIntoViewOnWindow(window, signIn->providers()->google()));
        JOURNEY_CLICK(window, signIn->providers()->google());
        QTRY_VERIFY_WITH_TIMEOUT(addressOffered(signIn), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        QTRY_VERIFY(!signIn->signInButton()->isBusy());
        QVERIFY(saveSettledShot(window, QStringLiteral("sign-in-after-browser-button-1280x800.png")));
        // Return in the filled form sends it, as on a page whose browser button was never pressed.
        JOURNEY_TYPE_INTO(window, signIn->fields()->email(), kAccountEmail);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(signIn->fields()->password()->edit()->hasFocus());
        typeOnWindow(window, kAccountPassword);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(auth.session() && journey.location().startsWith(QStringLiteral("/bible")), 20000);
        QCOMPARE(passwordRequests, 2);
        QCOMPARE(auth.email(), kAccountEmail);
        QVERIFY(!auth.unopenedSignInAddress());
        journey.backend().server().setRequestObserver({});
        QVERIFY(journey.signInWorkDone());
        QVERIFY(journey.saveScreen(QStringLiteral("account-no-browser")));
    }
};

// The signed-in Account page with the rail collapsed: the page takes the
// width the rail gives up, with no band left between them.
class AccountRailJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePageFillsTheRailsWidth()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.signUp(QStringLiteral("rail@example.org")));
        DesktopUtilityMenuButton *account = nullptr;
        QTRY_VERIFY((account = accountButtonOf(journey)));
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Account"));
        AccountScreen *page = nullptr;
        QTRY_VERIFY((page = shownWidgetOf<AccountScreen>(window)) && pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("account-rail-open-1280x800.png")));
        const auto rightOfRail = [&] {
            DesktopNavigationRail *rail = journey.scaffold()->rail();
            return rail->mapTo(&window, QPoint(rail->width(), 0)).x();
        };
        const auto pageLeft = [&] {
            auto *shown = shownWidgetOf<AccountScreen>(window);
            return shown ? shown->mapTo(&window, QPoint(0, 0)).x() : -1;
        };
        const int gapOpen = pageLeft() - rightOfRail();
        const auto pageRight = [&] {
            auto *shown = shownWidgetOf<AccountScreen>(window);
            return shown ? shown->mapTo(&window, QPoint(shown->width(), 0)).x() : -1;
        };
        const int rightOpen = pageRight();
        JOURNEY_CLICK(window, journey.scaffold()->rail()->collapseToggle());
        QTRY_COMPARE(journey.scaffold()->rail()->width(), DesktopNavigationRail::kCollapsedWidth);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("account-rail-collapsed-1280x800.png")));
        QTRY_COMPARE(pageLeft() - rightOfRail(), gapOpen);
        QCOMPARE(pageRight(), rightOpen);
        QVERIFY(journey.saveScreen(QStringLiteral("account-rail")));
    }
};

LECTORIO_JOURNEY_STAGE("account", AccountJourney)
LECTORIO_JOURNEY_STAGE("account-rail", AccountRailJourney)
LECTORIO_JOURNEY_STAGE("account-reset", AccountResetJourney)
LECTORIO_JOURNEY_STAGE("account-place", AccountPlaceJourney)
LECTORIO_JOURNEY_STAGE("account-no-browser", AccountNoBrowserJourney)
namespace {
const bool kAccountJourney = registerJourney("account", {QStringLiteral("account")});
const bool kAccountRailJourney = registerJourney("account-rail", {QStringLiteral("account-rail")});
const bool kAccountPlaceJourney = registerJourney("account-place", {QStringLiteral("account-place")});
const bool kAccountResetJourney = registerJourney("account-reset", {QStringLiteral("account-reset")});
const bool kAccountNoBrowserJourney = registerJourney("account-no-browser", {QStringLiteral("account-no-browser")});
}
#include "account_journey_test.moc"
