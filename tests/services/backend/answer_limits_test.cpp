#include "services/backend/backend_client.h"
#include "services/backend/function_stream.h"
#include "services/backend/session_vault.h"
#include "services/backend/sse_line_reader.h"
#include "services/session/supabase_edge_http.h"
#include "support/flooding_http_server.h"
#include "support/local_backend_env.h"
#include "support/loopback_http_server.h"
#include "support/resident_memory.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;
using lectorio::test::FloodAnswer;
using lectorio::test::HttpAnswer;
using lectorio::test::LoopbackHttpServer;

namespace {

// A client of a loopback server that answers every request with `answer`.
struct HostileBackend {
    explicit HostileBackend(HttpAnswer answer, qint64 maxAnswerValues = BackendConfig{}.maxAnswerValues)
        : server([answer](const test::HttpRequest &) { return answer; }),
          client(SupabaseEdgeHttp::client(),
                 BackendConfig{.url = QUrl(server.url(QString())), .publishableKey = QStringLiteral("key"),
                               .requestTimeout = 30000ms, .maxAnswerValues = maxAnswerValues},
                 std::make_shared<MemorySessionVault>())
    {
    }
    LoopbackHttpServer server;
    BackendClient client;
};

// A signed-out client of a server in another thread that floods every answer.
struct FloodedBackend {
    explicit FloodedBackend(FloodAnswer answer)
        : server(std::move(answer)),
          client(SupabaseEdgeHttp::client(), BackendConfig{QUrl(server.url()), QStringLiteral("key"), 30000ms},
                 std::make_shared<MemorySessionVault>())
    {
    }
    test::FloodingHttpServer server;
    BackendClient client;
};

struct StreamEnd {
    std::optional<BackendError> error;
    int lines = 0;
};

// Runs one call to its end; a signed-out client sends `bearer`.
StreamEnd runToItsEnd(BackendClient &client, FunctionStream::Limits limits = {})
{
    auto stream = client.functions().stream(QStringLiteral("ai-generate"), Json::object());
    if (!client.auth().currentSession())
        stream->setBearer(QStringLiteral("token"));
    stream->setLimits(limits);
    StreamEnd end;
    QObject::connect(stream.get(), &FunctionStream::dataLine, [&end](const QString &) { ++end.lines; });
    QSignalSpy finished(stream.get(), &FunctionStream::finished);
    stream->start();
    if (!finished.wait(60000))
        qFatal("the stream never ended");
    end.error = stream->error();
    return end;
}

HttpAnswer eventStream(QByteArray body, QByteArray endless)
{
    return HttpAnswer{.body = std::move(body),
                      .headers = {{"Content-Type", "text/event-stream"}},
                      .endless = std::move(endless)};
}

} // namespace

class AnswerLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLineIsReadOnlyUpToItsLimit()
    {
        // A line of the limit itself is read, however it arrives; one byte more ends the reading.
        const QByteArray atLimit = "data: " + QByteArray(58, 'x');
        SseLineReader reader(64);
        QCOMPARE(reader.feed("data: a\n" + atLimit.left(40)), QList<QByteArray>{"a"});
        QCOMPARE(reader.feed(atLimit.mid(40)), QList<QByteArray>{});
        QCOMPARE(reader.feed("\ndata: b\n"), (QList<QByteArray>{QByteArray(58, 'x'), "b"}));
        QVERIFY(!reader.overflowed());
        QCOMPARE(reader.feed("data: " + QByteArray(59, 'y')), QList<QByteArray>{});
        QVERIFY(reader.overflowed());
        QCOMPARE(reader.feed("\ndata: c\n"), QList<QByteArray>{});
        QCOMPARE(reader.finish(), QList<QByteArray>{});
    }

    // Hostile streams that would grow without end: each fails as too large
    // once past its limit, having kept no more than that.
    void endlessAnswersFailAsTooLarge_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<bool>("readsLines");
        QTest::newRow("a line without end") << eventStream("data: {\"type\":\"delta\",\"text\":\"", QByteArray(65536, 'a')) << false;
        QTest::newRow("events without end")
            << eventStream({}, "data: {\"type\":\"delta\",\"text\":\"" + QByteArray(65536, 'b') + "\"}\n\n") << true;
        QTest::newRow("a whole answer without end")
            << HttpAnswer{.body = "{\"output\":\"", .headers = {{"Content-Type", "application/json"}}, .endless = QByteArray(65536, 'c')}
            << false;
    }
    void endlessAnswersFailAsTooLarge()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(bool, readsLines);
        HostileBackend backend(answer);
        const StreamEnd end = runToItsEnd(backend.client);
        QVERIFY(end.error);
        QCOMPARE(end.error->code(), QStringLiteral("too_large"));
        QCOMPARE(end.lines > 0, readsLines);
    }

    // An answer within the byte bound may still hold more values than the
    // program reads: parsed, each costs far more than its bytes. It is
    // refused before it is parsed, on every way a backend answer is read.
    void anAnswerOfTooManyValuesIsRefusedUnparsed_data()
    {
        QTest::addColumn<int>("objects");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("way");
        // {"a":1} is two values: the object and its member; the list is one more.
        for (const char *way : {"a table read", "a function's answer", "a sign-in"}) {
            QTest::addRow("%s, within the bound", way) << 499 << false << QString::fromLatin1(way);
            QTest::addRow("%s, past the bound", way) << 500 << true << QString::fromLatin1(way);
        }
    }
    void anAnswerOfTooManyValuesIsRefusedUnparsed()
    {
        QFETCH(int, objects);
        QFETCH(bool, refused);
        QFETCH(QString, way);
        QByteArray body = "[";
        for (int i = 0; i < objects; ++i)
            body += (i ? ",{\"a\":1}" : "{\"a\":1}");
        body += "]";
        HostileBackend backend(HttpAnswer{.body = body, .headers = {{"Content-Type", "application/json"}}}, 1000);
        std::optional<BackendError> error;
        if (way == QLatin1String("a table read")) {
            error = test::failureOf(backend.client.from(QStringLiteral("rows")).select().execute());
        } else if (way == QLatin1String("a function's answer")) {
            const BackendResponse response =
                test::runToEnd(backend.client.functions().invoke(QStringLiteral("f"), Json::object()));
            try {
                (void)response.json();
            } catch (const BackendError &thrown) {
                error = thrown;
            }
        } else {
            error = test::failureOf(
                backend.client.auth().signInWithPassword(QStringLiteral("reader@example.org"), QStringLiteral("secret-pass")));
        }
        // Within the bound a list is read; a sign-in then finds no session in it.
        QCOMPARE(error && error->code() == QLatin1String("too_large"), refused);
        if (way != QLatin1String("a sign-in"))
            QCOMPARE(error.has_value(), refused);
    }

    void aWholeAnswerReadPastItsLimitFails()
    {
        HostileBackend backend(HttpAnswer{.body = "[", .endless = QByteArray(65536, '1')});
        const QUrl url = backend.client.http().endpoint(QStringLiteral("/rest/v1/rows"));
        const auto refused = test::failureOf(backend.client.http().send("GET", backend.client.http().request(url, {})));
        QVERIFY(refused);
        QCOMPARE(refused->code(), QStringLiteral("too_large"));
    }

    // An answer whose head announces more than the limit is refused there, before
    // its body arrives: the network layer would otherwise take all of it in
    // while the program is busy (here only one byte follows, then silence).
    void anAnswerAnnouncedPastTheLimitFailsAtItsHead()
    {
        const HttpAnswer announced{.body = "{\"output\":",
                                   .headers = {{"Content-Type", "application/json"}, {"Content-Length", "1500000000"}},
                                   .stallAfter = 1,
                                   .withoutLength = true};
        HostileBackend backend(announced);
        const StreamEnd end = runToItsEnd(backend.client, {.head = 10s, .idle = 10s, .total = 30s});
        QVERIFY(end.error);
        QCOMPARE(end.error->code(), QStringLiteral("too_large"));
        const QUrl url = backend.client.http().endpoint(QStringLiteral("/rest/v1/rows"));
        const auto refused = test::failureOf(backend.client.http().send("GET", backend.client.http().request(url, {})));
        QVERIFY(refused);
        QCOMPARE(refused->code(), QStringLiteral("too_large"));
    }

    // A server that sends 1.5 GB in 1 MB chunks as fast as it is taken: each
    // call fails as too large, and the network thread reads no further ahead
    // of the client than its read buffer, so the server gets little past the
    // limit written and memory stays far below the answer (the bound leaves
    // room for the sanitizers' quarantine of freed pieces).
    void aChunkedFloodIsReadNoFurtherAheadThanTheClient_data()
    {
        QTest::addColumn<FloodAnswer>("answer");
        const QByteArray megabyte(1024 * 1024, ' ');
        const QByteArray event = "data: {\"type\":\"delta\",\"text\":\"" + QByteArray(1024 * 1024 - 40, ' ') + "\"}\n\n";
        const FloodAnswer json{.piece = megabyte, .framing = FloodAnswer::Framing::chunked};
        const FloodAnswer events{.contentType = "text/event-stream", .opening = event, .piece = event,
                                 .framing = FloodAnswer::Framing::chunked};
        QTest::newRow("a function's JSON answer") << json;
        QTest::newRow("a function's event stream") << events;
    }
    void aChunkedFloodIsReadNoFurtherAheadThanTheClient()
    {
        QFETCH(FloodAnswer, answer);
        constexpr qint64 kLimit = FunctionStream::kMaxAnswerBytes;
        FloodedBackend backend(answer);
        // How far ahead the network thread gets depends on how the threads
        // are scheduled: without a bound one attempt of three may keep up.
        constexpr int kAttempts = 3;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            const qint64 sentBefore = backend.server.bodyBytesSent();
            const test::ResidentPeak peak;
            QVERIFY(peak.wasReset());
            const std::optional<BackendError> error = runToItsEnd(backend.client).error;
            QVERIFY(error);
            QCOMPARE(error->code(), QStringLiteral("too_large"));
            QTRY_COMPARE(backend.server.connectionsEnded(), attempt);
            const qint64 sent = backend.server.bodyBytesSent() - sentBefore;
            QVERIFY2(sent < 2 * kLimit, qPrintable(QString::number(sent) + " attempt " + QString::number(attempt)));
            QVERIFY2(peak.growth() < 12 * kLimit, qPrintable(QString::number(peak.growth())));
        }
    }

    // A refusal whose body has no end is read for its message only: the call
    // gives its status (no "too large" after 64 MB) and lets the connection
    // go, the server little past where the client stopped.
    void aRefusalsEndlessBodyIsReadOnlyForItsMessage_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("a call read whole") << false;
        QTest::newRow("a function's answer") << true;
    }
    void aRefusalsEndlessBodyIsReadOnlyForItsMessage()
    {
        QFETCH(bool, streamed);
        FloodedBackend backend(
            FloodAnswer{.status = 500, .bodyBytes = 256LL * 1024 * 1024, .framing = FloodAnswer::Framing::chunked});
        const BackendHttp &http = backend.client.http();
        if (streamed) {
            const std::optional<BackendError> error = runToItsEnd(backend.client).error;
            QVERIFY(error);
            QCOMPARE(error->status(), 500);
        } else {
            const BackendResponse response =
                test::runToEnd(http.send("GET", http.request(http.endpoint(QStringLiteral("/rest/v1/rows")), {})));
            QCOMPARE(response.status, 500);
            QVERIFY2(response.body.size() <= 8 * 1024, qPrintable(QString::number(response.body.size())));
            QVERIFY(response.body.startsWith("{\"output\""));
        }
        QTRY_COMPARE(backend.server.connectionsEnded(), 1);
        const qint64 sent = backend.server.bodyBytesSent();
        QVERIFY2(sent < 16 * 1024 * 1024, qPrintable(QString::number(sent)));
    }

    // Answers that never let a second pass without a byte, each whole after
    // about 3 s: the call fails at its deadline, logged, however often bytes
    // come.
    void aCallEndsAtItsDeadlineHoweverOftenBytesCome_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        const auto dripped = [](HttpAnswer answer) {
            answer.drip = 20ms;
            answer.dripBytes = 4;
            return answer;
        };
        QTest::newRow("a body a few bytes at a time") << dripped(HttpAnswer{.body = "[" + QByteArray(600, ' ') + "]"});
        QByteArray interims;
        for (int i = 0; i < 24; ++i)
            interims += "HTTP/1.1 100 Continue\r\n\r\n";
        QTest::newRow("interim heads without end") << dripped(HttpAnswer{.body = "[]", .interim = interims});
        HttpAnswer longHead{.body = "[]"};
        for (int i = 0; i < 60; ++i)
            longHead.headers.push_back({"X-Line", QByteArray::number(i)});
        QTest::newRow("a head that gains a line at a time") << dripped(longHead);
    }
    void aCallEndsAtItsDeadlineHoweverOftenBytesCome()
    {
        QFETCH(HttpAnswer, answer);
        LoopbackHttpServer server([answer](const test::HttpRequest &) { return answer; });
        BackendClient client(SupabaseEdgeHttp::client(),
                             BackendConfig{QUrl(server.url(QString())), QStringLiteral("key"), 30000ms, 300ms},
                             std::make_shared<MemorySessionVault>());
        const BackendHttp &http = client.http();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "GET .*/rest/v1/rows failed: no whole answer within 0.3 s")));
        std::optional<BackendError> refused;
        try {
            (void)test::runWithin(http.send("GET", http.request(http.endpoint(QStringLiteral("/rest/v1/rows")), {})),
                                  10s);
        } catch (const BackendError &error) {
            refused = error;
        }
        QVERIFY(refused);
        QCOMPARE(refused->code(), QStringLiteral("timeout"));
        QCOMPARE(refused->message(), QStringLiteral("The backend did not answer in time"));
    }

    // Qt reads an HTTP/2 answer as fast as it comes, whatever the reply's read
    // bound: over TLS every call speaks HTTP/1.1, even to a server that would
    // take HTTP/2 (this one picks it when offered, then cannot speak it).
    void callsOverTlsSpeakHttp1WhereHttp2IsOffered_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("with a body") << QByteArray("POST") << QByteArray(R"({"a":1})");
        QTest::newRow("without one") << QByteArray("GET") << QByteArray();
    }
    void callsOverTlsSpeakHttp1WhereHttp2IsOffered()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        LoopbackHttpServer server(LoopbackHttpServer::Transport::tlsPreferringHttp2,
                                  [](const test::HttpRequest &) { return HttpAnswer{.body = "[1]"}; });
        BackendClient client(SupabaseEdgeHttp::client(),
                             BackendConfig{QUrl(server.url(QString())), QStringLiteral("key"), 10000ms},
                             std::make_shared<MemorySessionVault>());
        const QUrl url = client.http().endpoint(QStringLiteral("/rest/v1/rpc/f"));
        const auto failure = test::failureOf(client.http().send(method, client.http().request(url, {}), body));
        QVERIFY2(!failure, failure ? qPrintable(failure->message()) : "");
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().body, body);
    }

    // The second of two calls to one host is flooded, the first answered
    // short on a connection the server keeps open. Qt's network thread writes
    // a request on an open connection the moment it takes it and could read a
    // chunked answer whole before the read bound reached it: within a few
    // calls one ran hundreds of megabytes ahead. Each call fails as too large
    // with the server little past the limit written.
    void aFloodOnAReusedConnectionIsReadNoFurtherAheadThanTheClient()
    {
        constexpr qint64 kLimit = BackendHttp::kMaxAnswerBytes;
        FloodedBackend backend(FloodAnswer{
            .piece = QByteArray(1024 * 1024, ' '), .framing = FloodAnswer::Framing::chunked, .shortAnswersBefore = 1});
        const BackendHttp &http = backend.client.http();
        const QUrl url = http.endpoint(QStringLiteral("/rest/v1/rows"));
        constexpr int kAttempts = 24;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            const QString tag = QStringLiteral(" attempt %1").arg(attempt);
            QCOMPARE(test::runToEnd(http.send("GET", http.request(url, {}))).body, QByteArray("[]"));
            const qint64 sentBefore = backend.server.bodyBytesSent();
            const test::ResidentPeak peak;
            QVERIFY(peak.wasReset());
            const auto refused = test::failureOf(http.send("GET", http.request(url, {})));
            QVERIFY(refused);
            QCOMPARE(refused->code(), QStringLiteral("too_large"));
            QTRY_COMPARE(backend.server.connectionsEnded(), backend.server.connectionsOpened());
            const qint64 sent = backend.server.bodyBytesSent() - sentBefore;
            QVERIFY2(sent < 2 * kLimit, qPrintable(QString::number(sent) + tag));
            QVERIFY2(peak.growth() < 12 * kLimit, qPrintable(QString::number(peak.growth()) + tag));
        }
    }

    // Keep-alives are no content: a stream of them alone ends at the idle limit,
    // whichever form they take; content between them holds it off.
    void keepAlivesAloneEndAtTheIdleLimit_data()
    {
        QTest::addColumn<QByteArray>("keepAlive");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("comments") << QByteArray(": keep-alive\n\n") << QByteArray();
        QTest::newRow("ping events") << QByteArray("data: {\"type\":\"ping\"}\n\n") << QByteArray();
        QTest::newRow("empty data lines") << QByteArray("data: \n\n") << QByteArray();
        QTest::newRow("pings between content")
            << QByteArray("data: {\"type\":\"ping\"}\n\n") << QByteArray("data: {\"type\":\"delta\",\"text\":\"a\"}\n\n");
    }
    void keepAlivesAloneEndAtTheIdleLimit()
    {
        QFETCH(QByteArray, keepAlive);
        QFETCH(QByteArray, content);
        std::vector<std::string> chunks;
        for (int i = 0; i < 24; ++i)
            chunks.push_back((content.isEmpty() || i % 2 ? keepAlive : content).toStdString());
        if (!content.isEmpty())
            chunks.push_back("data: {\"type\":\"done\"}\n\n");
        test::LocalBackendEnv env;
        env.server().setFunctionFixture(
            QStringLiteral("ai-generate"),
            Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 50}, {"chunks", chunks}});
        auto client = env.signedUpClient(QStringLiteral("pings@example.org"));
        // 1.2 s of keep-alives alone outlast the idle limit; 100 ms between content lines do not.
        const StreamEnd end = runToItsEnd(*client, {.head = 10s, .idle = 600ms, .total = 30s});
        if (content.isEmpty()) {
            QVERIFY(end.error);
            QCOMPARE(end.error->code(), QStringLiteral("timeout"));
        } else {
            QVERIFY2(!end.error, end.error ? qPrintable(end.error->message()) : "");
            QCOMPARE(end.lines, 25);
        }
    }

    // Keep-alive lines keep the idle limit from firing: the overall limit ends the stream.
    void aStreamOfKeepAlivesEndsAtItsOverallLimit()
    {
        test::LocalBackendEnv env;
        env.server().setFunctionFixture(QStringLiteral("ai-generate"),
                                        Json{{"status", 200},
                                             {"contentType", "text/event-stream"},
                                             {"chunkDelayMs", 50},
                                             {"chunks", Json(std::vector<std::string>(400, ": keep-alive\n\n"))}});
        auto client = env.signedUpClient(QStringLiteral("alive@example.org"));
        const StreamEnd end = runToItsEnd(*client, {.head = 10s, .idle = 10s, .total = 400ms});
        QVERIFY(end.error);
        QCOMPARE(end.error->code(), QStringLiteral("timeout"));
        QTRY_COMPARE(env.server().openConnections(), 0);
    }
};

LECTORIO_TEST(AnswerLimitsTest)
#include "answer_limits_test.moc"
