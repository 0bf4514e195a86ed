/*
 * Signs in through the provider form and through mailed codes over raw HTTP, and checks who ends
 * up with an account, a redirect or admin rights. A provider sign-in takes two posts: the first,
 * with the key and an address, mails a code; the second sends that code back and is answered by a
 * redirect from which the user is found. The admin tests prove an address by code too, through
 * password recovery and sign-up confirmation. Each test starts its own backend, so accounts and
 * mailed codes do not carry over between tests or data rows.
 */
#include "admin_billing_function.h"
#include "mailed_code_client.h"
#include "support/test_registry.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace lectorio;
using lectorio::test::RawBackend;

using namespace lectorio::test;

class ProviderSignInTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFormCarriesTheKeyAndAskedForNothingElse()
    {
        RawBackend backend;
        // Written by hand because send() would pass the publishable key to rawRequest; here the
        // form is fetched with no header but Host.
        const local::RawAnswer form = backend.sendBytes("GET " + providerTarget() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QCOMPARE(form.status, 200);
        QVERIFY(form.body.contains("name=\"apikey\" value=\"local-publishable-key\""));
        QVERIFY(form.body.contains("name=\"email\""));
    }

    void anAddressAloneSignsNobodyIn_data()
    {
        // The column names must match the QFETCH names in the test this table feeds, which runs
        // once for each row.
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("withKey");
        QTest::newRow("existing address, no key") << true << false;
        QTest::newRow("existing address, with the key") << true << true;
        QTest::newRow("new address, no key") << false << false;
        QTest::newRow("new address, with the key") << false << true;
    }
    void anAddressAloneSignsNobodyIn()
    {
        QFETCH(bool, existing);
        QFETCH(bool, withKey);
        RawBackend backend;
        const QString email = QStringLiteral("victim@example.org");
        if (existing)
            QVERIFY(!backend.signUp(email).userId.isEmpty());
        const local::RawAnswer answer = browserPost(backend, (withKey ? keyField(backend) + '&' : QByteArray()) + formField("email", email));
        QCOMPARE(answer.status, withKey ? 200 : 401);
        QVERIFY(!answer.head.contains("code="));
        // With the key the address gets a code; no account is made before it comes back.
        QCOMPARE(backend.server().mailedCodes(email).size(), withKey ? 1 : 0);
        // Counted before the guesses and again after them: an address with an account stays at 1
        // and a new one at 0, so a refused post neither adds an account nor doubles one.
        QCOMPARE(accountsFor(backend, email), existing ? 1 : 0);
        // A made-up code, or none, signs in nobody either.
        for (const QByteArray &code : {QByteArray("000000"), QByteArray("")}) {
            const local::RawAnswer guessed =
                browserPost(backend, keyField(backend) + '&' + formField("email", email) + "&code=" + code);
            QVERIFY(guessed.status != 303);
            QVERIFY(!guessed.head.contains("code="));
        }
        QCOMPARE(accountsFor(backend, email), existing ? 1 : 0);
    }

    void theMailedCodeSignsInTheAccountOfItsAddress()
    {
        RawBackend backend;
        const QString ann = QStringLiteral("ann@example.org");
        const QString annId = backend.signUp(ann).userId;
        QVERIFY(browserPost(backend, keyField(backend) + '&' + formField("email", ann)).status == 200);
        // constLast() must not be called on an empty list, so the code is read only after the post
        // that mails it.
        const QString code = backend.server().mailedCodes(ann).constLast();

        // Ann's code does not sign in another address, nor without the key.
        QCOMPARE(browserPost(backend, keyField(backend) + '&' + formField("email", "eve@example.org") + '&' + formField("code", code)).status, 403);
        QCOMPARE(browserPost(backend, formField("email", ann) + '&' + formField("code", code)).status, 401);

        // The two refusals above must leave the code usable, since the same code has to succeed
        // here. Comparing with the id from sign-up shows that Ann's existing account is entered,
        // not a second one made for her address.
        QCOMPARE(userOfRedirect(backend, browserPost(backend, keyField(backend) + '&' + formField("email", ann) + '&' + formField("code", code))), annId);
        // Spent: the same code again is refused.
        QCOMPARE(browserPost(backend, keyField(backend) + '&' + formField("email", ann) + '&' + formField("code", code)).status, 403);

        // A new address proved the same way gets a new account of that provider.
        const QString newcomer = QStringLiteral("New@Example.org");
        QCOMPARE(browserPost(backend, keyField(backend) + '&' + formField("email", newcomer)).status, 200);
        const QString newId = userOfRedirect(
            backend, browserPost(backend, keyField(backend) + '&' + formField("email", newcomer) + '&' +
                                              formField("code", backend.server().mailedCodes(newcomer).constLast())));
        QVERIFY(!newId.isEmpty());
        QVERIFY(newId != annId);
        QCOMPARE(accountsFor(backend, newcomer.toLower()), 1);
    }

    void theAdminAddressCountsOnlyOnceProved()
    {
        RawBackend backend;
        // Allowed with capitals but signed up in lower case: the last check passes only if both
        // spellings count as one address.
        local::allowAdminEmail(backend.server(), QStringLiteral("Boss@Example.org"));
        const QString boss = QStringLiteral("boss@example.org");
        // This server confirms nothing: whoever signs up first with the address is not yet the admin.
        const auto squatter = backend.signUp(boss);
        // Checked first, because with an empty token the next check could pass for the wrong
        // reason.
        QVERIFY(!squatter.accessToken.isEmpty());
        QVERIFY(!isAdmin(backend, squatter.accessToken));

        // A password reset's code proves the address.
        QCOMPARE(backend.send("POST", "/auth/v1/recover", {}, R"({"email":"boss@example.org"})").status, 200);
        const QByteArray proved = verifiedToken(backend, boss, QStringLiteral("recovery"), backend.server().mailedCodes(boss).constLast());
        QVERIFY(!proved.isEmpty());
        QVERIFY(isAdmin(backend, proved));
    }

    void aConfirmedSignUpProvesTheAdminAddress()
    {
        local::LocalBackendOptions options;
        // Set before the backend exists, since RawBackend takes the options over and starts the
        // server in its constructor.
        options.requireEmailConfirmation = true;
        RawBackend backend(options);
        local::allowAdminEmail(backend.server(), QStringLiteral("boss@example.org"));
        const local::RawAnswer signedUp =
            backend.send("POST", "/auth/v1/signup", {}, R"({"email":"boss@example.org","password":"secret-pass"})");
        QCOMPARE(signedUp.status, 200);
        QVERIFY(!signedUp.body.contains("access_token"));
        const QByteArray token = verifiedToken(backend, QStringLiteral("boss@example.org"), QStringLiteral("signup"),
                                               backend.server().mailedCodes(QStringLiteral("boss@example.org")).constLast());
        QVERIFY(isAdmin(backend, token));
    }
};

LECTORIO_TEST(ProviderSignInTest)
#include "provider_sign_in_test.moc"
