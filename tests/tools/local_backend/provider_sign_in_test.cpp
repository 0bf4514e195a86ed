#include "admin_billing_function.h"
#include "raw_backend_fixture.h"
#include "support/test_registry.h"

#include <QCryptographicHash>
#include <QTest>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace lectorio;
using lectorio::test::RawBackend;

namespace {

const QByteArray kVerifier(43, 'v');

QByteArray providerTarget()
{
    const QByteArray challenge = QCryptographicHash::hash(kVerifier, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return "/auth/v1/authorize?provider=google&code_challenge=" + challenge +
           "&code_challenge_method=s256&redirect_to=" + QUrl::toPercentEncoding("lectorio://auth-callback");
}

// What the browser posts: a form and no key header.
local::RawAnswer browserPost(const RawBackend &backend, const QByteArray &form)
{
    return backend.sendBytes("POST " + providerTarget() +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: " +
                             QByteArray::number(form.size()) + "\r\n\r\n" + form);
}

QByteArray field(const char *name, const QString &value) { return name + ("=" + QUrl::toPercentEncoding(value)); }

QByteArray keyField(RawBackend &backend) { return field("apikey", backend.server().options().publishableKey); }

// The user a redirect's code signs in, or empty.
QString userOfRedirect(const RawBackend &backend, const local::RawAnswer &answer)
{
    const int at = answer.head.indexOf("code=");
    if (answer.status != 303 || at < 0)
        return {};
    const QByteArray code = QByteArray::fromPercentEncoding(answer.head.mid(at + 5, answer.head.indexOf("\r\n", at) - at - 5));
    const QByteArray body = QByteArray::fromStdString(
        nlohmann::json{{"auth_code", code.toStdString()}, {"code_verifier", kVerifier.toStdString()}}.dump());
    const local::RawAnswer session = backend.send("POST", "/auth/v1/token?grant_type=pkce", {}, body);
    if (session.status != 200)
        return {};
    return QString::fromStdString(nlohmann::json::parse(session.body.toStdString())["user"].value("id", std::string()));
}

qint64 accountsFor(RawBackend &backend, const QString &email)
{
    const auto rows = backend.server().database().query(QStringLiteral("SELECT COUNT(*) FROM auth_users WHERE email = ?"), {email});
    return std::get<qint64>(rows[0][0]);
}

bool isAdmin(const RawBackend &backend, const QByteArray &accessToken)
{
    const local::RawAnswer answer = backend.send("POST", "/functions/v1/admin-billing", accessToken, R"({"action":"whoami"})");
    return answer.status == 200 && nlohmann::json::parse(answer.body.toStdString()).value("isAdmin", false);
}

QByteArray verifiedToken(const RawBackend &backend, const QString &email, const QString &type, const QString &code)
{
    const QByteArray body = QByteArray::fromStdString(
        nlohmann::json{{"email", email.toStdString()}, {"type", type.toStdString()}, {"token", code.toStdString()}}.dump());
    const local::RawAnswer answer = backend.send("POST", "/auth/v1/verify", {}, body);
    return answer.status == 200
               ? QByteArray::fromStdString(nlohmann::json::parse(answer.body.toStdString()).value("access_token", std::string()))
               : QByteArray();
}

} // namespace

class ProviderSignInTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFormCarriesTheKeyAndAskedForNothingElse()
    {
        RawBackend backend;
        const local::RawAnswer form = backend.sendBytes("GET " + providerTarget() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QCOMPARE(form.status, 200);
        QVERIFY(form.body.contains("name=\"apikey\" value=\"local-publishable-key\""));
        QVERIFY(form.body.contains("name=\"email\""));
    }

    void anAddressAloneSignsNobodyIn_data()
    {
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
        const local::RawAnswer answer = browserPost(backend, (withKey ? keyField(backend) + '&' : QByteArray()) + field("email", email));
        QCOMPARE(answer.status, withKey ? 200 : 401);
        QVERIFY(!answer.head.contains("code="));
        // With the key the address gets a code; no account is made before it comes back.
        QCOMPARE(backend.server().mailedCodes(email).size(), withKey ? 1 : 0);
        QCOMPARE(accountsFor(backend, email), existing ? 1 : 0);
        // A made-up code, or none, signs in nobody either.
        for (const QByteArray &code : {QByteArray("000000"), QByteArray("")}) {
            const local::RawAnswer guessed =
                browserPost(backend, keyField(backend) + '&' + field("email", email) + "&code=" + code);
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
        QVERIFY(browserPost(backend, keyField(backend) + '&' + field("email", ann)).status == 200);
        const QString code = backend.server().mailedCodes(ann).constLast();

        // Ann's code does not sign in another address, nor without the key.
        QCOMPARE(browserPost(backend, keyField(backend) + '&' + field("email", "eve@example.org") + '&' + field("code", code)).status, 403);
        QCOMPARE(browserPost(backend, field("email", ann) + '&' + field("code", code)).status, 401);

        QCOMPARE(userOfRedirect(backend, browserPost(backend, keyField(backend) + '&' + field("email", ann) + '&' + field("code", code))), annId);
        // Spent: the same code again is refused.
        QCOMPARE(browserPost(backend, keyField(backend) + '&' + field("email", ann) + '&' + field("code", code)).status, 403);

        // A new address proved the same way gets a new account of that provider.
        const QString newcomer = QStringLiteral("New@Example.org");
        QCOMPARE(browserPost(backend, keyField(backend) + '&' + field("email", newcomer)).status, 200);
        const QString newId = userOfRedirect(
            backend, browserPost(backend, keyField(backend) + '&' + field("email", newcomer) + '&' +
                                              field("code", backend.server().mailedCodes(newcomer).constLast())));
        QVERIFY(!newId.isEmpty());
        QVERIFY(newId != annId);
        QCOMPARE(accountsFor(backend, newcomer.toLower()), 1);
    }

    void theAdminAddressCountsOnlyOnceProved()
    {
        RawBackend backend;
        local::allowAdminEmail(backend.server(), QStringLiteral("Boss@Example.org"));
        const QString boss = QStringLiteral("boss@example.org");
        // This server confirms nothing: whoever signs up first with the address is not yet the admin.
        const auto squatter = backend.signUp(boss);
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
