/*
 * Sends requests through BackendHttp to small servers on the loopback address and checks both
 * ends: what the server received and what the caller got back. Most tests fix the server's answer
 * beforehand and look at its framing, compression, delay or early stop. Others count connections,
 * to show when one is reused, replaced or let go. Failures are told apart by their code, "timeout"
 * for an answer that does not complete within the time limit and "network" for the rest, so the
 * limits and delays are chosen to make just one of them possible.
 */
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "support/local_backend_env.h"
#include "support/flooding_http_server.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;
using lectorio::test::HttpAnswer;
using lectorio::test::LoopbackHttpServer;

namespace {

// A signed-out client of a loopback server that answers every request with `answer`.
struct AnsweringBackend {
    // The time limit is long by default so that it plays no part in tests of ordinary answers;
    // tests of stalled answers pass a short one.
    AnsweringBackend(bool overTls, HttpAnswer answer, std::chrono::milliseconds timeLimit = 30000ms)
        : server(overTls ? LoopbackHttpServer::Transport::tls : LoopbackHttpServer::Transport::plain,
                 [answer](const test::HttpRequest &) { return answer; }),
          client(SupabaseEdgeHttp::client(),
                 BackendConfig{QUrl(server.url(QString())), QStringLiteral("key"), timeLimit},
                 std::make_shared<MemorySessionVault>())
    {
    }
    QUrl rows() const { return client.http().endpoint(QStringLiteral("/rest/v1/rows"), QStringLiteral("select=id")); }
    // Must stay declared before the client: members are initialized in this order, and the
    // client's configuration asks the server for its address. Destruction runs the other way, so
    // the client goes first.
    LoopbackHttpServer server;
    BackendClient client;
};

// Takes bytes that already carry their chunk sizes and adds only the header. The answer goes
// without a Content-Length, which would contradict the chunked framing.
HttpAnswer chunked(QByteArray chunks)
{
    return HttpAnswer{.body = std::move(chunks), .headers = {{"Transfer-Encoding", "chunked"}}, .withoutLength = true};
}

// "[{"id":1},{"id":2}]", gzip-compressed.
const QByteArray kGzippedRows = QByteArray::fromRawData(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x8b\xae\x56\xca\x4c\x51\xb2\x32\xac\xd5\x81\x30\x8c\x6a\x63\x01"
    "\xea\xd1\x47\xfa\x13\x00\x00\x00",
    34);

// Keeps each connection open after its first answer and closes it, silent,
// when a second request comes on it: a server that timed the connection out
// just as the client sent on it. Or, `atOnce`, closes it right after the
// answer, as a server does that lets idle connections go.
class ClosesKeptConnections final : public QObject {
public:
    explicit ClosesKeptConnections(bool atOnce = false)
    {
        if (!_server.listen(QHostAddress::LocalHost, 0))
            qFatal("no loopback port");
        // The loop takes all pending connections, because one newConnection signal may stand for
        // several.
        connect(&_server, &QTcpServer::newConnection, this, [this, atOnce] {
            while (QTcpSocket *socket = _server.nextPendingConnection()) {
                ++_opened;
                // One flag for each connection, kept alive by the lambda that holds it. A new
                // connection thus starts unanswered, which lets a repeated request succeed there.
                auto answered = std::make_shared<bool>(false);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, answered, atOnce] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // The exchange returns the old value and sets the flag in one step: the first
                    // request gets false and is answered, the second gets true and is cut off.
                    // abort drops the connection without a word of reply.
                    if (std::exchange(*answered, true)) {
                        ++_cut;
                        socket->abort();
                        return;
                    }
                    // The exact length lets the client finish reading while the connection stays
                    // open, and HTTP/1.1 keeps a connection unless told otherwise, so the client
                    // may use it again.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n[]");
                    // disconnectFromHost first sends what is still waiting to be written, so the
                    // answer arrives whole before the close.
                    if (atOnce)
                        socket->disconnectFromHost();
                });
                // Frees each socket as its connection ends; otherwise it would stay until the
                // server object is destroyed.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort())); }
    [[nodiscard]] int opened() const { return _opened; }
    // Requests met by closing their kept connection.
    [[nodiscard]] int cut() const { return _cut; }

private:
    QTcpServer _server;
    int _opened = 0;
    int _cut = 0;
};

// Returning the newly built object directly constructs it in the caller's variable, so
// BackendClient need not be movable for this.
BackendClient clientOf(const QUrl &url)
{
    return BackendClient(SupabaseEdgeHttp::client(), BackendConfig{url, QStringLiteral("key"), 30000ms},
                         std::make_shared<MemorySessionVault>());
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
        // Two chunks, of 2 and 3 bytes, join to "[1" and ",2]", which is "[1,2]". The ";note=x"
        // extension and the trailer after the zero chunk belong to the framing and must not appear
        // in the body.
        const HttpAnswer inChunks = chunked("2;note=x\r\n[1\r\n3\r\n,2]\r\n0\r\nTrailer: y\r\n\r\n");
        QTest::newRow("by its length") << false << QByteArray("GET") << byLength << 200 << QByteArray("[1,2]");
        QTest::newRow("to the close") << false << QByteArray("GET") << toTheClose << 200 << QByteArray("[1,2]");
        QTest::newRow("in chunks") << false << QByteArray("GET") << inChunks << 200 << QByteArray("[1,2]");
        QTest::newRow("an error status") << false << QByteArray("GET")
                                         << HttpAnswer{.status = 404, .body = R"({"message":"gone"})"} << 404
                                         << QByteArray(R"({"message":"gone"})");
        QTest::newRow("no content") << false << QByteArray("DELETE") << HttpAnswer{.status = 204} << 204
                                    << QByteArray();
        // The 307 itself must come back to the caller. The later check for exactly one request
        // shows that "/elsewhere" was not asked for.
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

        // Exactly one request also rules out a silent repeat of a call that went well.
        QCOMPARE(backend.server.requests().size(), 1);
        const test::HttpRequest &sent = backend.server.requests().first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, QStringLiteral("/rest/v1/rows?select=id"));
        // The authority includes the port, which the Host header must carry when it is not the
        // scheme's default.
        QCOMPARE(sent.headers.value("host"), backend.rows().authority().toLatin1());
        QCOMPARE(sent.headers.value("apikey"), QByteArray("key"));
        QCOMPARE(sent.headers.value("authorization"), QByteArray("Bearer token"));
        // The names are looked up in lower case, though the request was given "Prefer"; header
        // names do not depend on case.
        QCOMPARE(sent.headers.value("prefer"), QByteArray("count=exact"));
        QCOMPARE(sent.headers.value("accept-encoding"), QByteArray("gzip"));
        QVERIFY(sent.body.isEmpty());
    }

    // A compressed answer comes back unpacked; one that is not what it says fails.
    void aCompressedAnswerIsUnpacked_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QByteArray>("body");
        const QList<std::pair<QByteArray, QByteArray>> gzip{{"Content-Encoding", "gzip"}};
        QTest::newRow("by its length") << HttpAnswer{.body = kGzippedRows, .headers = gzip}
                                       << QByteArray(R"([{"id":1},{"id":2}])");
        QTest::newRow("to the close") << HttpAnswer{.body = kGzippedRows, .headers = gzip, .withoutLength = true}
                                      << QByteArray(R"([{"id":1},{"id":2}])");
        // Only 20 of the 34 compressed bytes are sent, so the stream breaks off in the middle. In
        // this table an empty expected body means that the call must fail.
        QTest::newRow("cut short") << HttpAnswer{.body = kGzippedRows.left(20), .headers = gzip} << QByteArray();
        QTest::newRow("not gzip") << HttpAnswer{.body = "[1,2]", .headers = gzip} << QByteArray();
    }
    void aCompressedAnswerIsUnpacked()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QByteArray, body);
        AnsweringBackend backend(false, answer);
        const BackendHttp &http = backend.client.http();
        // A lambda, so that the call is made only in the branch that waits for it: one branch
        // expects a failure, the other a body.
        const auto call = [&] { return http.send("GET", http.request(backend.rows(), {})); };
        if (body.isEmpty()) {
            const auto failure = test::failureOf(call());
            QVERIFY(failure);
            QCOMPARE(failure->code(), QStringLiteral("network"));
            return;
        }
        QCOMPARE(test::runToEnd(call()).body, body);
    }

    // Calls to one host share the connection the server keeps open; one the
    // server closed as the request went out is made again on a new one.
    void callsShareAKeptConnection()
    {
        // Four calls stay far below 1000, so each of them gets the short answer "[]".
        test::FloodingHttpServer server(test::FloodAnswer{.shortAnswersBefore = 1000});
        BackendClient client = clientOf(QUrl(server.url()));
        const QUrl url = client.http().endpoint(QStringLiteral("/rest/v1/rows"));
        // The calls run one after another, each finished before the next begins, so a single
        // connection can serve all four.
        for (int call = 0; call < 4; ++call)
            QCOMPARE(test::runToEnd(client.http().send("GET", client.http().request(url, {}))).body, QByteArray("[]"));
        QCOMPARE(server.connectionsOpened(), 1);
        QCOMPARE(server.requestsAnswered(), 4);
    }
    // The GET is answered on the first connection, which stays open. The DELETE goes out on it and
    // is cut off, then is sent again on a second connection, where it counts as the first request
    // and is answered: one cut, two connections. The caller sees only the answer. HTTP defines
    // DELETE as idempotent, so repeating it is allowed even if the server had already acted on it.
    void aKeptConnectionClosedAsTheCallWentOutIsMadeAgain()
    {
        ClosesKeptConnections server;
        BackendClient client = clientOf(server.url());
        const QUrl url = client.http().endpoint(QStringLiteral("/rest/v1/rows"));
        QCOMPARE(test::runToEnd(client.http().send("GET", client.http().request(url, {}))).body, QByteArray("[]"));
        QCOMPARE(test::runToEnd(client.http().send("DELETE", client.http().request(url, {}))).body, QByteArray("[]"));
        QCOMPARE(server.cut(), 1);
        QCOMPARE(server.opened(), 2);
    }
    // Here the server closes the connection between the calls, not during one. The second call
    // must succeed all the same, on a new connection, which makes two.
    void aKeptConnectionTheServerClosesIsLetGo()
    {
        ClosesKeptConnections server(true);
        BackendClient client = clientOf(server.url());
        const QUrl url = client.http().endpoint(QStringLiteral("/rest/v1/rows"));
        QCOMPARE(test::runToEnd(client.http().send("GET", client.http().request(url, {}))).body, QByteArray("[]"));
        QCOMPARE(test::runToEnd(client.http().send("GET", client.http().request(url, {}))).body, QByteArray("[]"));
        QCOMPARE(server.opened(), 2);
    }

    // An answer that does not come ends at the request's time limit; a head
    // too long to be one fails before it fills memory.
    void anAnswerThatDoesNotComeFails_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("code");
        // The answer is held back for 5 seconds against a limit of 400 milliseconds, so the limit
        // runs out first by a wide margin.
        QTest::newRow("not in time") << HttpAnswer{.body = "[]", .delay = 5s} << QStringLiteral("timeout");
        // One header of 70 * 1024 = 71680 bytes, after which the server stalls. If the client
        // accepted such a head it would wait for the body and end with "timeout", so "network"
        // shows that the head itself was refused.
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

    // An answer cut off after its head is a failure, not a short answer,
    // with a body or without.
    void anAnswerCutOffAfterItsHeadFails_data()
    {
        // A POST with a body is run beside the GET because calls with and without a body are sent
        // in different ways, and both must end the same.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("without a body") << QByteArray("GET") << QByteArray();
        QTest::newRow("with one") << QByteArray("POST") << QByteArray(R"({"a":1})");
    }
    void anAnswerCutOffAfterItsHeadFails()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        // The server sends 3 of the 7 bytes, "[1,", and then goes quiet. The caller must get a
        // failure when the 400 milliseconds are over, not those three bytes as if they were the
        // answer.
        AnsweringBackend backend(false, HttpAnswer{.body = "[1,2,3]", .stallAfter = 3}, 400ms);
        const BackendHttp &http = backend.client.http();
        const auto failure = test::failureOf(http.send(method, http.request(backend.rows(), {}), body));
        QVERIFY(failure);
        QCOMPARE(failure->code(), QStringLiteral("timeout"));
    }

    void aHostThatTakesNoConnectionIsUnreachable()
    {
        // Listening and closing again yields a port number that was free a moment ago and that
        // this test no longer listens on, so the connection is refused.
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
        // A refusal comes at once, so the 30-second limit does not come into play and the code is
        // "network", not "timeout".
        QCOMPARE(failure->code(), QStringLiteral("network"));
    }
};

LECTORIO_TEST(BodylessCallsTest)
#include "bodyless_calls_test.moc"
