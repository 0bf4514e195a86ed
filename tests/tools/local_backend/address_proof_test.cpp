#include "mailed_code_client.h"
#include "admin_billing_function.h"
#include "support/test_registry.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kBoss = QStringLiteral("boss@example.org");

local::RawAnswer signIn(const RawBackend &backend, const QString &email, const QString &password)
{
    return backend.send("POST", "/auth/v1/token?grant_type=password", {}, credentials(email, password));
}

local::RawAnswer refreshed(const RawBackend &backend, const QByteArray &token)
{
    return backend.send("POST", "/auth/v1/token?grant_type=refresh_token", {},
                        QByteArray::fromStdString(nlohmann::json{{"refresh_token", token.toStdString()}}.dump()));
}

SignedUp sessionOf(const local::RawAnswer &answer)
{
    if (answer.status != 200)
        return {};
    const auto json = nlohmann::json::parse(answer.body.toStdString());
    if (!json.contains("access_token"))
        return {};
    return {QByteArray::fromStdString(json.value("access_token", std::string())),
            QByteArray::fromStdString(json.value("refresh_token", std::string())),
            QString::fromStdString(json["user"].value("id", std::string()))};
}

// The stranger's hold on an address: his password, and on a server that
// confirms nothing also his session.
struct Claim {
    QString password = QStringLiteral("stranger-pass");
    SignedUp session;
};

// Ways the owner proves her address after a stranger claimed it first; each
// gives her session.
enum class Proof { signUpCode, recoveryCode, providerCode };

SignedUp prove(RawBackend &backend, Proof proof, const QString &email)
{
    switch (proof) {
    case Proof::signUpCode: {
        const auto mine = backend.send("POST", "/auth/v1/signup", {}, credentials(email, QStringLiteral("owner-pass")));
        if (mine.status != 200)
            return {};
        return sessionOf(verifyCode(backend, email, QStringLiteral("signup"), lastMailedCode(backend, email)));
    }
    case Proof::recoveryCode:
        if (backend.send("POST", "/auth/v1/recover", {}, credentials(email, {})).status != 200)
            return {};
        return sessionOf(verifyCode(backend, email, QStringLiteral("recovery"), lastMailedCode(backend, email)));
    case Proof::providerCode: {
        if (providerCodePost(backend, email).status != 200)
            return {};
        const QString id = userOfRedirect(backend, providerCodePost(backend, email, lastMailedCode(backend, email)));
        // The provider's session is the program's; the owner then signs in the same way.
        return SignedUp{{}, {}, id};
    }
    }
    return {};
}

} // namespace

// Proving an address gives it to its holder alone: nobody who claimed it
// before keeps a password, a session or the operator's rights.
class AddressProofTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aProofEndsTheEarlierClaim_data()
    {
        QTest::addColumn<bool>("confirming");
        QTest::addColumn<int>("proof");
        QTest::newRow("confirming server, owner signs up and enters her code") << true << int(Proof::signUpCode);
        QTest::newRow("confirming server, owner recovers") << true << int(Proof::recoveryCode);
        QTest::newRow("confirming server, owner uses the provider form") << true << int(Proof::providerCode);
        QTest::newRow("open server, owner recovers") << false << int(Proof::recoveryCode);
        QTest::newRow("open server, owner uses the provider form") << false << int(Proof::providerCode);
    }
    void aProofEndsTheEarlierClaim()
    {
        QFETCH(bool, confirming);
        QFETCH(int, proof);
        local::LocalBackendOptions options;
        options.requireEmailConfirmation = confirming;
        RawBackend backend(options);
        local::allowAdminEmail(backend.server(), kBoss);
        Claim stranger;
        const auto claimed = backend.send("POST", "/auth/v1/signup", {}, credentials(kBoss, stranger.password));
        QCOMPARE(claimed.status, 200);
        stranger.session = sessionOf(claimed);
        QCOMPARE(stranger.session.accessToken.isEmpty(), confirming);

        const SignedUp owner = prove(backend, Proof(proof), kBoss);
        QVERIFY(!owner.userId.isEmpty());
        if (!owner.accessToken.isEmpty())
            QVERIFY(isAdmin(backend, owner.accessToken));
        // The stranger's password signs nobody in, and his tokens are void.
        QCOMPARE(signIn(backend, kBoss, stranger.password).status, 400);
        if (!confirming) {
            QCOMPARE(backend.send("GET", "/auth/v1/user", stranger.session.accessToken).status, 401);
            QCOMPARE(refreshed(backend, stranger.session.refreshToken).status, 400);
        }
        if (Proof(proof) == Proof::signUpCode)
            QVERIFY(isAdmin(backend, sessionOf(signIn(backend, kBoss, QStringLiteral("owner-pass"))).accessToken));
    }

    void aNewPasswordEndsEveryOtherSession()
    {
        RawBackend backend;
        const SignedUp changing = backend.signUp(QStringLiteral("change@example.org"));
        const SignedUp other = sessionOf(signIn(backend, QStringLiteral("change@example.org"), QStringLiteral("secret-pass")));
        QVERIFY(!other.accessToken.isEmpty());
        QCOMPARE(backend.send("PUT", "/auth/v1/user", changing.accessToken, R"({"password":"new-secret"})").status, 200);
        QCOMPARE(backend.send("GET", "/auth/v1/user", other.accessToken).status, 401);
        QCOMPARE(refreshed(backend, other.refreshToken).status, 400);
        // The session that changed it goes on.
        QCOMPARE(backend.send("GET", "/auth/v1/user", changing.accessToken).status, 200);
        QCOMPARE(refreshed(backend, changing.refreshToken).status, 200);
        QCOMPARE(signIn(backend, QStringLiteral("change@example.org"), QStringLiteral("secret-pass")).status, 400);
        // Metadata alone ends nothing.
        const SignedUp third = sessionOf(signIn(backend, QStringLiteral("change@example.org"), QStringLiteral("new-secret")));
        QCOMPARE(backend.send("PUT", "/auth/v1/user", third.accessToken, R"({"data":{"theme":"dark"}})").status, 200);
        QCOMPARE(backend.send("GET", "/auth/v1/user", third.accessToken).status, 200);
    }

    void aRecoveryEndsEverySessionOfAProvedAccount()
    {
        RawBackend backend;
        const SignedUp before = backend.signUp(QStringLiteral("forgot@example.org"));
        QCOMPARE(backend.send("POST", "/auth/v1/recover", {}, R"({"email":"forgot@example.org"})").status, 200);
        const SignedUp first = sessionOf(verifyCode(backend, QStringLiteral("forgot@example.org"), QStringLiteral("recovery"),
                                                    lastMailedCode(backend, QStringLiteral("forgot@example.org"))));
        QVERIFY(!first.accessToken.isEmpty());
        // Proved now: a second recovery still ends the sessions before it.
        QCOMPARE(backend.send("POST", "/auth/v1/recover", {}, R"({"email":"forgot@example.org"})").status, 200);
        const SignedUp second = sessionOf(verifyCode(backend, QStringLiteral("forgot@example.org"), QStringLiteral("recovery"),
                                                     lastMailedCode(backend, QStringLiteral("forgot@example.org"))));
        QVERIFY(!second.accessToken.isEmpty());
        for (const SignedUp &ended : {before, first}) {
            QCOMPARE(backend.send("GET", "/auth/v1/user", ended.accessToken).status, 401);
            QCOMPARE(refreshed(backend, ended.refreshToken).status, 400);
        }
        QCOMPARE(backend.send("GET", "/auth/v1/user", second.accessToken).status, 200);
    }

    void theAdminAddressIsComparedExactly_data()
    {
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("proved");
        QTest::addColumn<bool>("operatorRights");
        QTest::newRow("the same address") << "boss@probe.test" << "boss@probe.test" << true;
        QTest::newRow("ASCII capitals") << "Boss@Probe.test" << "BOSS@probe.TEST" << true;
        QTest::newRow("a long s") << "boss@probe.test" << QStringLiteral("boss@probe.te\u017Ft") << false;
        QTest::newRow("a Kelvin sign") << "kate@probe.test" << QStringLiteral("\u212Aate@probe.test") << false;
        QTest::newRow("a dotted capital I") << "iris@probe.test" << QStringLiteral("\u0130ris@probe.test") << false;
        QTest::newRow("a fullwidth letter") << "boss@probe.test" << QStringLiteral("bos\uFF53@probe.test") << false;
    }
    void theAdminAddressIsComparedExactly()
    {
        QFETCH(QString, admin);
        QFETCH(QString, proved);
        QFETCH(bool, operatorRights);
        RawBackend backend;
        local::allowAdminEmail(backend.server(), admin);
        QCOMPARE(providerCodePost(backend, proved).status, 200);
        const QString id = userOfRedirect(backend, providerCodePost(backend, proved, lastMailedCode(backend, proved)));
        QVERIFY(!id.isEmpty());
        // The account signs in with a password set after the proof.
        const SignedUp session = sessionOf(backend.send("POST", "/auth/v1/recover", {}, credentials(proved, {})).status == 200
                                               ? verifyCode(backend, proved, QStringLiteral("recovery"), lastMailedCode(backend, proved))
                                               : local::RawAnswer{});
        QVERIFY(!session.accessToken.isEmpty());
        QCOMPARE(session.userId, id);
        QCOMPARE(isAdmin(backend, session.accessToken), operatorRights);
    }
};

LECTORIO_TEST(AddressProofTest)
#include "address_proof_test.moc"
