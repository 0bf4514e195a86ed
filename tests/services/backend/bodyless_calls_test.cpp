#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "support/local_backend_env.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTcpServer>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;
using lectorio::test::HttpAnswer;
using lectorio::test::LoopbackHttpServer;

namespace {

// A signed-out client of a loopback server that answers every request with `answer`.
struct AnsweringBackend {
    AnsweringBackend(bool overTls, HttpAnswer answer, std::chrono::milliseconds timeLimit = 30000ms)
        : server(overTls ? LoopbackHttpServer::Transport::tls : LoopbackHttpServer::Transport::plain,
                 [answer](const test::HttpRequest &) { return answer; }),
          client(SupabaseEdgeHttp::client(),
                 BackendConfig{QUrl(server.url(QString())), QStringLiteral("key"), timeLimit},
                 std::make_shared<MemorySessionVault>())
    {
    }
    QUrl rows() const { return client.http().endpoint(QStringLiteral("/rest/v1/rows"), QStringLiteral("select=id")); }
    LoopbackHttpServer server;
    BackendClient client;
};

HttpAnswer chunked(QByteArray chunks)
{
    return HttpAnswer{.body = std::move(chunks), .headers = {{"Transfer-Encoding", "chunked"}}, .withoutLength = true};
}

} // namespace

// Calls without a body, which read their answer on a connection of their own:
// what they send and what they give back, as Qt's replies did.
class BodylessCallsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theWholeAnswerComesBackHoweverItIsFramed_data()
    {
        QTest::addColumn<bool>("overTls");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const HttpAnswer byLength{.body = "[1,2]"};
        const HttpAnswer toTheClose{.body = "[1,2]", .withoutLength = true};
        const HttpAnswer inChunks = chunked("2;note=x\r\n[1\r\n3\r\n,2]\r\n0\r\nTrailer: y\r\n\r\n");
        QTest::newRow("by its length") << false << QByteArray("GET") << byLength << 200 << QByteArray("[1,2]");
        QTest::newRow("to the close") << false << QByteArray("GET") << toTheClose << 200 << QByteArray("[1,2]");
        QTest::newRow("in chunks") << false << QByteArray("GET") << inChunks << 200 << QByteArray("[1,2]");
        QTest::newRow("an error status") << false << QByteArray("GET")
                                         << HttpAnswer{.status = 404, .body = R"({"message":"gone"})"} << 404
                                         << QByteArray(R"({"message":"gone"})");
        QTest::newRow("no content") << false << QByteArray("DELETE") << HttpAnswer{.status = 204} << 204
                                    << QByteArray();
        QTest::newRow("a redirect, not followed")
            << false << QByteArray("GET") << HttpAnswer{.status = 307, .headers = {{"Location", "/elsewhere"}}} << 307
            << QByteArray();
        QTest::newRow("over TLS by its length") << true << QByteArray("GET") << byLength << 200 << QByteArray("[1,2]");
        QTest::newRow("over TLS in chunks") << true << QByteArray("GET") << inChunks << 200 << QByteArray("[1,2]");
    }
    void theWholeAnswerComesBackHoweverItIsFramed()
    {
        QFETCH(bool, overTls);
        QFETCH(QByteArray, method);
        QFETCH(HttpAnswer, answer);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        AnsweringBackend backend(overTls, answer);
        const BackendHttp &http = backend.client.http();
        const BackendResponse response = test::runToEnd(
            http.send(method, http.request(backend.rows(), QStringLiteral("token"), {{"Prefer", "count=exact"}})));
        QCOMPARE(response.status, status);
        QCOMPARE(response.body, body);

        QCOMPARE(backend.server.requests().size(), 1);
        const test::HttpRequest &sent = backend.server.requests().first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, QStringLiteral("/rest/v1/rows?select=id"));
        QCOMPARE(sent.headers.value("host"), backend.rows().authority().toLatin1());
        QCOMPARE(sent.headers.value("apikey"), QByteArray("key"));
        QCOMPARE(sent.headers.value("authorization"), QByteArray("Bearer token"));
        QCOMPARE(sent.headers.value("prefer"), QByteArray("count=exact"));
        QVERIFY(sent.body.isEmpty());
    }

    // An answer that does not come ends at the request's time limit; a head
    // too long to be one fails before it fills memory.
    void anAnswerThatDoesNotComeFails_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("code");
        QTest::newRow("not in time") << HttpAnswer{.body = "[]", .delay = 5s} << QStringLiteral("timeout");
        QTest::newRow("a head too long to be one")
            << HttpAnswer{.headers = {{"X-Pad", QByteArray(70 * 1024, 'p')}}, .stallAfter = 0}
            << QStringLiteral("network");
    }
    void anAnswerThatDoesNotComeFails()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, code);
        AnsweringBackend backend(false, answer, 400ms);
        const BackendHttp &http = backend.client.http();
        const auto failure = test::failureOf(http.send("GET", http.request(backend.rows(), {})));
        QVERIFY(failure);
        QCOMPARE(failure->code(), code);
    }

    void aHostThatTakesNoConnectionIsUnreachable()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        BackendClient client(
            SupabaseEdgeHttp::client(),
            BackendConfig{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)), QStringLiteral("key"), 30000ms},
            std::make_shared<MemorySessionVault>());
        const QUrl url = client.http().endpoint(QStringLiteral("/rest/v1/rows"));
        const auto failure = test::failureOf(client.http().send("GET", client.http().request(url, {})));
        QVERIFY(failure);
        QCOMPARE(failure->code(), QStringLiteral("network"));
    }
};

LECTORIO_TEST(BodylessCallsTest)
#include "bodyless_calls_test.moc"
