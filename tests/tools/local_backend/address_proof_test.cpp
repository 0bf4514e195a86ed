/*
 * Runs a local backend over raw HTTP and checks who holds an account once its address has been
 * proved by a mailed code. A typical test signs up, reads the code from the backend's mailbox,
 * enters it and turns the answer into a SignedUp; it then tries the older passwords, access tokens
 * and refresh tokens and expects refusals. The order of calls matters: a mailbox read gives the
 * newest code, so a code has to be fetched before the next request mails another. Every test
 * builds its own RawBackend, and one of them opens a database file prepared with older tables.
 */
#include "admin_billing_function.h"
#include "mailed_code_client.h"
#include "password_hash.h"
#include "sqlite_db.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The address that is granted the operator's rights and then fought over. The resend request below
// spells it out inside a raw JSON body, so a change here has to be made there too.
const QString kBoss = QStringLiteral("boss@example.org");

// Gives back the raw answer, so a caller can check the status, read the error message or pass it
// on to sessionOf.
local::RawAnswer signIn(const RawBackend &backend, const QString &email, const QString &password)
{
    return backend.send("POST", "/auth/v1/token?grant_type=password", {}, credentials(email, password));
}

// A successful refresh replaces the token it was given, so a test should use the returned pair
// afterwards and not send the same token twice.
local::RawAnswer refreshed(const RawBackend &backend, const QByteArray &token)
{
    return backend.send("POST", "/auth/v1/token?grant_type=refresh_token", {},
                        QByteArray::fromStdString(nlohmann::json{{"refresh_token", token.toStdString()}}.dump()));
}

// Gives an empty SignedUp for a refusal, so callers test a field for emptiness and need no
// separate error path. A body with an access token must carry a user object as well, because
// operator[] on a const json requires the key to exist.
SignedUp sessionOf(const local::RawAnswer &answer)
{
    if (answer.status != 200)
        return {};
    const auto json = nlohmann::json::parse(answer.body.toStdString());
    // A confirming server answers a sign-up with 200 and no tokens, so the status alone does not
    // mean that there is a session.
    if (!json.contains("access_token"))
        return {};
    return {QByteArray::fromStdString(json.value("access_token", std::string())),
            QByteArray::fromStdString(json.value("refresh_token", std::string())),
            QString::fromStdString(json["user"].value("id", std::string()))};
}

// The stranger's hold on an address: his password, and on a server that
// confirms nothing also his session.
struct Claim {
    // Differs from the passwords the owner uses, so a sign-in that succeeds shows whose password
    // the account took.
    QString password = QStringLiteral("stranger-pass");
    SignedUp session;
};

// Ways the owner proves her address after a stranger claimed it first; each
// gives her session.
enum class Proof { signUpCode, recoveryCode, providerCode };

// Carries one proof through to its end and gives an empty SignedUp when a step is refused. The
// user id is the field that all three ways fill in; the provider way leaves both tokens empty, so
// callers must look before they use them.
SignedUp prove(RawBackend &backend, Proof proof, const QString &email)
{
    switch (proof) {
    case Proof::signUpCode: {
        // The owner signs up after the stranger and with another password, so two sign-ups wait
        // for this address. Her code is the newest in the mailbox when it is read.
        const auto mine = backend.send("POST", "/auth/v1/signup", {}, credentials(email, QStringLiteral("owner-pass")));
        if (mine.status != 200)
            return {};
        return sessionOf(verifyCode(backend, email, QStringLiteral("signup"), lastMailedCode(backend, email)));
    }
    case Proof::recoveryCode:
        // The request has to succeed before the mailbox is read. Otherwise the newest code could
        // still be the one mailed for the stranger's sign-up.
        if (backend.send("POST", "/auth/v1/recover", {}, credentials(email, {})).status != 200)
            return {};
        return sessionOf(verifyCode(backend, email, QStringLiteral("recovery"), lastMailedCode(backend, email)));
    case Proof::providerCode: {
        // The form is posted twice: without a code, which makes the server mail one, and then with
        // that code, which gives the redirect that the user id is found from.
        if (providerCodePost(backend, email).status != 200)
            return {};
        const QString id = userOfRedirect(backend, providerCodePost(backend, email, lastMailedCode(backend, email)));
        // The provider's session is the program's; the owner then signs in the same way.
        return SignedUp{{}, {}, id};
    }
    }
    // Reached by a value outside the enumeration; the empty result then fails the caller's check
    // of the user id.
    return {};
}

// Changes the password of the account that the access token belongs to; no old password is sent. A
// refusal of whatever kind comes back as false.
bool setsPassword(const RawBackend &backend, const QByteArray &accessToken, const QString &password)
{
    return backend
               .send("PUT", "/auth/v1/user", accessToken,
                     QByteArray::fromStdString(nlohmann::json{{"password", password.toStdString()}}.dump()))
               .status == 200;
}

} // namespace

// Proving an address gives it to its holder alone: nobody who claimed it
// before keeps a password, a session or the operator's rights.
class AddressProofTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aProofEndsTheEarlierClaim_data()
    {
        // The proof travels through the table as an int and is cast back in the test. No row joins
        // an open server with signUpCode, because a sign-up there is answered with a session at
        // once and leaves no code to enter.
        QTest::addColumn<bool>("confirming");
        QTest::addColumn<int>("proof");
        QTest::newRow("confirming server, owner signs up and enters her code") << true << int(Proof::signUpCode);
        QTest::newRow("confirming server, owner recovers") << true << int(Proof::recoveryCode);
        QTest::newRow("confirming server, owner uses the provider form") << true << int(Proof::providerCode);
        QTest::newRow("open server, owner recovers") << false << int(Proof::recoveryCode);
        QTest::newRow("open server, owner uses the provider form") << false << int(Proof::providerCode);
    }
    // The stranger signs up first, the owner proves the address second, and what he held is tried
    // last. Tried any earlier, his password and tokens would say nothing about the effect of the
    // proof.
    void aProofEndsTheEarlierClaim()
    {
        QFETCH(bool, confirming);
        QFETCH(int, proof);
        local::LocalBackendOptions options;
        options.requireEmailConfirmation = confirming;
        RawBackend backend(options);
        // The address has the operator's rights before anybody signs up, so the stranger's claim
        // is made on an address that is worth taking.
        local::allowAdminEmail(backend.server(), kBoss);
        Claim stranger;
        const auto claimed = backend.send("POST", "/auth/v1/signup", {}, credentials(kBoss, stranger.password));
        QCOMPARE(claimed.status, 200);
        stranger.session = sessionOf(claimed);
        // One check serves both kinds of server: with confirming true the token must be empty,
        // with confirming false it must be there.
        QCOMPARE(stranger.session.accessToken.isEmpty(), confirming);

        const SignedUp owner = prove(backend, Proof(proof), kBoss);
        QVERIFY(!owner.userId.isEmpty());
        // The provider way yields an id without tokens, so there is no session to ask about the
        // operator's rights.
        if (!owner.accessToken.isEmpty())
            QVERIFY(isAdmin(backend, owner.accessToken));
        // The stranger's password signs nobody in, and his tokens are void.
        QCOMPARE(signIn(backend, kBoss, stranger.password).status, 400);
        // On a confirming server the stranger never had tokens, and a refusal of empty ones would
        // prove nothing. The access token and the refresh token are tried separately, since ending
        // one need not end the other.
        if (!confirming) {
            QCOMPARE(backend.send("GET", "/auth/v1/user", stranger.session.accessToken).status, 401);
            QCOMPARE(refreshed(backend, stranger.session.refreshToken).status, 400);
        }
        if (Proof(proof) == Proof::signUpCode) {
            // Two passwords waited, so her code set neither; she sets hers in the session it gave her.
            QCOMPARE(signIn(backend, kBoss, QStringLiteral("owner-pass")).status, 400);
            // The code gave her a session though no password was set, and that session is what
            // lets her choose one.
            QVERIFY(setsPassword(backend, owner.accessToken, QStringLiteral("owner-pass")));
            // A fresh sign-in shows that the rights belong to the account and not just to the
            // session the code opened.
            QVERIFY(isAdmin(backend, sessionOf(signIn(backend, kBoss, QStringLiteral("owner-pass"))).accessToken));
        }
    }

    // A stranger's sign-up for her pending address gets a code of its own,
    // mailed to her. No code can tell whose sign-up it answers, so while
    // sign-ups with two passwords wait, the code she enters, whichever it
    // is, proves her address and signs her in, and sets neither password.
    void aContestedAddressTakesNoClaimantsPassword_data()
    {
        // The two flags are independent, which makes four rows: whose code is entered, and whether
        // both codes were first replaced by a resend.
        QTest::addColumn<bool>("resent");
        QTest::addColumn<bool>("hisCode");
        QTest::newRow("her code") << false << false;
        QTest::newRow("his code, the newest in her mailbox") << false << true;
        QTest::newRow("her code resent") << true << false;
        QTest::newRow("his code resent") << true << true;
    }
    void aContestedAddressTakesNoClaimantsPassword()
    {
        QFETCH(bool, resent);
        QFETCH(bool, hisCode);
        local::LocalBackendOptions options;
        options.requireEmailConfirmation = true;
        RawBackend backend(options);
        local::allowAdminEmail(backend.server(), kBoss);
        const QString ownerPassword = QStringLiteral("owner-pass");
        // Only the password of this claim is used; the sign-up below yields no session to store.
        const Claim stranger;
        QCOMPARE(backend.send("POST", "/auth/v1/signup", {}, credentials(kBoss, ownerPassword)).status, 200);
        // Has to be read before the stranger signs up, because his code then becomes the newest
        // one.
        QString ownerCode = lastMailedCode(backend, kBoss);
        const auto claimed = backend.send("POST", "/auth/v1/signup", {}, credentials(kBoss, stranger.password));
        QCOMPARE(claimed.status, 200);
        QVERIFY(sessionOf(claimed).accessToken.isEmpty());
        QString strangerCode = lastMailedCode(backend, kBoss);
        // The message is compared, not just the status: 400 is also the answer to a wrong
        // password, while this text shows a sign-up still waiting.
        QCOMPARE(errorMessage(signIn(backend, kBoss, ownerPassword)), QStringLiteral("Email not confirmed"));
        if (resent) {
            QCOMPARE(
                backend.send("POST", "/auth/v1/resend", {}, R"({"email":"boss@example.org","type":"signup"})").status,
                200);
            // A new code for each sign-up, in the order they came; the earlier ones are void.
            const QStringList codes = backend.server().mailedCodes(kBoss);
            // Two codes from the sign-ups and two from the resend make four. Entries 0 and 1 are
            // the old ones, 2 is hers and 3 is his. A failed QCOMPARE leaves the test, so the
            // indexing below stays in range.
            QCOMPARE(codes.size(), 4);
            // Her old code is tried while the sign-ups still wait, so the refusal comes from the
            // resend and not from a finished proof. This wrong try must leave the new codes
            // usable.
            QCOMPARE(verifyCode(backend, kBoss, QStringLiteral("signup"), ownerCode).status, 403);
            ownerCode = codes[2];
            strangerCode = codes[3];
        }
        const SignedUp owner =
            sessionOf(verifyCode(backend, kBoss, QStringLiteral("signup"), hisCode ? strangerCode : ownerCode));
        // Holds for his code as well as for hers: either one was mailed to the address, so whoever
        // enters it can read that mailbox.
        QVERIFY(isAdmin(backend, owner.accessToken));
        // Both passwords must fail here. If hers worked, the server would have picked between two
        // sign-ups that it cannot tell apart.
        QCOMPARE(signIn(backend, kBoss, stranger.password).status, 400);
        QCOMPARE(signIn(backend, kBoss, ownerPassword).status, 400);
        // The other code went with the sign-ups her proof ended.
        QCOMPARE(verifyCode(backend, kBoss, QStringLiteral("signup"), hisCode ? ownerCode : strangerCode).status, 403);
        QVERIFY(setsPassword(backend, owner.accessToken, ownerPassword));
        QVERIFY(isAdmin(backend, sessionOf(signIn(backend, kBoss, ownerPassword)).accessToken));
        // Asked again after she has set her own password, because that change must not bring the
        // stranger's back.
        QCOMPARE(signIn(backend, kBoss, stranger.password).status, 400);
    }

    // Signing up again with the same password is the same sign-up: it is
    // mailed a new code, and that code sets her password.
    void aRepeatedSignUpKeepsItsPassword()
    {
        local::LocalBackendOptions options;
        options.requireEmailConfirmation = true;
        RawBackend backend(options);
        const QString password = QStringLiteral("owner-pass");
        QCOMPARE(backend.send("POST", "/auth/v1/signup", {}, credentials(kBoss, password)).status, 200);
        const QString first = lastMailedCode(backend, kBoss);
        QCOMPARE(backend.send("POST", "/auth/v1/signup", {}, credentials(kBoss, password)).status, 200);
        const QString second = lastMailedCode(backend, kBoss);
        // The first code is tried before the second. After a successful proof it would be refused
        // anyway, and the check would not show that the repeated sign-up replaced it.
        QCOMPARE(verifyCode(backend, kBoss, QStringLiteral("signup"), first).status, 403);
        QVERIFY(!sessionOf(verifyCode(backend, kBoss, QStringLiteral("signup"), second)).accessToken.isEmpty());
        // No password was set through the session, so this sign-in works only if the code
        // confirmed the one given at sign-up. With two different passwords waiting, the same step
        // is refused.
        QVERIFY(!sessionOf(signIn(backend, kBoss, password)).accessToken.isEmpty());
    }

    // A sign-up that a server of the earlier schema left waiting keeps its
    // password: a resend mails it a code that confirms it.
    void aSignUpLeftWaitingByAnEarlierServerStillConfirms()
    {
        // Declared before the backend, so it is destroyed after it, and the folder is not removed
        // while the database is in use.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("backend.sqlite"));
        const QString email = QStringLiteral("waiting@example.org");
        {
            // The inner scope closes this connection before the backend opens the same file.
            local::SqliteDb earlier(path);
            // In this layout the password hash sits in the user's row even while the address is
            // unconfirmed, so the row itself is the waiting sign-up.
            earlier.exec(QStringLiteral("CREATE TABLE auth_users (id TEXT PRIMARY KEY, email TEXT UNIQUE NOT NULL, "
                                        "password_hash TEXT NOT NULL, created_at INTEGER NOT NULL)"));
            earlier.exec(
                QStringLiteral("CREATE TABLE auth_user_details (user_id TEXT PRIMARY KEY, confirmed INTEGER NOT "
                               "NULL DEFAULT 1, provider TEXT NOT NULL DEFAULT 'email', last_sign_in_at INTEGER, "
                               "user_metadata TEXT NOT NULL DEFAULT '{}')"));
            // The primary key allows one code for an address and type, so two waiting sign-ups
            // could not each have one here. The table stays empty, and the code entered later has
            // to come from the resend.
            earlier.exec(
                QStringLiteral("CREATE TABLE auth_otps (email TEXT NOT NULL, type TEXT NOT NULL, code_hash TEXT NOT "
                               "NULL, expires_at INTEGER NOT NULL, wrong_tries INTEGER NOT NULL DEFAULT 0, "
                               "PRIMARY KEY (email, type))"));
            // The hash is made by the program's own function, so the later sign-in can verify it.
            // The last value, 0, is the creation time.
            earlier.exec(QStringLiteral("INSERT INTO auth_users VALUES ('waiting-id', ?, ?, 0)"),
                         {email, local::hashPassword(QStringLiteral("owner-pass"))});
            // The confirmed column defaults to 1, so the 0 must be written out or the account
            // would count as confirmed. The columns not named take their defaults.
            earlier.exec(QStringLiteral("INSERT INTO auth_user_details (user_id, confirmed) VALUES ('waiting-id', 0)"));
        }
        local::LocalBackendOptions options;
        options.requireEmailConfirmation = true;
        options.databasePath = path;
        RawBackend backend(options);
        // Shows that the new server read the old row: the password matches and the address still
        // waits.
        QCOMPARE(errorMessage(signIn(backend, email, QStringLiteral("owner-pass"))),
                 QStringLiteral("Email not confirmed"));
        QCOMPARE(
            backend.send("POST", "/auth/v1/resend", {}, R"({"email":"waiting@example.org","type":"signup"})").status,
            200);
        // The id written by hand above comes back, so the old account was confirmed and not
        // replaced by a new one.
        QCOMPARE(sessionOf(verifyCode(backend, email, QStringLiteral("signup"), lastMailedCode(backend, email))).userId,
                 QStringLiteral("waiting-id"));
        QVERIFY(!sessionOf(signIn(backend, email, QStringLiteral("owner-pass"))).accessToken.isEmpty());
    }

    // Opens two sessions of one account, changes the password through the first and checks what is
    // left of each.
    void aNewPasswordEndsEveryOtherSession()
    {
        RawBackend backend;
        const SignedUp changing = backend.signUp(QStringLiteral("change@example.org"));
        // The password here has to be the one that RawBackend::signUp gives its accounts.
        const SignedUp other = sessionOf(signIn(backend, QStringLiteral("change@example.org"), QStringLiteral("secret-pass")));
        QVERIFY(!other.accessToken.isEmpty());
        QCOMPARE(backend.send("PUT", "/auth/v1/user", changing.accessToken, R"({"password":"new-secret"})").status, 200);
        QCOMPARE(backend.send("GET", "/auth/v1/user", other.accessToken).status, 401);
        QCOMPARE(refreshed(backend, other.refreshToken).status, 400);
        // The session that changed it goes on.
        QCOMPARE(backend.send("GET", "/auth/v1/user", changing.accessToken).status, 200);
        // This spends the refresh token of the changing session, so the steps below open a third
        // session instead of going on with this one.
        QCOMPARE(refreshed(backend, changing.refreshToken).status, 200);
        QCOMPARE(signIn(backend, QStringLiteral("change@example.org"), QStringLiteral("secret-pass")).status, 400);
        // Metadata alone ends nothing.
        const SignedUp third = sessionOf(signIn(backend, QStringLiteral("change@example.org"), QStringLiteral("new-secret")));
        // The body has no password field, so the session that sends it must survive.
        QCOMPARE(backend.send("PUT", "/auth/v1/user", third.accessToken, R"({"data":{"theme":"dark"}})").status, 200);
        QCOMPARE(backend.send("GET", "/auth/v1/user", third.accessToken).status, 200);
    }

    // Three sessions follow one another: from the sign-up, from the first recovery and from the
    // second. The first recovery proves the address, so the second shows that sessions also end
    // when nothing is left to prove.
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
        // Checked after the second recovery, since the session of the first was valid until then.
        // Both tokens of each older session are tried.
        for (const SignedUp &ended : {before, first}) {
            QCOMPARE(backend.send("GET", "/auth/v1/user", ended.accessToken).status, 401);
            QCOMPARE(refreshed(backend, ended.refreshToken).status, 400);
        }
        // The latest recovery must not end the session it has just opened.
        QCOMPARE(backend.send("GET", "/auth/v1/user", second.accessToken).status, 200);
    }

    void theAdminAddressIsComparedExactly_data()
    {
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("proved");
        QTest::addColumn<bool>("operatorRights");
        QTest::newRow("the same address") << "boss@probe.test" << "boss@probe.test" << true;
        QTest::newRow("ASCII capitals") << "Boss@Probe.test" << "BOSS@probe.TEST" << true;
        // Full Unicode case folding turns U+017F into a plain s, and so would make this address
        // equal to the operator's.
        QTest::newRow("a long s") << "boss@probe.test" << QStringLiteral("boss@probe.te\u017Ft") << false;
        // U+212A becomes a plain k when lowercased, so a Unicode-aware toLower on both sides would
        // match here.
        QTest::newRow("a Kelvin sign") << "kate@probe.test" << QStringLiteral("\u212Aate@probe.test") << false;
        // The lowercase of U+0130 begins with a plain i, which a careless comparison could take
        // for iris.
        QTest::newRow("a dotted capital I") << "iris@probe.test" << QStringLiteral("\u0130ris@probe.test") << false;
        // Case mapping leaves U+FF53 apart from s, but compatibility normalization (NFKC) joins
        // them, so this row guards against normalizing before the comparison.
        QTest::newRow("a fullwidth letter") << "boss@probe.test" << QStringLiteral("bos\uFF53@probe.test") << false;
    }
    void theAdminAddressIsComparedExactly()
    {
        QFETCH(QString, admin);
        QFETCH(QString, proved);
        QFETCH(bool, operatorRights);
        RawBackend backend;
        local::allowAdminEmail(backend.server(), admin);
        // Each address is really proved by its own mailed code, so a refusal of the rights in the
        // last step comes from the comparison and not from a missing proof.
        QCOMPARE(providerCodePost(backend, proved).status, 200);
        const QString id = userOfRedirect(backend, providerCodePost(backend, proved, lastMailedCode(backend, proved)));
        QVERIFY(!id.isEmpty());
        // The account signs in with a password set after the proof.
        const SignedUp session = sessionOf(backend.send("POST", "/auth/v1/recover", {}, credentials(proved, {})).status == 200
                                               ? verifyCode(backend, proved, QStringLiteral("recovery"), lastMailedCode(backend, proved))
                                               : local::RawAnswer{});
        QVERIFY(!session.accessToken.isEmpty());
        // The recovery must reach the account that the provider form made. Another id would mean
        // that the two ways read the address differently.
        QCOMPARE(session.userId, id);
        // Compared with the expected value in both directions, so a server that gave the rights to
        // nobody would fail the first two rows.
        QCOMPARE(isAdmin(backend, session.accessToken), operatorRights);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it.
LECTORIO_TEST(AddressProofTest)
#include "address_proof_test.moc"
