/*
 * Runs the local sign-in listener against real HTTP requests, first directly through
 * captureLoopbackRedirect and then as the lower half of an AuthStore sign-in. The browser is
 * replaced by a callback that receives the redirect address and reports whether it opened; it may
 * also fetch pages from that address. What the pages answered goes into a record shared between
 * the callback and the test, which reads it once the capture has returned. Cases that need the
 * listener's port again keep the options they started with, since a port is picked anew for each
 * set of options.
 */
#include "browser_stand_in.h"
#include "services/auth/loopback_redirect.h"
#include "support/local_backend_env.h"
#include "shared/desktop/desktop_window_io.h"
#include "shared/state/auth_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTcpServer>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The test fills paths before the launch, and answers grows by one for each path in the same
// order, so answers[i] belongs to paths[i].
struct LoopbackRequests {
    QStringList paths;
    QList<FetchedPage> answers;
};

// Both parameters are taken by value because the coroutine suspends at each fetch: the copies live
// in its frame, whereas references could outlast what they refer to.
QCoro::Task<bool> browseLoopback(QUrl redirect, std::shared_ptr<LoopbackRequests> requests)
{
    // Each fetch is awaited before the next begins, which fixes the order the listener sees. The
    // loop walks the shared list itself, so paths must not be changed while the visit is running.
    for (const QString &path : requests->paths) {
        FetchedPage page = co_await fetchPage(QUrl(redirect.toString() + path));
        requests->answers.append(page);
    }
    co_return true;
}

// The returned lambda is not a coroutine. It hands its captured pointer on as an argument, so the
// running visit does not depend on the lambda still existing.
BrowserLaunch launchVisiting(std::shared_ptr<LoopbackRequests> requests)
{
    return [requests](QUrl redirect) { return browseLoopback(redirect, requests); };
}

QCoro::Task<bool> answerLaunch(bool opened) { co_return opened; }

// Every call asks for a port again. A test that later compares or reuses the port has to keep the
// returned options instead of calling this twice.
LoopbackOptions onFreePort(std::chrono::milliseconds wait = 10s)
{
    return LoopbackOptions{.port = freeLoopbackPort(), .wait = wait};
}

} // namespace

// Qt Test runs each private slot as a case, and a slot ending in _data supplies the rows for the
// slot of the same name. A failing QCOMPARE or QVERIFY returns from the function it stands in, so
// the lines after it do not run.
class LoopbackRedirectTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theDefaultAddressIsPort8484()
    {
        QCOMPARE(loopbackRedirectAddress(LoopbackOptions{}.port).toString(), QStringLiteral("http://127.0.0.1:8484"));
        QCOMPARE(LoopbackOptions{}.wait, std::chrono::milliseconds(300'000));
    }

    void onlyARootRequestWithAResultEndsTheWait()
    {
        const LoopbackOptions options = onFreePort();
        auto requests = std::make_shared<LoopbackRequests>();
        // The first path has no result and the second has a code but not at the root, so both get
        // 404 and the wait goes on. The third is the first to satisfy both conditions and becomes
        // the redirect returned.
        requests->paths = {"/favicon.ico", "/callback?code=abc", "/?code=abc", "/?code=second"};
        const QUrl redirect = runWithin(captureLoopbackRedirect(launchVisiting(requests), options), 10s);
        QCOMPARE(redirect.toString(), QStringLiteral("http://127.0.0.1:%1/?code=abc").arg(options.port));
        QCOMPARE(requests->answers[0].status, 404);
        QVERIFY(requests->answers[0].body.isEmpty());
        QCOMPARE(requests->answers[1].status, 404);
        QCOMPARE(requests->answers[2].status, 200);
        QCOMPARE(requests->answers[2].contentType, QByteArray("text/html; charset=utf-8"));
        // The exact size pins the whole page: any edit to its text or style that changes the
        // length must be matched here.
        QCOMPARE(requests->answers[2].body.size(), 508);
        QVERIFY(requests->answers[2].body.contains("<h1>You're signed in</h1>"));
        QVERIFY(requests->answers[2].body.contains("background:#1b1b1f;color:#e7e4dd"));
        // A second code gets the page too, and the first stays the result.
        QCOMPARE(requests->answers[3].status, 200);
    }

    void aRefusalGetsItsOwnPage()
    {
        const LoopbackOptions options = onFreePort();
        auto requests = std::make_shared<LoopbackRequests>();
        requests->paths = {"/?error=access_denied&error_description=Denied"};
        const QUrl redirect = runWithin(captureLoopbackRedirect(launchVisiting(requests), options), 10s);
        // Only the end is compared because the port before it differs from run to run. The error
        // and its description must both come through unchanged.
        QVERIFY(redirect.toString().endsWith(QStringLiteral("/?error=access_denied&error_description=Denied")));
        QCOMPARE(requests->answers[0].status, 200);
        QVERIFY(requests->answers[0].body.contains("<h1>Sign-in didn't finish</h1>"));
        QVERIFY(requests->answers[0].body.contains("You can close this tab and return to Lectorio."));
        QVERIFY(!requests->answers[0].body.contains("signed in"));
    }

    // A wait given up (another sign-in begun) ends at once, as given up, and frees the port for the next.
    void aWaitGivenUpFreesThePortAtOnce()
    {
        // The wait is far longer than the 10 seconds allowed to runWithin below, so the task can
        // finish in time only because it was stopped.
        const LoopbackOptions options = onFreePort(300s);
        const auto stop = std::make_shared<LoopbackStop>();
        bool givenUp = false;
        // This lambda is itself a coroutine and reaches its captures through the closure object.
        // The closure therefore has a name and stays in scope until the task has finished.
        const auto capture = [&]() -> QCoro::Task<> {
            try {
                co_await captureLoopbackRedirect([](QUrl) { return answerLaunch(true); }, options, stop);
            } catch (const LoopbackGivenUp &) {
                givenUp = true;
            }
        };
        // A QCoro task starts at once and runs to its first suspension, so the capture is already
        // under way when this call returns.
        QCoro::Task<> waiting = capture();
        QVERIFY(!givenUp);
        stop->stop();
        QTcpServer next;
        // No event loop runs between stop() and this listen, so the port has to be released within
        // stop() itself and not on a later turn.
        QVERIFY(next.listen(QHostAddress::LocalHost, options.port));
        runWithin(std::move(waiting), 10s);
        QVERIFY(givenUp);
    }

    // The failure column chooses the setup: "port" occupies the port beforehand, "launch" makes
    // the opener report false, and "wait" matches neither, leaving a browser that opened but never
    // visits.
    void failuresOfTheListener_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("port taken") << "port"
                                    << "Could not start the local sign-in listener on port 8484. Close whatever is "
                                       "using that port and retry.";
        // With no browser, the address is offered to open by hand, for as long as a browser gets.
        QTest::newRow("browser did not open") << "launch"
                                              << "Timed out waiting for sign-in to complete in the browser.";
        QTest::newRow("no redirect in time") << "wait" << "Timed out waiting for sign-in to complete in the browser.";
    }
    void failuresOfTheListener()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        TempPreferences prefs;
        LocalBackendEnv env;
        auto client = env.newClient();
        AuthStore store;
        store.setClient(client.get());
        // Two rows end only when the wait runs out, so they get 20 ms. The row with the port taken
        // fails without waiting and keeps the longer time.
        LoopbackOptions options = onFreePort(failure == "port" ? 10s : 20ms);
        QTcpServer squatter;
        if (failure == "port")
            QVERIFY(squatter.listen(QHostAddress::LocalHost, options.port));
        store.setLoopbackOptions(options);
        int launches = 0;
        store.setUrlOpener([&launches, failure](QUrl) {
            ++launches;
            return answerLaunch(failure != "launch");
        });
        bool offered = false;
        // The address is offered only while the sign-in runs and is gone by the end, as checked
        // below, so the handler latches having seen it at any change.
        QObject::connect(&store, &AuthStore::changed, &store,
                         [&] { offered = offered || store.unopenedSignInAddress(); });
        QCOMPARE(runWithin(store.signInWithGoogle(), 10s), std::optional<QString>(message));
        QCOMPARE(offered, failure == "launch");
        QVERIFY(!store.unopenedSignInAddress());
        QVERIFY(!store.isBusy());
        QVERIFY(!store.session());
        // Listening comes before launching: with the port taken no browser is opened at all, and
        // otherwise it is opened exactly once.
        QCOMPARE(launches, failure == "port" ? 0 : 1);
        // Closed on every way out: the port is free again.
        if (failure != "port") {
            QTcpServer after;
            QVERIFY(after.listen(QHostAddress::LocalHost, options.port));
        }
    }

    void aBrowserSignInEndsWithTheWindowInFront()
    {
        TempPreferences prefs;
        LocalBackendEnv env;
        auto client = env.newClient();
        AuthStore store;
        store.setClient(client.get());
        store.initialize();
        store.setLoopbackOptions(onFreePort());
        auto visit = std::make_shared<BrowserVisit>();
        store.setUrlOpener(providerBrowser("Reader@Example.org", mailboxOf(env.server()), visit));
        QWidget window;
        registerDesktopWindow(&window);
        store.setWindowFocuser(&focusDesktopWindow);
        QVERIFY(!window.isVisible());

        QCOMPARE(runWithin(store.signInWithGoogle(QStringLiteral("hint@example.org")), 20s), std::optional<QString>());
        // Unregistered before the checks that follow, since a failing one returns early and would
        // leave a pointer to a destroyed local window registered.
        registerDesktopWindow(nullptr);
        QVERIFY(window.isVisible());
        QCOMPARE(visit->opened, 1);
        QCOMPARE(QUrlQuery(visit->authorizeUrl).queryItemValue("provider"), QStringLiteral("google"));
        QCOMPARE(visit->loopbackAnswer.status, 200);
        QVERIFY(store.session());
        QCOMPARE(store.email(), QStringLiteral("reader@example.org"));
        QCOMPARE(store.authProvider(), QStringLiteral("google"));
        QVERIFY(store.isNewlyCreatedUser());
        QVERIFY(!store.isBusy());

        // The same identity later is an existing account.
        runToEnd(store.signOut());
        env.server().advanceClock(60);
        // The same opener now serves the other provider with the same address, so the store must
        // report the same email but no longer a new user.
        QCOMPARE(runWithin(store.signInWithApple(), 20s), std::optional<QString>());
        QCOMPARE(store.email(), QStringLiteral("reader@example.org"));
        QVERIFY(!store.isNewlyCreatedUser());
    }
};

LECTORIO_TEST(LoopbackRedirectTest)

#include "loopback_redirect_test.moc"
