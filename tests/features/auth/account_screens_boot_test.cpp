/*
 * Drives the account pages through the real window and router against a local backend, from the
 * guest's page to sign-up, email check, display name, ended session and deletion. Most tests boot
 * past onboarding, reach a screen by menu, tap or route, and then compare three places: what is
 * shown, what the stores hold and what the server kept. The Supabase service is one object for the
 * whole process, so it is reset before each test. Screens are looked up in the window again after
 * each move, and waits are used wherever a reply or a page change has to arrive first.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "auth_boot_support.h"
#include "browser_stand_in.h"
#include "auth_field_typing.h"
#include "features/auth/presentation/screens/account_screen.h"
#include "features/auth/presentation/screens/legal_document_screen.h"
#include "features/auth/presentation/screens/sign_up_screen.h"
#include "features/auth/presentation/screens/verify_email_screen.h"
#include "features/auth/presentation/widgets/account_buttons.h"
#include "features/auth/presentation/widgets/account_danger_zone.h"
#include "features/auth/presentation/widgets/account_identity_card.h"
#include "features/auth/presentation/widgets/account_legal_section.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_code_field.h"
#include "features/auth/presentation/widgets/auth_page_frame.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/delete_account_sheet.h"
#include "features/auth/presentation/widgets/display_name_dialog.h"
#include "features/auth/presentation/widgets/email_password_section.h"
#include "features/auth/presentation/widgets/email_verification_form.h"
#include "features/auth/presentation/widgets/guest_account_view.h"
#include "features/auth/presentation/widgets/legal_consent_toggle.h"
#include "features/auth/presentation/widgets/password_strength_views.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "platform/preference_store.h"
#include "services/backend/backend_error.h"
#include "services/session/session_ended_notice.h"
#include "services/session/supabase_service.h"
#include "sqlite_db.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A click delivered to the window where the widget lies, as the pointer would.
void clickThroughWindow(QWidget &window, QWidget *target)
{
    // The click is aimed at a point of the window, so whatever accepts the mouse there receives
    // it. That makes it fit to show that a blocked control gets nothing, which an event sent
    // straight to the widget could not show.
    const QPoint at = target->mapTo(&window, target->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
}

QString funnelValue(const char *key)
{
    // Reads one value from the payload the telemetry would build now. A missing key gives a null
    // string, which fails a comparison with any expected text.
    const Json payload = OnboardingTelemetry::instance()._buildPayload(QStringLiteral("device"));
    return payload.contains(key) ? QString::fromStdString(payload[key].get<std::string>()) : QString();
}

// The account page pushed from the rail's account menu.
AccountScreen *openAccountFromTheRail(MainWindow &window)
{
    // Gives null when the menu entry cannot be chosen or the page does not appear in time, so
    // callers check the pointer before they use it.
    if (!chooseFromAccountMenu(window, QStringLiteral("Account")))
        return nullptr;
    if (!QTest::qWaitFor([&window] { return shownWidgetOf<AccountScreen>(window) != nullptr; }))
        return nullptr;
    return shownWidgetOf<AccountScreen>(window);
}

template <typename Panel> Panel *waitForPanel(MainWindow &window)
{
    // For panels that open some time after a tap. It waits for the default limit of the wait, then
    // looks the panel up once more; null means it did not appear.
    if (!QTest::qWaitFor([&window] { return shownWidgetOf<Panel>(window) != nullptr; }))
        return nullptr;
    return shownWidgetOf<Panel>(window);
}

bool signsIn(BootedBackend &backend, const QString &email)
{
    // Uses a client of its own, so the session held by the booted program is not touched. Only a
    // backend error counts as a refusal; any other exception goes on to the test.
    try {
        runToEnd(outsideClient(backend)->auth().signInWithPassword(email, kAuthBootPassword));
        return true;
    } catch (const BackendError &) {
        return false;
    }
}

// Signed up from the booted program, its session held.
bool signsUp(AuthStore &auth, const QString &email)
{
    // An error in the answer ends it at once. Without one the session may still be on its way, so
    // success means that the store really holds it.
    if (runToEnd(auth.signUp(email, kAuthBootPassword)).error)
        return false;
    return QTest::qWaitFor([&auth] { return auth.session().has_value(); });
}

// The deletion test puts a file into each of these folders and later expects all of them to be
// gone. A folder missing from this list is not checked.
const QStringList kLibraryFolders{"letters",     "letter_audio_downloads", "hymnals",
                                  "hymn_downloads", "hymn_scores",          "confessions",
                                  "confession_audio_downloads", "commentaries"};

} // namespace

// The account page, sign-up, the legal documents, the display name and the
// deletion of the account, reached from the real boot with a local backend.
class AccountScreensBootTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }
    // Every test boots against its own backend.
    void init() { SupabaseService::instance().resetForTesting(); }

    void aGuestSignsUpAfterConsenting()
    {
        // Locals are destroyed in reverse order, so the window goes first, then its data folder
        // and last the backend. Declared the other way round, the window could outlive the server
        // it talks to.
        BootedBackend backend;
        // A confirmed account: signing up with its address again is refused.
        runToEnd(outsideClient(backend)->auth().signUp("taken@x.org", kAuthBootPassword));
        // Switched on only after the first account was made, so that account needed no code while
        // the sign-up below does.
        backend.server().setRequireEmailConfirmation(true);
        QTemporaryDir data;
        MainWindow window;
        LectorioApp *app = bootPastOnboarding(window, data);
        QVERIFY(app);
        Router &router = app->router();
        OnboardingTelemetry::instance().restarted();

        AccountScreen *account = openAccountFromTheRail(window);
        QVERIFY(account);
        QCOMPARE(router.location(), QStringLiteral("/account"));
        QVERIFY(account->guestView());
        // A guest has no account to delete, so the page leaves that part out altogether.
        QVERIFY(!account->dangerZone());
        for (const char *text : {"Account", "SIGNED IN AS", "Guest — no account yet", "SYNC STATUS", "This device only",
                                 "Create free account", "Sign in", "Legal", "Terms of Service", "Privacy Policy"})
            QVERIFY2(showsKitText(window, QString::fromUtf8(text)), text);
        const QList<_LegalRow *> rows = account->legalSection()->rows();
        QCOMPARE(rows.size(), 2);
        // Only the bottom row may count as the last one, so the two rows must answer differently.
        QVERIFY(!rows[0]->isLast());
        QVERIFY(rows[1]->isLast());
        QVERIFY(saveAuthScreen(window, "account-guest-1280x800.png"));

        tap(account->guestView()->createAccountButton());
        QTRY_VERIFY(shownWidgetOf<SignUpScreen>(window));
        // The guarded pointer becomes null if the page is destroyed. The comparisons after each
        // return from a legal document thus prove that the same page came back, not a new one with
        // the same look.
        QPointer<SignUpScreen> page = shownWidgetOf<SignUpScreen>(window);
        QCOMPARE(router.location(), QStringLiteral("/sign-up"));
        QCOMPARE(funnelValue("p_auth_stage"), QStringLiteral("sheet_shown"));
        QCOMPARE(page->providers()->google()->label(), QStringLiteral("Continue with Google"));
        QVERIFY(!page->providers()->apple());
        QVERIFY(showsKitText(window, "or use email"));
        // Before consent the sign-up methods fade to 0.4, and they go to 1.0 once the switch is
        // on. The clicks below test that the faded controls are blocked and not merely dim.
        QCOMPARE(page->methods()->target(), 0.4);
        QVERIFY(saveAuthScreen(window, "sign-up-consent-off-1280x800.png"));

        // Without consent the methods take no taps.
        auto visit = std::make_shared<BrowserVisit>();
        AuthStore &auth = window.services()->authStore();
        auth.setUrlOpener(providerBrowser(QStringLiteral("g@x.org"), mailboxOf(backend.server()), visit));
        clickThroughWindow(window, page->providers()->google());
        clickThroughWindow(window, page->form()->email()->edit());
        clickThroughWindow(window, page->form()->submitButton());
        // Lets posted events run first, so the checks that nothing happened are not passed merely
        // by looking too early.
        QCoreApplication::processEvents();
        QCOMPARE(visit->opened, 0);
        QVERIFY(!auth.isBusy());
        QVERIFY(!page->form()->email()->edit()->hasFocus());
        QCOMPARE(router.location(), QStringLiteral("/sign-up"));

        // The links open the documents over the page and come back to it as it was.
        Q_EMIT page->consent()->sentence()->linkActivated(QStringLiteral("/legal/privacy"));
        QTRY_COMPARE(router.location(), QStringLiteral("/legal/privacy"));
        QTRY_VERIFY(shownWidgetOf<LegalDocumentScreen>(window));
        QVERIFY(showsKitText(window, "Privacy Policy"));
        QCOMPARE(shownWidgetOf<LegalDocumentScreen>(window)->headings().first(), QStringLiteral("Information we collect"));
        router.pop();
        QTRY_VERIFY(shownWidgetOf<SignUpScreen>(window) == page);
        // Reading a document must not count as accepting it; after the return both the page's
        // state and the switch are still off.
        QVERIFY(!page->accepted());
        QVERIFY(!page->consent()->toggle()->value());

        tap(page->consent()->toggle());
        QVERIFY(page->accepted());
        QCOMPARE(page->methods()->target(), 1.0);
        Q_EMIT page->consent()->sentence()->linkActivated(QStringLiteral("/legal/terms"));
        QTRY_VERIFY(shownWidgetOf<LegalDocumentScreen>(window));
        LegalDocumentScreen *terms = shownWidgetOf<LegalDocumentScreen>(window);
        QVERIFY(showsKitText(window, "Terms of Service"));
        QVERIFY(showsKitText(window, "Last updated: September 26, 2026"));
        // Matches the count in the terms document itself, so a section lost on the way to the
        // screen would be noticed.
        QCOMPARE(terms->headings().size(), 16);
        QCOMPARE(terms->headings().first(), QStringLiteral("Eligibility"));
        QCOMPARE(terms->headings().last(), QStringLiteral("Contact"));
        QVERIFY(saveAuthScreen(window, "legal-terms-1280x800.png"));
        router.pop();
        QTRY_VERIFY(shownWidgetOf<SignUpScreen>(window) == page);
        // The consent given before opening the document must survive the round trip as well.
        QVERIFY(page->accepted());

        // A taken address is refused by the store.
        EmailPasswordSection *form = page->form();
        // The form is filled so that each of its own rules is met, as the loop below confirms. The
        // refusal that follows can then only come from beyond the form.
        typeInto(form->email(), QStringLiteral("taken@x.org"));
        typeInto(form->password(), QStringLiteral("Abcdefg1!"));
        typeInto(form->confirmation(), QStringLiteral("Abcdefg1!"));
        QCOMPARE(form->meter()->label(), QStringLiteral("Strong"));
        QCOMPARE(form->meter()->filledBars(), 5);
        for (const PasswordRequirement &line : form->checklist()->requirements())
            QVERIFY2(line.met, qPrintable(line.label));
        tap(form->submitButton());
        QTRY_COMPARE(page->error()->message(), std::optional<QString>("This email already has an account. Sign in instead."));
        // The funnel keeps the stage at submitted and records the failure beside it, so a refused
        // attempt still counts as an attempt.
        QCOMPARE(funnelValue("p_auth_provider"), QStringLiteral("email"));
        QCOMPARE(funnelValue("p_auth_stage"), QStringLiteral("submitted"));
        QCOMPARE(funnelValue("p_auth_error"), QStringLiteral("signup"));

        // Only the address is typed again, because the form keeps both passwords after a refusal.
        // The spaces around it are trimmed before it is sent.
        typeInto(form->email(), QStringLiteral(" new+one@x.org "));
        QVERIFY(saveAuthScreen(window, "sign-up-filled-1280x800.png"));
        tap(form->submitButton());
        // The address travels in the query, so its plus sign becomes %2B and its at sign %40. A
        // bare plus could be read back as a space and the code would then be checked for another
        // address.
        QTRY_COMPARE(router.location(), QStringLiteral("/verify-email?flow=signup&email=new%2Bone%40x.org"));
        QTRY_VERIFY(shownWidgetOf<VerifyEmailScreen>(window));
        EmailVerificationForm *verify = shownWidgetOf<VerifyEmailScreen>(window)->form();
        // Waits for the mail before reading the list, since taking the last entry of an empty list
        // is not allowed. The count of one also shows that a single code was sent.
        QTRY_COMPARE(backend.server().mailedCodes("new+one@x.org").size(), 1);
        QTest::keyClicks(verify->codeField(), backend.server().mailedCodes("new+one@x.org").constLast());
        tap(verify->verifyButton());
        QTRY_COMPARE(router.location(), QStringLiteral("/bible"));
        // Signing up also completes onboarding, so a later start has no reason to show the welcome
        // page.
        QVERIFY(window.services()->onboardingStore().completed());
        QCOMPARE(auth.email(), QStringLiteral("new+one@x.org"));
        waitForSignInWork(window);
    }

    void withoutConfirmationSignUpGoesStraightIn()
    {
        // The backend is left at its default, which asks for no email confirmation. The sign-up
        // therefore yields a session at once and the code page is passed over.
        BootedBackend backend;
        QTemporaryDir data;
        MainWindow window;
        LectorioApp *app = bootPastOnboarding(window, data);
        QVERIFY(app);
        Router &router = app->router();
        router.push(QStringLiteral("/sign-up"));
        QTRY_VERIFY(shownWidgetOf<SignUpScreen>(window));
        SignUpScreen *page = shownWidgetOf<SignUpScreen>(window);
        // Consent comes first, because the form below it takes no taps until the switch is on.
        tap(page->consent()->toggle());
        typeInto(page->form()->email(), QStringLiteral("straight@x.org"));
        typeInto(page->form()->password(), QStringLiteral("Abcdefg1!"));
        typeInto(page->form()->confirmation(), QStringLiteral("Abcdefg1!"));
        tap(page->form()->submitButton());
        QTRY_COMPARE(router.location(), QStringLiteral("/bible"));
        QCOMPARE(window.services()->authStore().email(), QStringLiteral("straight@x.org"));
        waitForSignInWork(window);
    }

    void theLegalDocumentsOpenBeforeOnboarding()
    {
        BootedBackend backend;
        QTemporaryDir data;
        // A fresh start is prepared instead of booting past onboarding, since the test is about
        // what can be opened before that is done.
        prepareFreshBootedWindow(data.path(), ConnectionKind::wifi);
        MainWindow window;
        LectorioApp *app = bootIntoWindow(window);
        QVERIFY(app);
        Router &router = app->router();
        QTRY_VERIFY(shownWidgetOf<WelcomeScreen>(window));
        // The legal routes must open from the welcome page without being sent back to it; the
        // deletion test shows that an ordinary route is sent back.
        router.go(QStringLiteral("/legal/terms"));
        QTRY_VERIFY(shownWidgetOf<LegalDocumentScreen>(window));
        QCOMPARE(router.location(), QStringLiteral("/legal/terms"));
        QVERIFY(showsKitText(window, "Last updated: September 26, 2026"));
        router.go(QStringLiteral("/legal/privacy"));
        // Both documents use the same screen class, so its presence alone could still mean the
        // terms. The 10 privacy headings, against 16 in the terms, tell that the new document is
        // the one shown.
        QTRY_VERIFY(shownWidgetOf<LegalDocumentScreen>(window) &&
                    shownWidgetOf<LegalDocumentScreen>(window)->headings().size() == 10);
        QVERIFY(!window.services()->authStore().session());
    }

    void theSignedInPageNamesTheUser()
    {
        BootedBackend backend;
        QTemporaryDir data;
        MainWindow window;
        LectorioApp *app = bootPastOnboarding(window, data);
        QVERIFY(app);
        AuthStore &auth = window.services()->authStore();
        QVERIFY(signsUp(auth, QStringLiteral("named@x.org")));

        AccountScreen *account = openAccountFromTheRail(window);
        QVERIFY(account);
        // The session is already held, but the card may follow later, so it is waited for before
        // it is used.
        QTRY_VERIFY(account->identityCard());
        AccountIdentityCard *card = account->identityCard();
        QCOMPARE(card->shownEmail(), QStringLiteral("named@x.org"));
        // No name was given at sign-up, so the row shows an invitation and the action "Add"; after
        // the save below the same row shows the name and "Edit".
        QCOMPARE(card->nameRow()->shownName(), QStringLiteral("Add your name"));
        QCOMPARE(card->nameRow()->actionLabel(), QStringLiteral("Add"));
        for (const char *text : {"Name", "Signed in as", "Sync Status", "Connected", "Legal", "Delete account"})
            QVERIFY2(showsKitText(window, QString::fromUtf8(text)), text);
        QVERIFY(account->dangerZone());
        QVERIFY(saveAuthScreen(window, "account-signed-in-1280x800.png"));

        // The dialog: too short, too long, then a name with spaces around it.
        tap(card->nameRow());
        _DisplayNameDialog *dialog = waitForPanel<_DisplayNameDialog>(window);
        QVERIFY(dialog);
        // The field takes the focus by itself, so the user can type at once.
        QTRY_COMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->field()));
        QCOMPARE(dialog->field()->text(), QString());
        QCOMPARE(dialog->field()->placeholderText(), QStringLiteral("How the app should greet you"));
        QVERIFY(saveAuthScreen(window, "display-name-dialog-1280x800.png"));
        QTest::keyClicks(dialog->field(), QStringLiteral(" A "));
        // The outer spaces do not count, which leaves a single letter, and that is too short.
        // Return must obey the same rule as the button, so the dialog stays open.
        QVERIFY(!dialog->canSave());
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QVERIFY(shownWidgetOf<_DisplayNameDialog>(window) == dialog);
        dialog->field()->clear();
        // Types 51 letters and finds 50: the field cuts off at its limit while typing, so a name
        // that is too long cannot reach the save step.
        QTest::keyClicks(dialog->field(), QString(51, QLatin1Char('x')));
        QCOMPARE(dialog->field()->text().size(), 50);

        // A refused save keeps the dialog, its message and its buttons.
        backend.server().failTable(QStringLiteral("user_profiles"), "PATCH", 500);
        dialog->field()->clear();
        QTest::keyClicks(dialog->field(), QStringLiteral("  Ann "));
        tap(dialog->saveButton());
        QTRY_COMPARE(dialog->error()->message(),
                     std::optional<QString>("Couldn't save your name — check your connection and try again."));
        QVERIFY(dialog->canSave());
        QVERIFY(dialog->canCancel());
        // The store takes over a name only after the server has accepted it, so a refused save
        // leaves it empty.
        QCOMPARE(auth.displayName(), std::optional<QString>());

        // A status of 0 lifts the failure. The dialog still holds the typed name, so Return alone
        // repeats the save, and the name ends up trimmed to "Ann".
        backend.server().failTable(QStringLiteral("user_profiles"), "PATCH", 0);
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QTRY_VERIFY(!shownWidgetOf<_DisplayNameDialog>(window));
        QCOMPARE(auth.displayName(), std::optional<QString>("Ann"));
        // The card is fetched again instead of using the earlier pointer, which would dangle if
        // the page had rebuilt it.
        QTRY_VERIFY(account->identityCard());
        QCOMPARE(account->identityCard()->nameRow()->shownName(), QStringLiteral("Ann"));
        QCOMPARE(account->identityCard()->nameRow()->actionLabel(), QStringLiteral("Edit"));
        DesktopUtilityMenuButton *rail = shownWidgetOf<TabScaffold>(window)->rail()->accountButton();
        QTRY_COMPARE(rail->label(), QStringLiteral("Ann"));
        // Asks the server once more, because until now the shown name could have come from local
        // state alone.
        runToEnd(auth.refreshDisplayName());
        QCOMPARE(auth.displayName(), std::optional<QString>("Ann")); // read back from the profile

        // A sign-out elsewhere turns the page into the guest view at once.
        runToEnd(auth.signOut());
        // Checked without a wait: when the sign-out task has ended, the page must already have
        // changed.
        QVERIFY(account->guestView());
        QVERIFY(!account->identityCard());
        // Lets the work begun by signing in come to rest before the window and the backend go out
        // of scope.
        waitForSignInWork(window);
    }

    // A session kept from a run with a server, in a copy that has none, syncs
    // nothing: the card says so rather than "Connected".
    void theCardSaysWhetherAnythingSyncs_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QString>("status");
        QTest::newRow("a server set up") << QByteArray("http://127.0.0.1:9") << QStringLiteral("Connected");
        // The unfilled template address counts as no server, though it is a well-formed URL.
        QTest::newRow("no server set up") << QByteArray("https://YOUR_PROJECT.supabase.co") << QStringLiteral("Local only");
    }
    void theCardSaysWhetherAnythingSyncs()
    {
        QFETCH(QByteArray, server);
        QFETCH(QString, status);
        // The variable belongs to the whole process, so the old value is kept and put back right
        // after the card is built. The checks below then show that the card settles its status
        // while it is constructed.
        const QByteArray before = qgetenv("SUPABASE_URL");
        qputenv("SUPABASE_URL", server);
        int syncOpened = 0;
        AccountIdentityCard card(std::nullopt, QStringLiteral("kept@x.org"), [] {}, [&syncOpened] { ++syncOpened; });
        qputenv("SUPABASE_URL", before);
        QCOMPARE(card.shownStatus(), status);
        // Either way the status leads on to Sync & Backup.
        tap(card.syncRow());
        QCOMPARE(syncOpened, 1);
        // A name lives on the server: without one it is not offered, and the card says why.
        const bool connected = status == QStringLiteral("Connected");
        // The row exists only with a server, so the name is read from the card itself and not
        // through a pointer that may be null.
        QCOMPARE(card.nameRow() != nullptr, connected);
        QCOMPARE(card.shownName(), connected ? QStringLiteral("Add your name") : QStringLiteral("No name"));
        QCOMPARE(card.shownReason(), connected ? QString() : noAccountServerReason());
    }

    void anEndedSessionIsSaidAloud()
    {
        BootedBackend backend;
        QTemporaryDir data;
        MainWindow window;
        LectorioApp *app = bootPastOnboarding(window, data);
        QVERIFY(app);
        AuthStore &auth = window.services()->authStore();
        QVERIFY(signsUp(auth, QStringLiteral("ended@x.org")));
        // The server forgets the session; the next refresh is refused.
        backend.server().database().exec(QStringLiteral("DELETE FROM auth_refresh_tokens"));
        try {
            // The refusal may surface here as a backend error. It is swallowed because the test is
            // about what the user sees: the session gone and a notice over the window.
            runToEnd(SupabaseService::instance().client().auth().refreshSession());
        } catch (const BackendError &) {
        }
        QTRY_VERIFY(!auth.session());
        QTRY_VERIFY(SnackBar::shownOver(&window));
        SnackBar *told = SnackBar::shownOver(&window);
        QCOMPARE(told->message(), sessionEndedNotice());
        QVERIFY(saveAuthScreen(window, "session-ended-1280x800.png"));
        // Its action leads to signing in again.
        QVERIFY(told->actionButton());
        tap(told->actionButton());
        QTRY_COMPARE(app->router().location(), QStringLiteral("/sign-in"));
        waitForSignInWork(window);
    }

    void deletingTheAccountStartsOver()
    {
        BootedBackend backend;
        QTemporaryDir data;
        MainWindow window;
        LectorioApp *app = bootPastOnboarding(window, data);
        QVERIFY(app);
        Router &router = app->router();
        AuthStore &auth = window.services()->authStore();
        // Compares the error alone; the page opened below waits for the parts that need the
        // session.
        QVERIFY(!runToEnd(auth.signUp(QStringLiteral("leaving@x.org"), kAuthBootPassword)).error);
        const QDir documents(qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR"));
        for (const QString &folder : kLibraryFolders) {
            // Each folder gets a file, so the final check cannot pass on a folder that was never
            // there, and the wipe has to remove folders that are not empty.
            QVERIFY(documents.mkpath(folder));
            QFile file(documents.filePath(folder + QStringLiteral("/item.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{}");
        }

        AccountScreen *account = openAccountFromTheRail(window);
        QVERIFY(account);
        // This part is shown to signed-in users only, so its arrival also means that the page has
        // noticed the session.
        QTRY_VERIFY(account->dangerZone());
        tap(account->dangerZone()->deleteButton());
        DeleteAccountSheet *sheet = waitForPanel<DeleteAccountSheet>(window);
        QVERIFY(sheet);
        QCOMPARE(sheet->deleteLabel(), QStringLiteral("Delete my account"));
        QVERIFY(showsKitText(window, "Delete your account?"));
        QVERIFY(saveAuthScreen(window, "delete-account-sheet-1280x800.png"));

        typeInto(sheet->confirmation(), QStringLiteral("delete"));
        // The typed word is right, so only the password can stop the deletion. The session and the
        // files must both survive the refusal.
        typeInto(sheet->password(), QStringLiteral("wrong-pass"));
        tap(sheet->deleteButton());
        QTRY_COMPARE(sheet->message(), std::optional<QString>("Incorrect password."));
        QVERIFY(auth.session());
        QVERIFY(QFileInfo::exists(documents.filePath(QStringLiteral("letters/item.json"))));

        // A delete call that outlasts its limit removes nothing here.
        backend.server().setFunctionHandler("delete-account", [](const Json &) {
            // The reply is held back for 400 ms against a limit of 40 ms, so the call runs out of
            // time long before the answer comes.
            return Json{{"status", 200}, {"body", "{}"}, {"headDelayMs", 400}};
        });
        auth.setDeleteAccountLimit(40ms);
        // The typed word is still in place from the first try; only the password has to be
        // replaced.
        typeInto(sheet->password(), kAuthBootPassword);
        tap(sheet->deleteButton());
        QTRY_COMPARE(sheet->message(),
                     std::optional<QString>("The delete request is taking longer than expected. Check your connection, "
                                            "then reopen this screen to confirm."));
        // After a timeout the outcome on the server is unknown, so files and onboarding are left
        // alone and the message asks the user to look again.
        QVERIFY(QFileInfo::exists(documents.filePath(QStringLiteral("hymnals/item.json"))));
        QVERIFY(window.services()->onboardingStore().completed());
        // An empty handler takes the slow reply away, and the limit goes back to its normal value,
        // since both would otherwise hold for the next press too.
        backend.server().setFunctionHandler("delete-account", {});
        auth.setDeleteAccountLimit(AuthStore::kDeleteAccountLimit);

        // Pressed again, with the backend answering in time.
        tap(sheet->deleteButton());
        // This wait has 20 seconds because deletion, wiping, resetting and the change of page all
        // have to finish within it.
        QTRY_COMPARE_WITH_TIMEOUT(router.location(), QStringLiteral("/welcome"), 20000);
        QTRY_VERIFY(!shownWidgetOf<DeleteAccountSheet>(window));
        QVERIFY(!auth.session());
        // Signing in from outside must fail as well. A missing session alone would only show that
        // this program signed out, not that the account is gone from the server.
        QVERIFY(!signsIn(backend, QStringLiteral("leaving@x.org")));
        for (const QString &folder : kLibraryFolders)
            QVERIFY2(!documents.exists(folder), qPrintable(folder));
        // The installers must be idle again, because the content they had fetched was just wiped.
        const LibraryBulkInstallController &bulk = window.services()->libraryBulkInstallController();
        QCOMPARE(bulk.starterKitState(), BulkInstallState::idle);
        QCOMPARE(bulk.samplesState(), BulkInstallState::idle);
        QVERIFY(!window.services()->onboardingStore().completed());
        // A missing value reads as true here and fails, so the reset must have stored false and
        // not merely removed the key.
        QVERIFY(!PreferenceStore::instance().getBool(QStringLiteral("intro_completed_v1")).value_or(true));
        QTRY_VERIFY(shownWidgetOf<WelcomeScreen>(window));
        // Onboarding starts at its first page, not where an earlier run left off.
        QCOMPARE(shownWidgetOf<WelcomeScreen>(window)->currentPage(), 0);
        QVERIFY(saveAuthScreen(window, "welcome-after-delete-1280x800.png"));
        // The way back into the program is closed too: with onboarding reset, the router sends
        // this route to the welcome page.
        router.go(QStringLiteral("/bible"));
        QTRY_COMPARE(router.location(), QStringLiteral("/welcome"));
    }
};

LECTORIO_TEST(AccountScreensBootTest)

#include "account_screens_boot_test.moc"
