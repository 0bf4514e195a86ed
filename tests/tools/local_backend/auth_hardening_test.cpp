/*
 * Sends hostile or unusual requests to a local backend and checks the limits around signing in and
 * storing files. Most tests use RawBackend's blocking send; the redirect tests write the form
 * request by hand, and one test sends many requests at once and waits in an event loop. Two tests
 * are about time: one compares medians of refused sign-ins, the other counts the sign-ins finished
 * before a read is answered. The rest compare statuses and then look at what was kept or removed,
 * so a refusal that still had an effect would show.
 */
#include "mailed_code_client.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QUrl>

#include <algorithm>

using namespace lectorio;
using lectorio::test::credentials;
using lectorio::test::errorMessage;
using lectorio::test::RawBackend;

namespace {

QByteArray authorizeTarget(const QString &redirect)
{
    return "/auth/v1/authorize?provider=local&code_challenge=abc&code_challenge_method=s256&redirect_to=" +
           QUrl::toPercentEncoding(redirect);
}

// Builds the request a browser would send for the sign-in form. The form must already be
// URL-encoded, as in redirect%40example.org, and its size in bytes becomes the Content-Length.
QByteArray formPost(const QByteArray &target, const QString &key, const QByteArray &form)
{
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key.toUtf8() +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(form.size()) +
           "\r\n\r\n" + form;
}

// The time of one refused password grant, -1 when it was not refused.
double refusedSignInMs(const RawBackend &backend, const QString &email, const QString &password)
{
    QElapsedTimer clock;
    clock.start();
    const auto answer = backend.send("POST", "/auth/v1/token?grant_type=password", {}, credentials(email, password));
    // The clock covers the whole round trip. Nanoseconds divided by 1e6 give milliseconds, so
    // 85000000 becomes 85; the -1 lets the caller find a sign-in that was not refused.
    return answer.status == 400 ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

// Takes the list by value, so sorting leaves the caller's order alone. The list must not be empty;
// nine times give index 4, the true middle.
double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

// Every test starts a backend of its own, so accounts, options and stored objects do not pass from
// one to the next.
class AuthHardeningTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signInCodesGoOnlyToAllowedAddresses_data()
    {
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("the program's scheme") << "lectorio://auth-callback" << true;
        // The port may vary, because a desktop program that listens for the callback often takes
        // whichever one is free.
        QTest::newRow("loopback with a port") << "http://127.0.0.1:45678/callback" << true;
        QTest::newRow("localhost") << "http://localhost/cb" << true;
        QTest::newRow("ftp") << "ftp://127.0.0.1/cb" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("another host") << "https://elsewhere.example/cb" << false;
        QTest::newRow("loopback dressed as user name") << "http://127.0.0.1@elsewhere.example/cb" << false;
        // Loopback is accepted over plain http alone, so the scheme is checked together with the
        // host.
        QTest::newRow("loopback over https") << "https://127.0.0.1/cb" << false;
        QTest::newRow("another custom scheme") << "other-app://cb" << false;
        QTest::newRow("file") << "file:///tmp/cb" << false;
    }
    void signInCodesGoOnlyToAllowedAddresses()
    {
        QFETCH(QString, redirect);
        QFETCH(bool, allowed);
        RawBackend backend;
        QVERIFY(!backend.signUp("redirect@example.org").accessToken.isEmpty());
        // The address and password are right, so the redirect is the one thing that can cause a
        // refusal.
        const auto answer = backend.sendBytes(formPost(authorizeTarget(redirect), backend.server().options().publishableKey,
                                                       "email=redirect%40example.org&password=secret-pass"));
        QCOMPARE(answer.status, allowed ? 303 : 400);
        // The status is not enough: a refused request must not carry a code in its headers either.
        QCOMPARE(answer.head.contains("code="), allowed);
    }

    void theAllowListIsAnOption()
    {
        local::LocalBackendOptions options;
        // Setting the list replaces the default one, which is why the program's own scheme is
        // refused at the end of this test.
        options.redirectAllowList = {QStringLiteral("https://app.example/auth")};
        RawBackend backend(options);
        QVERIFY(!backend.signUp("option@example.org").accessToken.isEmpty());
        const QByteArray form = "email=option%40example.org&password=secret-pass";
        const QString key = options.publishableKey;
        // The entry also covers paths below it: /auth/done lies under /auth and passes, while
        // /other on the same host does not.
        QCOMPARE(backend.sendBytes(formPost(authorizeTarget("https://app.example/auth/done"), key, form)).status, 303);
        QCOMPARE(backend.sendBytes(formPost(authorizeTarget("https://app.example/other"), key, form)).status, 400);
        QCOMPARE(backend.sendBytes(formPost(authorizeTarget("lectorio://auth-callback"), key, form)).status, 400);
    }

    void overlongCredentialsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        // One value in each row is too long and the other is ordinary, so the refusal has a single
        // cause. The long address has 400 letters and the 12 characters of @example.org, 412 in
        // all.
        const QString longPassword(2000, QLatin1Char('p'));
        const QString longEmail = QString(400, QLatin1Char('e')) + QStringLiteral("@example.org");
        QTest::newRow("sign-up password") << QByteArray("/auth/v1/signup") << "long@example.org" << longPassword;
        QTest::newRow("sign-in password") << QByteArray("/auth/v1/token?grant_type=password") << "long@example.org" << longPassword;
        QTest::newRow("sign-up address") << QByteArray("/auth/v1/signup") << longEmail << "secret-pass";
        QTest::newRow("sign-in address") << QByteArray("/auth/v1/token?grant_type=password") << longEmail << "secret-pass";
    }
    void overlongCredentialsAreRefused()
    {
        QFETCH(QByteArray, target);
        QFETCH(QString, email);
        QFETCH(QString, password);
        RawBackend backend;
        const auto answer = backend.send("POST", target, {}, credentials(email, password));
        QCOMPARE(answer.status, 400);
        // The text matters because the sign-in rows would get 400 for an unknown account too; only
        // the message shows that the length was the reason.
        QVERIFY(errorMessage(answer).contains("longer than"));
        // A body far beyond any credentials is not even read as JSON.
        QCOMPARE(backend.send("POST", target, {}, credentials(email, QString(100000, QLatin1Char('p')))).status, 413);
    }

    // If an unknown address were answered faster, the time alone would tell which addresses have
    // accounts.
    void anUnknownAddressCostsWhatAWrongPasswordDoes()
    {
        RawBackend backend;
        QVERIFY(!backend.signUp("known@example.org").accessToken.isEmpty());
        // Taken in turns, so that a busy machine slows both alike.
        QList<double> knownTimes;
        QList<double> unknownTimes;
        // An odd count makes the median one of the measured times.
        for (int i = 0; i < 9; ++i) {
            knownTimes.append(refusedSignInMs(backend, "known@example.org", "wrong-password"));
            unknownTimes.append(refusedSignInMs(backend, "nobody@example.org", "wrong-password"));
        }
        // A median is hardly moved by one slow request, as a mean would be. With a known median of
        // 80 ms the unknown one has to be above 20 ms, which leaves wide room for noise.
        const double known = median(knownTimes);
        const double unknown = median(unknownTimes);
        // A single -1 in either list makes its minimum negative, so this fails if any of the
        // attempts was not refused with 400.
        QVERIFY(*std::min_element(knownTimes.begin(), knownTimes.end()) > 0);
        QVERIFY(*std::min_element(unknownTimes.begin(), unknownTimes.end()) > 0);
        // Without the hash the unknown address answers in a few per cent of the time.
        QVERIFY2(unknown > known * 0.25, qPrintable(QStringLiteral("unknown %1 ms, known %2 ms").arg(unknown).arg(known)));
    }

    // Sends sixteen sign-ins and then one read without waiting in between. The read must be
    // answered before the last sign-in, which fails if requests are handled strictly one after
    // another.
    void aReadDoesNotWaitBehindSignIns()
    {
        RawBackend backend;
        QVERIFY(!backend.signUp("busy@example.org").accessToken.isEmpty());
        const QString key = backend.server().options().publishableKey;
        constexpr int kSignIns = 16;
        int signInsDone = 0;
        // Stays at -1 until the read is answered; from then on it holds the number of sign-ins
        // that were done at that moment.
        int signInsBeforeRead = -1;
        QEventLoop loop;
        for (int i = 0; i < kSignIns; ++i)
            local::sendRawAsync(backend.port(),
                                local::rawRequest("POST", "/auth/v1/token?grant_type=password", key, {},
                                                  credentials("busy@example.org", "secret-pass")),
                                [&](const local::RawAnswer &answer) {
                                    QCOMPARE(answer.status, 200);
                                    // Whichever answer comes last ends the loop: a sign-in does it
                                    // if the read is already in, the read does it if all the
                                    // sign-ins are. The callbacks hold these locals by reference,
                                    // so the test must not return while answers are outstanding.
                                    if (++signInsDone == kSignIns && signInsBeforeRead >= 0)
                                        loop.quit();
                                });
        // Sent without an access token, so 401 is the expected answer; what counts is when it
        // arrives.
        local::sendRawAsync(backend.port(), local::rawRequest("GET", "/auth/v1/user", key), [&](const local::RawAnswer &answer) {
            QCOMPARE(answer.status, 401);
            signInsBeforeRead = signInsDone;
            if (signInsDone == kSignIns)
                loop.quit();
        });
        loop.exec();
        // A read answered after three sign-ins leaves 3 and passes; one that waited for all of
        // them leaves 16 and fails.
        QVERIFY2(signInsBeforeRead < kSignIns, qPrintable(QString::number(signInsBeforeRead)));
    }

    // A spent refresh token that turns up again means that two parties hold tokens of one session.
    // The server cannot tell them apart, so it ends the session for both.
    void reusingARotatedRefreshTokenEndsTheSession()
    {
        RawBackend backend;
        const auto user = backend.signUp("rotate@example.org");
        auto refresh = [&](const QByteArray &token) {
            return backend.send("POST", "/auth/v1/token?grant_type=refresh_token", {},
                                QByteArray::fromStdString(local::Json{{"refresh_token", token.toStdString()}}.dump()));
        };
        const auto rotated = refresh(user.refreshToken);
        QCOMPARE(rotated.status, 200);
        const auto next = local::Json::parse(rotated.body.toStdString());
        const QByteArray access = QByteArray::fromStdString(next["access_token"].get<std::string>());
        const QByteArray newRefresh = QByteArray::fromStdString(next["refresh_token"].get<std::string>());
        // The new access token has to work before the reuse; otherwise the 401 further down would
        // not show that the reuse ended it.
        QCOMPARE(backend.send("GET", "/auth/v1/user", access).status, 200);

        // Sends the sign-up's refresh token a second time, after the rotation above has already
        // spent it.
        const auto reused = refresh(user.refreshToken);
        QCOMPARE(reused.status, 400);
        QCOMPARE(errorMessage(reused), QStringLiteral("Invalid Refresh Token: Already Used"));
        // Whoever held the newer tokens is out as well.
        QCOMPARE(refresh(newRefresh).status, 400);
        QCOMPARE(backend.send("GET", "/auth/v1/user", access).status, 401);
        // Another session of the same user is not touched.
        const auto other = backend.send("POST", "/auth/v1/token?grant_type=password", {}, credentials("rotate@example.org", "secret-pass"));
        // Just the session ended, not the account: the password still opens a new one.
        QCOMPARE(other.status, 200);
    }

    void publicBucketsAreWrittenOnlyByTheService()
    {
        local::LocalBackendOptions options;
        // With this option set, a request that carries the key as its bearer token acts as the
        // service. The second backend below is built without it.
        options.serviceRoleKey = QStringLiteral("test-service-key");
        RawBackend backend(options);
        const auto user = backend.signUp("bucket@example.org");
        for (const QByteArray bucket : {QByteArray("bibles"), QByteArray("desktop-builds")}) {
            const QByteArray target = "/storage/v1/object/" + bucket + "/planted.json";
            // A signed-in user and then a caller without a token try to plant a file. The 404 on
            // the public read afterwards shows that neither attempt stored anything.
            QCOMPARE(backend.send("POST", target, user.accessToken, "{}").status, 403);
            QCOMPARE(backend.send("POST", target, {}, "{}").status, 403);
            QCOMPARE(backend.send("GET", "/storage/v1/object/public/" + bucket + "/planted.json").status, 404);
            QCOMPARE(backend.send("POST", target, "test-service-key", "{\"v\":1}").status, 200);
            QCOMPARE(backend.send("PUT", target, "test-service-key", "{\"v\":2}").status, 200);
            // Now the object exists, so this tries overwriting rather than creating. The read
            // below must still give the service's second version, v 2.
            QCOMPARE(backend.send("PUT", target, user.accessToken, "{\"v\":3}").status, 403);
            const auto read = backend.send("GET", "/storage/v1/object/public/" + bucket + "/planted.json");
            QCOMPARE(read.status, 200);
            QCOMPARE(read.body, QByteArray("{\"v\":2}"));
        }
        // Without a service key nobody writes there over HTTP; tests seed through the hook.
        RawBackend plain;
        // The same key is an unknown token to this backend, hence 401 and not the 403 that a known
        // user gets.
        QCOMPARE(plain.send("POST", "/storage/v1/object/bibles/x.json", "test-service-key", "{}").status, 401);
        // Writes on the server object directly and so passes by the HTTP rules; the public read
        // then serves it like any other object.
        plain.server().putObject("bibles", "x.json", "{\"seeded\":true}");
        QCOMPARE(plain.send("GET", "/storage/v1/object/public/bibles/x.json").body, QByteArray("{\"seeded\":true}"));
    }

    void deletingAnAccountRemovesItsObjectsFromEveryBucket()
    {
        RawBackend backend;
        // An additional bucket, so the deletion is also tried on one that this test registered
        // itself.
        backend.server().registerBucket(QStringLiteral("private-notes"), false);
        const auto leaving = backend.signUp("leaving@example.org");
        const auto staying = backend.signUp("staying@example.org");
        const QByteArray leavingFolder = leaving.userId.toUtf8();
        const QByteArray stayingFolder = staying.userId.toUtf8();
        struct Upload {
            // A reference, not a copy: both accounts are declared before the list and outlive it.
            const test::SignedUp &user;
            QByteArray target;
        };
        // The leaving user's objects take three forms: directly in a folder named by the id,
        // deeper in that folder, and with the id as the beginning of the file name. A deletion
        // that looked just for the folder would miss the last. The other user has objects of the
        // same forms, which have to stay.
        const QList<Upload> uploads{
            {leaving, "/storage/v1/object/journal-audio/" + leavingFolder + "/sermon.m4a"},
            {leaving, "/storage/v1/object/journal-audio/" + leavingFolder + "/2024/second.m4a"},
            {leaving, "/storage/v1/object/private-notes/" + leavingFolder + "-draft.json"},
            {staying, "/storage/v1/object/journal-audio/" + stayingFolder + "/sermon.m4a"},
            {staying, "/storage/v1/object/private-notes/" + stayingFolder + "-draft.json"},
        };
        for (const Upload &upload : uploads)
            QCOMPARE(backend.send("POST", upload.target, upload.user.accessToken, "bytes").status, 200);
        // Two objects of the leaving user and one of the staying user, so the uploads are known to
        // be there before the deletion.
        QCOMPARE(backend.server().objectNames("journal-audio").size(), 3);

        QCOMPARE(backend.send("POST", "/functions/v1/delete-account", leaving.accessToken, "{}").status, 200);
        // The whole list is compared, so a leftover of the deleted account and a missing object of
        // the other one would both fail.
        QCOMPARE(backend.server().objectNames("journal-audio"), QStringList{staying.userId + "/sermon.m4a"});
        QCOMPARE(backend.server().objectNames("private-notes"), QStringList{staying.userId + "-draft.json"});
        // Reads the content as well, since a name that is still listed does not prove that its
        // bytes are.
        QCOMPARE(backend.send("GET", "/storage/v1/object/journal-audio/" + stayingFolder + "/sermon.m4a", staying.accessToken).body,
                 QByteArray("bytes"));
    }
};

LECTORIO_TEST(AuthHardeningTest)
#include "auth_hardening_test.moc"
