#include "services/backend/backend_client.h"
#include "services/backend/function_stream.h"
#include "services/downloads/binary_download_client.h"
#include "services/http/environment_proxy.h"
#include "services/http/forwarding_proxy.h"
#include "support/local_backend_env.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;
using lectorio::test::ForwardingProxy;

namespace {
enum class Call { signIn, tableRead, streamedAnswer, download, plainDownload };
} // namespace

Q_DECLARE_METATYPE(Call)

namespace {

// The proxy every request goes through, as the environment names it.
struct ProxyEnvironment {
    explicit ProxyEnvironment(const QString &address)
        : http("http_proxy", address.toLatin1()), https("https_proxy", address.toLatin1()), none("no_proxy", {}),
          noneUpper("NO_PROXY", {})
    {
    }
    test::ScopedEnv http, https, none, noneUpper;
};

// A local backend over http (plain forwarding) with a user signed in before
// the proxy is set, and downloads over https (a tunnel) and plain http.
struct Backends {
    Backends()
        : download(test::LoopbackHttpServer::Transport::tls,
                   [](const test::HttpRequest &) { return test::HttpAnswer{.body = "the tagged text"}; }),
          plainDownload([](const test::HttpRequest &) { return test::HttpAnswer{.body = "the tagged text"}; }),
          signedIn(env.signedUpClient(QStringLiteral("proxied@example.org")))
    {
        env.server().setFunctionFixture(
            QStringLiteral("ai-generate"),
            Json{{"status", 200},
                 {"contentType", "text/event-stream"},
                 {"chunks", std::vector<std::string>{"data: {\"type\":\"delta\",\"text\":\"a\"}\n\n",
                                                     "data: {\"type\":\"done\"}\n\n"}}});
    }
    test::LocalBackendEnv env;
    test::LoopbackHttpServer download;
    test::LoopbackHttpServer plainDownload;
    std::unique_ptr<BackendClient> signedIn;
};

// What the proxy sees of each call.
QString seenAs(Call call, const Backends &backends)
{
    switch (call) {
    case Call::signIn:
        return QStringLiteral("/auth/v1/token");
    case Call::tableRead:
        return QStringLiteral("/rest/v1/user_synced_rows");
    case Call::streamedAnswer:
        return QStringLiteral("/functions/v1/ai-generate");
    case Call::download:
        return QStringLiteral("CONNECT 127.0.0.1:%1").arg(QUrl(backends.download.url(QString())).port());
    case Call::plainDownload:
        return backends.plainDownload.url(QStringLiteral("/kjv.json"));
    }
    return {};
}

// Makes the call; its failure's text, or empty when it passed.
QString failureOf(Call call, Backends &backends)
{
    try {
        switch (call) {
        case Call::signIn: {
            const BackendSession session = test::runToEnd(backends.env.newClient()->auth().signInWithPassword(
                QStringLiteral("proxied@example.org"), test::LocalBackendEnv::kPassword));
            return session.accessToken.isEmpty() ? QStringLiteral("no session") : QString();
        }
        case Call::tableRead: {
            const Json rows = test::runToEnd(backends.signedIn->from(QStringLiteral("user_synced_rows")).select().execute());
            return rows.is_array() ? QString() : QStringLiteral("no rows");
        }
        case Call::streamedAnswer: {
            auto stream = backends.signedIn->functions().stream(QStringLiteral("ai-generate"), Json::object());
            QStringList lines;
            QObject::connect(stream.get(), &FunctionStream::dataLine, [&lines](const QString &line) { lines << line; });
            QSignalSpy finished(stream.get(), &FunctionStream::finished);
            stream->start();
            if (!finished.wait(20000))
                return QStringLiteral("the stream never ended");
            if (stream->error())
                return stream->error()->message();
            return lines.size() == 2 ? QString() : QStringLiteral("%1 lines").arg(lines.size());
        }
        case Call::download:
        case Call::plainDownload: {
            const test::LoopbackHttpServer &server =
                call == Call::download ? backends.download : backends.plainDownload;
            const QByteArray text =
                test::runToEnd(BinaryDownloadClient::readBytes(server.url(QStringLiteral("/kjv.json"))));
            return text == "the tagged text" ? QString() : QStringLiteral("got ") + QString::fromUtf8(text);
        }
        }
    } catch (const BackendError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

void addCalls()
{
    QTest::addColumn<Call>("call");
    QTest::newRow("sign-in") << Call::signIn;
    QTest::newRow("a table read") << Call::tableRead;
    QTest::newRow("a streamed answer") << Call::streamedAnswer;
    QTest::newRow("a download over https") << Call::download;
    QTest::newRow("a download over plain http") << Call::plainDownload;
}

} // namespace

class ProxiedRequestsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which proxy a request takes, from the variables Debian and the desktops set.
    void theEnvironmentNamesTheProxy_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QString>("proxy");
        const QString site = QStringLiteral("https://api.example.org/rest");
        const QString plain = QStringLiteral("http://api.example.org/rest");
        QTest::newRow("none set") << site << QStringList{} << QString();
        QTest::newRow("https_proxy for https") << site << QStringList{"https_proxy=http://p:3128", "http_proxy=http://q:1"}
                                               << QStringLiteral("http://p:3128");
        QTest::newRow("http_proxy for http") << plain << QStringList{"https_proxy=http://p:3128", "http_proxy=http://q:1"}
                                             << QStringLiteral("http://q:1");
        QTest::newRow("upper-case forms") << plain << QStringList{"HTTP_PROXY=http://q:1"} << QStringLiteral("http://q:1");
        QTest::newRow("all_proxy otherwise") << site << QStringList{"ALL_PROXY=socks5://s:1080"}
                                             << QStringLiteral("socks5://s:1080");
        const QString proxy = QStringLiteral("https_proxy=http://p:3128");
        QTest::newRow("no_proxy names the host") << site << QStringList{proxy, "no_proxy=localhost,api.example.org"} << QString();
        QTest::newRow("no_proxy names its domain") << site << QStringList{proxy, "NO_PROXY=.example.org"} << QString();
        QTest::newRow("no_proxy names another domain") << site << QStringList{proxy, "no_proxy=example.com,ample.org"}
                                                       << QStringLiteral("http://p:3128");
        QTest::newRow("no_proxy with a star") << site << QStringList{proxy, "no_proxy=*"} << QString();
        QTest::newRow("no_proxy names an address range") << QStringLiteral("https://10.1.2.3/")
                                                         << QStringList{proxy, "no_proxy=10.0.0.0/8"} << QString();
        QTest::newRow("no_proxy names another port") << site << QStringList{proxy, "no_proxy=api.example.org:8443"}
                                                     << QStringLiteral("http://p:3128");
    }
    void theEnvironmentNamesTheProxy()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, variables);
        QFETCH(QString, proxy);
        const auto lookup = [&variables](const char *name) {
            for (const QString &variable : variables)
                if (variable.section(QLatin1Char('='), 0, 0) == QLatin1String(name))
                    return variable.section(QLatin1Char('='), 1);
            return QString();
        };
        QCOMPARE(environmentProxyFor(QUrl(url), lookup), proxy);
    }

    void aProxyIsShownWithoutItsCredentials()
    {
        QCOMPARE(shownProxy(QStringLiteral("http://user:secret@proxy.example.org:3128")),
                 QStringLiteral("proxy.example.org:3128"));
        QCOMPARE(shownProxy(QStringLiteral("proxy.example.org:8080")), QStringLiteral("proxy.example.org:8080"));
    }

    // Each kind of request goes through the proxy the environment names, the
    // servers elsewhere on the loopback.
    void everyRequestGoesThroughTheProxy_data() { addCalls(); }
    void everyRequestGoesThroughTheProxy()
    {
        QFETCH(Call, call);
        Backends backends;
        ForwardingProxy proxy;
        const ProxyEnvironment environment(proxy.address());
        const QString failure = failureOf(call, backends);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(proxy.requestsContaining(seenAs(call, backends)) >= 1, qPrintable(proxy.requests().join('\n')));
    }

    // A proxy that refuses, asks for credentials or is not there: each call
    // fails with the proxy named, not as a backend out of reach.
    void aRefusingProxyIsNamedInTheError_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("says");
        const int credentials = int(ForwardingProxy::Mode::asksForCredentials);
        const int absent = -1;
        const QString asks = QStringLiteral("asks for a user name and password");
        const QString unreachable = QStringLiteral("could not be reached");
        for (const auto &[name, call] : {std::pair{"sign-in", Call::signIn}, std::pair{"table read", Call::tableRead},
                                         std::pair{"streamed answer", Call::streamedAnswer},
                                         std::pair{"download", Call::download}}) {
            QTest::addRow("%s, credentials asked", name) << call << credentials << asks;
            QTest::addRow("%s, no proxy listening", name) << call << absent << unreachable;
        }
        QTest::newRow("download, tunnel refused")
            << Call::download << int(ForwardingProxy::Mode::refusesTunnels)
            << QStringLiteral("refused the connection (HTTP 403)");
        // Over plain http the proxy answers in the server's place.
        const int refuses = int(ForwardingProxy::Mode::refusesRequests);
        const QString refused = QStringLiteral("refused the request (HTTP 403)");
        QTest::newRow("sign-in, request refused") << Call::signIn << refuses << refused;
        QTest::newRow("table read, request refused") << Call::tableRead << refuses << refused;
        QTest::newRow("streamed answer, request refused") << Call::streamedAnswer << refuses << refused;
        QTest::newRow("plain download, request refused") << Call::plainDownload << refuses << refused;
    }
    void aRefusingProxyIsNamedInTheError()
    {
        QFETCH(Call, call);
        QFETCH(int, mode);
        QFETCH(QString, says);
        Backends backends;
        std::optional<ForwardingProxy> proxy;
        quint16 port = 0;
        if (mode >= 0) {
            proxy.emplace(ForwardingProxy::Mode(mode));
            port = proxy->port();
        } else {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            port = closed.serverPort();
        }
        const ProxyEnvironment environment(QStringLiteral("http://127.0.0.1:%1").arg(port));
        const QString failure = failureOf(call, backends);
        QVERIFY2(failure.contains(QStringLiteral("The proxy 127.0.0.1:%1 ").arg(port)), qPrintable(failure));
        QVERIFY2(failure.contains(says), qPrintable(failure));
        if (proxy)
            QVERIFY2(proxy->requestsContaining(seenAs(call, backends)) >= 1, qPrintable(proxy->requests().join('\n')));
    }

    // The backend's own refusal, forwarded by the proxy, keeps the backend's words.
    void aRefusalTheProxyForwardsIsTheBackends()
    {
        Backends backends;
        ForwardingProxy proxy;
        const ProxyEnvironment environment(proxy.address());
        const auto refused = test::failureOf(backends.env.newClient()->auth().signInWithPassword(
            QStringLiteral("proxied@example.org"), QStringLiteral("not the password")));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 400);
        QVERIFY2(!refused->message().contains(QStringLiteral("proxy")), qPrintable(refused->message()));
        QVERIFY2(proxy.requestsContaining(QStringLiteral("/auth/v1/token")) >= 1,
                 qPrintable(proxy.requests().join('\n')));
    }
};

LECTORIO_TEST(ProxiedRequestsTest)
#include "proxied_requests_test.moc"
