/*
 * Runs AuthStore against a local backend, or against a loopback HTTP server with canned answers,
 * and checks what each call returns, the session it leaves behind and the signals it sends. The
 * backend cases build preferences, then the backend, then one or more rigs; two rigs on one
 * backend act like two devices sharing its accounts. Calls are run to their end before the next
 * line, while work the store starts by itself is waited for with the QTRY macros. The cases about
 * a user's age and about needing an account use no server and put a session in by hand.
 */
#include "support/local_backend_env.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "services/session/offline_grace_service.h"
#include "shared/state/auth_store.h"
#include "shared/state/auth_store_failures.h"
#include "support/loopback_http_server.h"
#include "utils/iso_date_time.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kAuthStorePassword = QStringLiteral("secret-pass");

local::LocalBackendOptions confirmingBackend()
{
    // With confirmation required, a sign-up mails a code and gives no session until that code is
    // verified. Under the default options a sign-up signs the user in at once, which the tests
    // with a plain LocalBackendEnv rely on.
    local::LocalBackendOptions options;
    options.requireEmailConfirmation = true;
    return options;
}

// A store over its own client of the backend.
struct StoreRig {
    explicit StoreRig(const LocalBackendEnv &env) : client(env.newClient())
    {
        // The client goes in first, so that initialize() already has one to work with.
        store.setClient(client.get());
        store.initialize();
    }
    // Declared before the store so that it is destroyed after it: the store is given only a bare
    // pointer and must not outlive the client.
    std::unique_ptr<BackendClient> client;
    AuthStore store;
};

// A user whose creation and last sign-in lie `apartMs` apart; no last
// sign-in when negative.
BackendSession sessionWithTimes(qint64 apartMs)
{
    // A fixed UTC moment, written with milliseconds so that small gaps survive as text: 4900 ms
    // later reads 10:00:04.900Z, which whole seconds would blur.
    const QDateTime created = QDateTime::fromString(QStringLiteral("2026-05-01T10:00:00.000Z"), Qt::ISODateWithMs);
    BackendSession session;
    session.accessToken = QStringLiteral("token");
    session.user.id = QStringLiteral("u1");
    session.user.createdAt = created.toString(Qt::ISODateWithMs);
    if (apartMs >= 0)
        session.user.lastSignInAt = created.addMSecs(apartMs).toString(Qt::ISODateWithMs);
    return session;
}

// The signed-in user names their own profile row.
void nameOwnProfile(BackendClient &client, const QString &userId, const QString &name)
{
    // Goes through the client and not the store, so the store is not handed the new name and has
    // to read the profile to learn it.
    runToEnd(client.from(QStringLiteral("user_profiles"))
                 .update(local::Json{{"display_name", name.toStdString()}})
                 .eq(QStringLiteral("user_id"), userId)
                 .execute());
}

} // namespace

// A slot builds the backend, rigs and preferences it needs as locals, so accounts and mailed codes
// do not carry over to the next one. A slot ending in _data supplies the rows for the slot of the
// same name.
class AuthStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unconfirmedSignInAsksForTheCodeFirst()
    {
        TempPreferences prefs;
        LocalBackendEnv env(confirmingBackend());
        StoreRig rig(env);
        const AuthResult signedUp = runToEnd(rig.store.signUp("new@example.org", kAuthStorePassword));
        QCOMPARE(signedUp, AuthResult::confirmFirst());
        // The store knows the user before any session exists, so a set user() does not mean signed
        // in; session() has to be asked for that.
        QVERIFY(rig.store.user());
        QCOMPARE(rig.store.user()->email, QStringLiteral("new@example.org"));
        QVERIFY(!rig.store.session());
        QCOMPARE(env.server().mailedCodes("new@example.org").size(), 1);

        // Made after the sign-up, so that only the notices of the sign-in are counted.
        QSignalSpy notified(&rig.store, &AuthStore::changed);
        const AuthResult signedIn = runToEnd(rig.store.signIn("new@example.org", kAuthStorePassword));
        QCOMPARE(signedIn, AuthResult::confirmFirst());
        // Exactly two notices for the whole attempt, which ends with the store idle and still
        // without a session.
        QCOMPARE(notified.size(), 2);
        QVERIFY(!rig.store.isBusy());
        QVERIFY(!rig.store.session());
    }

    void takenAddressesLeaveTheSessionAlone()
    {
        TempPreferences prefs;
        LocalBackendEnv env(confirmingBackend());
        // A confirmed account: signed up, then its mailed code verified.
        StoreRig owner(env);
        runToEnd(owner.store.signUp("taken@example.org", kAuthStorePassword));
        // The newest code stands last. The sign-up must have run to its end by now, because
        // constLast() needs a list that is not empty.
        const QString code = env.server().mailedCodes("taken@example.org").constLast();
        // This call returns the text of a failure, so an empty optional means success. The
        // password reset and account deletion calls below follow the same rule.
        QCOMPARE(runToEnd(owner.store.verifyEmailOtp("taken@example.org", code)), std::optional<QString>());
        QVERIFY(owner.store.session());
        QVERIFY(!owner.store.needsAccount());

        // Kept from before the second sign-up, to show that a refused one neither signs the owner
        // out nor swaps the token.
        const auto sessionBefore = owner.store.session();
        const AuthResult again = runToEnd(owner.store.signUp("taken@example.org", kAuthStorePassword));
        QCOMPARE(again, AuthResult::taken());
        QCOMPARE(*again.error, QStringLiteral("This email already has an account. Sign in instead."));
        QCOMPARE(owner.store.session()->accessToken, sessionBefore->accessToken);
        QCOMPARE(owner.store.userId(), sessionBefore->user.id);
        QVERIFY(!owner.store.isBusy());
    }

    void refusalsThatMeanTaken_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("taken");
        QTest::newRow("words in any case") << "User Already Registered" << "" << true;
        QTest::newRow("been registered") << "This address has already been registered" << "" << true;
        // The message says nothing about an account here, so the code alone has to decide.
        QTest::newRow("code email_exists") << "Nope" << "email_exists" << true;
        // Sent in capitals to show that the case of the code does not matter either.
        QTest::newRow("code user_already_exists") << "Nope" << "USER_ALREADY_EXISTS" << true;
        QTest::newRow("weak password") << "Password should be at least 6 characters." << "weak_password" << false;
    }
    void refusalsThatMeanTaken()
    {
        QFETCH(QString, message);
        QFETCH(QString, code);
        QFETCH(bool, taken);
        // Every row carries status 422, including the weak password, so the status cannot tell
        // them apart; only the message and the code can.
        QCOMPARE(isEmailTakenError(BackendError(422, message, code)), taken);
    }

    void takenWithoutConfirmationComesFromTheServersRefusal()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        StoreRig first(env);
        // Without confirmation the first sign-up succeeds outright. The second comes from a
        // separate client with no session, and the server's error has to be turned into the same
        // taken() result that the confirming backend leads to.
        QCOMPARE(runToEnd(first.store.signUp("twice@example.org", kAuthStorePassword)), AuthResult::success());
        StoreRig second(env);
        QCOMPARE(runToEnd(second.store.signUp("twice@example.org", kAuthStorePassword)), AuthResult::taken());
        QVERIFY(!second.store.session());
        // Other refusals are passed on in the server's own words.
        QCOMPARE(runToEnd(second.store.signIn("twice@example.org", "wrong-pass")),
                 AuthResult::failure("Invalid login credentials"));
    }

    // Answers the server may give that the local backend never does.
    void codesAnsweredWithoutASession()
    {
        TempPreferences prefs;
        LoopbackHttpServer server([](const test::HttpRequest &) {
            // The same answer for every path: status 200 with a user but no tokens. HTTP reports
            // success, yet there is no session to adopt, so the store has to give a failure text
            // of its own.
            return HttpAnswer{200, "{\"user\":{\"id\":\"u9\",\"email\":\"a@example.org\"}}"};
        });
        auto client = std::make_unique<BackendClient>(SupabaseEdgeHttp::client(),
                                                      BackendConfig{QUrl(server.url("")), "key", 5s},
                                                      std::make_shared<MemorySessionVault>());
        AuthStore store;
        store.setClient(client.get());
        // The spaces around the code are deliberate; the check of the request body below expects
        // them to be gone.
        QCOMPARE(runToEnd(store.verifyEmailOtp("a@example.org", " 123456 ")),
                 std::optional<QString>("That code didn't complete sign-in. Request a new one."));
        QCOMPARE(runToEnd(store.resetPassword("a@example.org", "123456", "new password")),
                 std::optional<QString>("That code didn't work. Request a new one."));
        // One verify request from each of the two calls. Since neither brought a session,
        // resetPassword stops there and does not go on to send the new password.
        QCOMPARE(server.countFor("/auth/v1/verify"), 2);
        QCOMPARE(server.countFor("/auth/v1/user"), 0); // the password stays
        // The first request is the one from verifyEmailOtp, which was given the padded code.
        QVERIFY(server.requests().first().body.contains("\"token\":\"123456\""));
        QVERIFY(!store.session());
    }

    // A server that answers a byte at a time, never letting a second pass in
    // silence: the sign-in ends at the call's deadline with the failure for
    // the page to show, and the store is no longer busy.
    void aSignInThatNeverEndsFailsAtItsDeadline()
    {
        TempPreferences prefs;
        LoopbackHttpServer server([](const test::HttpRequest &) {
            HttpAnswer answer{200, "{\"access_token\":\"" + QByteArray(400, 'a') + "\"}"};
            // The body is 419 bytes long, so 4 bytes every 20 ms take about 105 steps, some 2.1 s.
            // That is far beyond the 300 ms deadline, while no pause is long enough to look like
            // silence.
            answer.drip = 20ms;
            answer.dripBytes = 4;
            return answer;
        });
        // The 300 ms is the deadline that has to end the call. The 30 s before it is longer than
        // the 10 s the test is willing to wait, so it cannot be what ends the sign-in.
        auto client = std::make_unique<BackendClient>(SupabaseEdgeHttp::client(),
                                                      BackendConfig{QUrl(server.url("")), "key", 30s, 300ms},
                                                      std::make_shared<MemorySessionVault>());
        AuthStore store;
        store.setClient(client.get());
        // Must be announced before the call that logs it. QTest also fails the test if the warning
        // never comes, so this checks the log line as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("POST .*/auth/v1/token failed: no whole answer within"));
        QCOMPARE(runWithin(store.signIn("slow@example.org", kAuthStorePassword), 10s),
                 AuthResult::failure("The backend did not answer in time"));
        QVERIFY(!store.isBusy());
        QVERIFY(!store.session());
    }

    void passwordResetByMailedCode()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        StoreRig owner(env);
        runToEnd(owner.store.signUp("reset@example.org", kAuthStorePassword));
        runToEnd(owner.store.signOut());

        // A fresh client that has never signed in, as for someone who forgot the password.
        StoreRig rig(env);
        QCOMPARE(runToEnd(rig.store.sendPasswordReset("reset@example.org")), std::optional<QString>());
        // Tried before the spy and the count are set up, so that neither includes it. A wrong
        // guess does not use up the mailed code, which still works below.
        QCOMPARE(runToEnd(rig.store.resetPassword("reset@example.org", "000000", "brand new pass")),
                 std::optional<QString>("Token has expired or is invalid"));
        const QString code = env.server().mailedCodes("reset@example.org").constLast();
        QSignalSpy events(&rig.client->auth(), &BackendAuth::authStateChanged);
        const int begun = rig.store.sessionsBegun();
        // The outer spaces belong to the password. They must reach the server as typed, which the
        // last sign-in of this test proves by using them again.
        QCOMPARE(runToEnd(rig.store.resetPassword("reset@example.org", code, " brand new pass ")), std::optional<QString>());
        // The code proved the address: a session of its own, whose rights are asked again.
        QCOMPARE(rig.store.sessionsBegun(), begun + 1);
        // Two events but only one new session: the accepted code comes first, as a recovery, and
        // the password change follows as an update of the user. The order matters, since the
        // change needs the session that the code gives.
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[0][0].value<AuthState>().event, AuthChangeEvent::PasswordRecovery);
        QCOMPARE(events[1][0].value<AuthState>().event, AuthChangeEvent::UserUpdated);
        QVERIFY(!rig.store.needsAccount());

        // Yet another client, so that the old and new passwords are tried against the server and
        // not against a session already held.
        StoreRig later(env);
        QCOMPARE(runToEnd(later.store.signIn("reset@example.org", kAuthStorePassword)).error,
                 std::optional<QString>("Invalid login credentials"));
        QCOMPARE(runToEnd(later.store.signIn("reset@example.org", " brand new pass ")), AuthResult::success());
    }

    void newlyCreatedUsers_data()
    {
        QTest::addColumn<qint64>("apartMs");
        QTest::addColumn<bool>("isNew");
        // New means that creation and last sign-in lie less than 5 s apart: 4900 ms still counts,
        // 5000 ms does not. The values are wrapped in qint64 because QTest requires the exact type
        // of the column.
        QTest::newRow("same moment") << qint64(0) << true;
        QTest::newRow("4.9 s") << qint64(4900) << true;
        QTest::newRow("5.0 s") << qint64(5000) << false;
        QTest::newRow("an hour") << qint64(3'600'000) << false;
        // A negative gap leaves the last sign-in empty, and with nothing to compare the user does
        // not count as new.
        QTest::newRow("no last sign-in") << qint64(-1) << false;
    }
    void newlyCreatedUsers()
    {
        QFETCH(qint64, apartMs);
        QFETCH(bool, isNew);
        AuthStore store;
        // Without a session there is no user to judge, and the answer is false.
        QVERIFY(!store.isNewlyCreatedUser());
        store.setSessionForTesting(sessionWithTimes(apartMs));
        QCOMPARE(store.isNewlyCreatedUser(), isNew);
    }

    void theUsersAccountFactsSurviveTheVault()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        StoreRig rig(env);
        runToEnd(rig.store.signUp("facts@example.org", kAuthStorePassword));
        // Changed through the client, so the store has to pick up the new metadata from the client
        // before user() is read on the next line.
        runToEnd(rig.client->auth().updateUser({.data = Json{{"display_name", "Fay"}}}));
        const BackendUser user = *rig.store.user();
        QVERIFY(parseIso8601(user.createdAt));
        QVERIFY(parseIso8601(user.lastSignInAt));
        QCOMPARE(user.provider(), QStringLiteral("email"));
        QVERIFY(user.identities && user.identities->size() == 1);
        QCOMPARE(json::stringOr(user.userMetadata, "display_name"), QStringLiteral("Fay"));
        // Writes the session in its stored form and reads it back. Comparing the users as JSON
        // shows any written fact that was lost on the way.
        const BackendSession stored = BackendSession::fromStoredJson(rig.store.session()->toStoredJson());
        QCOMPARE(stored.user.toJson(), user.toJson());
    }

    void needsAnAccount()
    {
        AuthStore store;
        // No session at all counts as needing an account.
        QVERIFY(store.needsAccount());
        BackendSession session = sessionWithTimes(0);
        store.setSessionForTesting(session);
        QVERIFY(!store.needsAccount());
        // An anonymous user has a session but still no account, so a check for a session alone
        // would give the wrong answer here.
        session.user.isAnonymous = true;
        store.setSessionForTesting(session);
        QVERIFY(store.needsAccount());
    }

    void eventsKeepTheDisplayNameAndTheServerConfirmation()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        StoreRig rig(env);
        runToEnd(rig.store.signUp("ann@example.org", kAuthStorePassword));
        const QString id = rig.store.userId();
        const QString graceKey = OfflineGraceService::keyFor(id);
        // The record may be written after the sign-up has returned, so it is waited for. Otherwise
        // a late write could put the key back after it is removed below.
        QTRY_VERIFY(prefs.store().getInt(graceKey).has_value());
        QCOMPARE(rig.store.displayName(), std::optional<QString>()); // the new profile has none yet

        // A refresh without a name reloads it; it begins no session.
        nameOwnProfile(*rig.client, id, QStringLiteral("  Ann  "));
        // Read before the refresh, so that the comparison after it covers only the refresh.
        const int begun = rig.store.sessionsBegun();
        QVERIFY(begun > 0);
        runToEnd(rig.client->auth().refreshSession());
        QCOMPARE(rig.store.sessionsBegun(), begun);
        // The name comes from a read that the refresh does not wait for, hence the retry. It is
        // stored as "  Ann  " and shown without the outer spaces.
        QTRY_COMPARE(rig.store.displayName(), std::optional<QString>("Ann"));

        // With a name, a refresh does not ask again.
        QStringList profileReads;
        // Set only now, so that the profile reads of the sign-up and the first refresh are not
        // counted.
        env.server().setRequestObserver([&profileReads](const local::HttpRequest &request) {
            if (request.path.endsWith(QLatin1String("user_profiles")))
                profileReads << request.path;
        });
        runToEnd(rig.client->auth().refreshSession());
        runToEnd(rig.client->from("test_rows").select().execute()); // a round trip after any read it started
        QCOMPARE(profileReads.size(), 0);

        // Only signed-in, token-refreshed and user-updated record the server's word.
        prefs.store().remove(graceKey);
        // The key was removed just before, so a record written for this refused code would show up
        // in the next check.
        QVERIFY(failureOf(rig.client->auth().verifyOtp("ann@example.org", "000000", "recovery"))); // refused, no event
        QCOMPARE(prefs.store().getInt(graceKey), std::optional<qint64>());
        // A user update is one of the events that record, so the key has to come back.
        runToEnd(rig.client->auth().updateUser({.data = local::Json{{"full_name", "Ann"}}}));
        QTRY_VERIFY(prefs.store().getInt(graceKey).has_value());

        runToEnd(rig.store.signOut());
        QCOMPARE(rig.store.displayName(), std::optional<QString>());
        QVERIFY(!rig.store.session());
        // The observer refers to the local list, which is destroyed before the backend is, so it
        // is taken off while both exist.
        env.server().setRequestObserver({});
    }

    void aSecondInitializeSubscribesOnce()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        StoreRig rig(env);
        rig.store.initialize();
        runToEnd(rig.store.signUp("once@example.org", kAuthStorePassword));
        QSignalSpy notified(&rig.store, &AuthStore::changed);
        runToEnd(rig.client->auth().refreshSession());
        // One refresh gives one notice. A second subscription would handle the same event twice
        // and give two.
        QCOMPARE(notified.size(), 1);
    }

    void deleteAccount_data()
    {
        QTest::addColumn<int>("headDelayMs");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        // The answer is held back for 300 ms against a limit of 30 ms, so the store gives up
        // first, even though the status would have been 200.
        QTest::newRow("no answer in time") << 300 << 30 << 200
                                           << "The delete request is taking longer than expected. Check your "
                                              "connection, then reopen this screen to confirm.";
        // A limit no loaded machine reaches: the refusal must arrive first.
        QTest::newRow("refused with details") << 0 << 20000 << 500 << "Could not delete your account: boom";
    }
    void deleteAccount()
    {
        QFETCH(int, headDelayMs);
        QFETCH(int, limitMs);
        QFETCH(int, status);
        QFETCH(QString, expected);
        TempPreferences prefs;
        LocalBackendEnv env;
        // Replaces the backend's own answer to this function, which the next test uses as it is.
        // The body "boom" has to appear at the end of the refusal text.
        env.server().setFunctionHandler("delete-account", [headDelayMs, status](const local::Json &) {
            return local::Json{{"status", status}, {"body", "boom"}, {"headDelayMs", headDelayMs}};
        });
        StoreRig rig(env);
        rig.store.setDeleteAccountLimit(std::chrono::milliseconds(limitMs));
        runToEnd(rig.store.signUp("delete@example.org", kAuthStorePassword));
        QCOMPARE(runToEnd(rig.store.deleteAccount()), std::optional<QString>(expected));
        // Neither failure may end the session: the account may still exist, and the user must be
        // able to try again.
        QVERIFY(rig.store.session());
    }

    void deleteAccountRemovesEverythingOfTheUser()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        StoreRig rig(env);
        runToEnd(rig.store.signUp("gone@example.org", kAuthStorePassword));
        // Kept now, because the store has no user left to ask once the account is deleted.
        const QString id = rig.store.userId();
        runToEnd(rig.client->from("test_rows").insert(local::Json{{"id", "r1"}, {"title", "mine"}}).asCurrentUser().execute());
        // A second account on the same backend, to show that the deletion stops at its own user.
        StoreRig other(env);
        runToEnd(other.store.signUp("stays@example.org", kAuthStorePassword));

        QCOMPARE(runToEnd(rig.store.deleteAccount()), std::optional<QString>());
        QVERIFY(!rig.store.session());
        QCOMPARE(runToEnd(rig.store.signIn("gone@example.org", kAuthStorePassword)).error,
                 std::optional<QString>("Invalid login credentials"));
        // The other user's profile stays; the deleted one's rows are gone.
        const local::Json profiles = runToEnd(other.client->from("user_profiles").select().execute());
        QCOMPARE(profiles.size(), size_t(1));
        QCOMPARE(QString::fromStdString(profiles[0]["user_id"].get<std::string>()), other.store.userId());
        StoreRig again(env);
        runToEnd(again.store.signUp("gone@example.org", kAuthStorePassword));
        // The address is free again, but it gets a new id, so nothing tied to the old id can come
        // back; the empty row list below confirms it.
        QVERIFY(again.store.userId() != id);
        QCOMPARE(runToEnd(again.client->from("test_rows").select().execute()).size(), size_t(0));
    }
};

LECTORIO_TEST(AuthStoreTest)

#include "auth_store_test.moc"
