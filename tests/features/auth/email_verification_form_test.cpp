/*
 * Shows the verification form over a real AuthStore and a local backend that demands confirmation,
 * and plays the user by clicking, typing and pasting. The rig signs an account up before the form
 * exists, so one code has been mailed by the time a test starts. The countdown runs on timers
 * moved by hand and takes no real time, while answers from the backend are waited for with the
 * QTRY macros.
 */
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_code_field.h"
#include "shared/widgets/text/kit_text.h"
#include "features/auth/presentation/widgets/email_verification_form.h"
#include "support/local_backend_env.h"
#include "shared/state/auth_store.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

struct VerificationRig {
    explicit VerificationRig(bool sendCodeOnOpen)
        : env([] {
              local::LocalBackendOptions options;
              options.requireEmailConfirmation = true;
              return options;
          }()),
          client(env.newClient())
    {
        auth.setClient(client.get());
        auth.initialize();
        runToEnd(auth.signUp(kEmail, QStringLiteral("secret-pass")));
        // Captures the rig's own address, so the rig has to stay where it was built.
        EmailVerificationForm::Verified verified = [this] { return noteVerified(&verifiedCount); };
        form = std::make_unique<EmailVerificationForm>(auth, kEmail, verified, sendCodeOnOpen, timers.factory());
        form->show();
    }
    // The counter is passed as a parameter, which the coroutine keeps for itself, so it does not
    // depend on the captures of the lambda that called it.
    static QCoro::Task<> noteVerified(int *count)
    {
        ++*count;
        co_return;
    }
    [[nodiscard]] int codesMailed() { return int(env.server().mailedCodes(kEmail).size()); }

    static inline const QString kEmail = QStringLiteral("verify@example.org");
    TempPreferences prefs;
    LocalBackendEnv env;
    std::unique_ptr<BackendClient> client;
    AuthStore auth;
    ManualTimers timers;
    int verifiedCount = 0;
    // Declared last and so destroyed first, while the store and the timers it was given still
    // exist.
    std::unique_ptr<EmailVerificationForm> form;
};

} // namespace

class EmailVerificationFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signInFlowSendsOneCodeThenCountsDown()
    {
        VerificationRig rig(true);
        // The form's own code is not sent within the constructor, so only the first mail is there
        // and the button has no countdown yet.
        QCOMPARE(rig.codesMailed(), 1); // the sign-up's own
        QCOMPARE(rig.form->resendButton()->text(), QStringLiteral("Resend code"));
        QTRY_COMPARE(rig.codesMailed(), 2);
        QTRY_COMPARE(rig.form->resendButton()->text(), QStringLiteral("Resend code in 60s"));
        QVERIFY(!rig.form->resendButton()->isEnabled());
        // Steps from 59 down to 1; the sixtieth second, after the loop, brings the plain label
        // back and must leave no timer pending.
        for (int left = 59; left >= 1; --left) {
            rig.timers.advance(1s);
            QCOMPARE(rig.form->resendButton()->text(), QStringLiteral("Resend code in %1s").arg(left));
        }
        rig.timers.advance(1s);
        QCOMPARE(rig.form->resendButton()->text(), QStringLiteral("Resend code"));
        QVERIFY(rig.form->resendButton()->isEnabled());
        QCOMPARE(rig.timers.pending(), 0);

        // A resend waits for its answer before another can go.
        rig.form->resendButton()->click();
        QVERIFY(!rig.form->resendButton()->isEnabled());
        // A direct call gets past the disabled button, so the form itself has to ignore it. The
        // total of 3 is the sign-up's code, the opening one and a single resend.
        rig.form->resend();
        QTRY_COMPARE(rig.form->cooldown(), 60);
        QCOMPARE(rig.codesMailed(), 3);
    }

    void signUpFlowSendsNothingAndStartsTheCooldown()
    {
        VerificationRig rig(false);
        // The sign-up has just mailed a code, so the wait applies from the start.
        QCOMPARE(rig.form->resendButton()->text(), QStringLiteral("Resend code in 60s"));
        // Gives a send queued on the event loop the chance to start, before the count shows that
        // there was none.
        QCoreApplication::processEvents();
        QCOMPARE(rig.codesMailed(), 1);
    }

    void theCodeFieldKeepsOnlyDigits()
    {
        VerificationRig rig(false);
        AuthCodeField *field = rig.form->codeField();
        // Named above, so that the name stays once digits replace the placeholder.
        QVERIFY(field->label());
        QCOMPARE(field->label()->text(), QStringLiteral("Code"));
        QTest::keyClicks(field, QStringLiteral("ab1c2"));
        QCOMPARE(field->text(), QStringLiteral("12"));
        field->clear();
        // Eleven digits are typed and the last is dropped, as the field holds ten.
        QTest::keyClicks(field, QStringLiteral("12345678901"));
        QCOMPARE(field->text(), QStringLiteral("1234567890"));
        field->clear();
        // Pasted text does not arrive key by key, so the filter has to work on it as well: "12-34
        // 56" becomes 123456.
        QApplication::clipboard()->setText(QStringLiteral("12-34 56"));
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("123456"));
    }

    void shortAndWrongCodesKeepTheFormOpen()
    {
        VerificationRig rig(false);
        QTest::keyClicks(rig.form->codeField(), QStringLiteral("12345"));
        rig.form->verify();
        QCOMPARE(rig.form->message(), std::optional<QString>("Enter the full code from your email."));
        // Five digits are turned down on the spot, without a request to wait for.
        QVERIFY(!rig.form->isVerifying());

        rig.form->codeField()->setText(QStringLiteral("000000"));
        rig.form->verify();
        // verify() returns before the answer arrives, so the locked state can be seen here.
        QVERIFY(rig.form->isVerifying());
        QVERIFY(!rig.form->codeField()->isEnabled());
        QTRY_VERIFY(!rig.form->isVerifying());
        QCOMPARE(rig.form->message(), std::optional<QString>("Token has expired or is invalid"));
        // The refused code stays in the field, so that the user can correct it.
        QCOMPARE(rig.form->codeField()->text(), QStringLiteral("000000"));
        QCOMPARE(rig.verifiedCount, 0);

        rig.form->codeField()->setText(rig.env.server().mailedCodes(VerificationRig::kEmail).constLast());
        rig.form->verify();
        QTRY_COMPARE(rig.verifiedCount, 1);
        // Success does not unlock the form, which keeps a second code from being sent while the
        // host leaves the page.
        QVERIFY(rig.form->isVerifying()); // while the host moves on
        QVERIFY(rig.auth.session());
    }
};

LECTORIO_TEST(EmailVerificationFormTest)

#include "email_verification_form_test.moc"
