/*
 * Tests the pieces of sign-up and account deletion without booting the program: password and email
 * rules, date format, legal texts, the email form and the deletion sheet. Rule tests are
 * table-driven, with a data slot filling rows for the slot of the same name. The form reports
 * through a callback that collects what was submitted. The sheet runs on a fake flow whose steps
 * write their names into a shared log and return answers set by the test, so both the order of the
 * steps and the point where a refusal stops them can be compared.
 */
#include "auth_field_typing.h"
#include "features/auth/application/account_deletion_flow.h"
#include "features/auth/application/password_rules.h"
#include "features/auth/domain/legal_documents.h"
#include "features/auth/presentation/widgets/account_identity_card.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/delete_account_sheet.h"
#include "features/auth/presentation/widgets/email_password_section.h"
#include "features/auth/presentation/widgets/password_strength_views.h"
#include "shared/widgets/effects/animated_opacity.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// What the fake flow was asked, and what it answers.
struct FlowLog {
    // Filled in call order, and the password step adds the typed text, so one list shows what ran,
    // in which order and with what input.
    QStringList calls;
    // For this and the two answers below, an empty optional lets the flow go on and a text is the
    // refusal.
    std::optional<QString> passwordAnswer;
    std::optional<QString> reauthAnswer;
    std::optional<QString> deleteAnswer;
};

// The arguments are taken by value because a coroutine keeps its own copies of them, while
// references could outlive the lambda call that made them.
QCoro::Task<OptionalMessage> answer(std::shared_ptr<FlowLog> log, QString call, std::optional<QString> value)
{
    log->calls.append(call);
    co_return value;
}

QCoro::Task<> note(std::shared_ptr<FlowLog> log, QString call)
{
    log->calls.append(call);
    co_return;
}

// Each lambda holds the shared log and reads its answer when it is called, not when the flow is
// built. A test can therefore change an answer between two taps on the same sheet.
AccountDeletionFlow fakeFlow(std::shared_ptr<FlowLog> log, std::optional<QString> provider)
{
    return {
        .provider = std::move(provider),
        .verifyPassword = [log](QString password) { return answer(log, "password:" + password, log->passwordAnswer); },
        .reauthenticate = [log] { return answer(log, "reauthenticate", log->reauthAnswer); },
        .deleteAccount = [log] { return answer(log, "delete", log->deleteAnswer); },
        .wipeLocalData = [log] { return note(log, "wipe"); },
        .resetOnboarding = [log] { return note(log, "onboarding"); },
    };
}

} // namespace

// The rules, formats and forms of sign-up and of the account page, alone.
class AccountPiecesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void strengthFollowsTheRules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("bars");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("special");
        // Each rule met fills one bar. "abcdefgh" meets length and lower case, which gives 2;
        // adding "A", "1" and "!" in turn gives 3, 4 and 5. With no bar filled the label is empty,
        // not "Weak".
        QTest::newRow("empty") << "" << 0 << "" << false;
        QTest::newRow("eight lower-case") << "abcdefgh" << 2 << "Weak" << false;
        QTest::newRow("an upper-case letter") << "abcdefghA" << 3 << "Fair" << false;
        QTest::newRow("a digit") << "abcdefghA1" << 4 << "Good" << false;
        QTest::newRow("a mark") << "abcdefghA1!" << 5 << "Strong" << true;
        QTest::newRow("letters and digits") << "Abcdefg1" << 4 << "Good" << false;
        // Five characters miss the length rule, so the two bars come from the lower-case letters
        // and the space.
        QTest::newRow("a space counts as special") << "ab cd" << 2 << "Weak" << true;
        // One bar only: the accented letter meets the special rule but is not counted as a
        // lower-case letter.
        QTest::newRow("an accented letter counts as special") << "é" << 1 << "Weak" << true;
    }
    void strengthFollowsTheRules()
    {
        QFETCH(QString, password);
        QFETCH(int, bars);
        QFETCH(QString, label);
        QFETCH(bool, special);
        _StrengthMeter meter;
        meter.setPassword(password);
        QCOMPARE(meter.filledBars(), bars);
        QCOMPARE(meter.label(), label);
        QCOMPARE(_hasSpecial(password), special);
    }

    void emailPattern_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "a@b.co" << true;
        // Outer white space, tabs included, does not spoil an address, whereas the rows below show
        // that white space inside it does.
        QTest::newRow("spaces around") << "  a+b@x.org\t" << true;
        QTest::newRow("no dot after the at") << "a.b@co" << false;
        QTest::newRow("two at signs") << "a@b@c.org" << false;
        QTest::newRow("inner space") << "a b@c.org" << false;
        QTest::newRow("inner no-break space") << QString::fromUtf8("a\u00a0b@c.org") << false;
        QTest::newRow("empty") << "" << false;
    }
    void emailPattern()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(_isEmailValid(email), valid);
    }

    void createAccountWaitsForACompleteForm()
    {
        QStringList submitted;
        EmailPasswordSection section(false, [&submitted](const QString &email, const QString &password) {
            submitted << email << password;
        });
        section.resize(480, 600);
        section.show();
        const auto enabled = [&section] { return section.submitButton()->isActive(); };
        // An empty form starts disabled and faded; the fade is compared by its target, so the test
        // need not wait for an animation.
        QVERIFY(!enabled());
        QCOMPARE(section.submitFade()->target(), 0.4);

        typeInto(section.email(), QStringLiteral(" new@example.org "));
        typeInto(section.password(), QStringLiteral("Abcdefg1"));
        typeInto(section.confirmation(), QStringLiteral("Abcdefg1"));
        QVERIFY(!enabled()); // no special character
        // "Abcdefg1" has eight characters, both cases and a digit, so the special character is
        // what still holds the form back. The lines have a fixed order, with the match of the two
        // passwords last.
        const QList<PasswordRequirement> lines = section.checklist()->requirements();
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[4].label, QStringLiteral("One special character"));
        QVERIFY(!lines[4].met);
        QCOMPARE(lines[5].label, QStringLiteral("Passwords match"));
        QVERIFY(lines[5].met);

        typeInto(section.password(), QStringLiteral("Abcdefg1!"));
        // The confirmation is compared exactly, unlike the email, whose outer spaces are ignored:
        // "Abcdefg1!" and the same text with a space after it do not match.
        typeInto(section.confirmation(), QStringLiteral("Abcdefg1! "));
        QVERIFY(!enabled()); // the trailing space
        tap(section.submitButton());
        QVERIFY(submitted.isEmpty());

        typeInto(section.confirmation(), QStringLiteral("Abcdefg1!"));
        QVERIFY(enabled());
        QCOMPARE(section.submitFade()->target(), 1.0);
        // The passwords are complete by now, so the button goes off because of the email alone.
        typeInto(section.email(), QStringLiteral("new@example"));
        QVERIFY(!enabled());
        typeInto(section.email(), QStringLiteral(" new@example.org "));

        section.setBusy(true);
        QVERIFY(!enabled());
        QVERIFY(section.submitButton()->isBusy());
        // Calls the submit step directly, past the disabled button, to show that the step itself
        // refuses while the form is busy. Otherwise another route to it could send the form twice.
        section._submit();
        QVERIFY(submitted.isEmpty());
        section.setBusy(false);
        tap(section.submitButton());
        // The email arrives trimmed although the field held spaces around it, and the password
        // arrives as typed. One pair in the list also proves a single submission.
        QCOMPARE(submitted, (QStringList{"new@example.org", "Abcdefg1!"}));
    }

    // Return, typed into the window as a user types, goes on to the next empty field and in the
    // last one creates the account, as the button does.
    void returnGoesOnThenCreatesTheAccount_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("the keypad's Enter") << int(Qt::Key_Enter);
    }
    void returnGoesOnThenCreatesTheAccount()
    {
        QFETCH(int, key);
        // The keypad's Enter carries the keypad modifier on a real keyboard, so the key event is
        // built with it.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QStringList submitted;
        EmailPasswordSection section(false, [&submitted](const QString &email, const QString &password) {
            submitted << email << password;
        });
        section.resize(480, 600);
        section.show();
        // Focus moves only take effect in an active window, so the typing has to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(&section));
        const auto typeOnWindow = [&section](const QString &text) {
            // Keys go to the window, not to a named field, so the text lands wherever the focus
            // is. The Latin-1 conversion limits this helper to simple text such as the ASCII
            // strings used here.
            for (const QChar c : text)
                QTest::keyClick(section.windowHandle(), c.toLatin1());
        };
        section.email()->edit()->setFocus();
        typeOnWindow(QStringLiteral("new@example.org"));
        QTest::keyClick(section.windowHandle(), Qt::Key(key), modifiers);
        QTRY_VERIFY(section.password()->edit()->hasFocus());
        typeOnWindow(QStringLiteral("Abcdefg1!"));
        QTest::keyClick(section.windowHandle(), Qt::Key(key), modifiers);
        QTRY_VERIFY(section.confirmation()->edit()->hasFocus());
        // Return in the password field must only move on, since the confirmation is still empty.
        QVERIFY(submitted.isEmpty());
        typeOnWindow(QStringLiteral("Abcdefg1!"));
        QTest::keyClick(section.windowHandle(), Qt::Key(key), modifiers);
        QCOMPARE(submitted, (QStringList{"new@example.org", "Abcdefg1!"}));
    }

    void shortDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("march") << QDate(2025, 3, 7) << "Mar 7, 2025";
        QTest::newRow("new year") << QDate(2026, 1, 1) << "Jan 1, 2026";
        QTest::newRow("new year's eve") << QDate(2025, 12, 31) << "Dec 31, 2025";
    }
    void shortDates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(_formatDate(date), text);
    }

    void legalDocumentsKeepTheirSectionsInOrder()
    {
        QStringList terms;
        for (const LegalSection &section : termsOfService().sections)
            terms << section.heading;
        // The count with the first and last heading guards the terms; the shorter privacy list is
        // compared in full below, so a changed, added or moved heading fails here.
        QCOMPARE(terms.size(), 16);
        QCOMPARE(terms.first(), QStringLiteral("Eligibility"));
        QCOMPARE(terms.last(), QStringLiteral("Contact"));
        QStringList privacy;
        for (const LegalSection &section : privacyPolicy().sections)
            privacy << section.heading;
        QCOMPARE(privacy, (QStringList{"Information we collect", "How we use your information",
                                       "Sign in with Google and Apple", "How we share information",
                                       "Storage, security, and international transfers", "Retention and deletion",
                                       "Your rights and choices", "Children", "Changes to this policy", "Contact"}));
        // The first privacy section has no opening paragraphs and the fourth has text after its
        // main content, so code that shows sections must cope with both shapes.
        QVERIFY(privacyPolicy().sections.first().paragraphs.isEmpty());
        QVERIFY(!privacyPolicy().sections[3].trailingParagraphs.isEmpty());
        QVERIFY(termsOfService().sections.last().paragraphs.first().contains(QStringLiteral("@")));
    }

    void theTypedConfirmationGuardsEverything_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        QTest::newRow("lower case") << "delete" << true;
        QTest::newRow("spaces around") << " Delete " << true;
        QTest::newRow("longer word") << "DELETED" << false;
        QTest::newRow("empty") << "" << false;
    }
    void theTypedConfirmationGuardsEverything()
    {
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        auto log = std::make_shared<FlowLog>();
        // With no provider known, the sheet falls back to asking for the password, as the steps
        // logged below show.
        DeleteAccountSheet sheet(fakeFlow(log, std::nullopt), nullptr);
        sheet.show();
        typeInto(sheet.confirmation(), typed);
        typeInto(sheet.password(), QStringLiteral("pw"));
        tap(sheet.deleteButton());
        if (passes) {
            // The order matters: the password is checked first, the account is deleted next, and
            // only then is local data wiped and onboarding reset.
            QTRY_COMPARE(log->calls, (QStringList{"password:pw", "delete", "wipe", "onboarding"}));
        } else {
            // The password is filled in here too, so the message shows that the typed word is
            // checked before anything else. It needs no wait because no step of the flow is
            // started.
            QCOMPARE(sheet.message(), std::optional<QString>("Type DELETE to confirm."));
            QVERIFY(log->calls.isEmpty());
        }
    }

    void passwordAccountsConfirmByPassword()
    {
        auto log = std::make_shared<FlowLog>();
        DeleteAccountSheet sheet(fakeFlow(log, QStringLiteral("email")), nullptr);
        sheet.show();
        QCOMPARE(sheet.deleteLabel(), QStringLiteral("Delete my account"));
        QVERIFY(sheet.password());
        typeInto(sheet.confirmation(), QStringLiteral("DELETE"));
        // The right word is typed but the password is left empty, so the sheet answers by itself
        // and the flow is not asked.
        tap(sheet.deleteButton());
        QCOMPARE(sheet.message(), std::optional<QString>("Enter your password to confirm."));
        QVERIFY(log->calls.isEmpty());

        // Any refusal reads the same; a password of spaces is still sent.
        log->passwordAnswer = QStringLiteral("Invalid login credentials");
        // Only a truly empty password is stopped in the sheet. Two spaces reach the flow
        // untrimmed, as "password:  " in the log shows.
        typeInto(sheet.password(), QStringLiteral("  "));
        tap(sheet.deleteButton());
        QTRY_COMPARE(sheet.message(), std::optional<QString>("Incorrect password."));
        QCOMPARE(log->calls, QStringList{"password:  "});
        QVERIFY(!sheet.isBusy());

        log->calls.clear();
        // The password now passes and the deletion is refused instead. Both fields keep their text
        // from the last try, so another tap is enough, and this time the refusal is shown word for
        // word.
        log->passwordAnswer.reset();
        log->deleteAnswer = QStringLiteral("Could not delete your account: boom");
        tap(sheet.deleteButton());
        QTRY_COMPARE(sheet.message(), log->deleteAnswer);
        QCOMPARE(log->calls, (QStringList{"password:  ", "delete"})); // nothing local removed
    }

    void providerAccountsSignInAgain_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::newRow("google") << "google" << "Confirm with Google & delete" << "You'll re-confirm with Google to continue.";
        QTest::newRow("apple") << "apple" << "Confirm with Apple & delete" << "You'll re-confirm with Apple to continue.";
    }
    void providerAccountsSignInAgain()
    {
        QFETCH(QString, provider);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        auto log = std::make_shared<FlowLog>();
        // A refused sign-in must end the flow, so the log below holds this one step and no
        // deletion.
        log->reauthAnswer = QStringLiteral("Re-authentication timed out. Please try again.");
        DeleteAccountSheet sheet(fakeFlow(log, provider), nullptr);
        sheet.show();
        QCOMPARE(sheet.deleteLabel(), label);
        QCOMPARE(sheet.flow().secondFactorHint(), hint);
        // The password field does not exist for these accounts, so callers must expect a null
        // pointer.
        QVERIFY(!sheet.password());
        typeInto(sheet.confirmation(), QStringLiteral("delete"));
        tap(sheet.deleteButton());
        QTRY_COMPARE(sheet.message(), log->reauthAnswer);
        QCOMPARE(log->calls, QStringList{"reauthenticate"});
    }
};

LECTORIO_TEST(AccountPiecesTest)

#include "account_pieces_test.moc"
