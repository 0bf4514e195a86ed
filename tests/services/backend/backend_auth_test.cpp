/*
 * Exercises sign-up, sign-in, refresh, restore and sign-out of BackendAuth against a real local
 * server that LocalBackendEnv or LocalBackend runs inside the test. Clients are separate objects
 * that share state through that server and, where a test passes one in, through a
 * MemorySessionVault, so a second client on the same vault plays the next run of the program.
 * Calls that should succeed go through runToEnd, and calls that should fail go through failureOf,
 * which hands the error back for its status to be checked. Where auth events matter, a QSignalSpy
 * is attached just before the step it watches, because its count is compared exactly. The last
 * tests open the server's SQLite file directly, to see what stays on disk.
 */
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/local_backend_env.h"
#include "services/backend/pkce.h"
#include "services/backend/session_vault.h"
#include "services/desktop_update/desktop_update_manifest.h"
#include "services/session/supabase_edge_http.h"
#include "support/test_registry.h"
#include "hand_run_setup.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <qcoro/qcoronetworkreply.h>
#include <sqlite3.h>

using namespace lectorio;
using lectorio::test::failureOf;
using lectorio::test::LocalBackendEnv;

namespace {

// What the browser does on the provider's sign-in page: posts the form and
// follows nothing, so the test reads the code from the redirect.
QCoro::Task<QUrl> postSignInForm(QUrl authorizeUrl, QString email, QString password)
{
    // The parameters are taken by value because this is a coroutine: it suspends at the co_await
    // below, and references to a caller's temporaries could dangle by the time it resumes.
    QNetworkRequest request(authorizeUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setRawHeader("apikey", "local-publishable-key");
    // Without this Qt 6 would by default follow the redirect to the callback address, where no
    // test listens, and the Location header with the code would be lost.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QByteArray form = "email=" + QUrl::toPercentEncoding(email) + "&password=" + QUrl::toPercentEncoding(password);
    // The caller of post owns the reply. The unique_ptr lives in the coroutine frame, so the reply
    // survives the suspension and is freed on every way out.
    std::unique_ptr<QNetworkReply> reply(SupabaseEdgeHttp::client().post(request, form));
    co_await qCoro(reply.get()).waitForFinished();
    // With no Location header this becomes an empty QUrl, in which codeFrom finds no code. That is
    // how a refused sign-in shows up in the tests.
    co_return QUrl(QString::fromUtf8(reply->rawHeader("Location")));
}

// Gives the first "code" item of the redirect's query, decoded: ".../callback?code=abc" gives
// "abc". An address without one gives an empty string, which the tests read as a refusal.
QString codeFrom(const QUrl &redirect)
{
    for (const auto &item : QUrlQuery(redirect).queryItems(QUrl::FullyDecoded))
        if (item.first == QLatin1String("code"))
            return item.second;
    return {};
}

} // namespace

// Each test that needs a server builds its own, so accounts and tokens do not carry over and the
// tests do not depend on their order. A failing QVERIFY or QCOMPARE returns from the slot at once,
// so later steps may rely on the earlier ones, such as dereferencing a session just checked.
class BackendAuthTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pkceChallengeIsS256OfTheVerifier()
    {
        // The example pair of the PKCE standard.
        QCOMPARE(Pkce::challengeFor("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
                 QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
        // Two pairs are made to show that the verifier is random rather than fixed. Its 64
        // characters lie within the 43 to 128 the standard allows, and the pattern below is the
        // standard's set of unreserved characters.
        const PkcePair a = Pkce::generate();
        const PkcePair b = Pkce::generate();
        QCOMPARE(a.verifier.size(), 64);
        QVERIFY(a.verifier != b.verifier);
        QVERIFY(QRegularExpression("^[A-Za-z0-9._~-]+$").match(a.verifier).hasMatch());
        QCOMPARE(a.challenge, Pkce::challengeFor(a.verifier));
    }

    // Follows one account through two clients: `client` signs up and later signs out, while
    // `other` signs in on its own and must keep its session throughout.
    void signUpSignInAndSignOut()
    {
        LocalBackendEnv env;
        auto client = env.newClient();
        // The spy has to exist before the sign-up, or the SignedIn event would be over before
        // anyone counted it.
        QSignalSpy events(&client->auth(), &BackendAuth::authStateChanged);
        const auto session = lectorio::test::runToEnd(client->auth().signUp("Reader@Example.org", LocalBackendEnv::kPassword));
        QVERIFY(session);
        QCOMPARE(session->user.email, QStringLiteral("reader@example.org"));
        QVERIFY(!session->user.id.isEmpty());
        QVERIFY(!session->isExpired());
        QCOMPARE(client->auth().currentUserId(), session->user.id);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][0].value<AuthState>().event, AuthChangeEvent::SignedIn);

        const auto again = failureOf(client->auth().signUp("reader@example.org", LocalBackendEnv::kPassword));
        QVERIFY(again);
        QCOMPARE(again->status(), 422);

        auto other = env.newClient();
        const auto wrong = failureOf(other->auth().signInWithPassword("reader@example.org", "not-the-password"));
        QVERIFY(wrong);
        QCOMPARE(wrong->status(), 400);
        QCOMPARE(wrong->message(), QStringLiteral("Invalid login credentials"));
        // A refused sign-in must leave the client signed out, not with a half-made session.
        QVERIFY(!other->auth().currentSession());

        const BackendSession signedIn = lectorio::test::runToEnd(other->auth().signInWithPassword("reader@example.org", LocalBackendEnv::kPassword));
        QCOMPARE(signedIn.user.id, session->user.id);
        QCOMPARE(lectorio::test::runToEnd(other->auth().fetchUser()).id, session->user.id);

        // Ends only this client's session. The checks further down show both halves of that: its
        // refresh token no longer works, yet `other` can still fetch the user.
        lectorio::test::runToEnd(client->auth().signOut());
        QVERIFY(!client->auth().currentSession());
        QCOMPARE(events.last()[0].value<AuthState>().event, AuthChangeEvent::SignedOut);
        // The server forgot that session: its refresh token is dead.
        auto vault = std::make_shared<MemorySessionVault>();
        // An expiry of 0 makes the copy look long expired, so restoring it has to go through the
        // refresh token instead of accepting the access token as it stands.
        BackendSession expired = *session;
        expired.expiresAt = 0;
        lectorio::test::runToEnd(vault->store(expired.toStoredJson()));
        auto restored = env.newClient(vault);
        // The refused refresh does not surface as a failure here: restoreSession runs to its end,
        // leaves no current session and empties the vault, so the dead session is not tried again
        // at the next start.
        lectorio::test::runToEnd(restored->auth().restoreSession());
        QVERIFY(!restored->auth().currentSession());
        QVERIFY(!lectorio::test::runToEnd(vault->load()));
        // The other session still works.
        QCOMPARE(lectorio::test::runToEnd(other->auth().fetchUser()).id, session->user.id);
    }

    void sessionIsRestoredFromTheVault()
    {
        LocalBackendEnv env;
        auto vault = std::make_shared<MemorySessionVault>();
        auto first = env.newClient(vault);
        const auto session = lectorio::test::runToEnd(first->auth().signUp("keep@example.org", LocalBackendEnv::kPassword));
        // Sign-up itself must have written the session to the vault; nothing else in this test
        // stores it.
        QVERIFY(lectorio::test::runToEnd(vault->load()));

        auto second = env.newClient(vault);
        QSignalSpy events(&second->auth(), &BackendAuth::authStateChanged);
        // The session has not expired, so it is taken up as it was stored, and listeners hear
        // exactly one SignedIn, as they would after a sign-in.
        lectorio::test::runToEnd(second->auth().restoreSession());
        QVERIFY(second->auth().currentSession());
        QCOMPARE(second->auth().currentUserId(), session->user.id);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][0].value<AuthState>().event, AuthChangeEvent::SignedIn);

        // Stored text that does not parse counts as having no session: the restore ends normally
        // and the client stays signed out.
        auto garbled = std::make_shared<MemorySessionVault>();
        lectorio::test::runToEnd(garbled->store("{not json"));
        auto third = env.newClient(garbled);
        lectorio::test::runToEnd(third->auth().restoreSession());
        QVERIFY(!third->auth().currentSession());
    }

    // A session kept from a run that had a server, in a copy that has none:
    // Sign Out ends it on the device, with no request to send.
    void signOutWithoutAServerEndsTheSessionHere()
    {
        LocalBackendEnv env;
        auto vault = std::make_shared<MemorySessionVault>();
        auto first = env.newClient(vault);
        QVERIFY(lectorio::test::runToEnd(first->auth().signUp("kept@example.org", LocalBackendEnv::kPassword)));
        // Only the address differs from the working setup. The vault is the one the first client
        // filled, so the session to be ended is a real one.
        BackendConfig placeholder = env.config();
        placeholder.url = QUrl(QStringLiteral("https://YOUR_PROJECT.supabase.co"));
        BackendClient offline(SupabaseEdgeHttp::client(), placeholder, vault);
        offline.auth().setAutoRefresh(false);
        // Restoring needs no server either, since the stored session is still valid. The spy is
        // created after this step so that it counts only the sign-out.
        lectorio::test::runToEnd(offline.auth().restoreSession());
        QVERIFY(offline.auth().currentSession());
        QSignalSpy events(&offline.auth(), &BackendAuth::authStateChanged);
        lectorio::test::runToEnd(offline.auth().signOut());
        QVERIFY(!offline.auth().currentSession());
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][0].value<AuthState>().event, AuthChangeEvent::SignedOut);
        QVERIFY(!lectorio::test::runToEnd(vault->load()));
    }

    void refreshRotatesTheRefreshToken()
    {
        LocalBackendEnv env;
        auto client = env.signedUpClient("rotate@example.org");
        // A copy, because the refresh replaces the client's session and the old refresh token is
        // needed afterwards, both for the comparison and for the replay.
        const BackendSession before = *client->auth().currentSession();
        QSignalSpy events(&client->auth(), &BackendAuth::authStateChanged);
        const BackendSession after = lectorio::test::runToEnd(client->auth().refreshSession());
        QVERIFY(after.refreshToken != before.refreshToken);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][0].value<AuthState>().event, AuthChangeEvent::TokenRefreshed);

        // A used refresh token cannot be replayed.
        auto vault = std::make_shared<MemorySessionVault>();
        BackendSession replay = before;
        // Marked as expired so that the restore must present the used refresh token, which the
        // server then refuses.
        replay.expiresAt = 0;
        lectorio::test::runToEnd(vault->store(replay.toStoredJson()));
        auto thief = env.newClient(vault);
        lectorio::test::runToEnd(thief->auth().restoreSession());
        QVERIFY(!thief->auth().currentSession());
    }

    void pkceCodeExchange()
    {
        LocalBackendEnv env;
        // The temporary client lives until the end of this full expression, long enough to read
        // the id. The account stays on the server, and the flows below sign in to it from clients
        // that start signed out.
        const QString userId = env.signedUpClient("pkce@example.org")->auth().currentUserId();
        auto client = env.newClient();
        const QUrl redirect("http://127.0.0.1:45678/callback");
        // Starts a flow: the address carries the challenge, while the matching verifier stays with
        // this client for exchangeCodeForSession. A code can therefore be redeemed only by the
        // client whose authorizeUrl led to it.
        const QUrl authorize = client->auth().authorizeUrl("local", redirect);
        QCOMPARE(QUrlQuery(authorize).queryItemValue("code_challenge_method"), QStringLiteral("s256"));

        const QUrl back = lectorio::test::runToEnd(postSignInForm(authorize, "pkce@example.org", LocalBackendEnv::kPassword));
        QCOMPARE(back.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(back.path(), QStringLiteral("/callback"));
        const QString code = codeFrom(back);
        QVERIFY(!code.isEmpty());

        // Another flow's verifier does not fit this code, and spends it.
        auto intruder = env.newClient();
        // Called for its effect alone: it gives the intruder a verifier of its own, so that the
        // exchange fails on a verifier that does not match and not on having none.
        Q_UNUSED(intruder->auth().authorizeUrl("local", redirect));
        const auto mismatch = failureOf(intruder->auth().exchangeCodeForSession(code));
        QVERIFY(mismatch);
        QCOMPARE(mismatch->status(), 400);
        QVERIFY(!intruder->auth().currentSession());
        // The rightful client fails too, because the intruder's attempt used the code up. A code
        // is good for one attempt, even a failed one.
        QVERIFY(failureOf(client->auth().exchangeCodeForSession(code)));

        // The spent code cannot be revived, so a new flow is started. The exchange then uses the
        // verifier of this latest authorizeUrl call.
        const QUrl again = client->auth().authorizeUrl("local", redirect);
        const QString fresh = codeFrom(lectorio::test::runToEnd(postSignInForm(again, "pkce@example.org", LocalBackendEnv::kPassword)));
        const BackendSession session = lectorio::test::runToEnd(client->auth().exchangeCodeForSession(fresh));
        QCOMPARE(session.user.id, userId);
        QCOMPARE(client->auth().currentUserId(), userId);

        // Wrong password and foreign redirect addresses get no code.
        const QUrl third = client->auth().authorizeUrl("local", redirect);
        QVERIFY(codeFrom(lectorio::test::runToEnd(postSignInForm(third, "pkce@example.org", "wrong-password"))).isEmpty());
        // The password is right here, so the redirect address is the only thing left for the
        // server to refuse.
        const QUrl foreign = client->auth().authorizeUrl("local", QUrl("https://elsewhere.example/cb"));
        QVERIFY(codeFrom(lectorio::test::runToEnd(postSignInForm(foreign, "pkce@example.org", LocalBackendEnv::kPassword))).isEmpty());
    }

    // The two rows reach the refresh by different ways: in the first the client can see that its
    // token is out of date, in the second it learns so only from the server's refusal.
    void expiredAccessTokenIsRefreshedOnce_data()
    {
        QTest::addColumn<bool>("serverClockAhead");
        QTest::newRow("expired by our clock") << false;
        QTest::newRow("expired by the server's clock") << true;
    }

    void expiredAccessTokenIsRefreshedOnce()
    {
        QFETCH(bool, serverClockAhead);
        local::LocalBackendOptions options;
        // With the server's clock ahead, a 3600-second token is still good by the client's clock,
        // but the server, moved on by 7200 seconds, takes it as expired. In the other row the
        // token lasts one second and both sides agree.
        options.accessTokenLifetimeSeconds = serverClockAhead ? 3600 : 1;
        LocalBackendEnv env(options);
        auto client = env.signedUpClient("expiry@example.org");
        lectorio::test::runToEnd(client->from("test_rows").insert(Json{{"id", "r1"}, {"title", "t"}}).asCurrentUser().execute());
        // The other branch waits for the one-second token to run out by polling, for up to five
        // seconds by QTRY_VERIFY's default, instead of sleeping for a fixed time.
        if (serverClockAhead)
            env.server().advanceClock(7200);
        else
            QTRY_VERIFY(client->auth().currentSession()->isExpired());
        // The refreshed token must outlive both requests, however slow the machine.
        env.server().setAccessTokenLifetime(3600);
        // Attached after the insert and the wait, so that events from those steps are not counted.
        // The refresh count is read right after it, which gives both checks the same starting
        // point.
        QSignalSpy events(&client->auth(), &BackendAuth::authStateChanged);
        // A slow machine may already have refreshed the one-second token for the insert.
        const int refreshesBefore = env.server().refreshCount();

        // Two requests at once still make one refresh.
        auto first = client->from("test_rows").select("id").execute();
        // QCoro tasks start running when they are made, so both requests are under way before
        // either is waited for. Waiting for the first before making the second would test nothing
        // about sharing a refresh.
        auto second = client->from("test_rows").select("id").execute();
        QCOMPARE(lectorio::test::runToEnd(std::move(first)).size(), 1u);
        QCOMPARE(lectorio::test::runToEnd(std::move(second)).size(), 1u);
        // The refresh is counted at the server and the event at the client: two refreshes, or one
        // refresh announced twice, would each fail one of the checks.
        QCOMPARE(env.server().refreshCount(), refreshesBefore + 1);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0][0].value<AuthState>().event, AuthChangeEvent::TokenRefreshed);
    }

    void forgedTokenIsRefused()
    {
        LocalBackendEnv env;
        auto client = env.signedUpClient("forge@example.org");
        // In unpadded base64url the last character can carry bits that decoding drops, so changing
        // it might leave the signature as it was. The one before it carries only bits that count.
        QString token = client->auth().currentSession()->accessToken;
        // Flip one character of the signature.
        token[token.size() - 2] = token[token.size() - 2] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        // Goes below the query calls to BackendHttp, which takes the token as an argument and
        // hands a 401 back as a plain response. That is why runToEnd is used here and not
        // failureOf.
        const BackendHttp &http = client->http();
        const BackendResponse response = lectorio::test::runToEnd(
            http.send("GET", http.request(http.endpoint("/rest/v1/test_rows", "select=*"), token)));
        QCOMPARE(response.status, 401);
        // The reverse case: the access token is genuine and only the key is wrong. The request is
        // built as usual and its "apikey" header is then replaced, so nothing else about it
        // differs.
        const BackendResponse noKey = lectorio::test::runToEnd(http.send(
            "GET", [&] {
                QNetworkRequest r = http.request(http.endpoint("/rest/v1/test_rows"), client->auth().currentSession()->accessToken);
                r.setRawHeader("apikey", "wrong");
                return r;
            }()));
        QCOMPARE(noKey.status, 401);
    }

    // A refresh that was out when another account signed in answers for the old session only: its
    // refusal must not sign the new account out.
    void aLateRefusedRefreshLeavesTheNewSessionAlone()
    {
        LocalBackendEnv env;
        // Ann and Ben each get a client only to obtain real sessions. The client under test is a
        // third one that moves from Ann's session to Ben's through its vault.
        const auto ann = env.signedUpClient("ann-late@example.org");
        const BackendSession annSession = *ann->auth().currentSession();
        const auto ben = env.signedUpClient("ben-late@example.org");
        const BackendSession benSession = *ben->auth().currentSession();

        auto vault = std::make_shared<MemorySessionVault>();
        lectorio::test::runToEnd(vault->store(annSession.toStoredJson()));
        auto client = env.newClient(vault);
        lectorio::test::runToEnd(client->auth().restoreSession());
        QCOMPARE(client->auth().currentUserId(), annSession.user.id);
        // Ann's refresh token is used up elsewhere, so the client's own refresh will be refused.
        lectorio::test::runToEnd(ann->auth().refreshSession());

        // Ben's session is stored before the refresh is started, so that no other step comes
        // between starting the refresh and restoring.
        lectorio::test::runToEnd(vault->store(benSession.toStoredJson()));
        // Started but not waited for: it goes out with Ann's used-up token, and the restore below
        // switches the client to Ben. Its refusal is collected only after that, and the last two
        // checks show that Ben is still signed in.
        auto refresh = client->auth().refreshSession();
        lectorio::test::runToEnd(client->auth().restoreSession());
        QCOMPARE(client->auth().currentUserId(), benSession.user.id);
        QVERIFY(failureOf(std::move(refresh)));
        QVERIFY(client->auth().currentSession());
        QCOMPARE(client->auth().currentUserId(), benSession.user.id);
    }

    void secretsNeverReachTheLog()
    {
        // Set up before the server and held by pointer, so that it covers the whole life of the
        // server and its clients, including their teardown at the end of the inner block, and can
        // be ended by hand.
        auto console = std::make_unique<lectorio::test::ConsoleCapture>();
        QString access;
        QString refresh;
        {
            LocalBackendEnv env;
            auto client = env.signedUpClient("quiet@example.org");
            // Failing calls are part of the check, since error messages are a likely place for
            // request details to slip into the log.
            QVERIFY(failureOf(env.newClient()->auth().signInWithPassword("quiet@example.org", "wrong-password-xyz")));
            // Taken before the refresh, while the refresh token below is taken after it, so the
            // search covers one token from each side of the rotation.
            access = client->auth().currentSession()->accessToken;
            lectorio::test::runToEnd(client->auth().refreshSession());
            refresh = client->auth().currentSession()->refreshToken;
            QVERIFY(failureOf(client->storage().createSignedUrl("desktop-builds", "missing.json", 60)));
        }
        // The lines are copied out before the capture is destroyed, and it is destroyed before the
        // checks, so that their own output is not captured.
        const QStringList messages = console->lines();
        console.reset();
        // Without this an empty capture would pass, since the loop below would have nothing to
        // look at.
        QVERIFY(!messages.isEmpty());
        for (const QString &message : messages) {
            // Searching for the first 40 characters also finds a token that was logged cut short,
            // as long as that much of it was printed.
            QVERIFY2(!message.contains(access.left(40)), qPrintable(message));
            QVERIFY2(!message.contains(refresh), qPrintable(message));
            QVERIFY2(!message.contains(LocalBackendEnv::kPassword), qPrintable(message));
            QVERIFY2(!message.contains("wrong-password-xyz"), qPrintable(message));
            QVERIFY2(!message.contains("grant_type"), qPrintable(message));
        }
    }

    // A hand-run server on a file starts again on it: the account signs in and
    // the seeds are there once.
    void aHandRunServerStartsAgainOnItsOwnDatabase()
    {
        QTemporaryDir dir;
        local::LocalBackendOptions options;
        options.databasePath = dir.filePath("backend.sqlite");
        // Each call opens the same database file with a new server. Port 0 lets the system pick a
        // free one, so clients must ask the server for its address. A lambda that returns a value
        // cannot use QVERIFY, which returns nothing, hence qFatal.
        const auto startServer = [&options] {
            auto server = std::make_unique<local::LocalBackend>(options);
            local::prepareHandRunServer(*server, QString());
            if (!server->start(0))
                qFatal("the local backend could not listen on loopback");
            return server;
        };
        // Every client gets an empty vault, so it can be signed in only by talking to the server,
        // not by a session left from the first run.
        const auto clientOf = [](local::LocalBackend &server) {
            auto client = std::make_unique<BackendClient>(
                SupabaseEdgeHttp::client(),
                BackendConfig{server.url(), server.options().publishableKey, std::chrono::milliseconds(10000)},
                std::make_shared<MemorySessionVault>());
            client->auth().setAutoRefresh(false);
            return client;
        };
        // Counts through an SQLite connection of its own. If the table does not exist, the
        // statement stays null, stepping it does not yield a row, and the result is -1; the check
        // for more than 0 thus refuses both that and an empty table.
        const auto taggedRows = [&options] {
            sqlite3 *db = nullptr;
            if (sqlite3_open(options.databasePath.toUtf8().constData(), &db) != SQLITE_OK)
                return -1;
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT count(*) FROM tagged_original_text", -1, &stmt, nullptr);
            const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
            sqlite3_finalize(stmt);
            sqlite3_close(db);
            return count;
        };
        QString userId;
        {
            // The block destroys the first server before the file is read and opened again. Only
            // the user id is carried out of it, to be compared after the second sign-in.
            auto server = startServer();
            const auto session = lectorio::test::runToEnd(clientOf(*server)->auth().signUp("again@example.org", LocalBackendEnv::kPassword));
            QVERIFY(session);
            userId = session->user.id;
        }
        // Counted after the first run and again with the second server up: seeding twice would
        // make the second number larger.
        const int seeded = taggedRows();
        QVERIFY(seeded > 0);
        auto server = startServer();
        const BackendSession signedIn =
            lectorio::test::runToEnd(clientOf(*server)->auth().signInWithPassword("again@example.org", LocalBackendEnv::kPassword));
        QCOMPARE(signedIn.user.id, userId);
        QCOMPARE(taggedRows(), seeded);

        // What the program asks at every start is answered as by a server with nothing to offer.
        local::publishThisBuild(*server);
        auto client = clientOf(*server);
        QVERIFY(!lectorio::test::runToEnd(client->auth().signInWithPassword("again@example.org", LocalBackendEnv::kPassword)).accessToken.isEmpty());
        const Json latest = Json::parse(
            lectorio::test::runToEnd(client->storage().download("desktop-builds", "desktop-latest-linux.json")).toStdString());
        const std::optional<DesktopUpdateManifest> manifest = DesktopUpdateManifest::fromJson(latest);
        QVERIFY(manifest);
        // The published build equals the running one, so there is no newer version to offer.
        QCOMPARE(manifest->build, runningDesktopBuild());
        const BackendResponse audio =
            lectorio::test::runToEnd(client->functions().invoke("bible-audio", Json{{"action", "audio-bibles"}, {"bibleId", "kjv"}}));
        QCOMPARE(audio.json(), Json({{"audioBibles", Json::array()}}));
    }

    void passwordsAreStoredHashed()
    {
        QTemporaryDir dir;
        local::LocalBackendOptions options;
        options.databasePath = dir.filePath("backend.sqlite");
        {
            // The environment closes at the end of the block, before the test opens the same file
            // itself.
            LocalBackendEnv env(options);
            Q_UNUSED(env.signedUpClient("hash@example.org"));
        }
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(options.databasePath.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt *stmt = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT password_hash FROM auth_users", -1, &stmt, nullptr), SQLITE_OK);
        // One account was made in a fresh database, so the first row is the one to check.
        QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
        // SQLite's text pointer is good only until the statement is finalized, so it is copied
        // into a QString first.
        const QString stored = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        // The prefix shows which scheme was used, and the next check makes sure the password does
        // not simply follow it in clear text.
        QVERIFY(stored.startsWith("pbkdf2-sha256$"));
        QVERIFY(!stored.contains(LocalBackendEnv::kPassword));
    }
};

LECTORIO_TEST(BackendAuthTest)
#include "backend_auth_test.moc"
