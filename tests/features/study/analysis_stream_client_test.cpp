/*
 * Runs fetchAnalysisOutput against test servers and checks the request it sends, the partial
 * readings, the final output and the message a failure gives. AnalysisBackend answers with
 * fixtures or registered responders, while FloodedBackend answers with endless data. Both set up
 * the process-wide SupabaseService and reset it when they go, so a test holds one of them at a
 * time. The usual order is to create the backend, sign up, choose the answer and then fetch,
 * because a fetch without a session sends nothing. fetchWithin makes the call, and failureOfFetch
 * turns its StateError into the text to compare.
 */
#include "ai_generate_sample.h"
#include "services/analysis/analysis_stream_client.h"
#include "local_backend.h"
#include "sqlite_db.h"
#include "services/backend/backend_client.h"
#include "services/backend/function_stream.h"
#include "services/backend/session_vault.h"
#include "services/session/session_ended_notice.h"
#include "services/session/supabase_service.h"
#include "support/flooding_http_server.h"
#include "support/resident_memory.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/state_error.h"

#include <QDateTime>
#include <QFloat16>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;
using lectorio::test::runToEnd;
using lectorio::test::runWithin;

namespace {

// The text expected when the server gives no usable message and the options set no fallbackError
// of their own.
const QString kFallback = QStringLiteral("Couldn't analyze this — try again.");
// One text covers three limits: waiting for the head, a gap in the stream, and the overall time.
const QString kTooSlow = QStringLiteral("The analysis is taking too long to respond — check your connection and try again.");

// The process's backend client against a local backend, and what reached
// the "ai-generate" function.
class AnalysisBackend {
public:
    // The order matters: port 0 asks the system for a free port, so the server has to be listening
    // before its URL goes into the client's config. The options were moved into the server, so the
    // key is read back from there.
    explicit AnalysisBackend(local::LocalBackendOptions options = {}) : _server(std::move(options))
    {
        local::registerDefaultSchema(_server);
        if (!_server.start(0))
            qFatal("the local backend could not listen on loopback");
        // Only function calls are recorded. Sign-up and token refresh also reach this server, but
        // they stay out of `requests`, so a test can expect exactly one entry after signing up and
        // fetching once.
        _server.setRequestObserver([this](const local::HttpRequest &request) {
            if (request.path.startsWith(QLatin1String("/functions/")))
                requests.append(request);
        });
        const BackendConfig config{_server.url(), _server.options().publishableKey, 10000ms};
        runToEnd(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()));
        // With background refresh off, a token is refreshed only when a call needs it. The tests
        // that count refreshes or expect an old token depend on that.
        SupabaseService::instance().client().auth().setAutoRefresh(false);
    }
    // The destructor body runs before the members are destroyed, so the service is reset while the
    // server still exists.
    ~AnalysisBackend() { SupabaseService::instance().resetForTesting(); }

    [[nodiscard]] local::LocalBackend &server() { return _server; }
    // The access token of the new user.
    QString signUp(const QString &email)
    {
        // The result is dereferenced without a check, so the sign-up has to yield a session; use
        // an address that is new to this backend.
        return runToEnd(SupabaseService::instance().client().auth().signUp(email, QStringLiteral("secret-pass")))->accessToken;
    }
    // Answers every call with these events, as data lines.
    void streamEvents(const QList<QByteArray> &lines, int chunkDelayMs = 0)
    {
        // Each item becomes one chunk exactly as given. Nothing adds line ends, so callers put
        // "\n\n" in themselves, and a test can leave it out on purpose.
        Json chunks = Json::array();
        for (const QByteArray &line : lines)
            chunks.push_back(line.toStdString());
        _server.setFunctionFixture(
            "ai-generate", Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", chunkDelayMs}, {"chunks", chunks}});
    }

    // Declared before the server and so destroyed after it: the server's observer appends to this
    // list and must not outlive it.
    QList<local::HttpRequest> requests;

private:
    local::LocalBackend _server;
};

// The process's backend client, signed in, against a server that floods
// every answer.
class FloodedBackend {
public:
    explicit FloodedBackend(test::FloodAnswer answer) : server(std::move(answer))
    {
        // A ready session goes into the vault before the service starts, because this server
        // floods whatever it is asked and couldn't answer a sign-up. The expiry lies an hour
        // ahead, so no refresh is due during a test.
        const Json session{{"access_token", "token"},
                           {"refresh_token", "refresh"},
                           {"expires_at", QDateTime::currentSecsSinceEpoch() + 3600},
                           {"user", {{"id", "flooded"}, {"email", "flood@example.org"}}}};
        auto vault = std::make_shared<MemorySessionVault>();
        runToEnd(vault->store(json::dumpUtf8(session)));
        runToEnd(SupabaseService::instance().initialize({QUrl(server.url()), QStringLiteral("key"), 10000ms}, vault));
        SupabaseService::instance().client().auth().setAutoRefresh(false);
    }
    ~FloodedBackend() { SupabaseService::instance().resetForTesting(); }

    test::FloodingHttpServer server;
};

// Wraps a fragment of the answer as one event. dump() escapes the fragment, so it needn't be valid
// JSON itself: {"x" travels as the string "{\"x\"" and is joined with its neighbours by the
// client.
QByteArray deltaLine(const std::string &text) { return "data: " + QByteArray::fromStdString(Json{{"type", "delta"}, {"text", text}}.dump()) + "\n\n"; }

// Takes the answer by value, so one base answer can be given several framings without being
// changed.
test::FloodAnswer withFraming(test::FloodAnswer answer, test::FloodAnswer::Framing framing)
{
    answer.framing = framing;
    return answer;
}

// `limit` bounds how long the test waits and is separate from the time limits inside the options.
// The kind is fixed, so a responder has to be registered under "interpretive_weight" to be
// reached.
Json fetchWithin(AnalysisStreamOptions options = {}, std::chrono::seconds limit = 10s)
{
    return runWithin(fetchAnalysisOutput(QStringLiteral("interpretive_weight"), Json("John 3:16"),
                                         QStringLiteral("For God so loved the world"), std::move(options)),
                     limit);
}

// Only StateError is turned into text; another exception type passes through to the test. A fetch
// that succeeds gives the placeholder text, which matches no expected message, so the comparison
// fails.
QString failureOfFetch(AnalysisStreamOptions options = {}, std::chrono::seconds limit = 10s)
{
    try {
        fetchWithin(std::move(options), limit);
    } catch (const StateError &error) {
        return error.message();
    }
    return QStringLiteral("(no state error)");
}

// Keys come in the object's own iteration order, which lets a test check the order of fields in
// the request body.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

} // namespace

class AnalysisStreamClientTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRequestCarriesTheTokenAndTheBodyInOrder()
    {
        AnalysisBackend backend;
        const QString token = backend.signUp(QStringLiteral("reader@example.org"));
        // The responder echoes the passage reference, so the output also proves that the server
        // could read the body it was sent.
        backend.server().registerAiGenerateKind(QStringLiteral("interpretive_weight"), [](const Json &body) {
            return Json{{"echo", body["passage_ref"]}, {"dimensions", {{{"label", "grace"}, {"note", "given"}}}}};
        });
        int partials = 0;
        AnalysisStreamOptions options;
        options.translation = QStringLiteral("kjv");
        options.extraFields = Json{{"refresh", true}};
        options.onPartial = [&partials](const Json &) { ++partials; };
        const Json output = fetchWithin(options);
        QCOMPARE(output, Json::parse("{\"echo\":\"John 3:16\",\"dimensions\":[{\"label\":\"grace\",\"note\":\"given\"}]}"));
        // The dispatcher answers "text/event-stream; charset=utf-8": read as a stream.
        QVERIFY(partials > 1);

        QCOMPARE(backend.requests.size(), 1);
        // This reference is good only until the next fetch appends to the list and may move its
        // items, so its last use comes before the second call below.
        const local::HttpRequest &request = backend.requests.first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/functions/v1/ai-generate"));
        QCOMPARE(request.header("apikey"), backend.server().options().publishableKey.toUtf8());
        QCOMPARE(request.header("authorization"), "Bearer " + token.toUtf8());
        QVERIFY(request.header("content-type").startsWith("application/json"));
        const Json body = Json::parse(request.body.toStdString());
        // The extra fields come after the fixed ones, which is why "refresh" follows "stream".
        QCOMPARE(keysOf(body), QStringList({"kind", "passage_ref", "passage_text", "translation", "stream", "refresh"}));
        QCOMPARE(body["kind"], Json("interpretive_weight"));
        QCOMPARE(body["passage_text"], Json("For God so loved the world"));
        QCOMPARE(body["translation"], Json("kjv"));
        QCOMPARE(body["stream"], Json(true));
        QCOMPARE(body["refresh"], Json(true));

        // Default options leave out "translation" altogether and add no extra fields, so four keys
        // remain of the six.
        fetchWithin();
        const Json plain = Json::parse(backend.requests.last().body.toStdString());
        QCOMPARE(keysOf(plain), QStringList({"kind", "passage_ref", "passage_text", "stream"}));
    }

    void streamEndings_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("expected");
        // The fragments {"x" and :1} mean nothing alone; joined when the stream ends they read as
        // {"x":1}.
        QTest::newRow("deltas without done") << QList<QByteArray>{deltaLine("{\"x\""), deltaLine(":1}")} << "{\"x\":1}";
        QTest::newRow("done wins over the deltas")
            << QList<QByteArray>{deltaLine("{\"x\":1}"), "data: {\"type\":\"done\",\"output\":{\"y\":2}}\n\n"} << "{\"y\":2}";
        // A done event counts only when its output is an object. Here it is the array [1], so the
        // joined deltas are read instead.
        QTest::newRow("done without an object falls back to the deltas")
            << QList<QByteArray>{deltaLine("{\"x\":1}"), "data: {\"type\":\"done\",\"output\":[1]}\n\n"} << "{\"x\":1}";
        // Only the first and last items are deltas, and they join to {"x":1}. If the event of type
        // "other" were counted, its "9" would make {"x":91}. The first item also shows that spaces
        // around the line and after "data:" are dropped.
        QTest::newRow("blank, bare, comment and event lines are skipped")
            << QList<QByteArray>{"   data:   {\"type\":\"delta\",\"text\":\"{\\\"x\\\":\"}   \n", "data:\n", ": ping\n",
                                 "event: delta\n", "data: not json\n", "data: [1]\n", "data: {\"type\":\"other\",\"text\":\"9\"}\n",
                                 deltaLine("1}")}
            << "{\"x\":1}";
        // The number 5 is not text and must be ignored; taken as text it would turn {"x":1} into
        // {"x":15}.
        QTest::newRow("empty and non-text deltas add nothing")
            << QList<QByteArray>{deltaLine("{\"x\":1"), deltaLine(""), "data: {\"type\":\"delta\",\"text\":5}\n\n", deltaLine("}")}
            << "{\"x\":1}";
        // No newline follows the done event, so the client has to read what is left in its buffer
        // when the stream ends.
        QTest::newRow("a last line without its line end") << QList<QByteArray>{"data: {\"type\":\"done\",\"output\":{\"z\":0}}"}
                                                           << "{\"z\":0}";
    }
    void streamEndings()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, expected);
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("endings@example.org"));
        backend.streamEvents(lines);
        QCOMPARE(fetchWithin(), Json::parse(expected.toStdString()));
    }

    // Seven events give five partials, as the empty delta and the null text cause no call. The
    // others show unfinished JSON closed early: {"a":1,"b":[ is shown as {"a":1,"b":[]}.
    void partialsArriveInOrderBeforeTheCallEnds()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("partials@example.org"));
        backend.streamEvents({deltaLine("{\"a\":1"), deltaLine(",\"b\":["), deltaLine(""),
                              "data: {\"type\":\"delta\",\"text\":null}\n\n", deltaLine("2]"),
                              deltaLine(",\"senses\":[{\"label\":\"x\"}"), deltaLine("]}")},
                             5);
        QList<Json> partials;
        bool ended = false;
        bool partialAfterEnd = false;
        AnalysisStreamOptions options;
        options.onPartial = [&](const Json &partial) {
            partialAfterEnd = partialAfterEnd || ended;
            partials.append(partial);
        };
        const Json output = fetchWithin(options);
        ended = true;
        QVERIFY(!partialAfterEnd);
        QCOMPARE(partials.size(), 5);
        QCOMPARE(partials[0], Json::parse("{\"a\":1}"));
        QCOMPARE(partials[1], Json::parse("{\"a\":1,\"b\":[]}"));
        QCOMPARE(partials[2], Json::parse("{\"a\":1,\"b\":[2]}"));
        // The sense without its note is not shown yet.
        QCOMPARE(partials[3], Json::parse("{\"a\":1,\"b\":[2],\"senses\":[]}"));
        // The closing "]}" changes nothing visible, yet it still causes a call: a partial is given
        // per delta that has text, not per change.
        QCOMPARE(partials[4], partials[3]);
        // The final output keeps the sense that lacks a note; only the partial readings hold it
        // back.
        QCOMPARE(output, Json::parse("{\"a\":1,\"b\":[2],\"senses\":[{\"label\":\"x\"}]}"));
    }

    void aThrowingPartialCallbackCancelsTheStream()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("throws@example.org"));
        // The stream has 42 chunks (one opening, 40 keys, one closing) sent 20 ms apart, so it
        // would take about 800 ms. That is longer than the 500 ms allowed below for the connection
        // to close, so only a cancelled stream passes.
        QList<QByteArray> lines{deltaLine("{\"a\":1")};
        for (int i = 0; i < 40; ++i)
            lines.append(deltaLine(",\"k" + std::to_string(i) + "\":1"));
        lines.append(deltaLine("}"));
        backend.streamEvents(lines, 20);
        int calls = 0;
        AnalysisStreamOptions options;
        options.onPartial = [&calls](const Json &) {
            ++calls;
            throw std::runtime_error("the view is gone");
        };
        QString message;
        try {
            fetchWithin(options);
        } catch (const std::runtime_error &error) {
            message = QString::fromUtf8(error.what());
        }
        // The callback's own exception comes out of the fetch with its text unchanged, and no
        // further partial is delivered after it.
        QCOMPARE(message, QStringLiteral("the view is gone"));
        QCOMPARE(calls, 1);
        // The connection is dropped, long before the server would have sent its last chunk.
        QTRY_COMPARE_WITH_TIMEOUT(backend.server().openConnections(), 0, 500);
    }

    void failuresGiveTheMessageToShow_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("expected");
        // Builds the fixture as JSON text, since the rows hold strings that the test parses again.
        const auto events = [](const QList<QByteArray> &lines) {
            Json chunks = Json::array();
            for (const QByteArray &line : lines)
                chunks.push_back(line.toStdString());
            return QString::fromStdString(Json{{"status", 200}, {"chunkDelayMs", 0}, {"chunks", chunks}}.dump());
        };
        // The deltas already form a whole object, but an error event still makes the call fail;
        // they are not used as a substitute output.
        QTest::newRow("error event without a text, after deltas")
            << events({deltaLine("{\"a\":1}"), "data: {\"type\":\"error\"}\n\n"}) << kFallback;
        // The error ends the matter: the done event after it carries a valid output that must not
        // be returned.
        QTest::newRow("error event with its message")
            << events({deltaLine("{\"a\""), "data: {\"type\":\"error\",\"error\":\"The model is busy.\"}\n\n",
                       "data: {\"type\":\"done\",\"output\":{\"a\":1}}\n\n"})
            << QStringLiteral("The model is busy.");
        QTest::newRow("deltas that are no object") << events({deltaLine("[1,2]")}) << kFallback;
        QTest::newRow("no events at all") << events({": nothing\n"}) << kFallback;
        // The message is taken from the body's "error" field. The 429 row carries its text under
        // "message", which is not shown, so the fallback is expected there.
        QTest::newRow("status 500 with a message") << "{\"status\":500,\"body\":{\"error\":\"Daily limit\"}}"
                                                   << QStringLiteral("Daily limit");
        // A refused token is an ended session, whatever the body says.
        QTest::newRow("status 401") << "{\"status\":401,\"body\":{\"message\":\"JWT expired\"}}" << sessionEndedNotice();
        QTest::newRow("status 429 with another field only") << "{\"status\":429,\"body\":{\"message\":\"slow down\"}}" << kFallback;
        QTest::newRow("status 500 without JSON")
            << "{\"status\":500,\"contentType\":\"text/html\",\"chunkDelayMs\":0,\"chunks\":[\"<html>oops</html>\"]}" << kFallback;
        QTest::newRow("a plain reply without an output object") << "{\"status\":200,\"body\":{\"output\":\"text\"}}" << kFallback;
        // An empty fixture means that none is set, so the request reaches the server's own
        // dispatcher, which has no responder for this kind.
        QTest::newRow("a kind the function does not know") << "" << QStringLiteral("Unknown analysis kind");
        // The local server's answer for a function it does not have.
        QTest::newRow("the function not offered") << "{\"status\":404,\"body\":{\"error\":\"Function not found\"}}"
                                                  << QStringLiteral("This server doesn't offer AI analyses, so this can't be "
                                                                    "analyzed here.");
    }
    void failuresGiveTheMessageToShow()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, expected);
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("failures@example.org"));
        if (!fixture.isEmpty())
            backend.server().setFunctionFixture("ai-generate", Json::parse(fixture.toStdString()));
        QCOMPARE(failureOfFetch(), expected);
        AnalysisStreamOptions own;
        own.fallbackError = QStringLiteral("Couldn't weigh these references.");
        // The second fetch runs only for rows that end in the fallback text, because only there
        // does fallbackError decide what is shown. The other messages come from the server or from
        // the client's fixed texts.
        if (expected == kFallback)
            QCOMPARE(failureOfFetch(own), own.fallbackError);
    }

    // Text nested 100,000 deep is refused where it is read: the done event's
    // output, and the deltas joined for the partial and whole readings.
    void deepNestingIsRefusedAndFallsBack_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        QTest::newRow("done output")
            << QList<QByteArray>{"data: {\"type\":\"done\",\"output\":{\"a\":" + QByteArray::fromStdString(deep) + "}}\n\n"};
        // The first delta holds {"a": and all the opening brackets, the second all the closing
        // ones and the final brace. Each passes as an event; only the joined text is nested too
        // deeply.
        QTest::newRow("joined deltas") << QList<QByteArray>{deltaLine("{\"a\":" + deep.substr(0, 100000)),
                                                            deltaLine(deep.substr(100000) + "}")};
    }
    void deepNestingIsRefusedAndFallsBack()
    {
        QFETCH(QList<QByteArray>, lines);
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("deep@example.org"));
        backend.streamEvents(lines);
        int partials = 0;
        AnalysisStreamOptions options;
        options.onPartial = [&partials](const Json &) { ++partials; };
        QCOMPARE(failureOfFetch(options), kFallback);
        // Not even the first delta may give a partial, so the incremental reading has to refuse
        // the depth as well as the final one.
        QCOMPARE(partials, 0);
    }

    // Each delta is read once as it comes: reading the whole text again after
    // each made this answer take minutes.
    void manySmallDeltasAreReadAsTheyCome()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("many@example.org"));
        constexpr int kDeltas = 20000;
        QByteArray stream = deltaLine("{\"summary\":\"");
        for (int i = 0; i < kDeltas; ++i)
            stream += deltaLine("word ");
        stream += deltaLine("\",\"senses\":[]}");
        // All the events go into a single chunk, so the server adds no pauses and the time is
        // spent on reading.
        backend.streamEvents({stream});
        int partials = 0;
        std::size_t shown = 0;
        AnalysisStreamOptions options;
        options.onPartial = [&](const Json &partial) {
            ++partials;
            const std::size_t length = partial.at("summary").get_ref<const std::string &>().size();
            // A failed check in here leaves only the callback, not the test function; QTest still
            // records the failure.
            QVERIFY(length >= shown);
            shown = length;
        };
        const Json output = fetchWithin(options, 20s);
        // The opening and the closing delta give a partial each, on top of the 20,000 words.
        QCOMPARE(partials, kDeltas + 2);
        // "word " is five bytes long, so the summary ends at 100,000 bytes. The closing delta adds
        // none to it.
        QCOMPARE(shown, std::size_t(kDeltas * 5));
        std::string words;
        for (int i = 0; i < kDeltas; ++i)
            words += "word ";
        QCOMPARE(output, (Json{{"summary", words}, {"senses", Json::array()}}));
    }

    void aPlainReplyGivesItsOutput()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("plain@example.org"));
        // A responder sets the whole reply, here a plain JSON body. The client must then take the
        // object under "output" instead of reading events.
        backend.server().registerAiGenerateResponder(QStringLiteral("interpretive_weight"), [](const Json &) {
            return Json{{"status", 200}, {"body", {{"output", {{"whole", true}}}}}};
        });
        QCOMPARE(fetchWithin(), Json::parse("{\"whole\":true}"));
    }

    void aPlainReplyThatIsNoJsonFailsWithTheDecoderError()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("notjson@example.org"));
        backend.server().setFunctionFixture(
            "ai-generate", Json{{"status", 200}, {"contentType", "text/plain"}, {"chunkDelayMs", 0}, {"chunks", {"plain words"}}});
        // A 200 reply that can't be decoded throws JsonError, not StateError, so the fallback text
        // isn't used. A status 500 without JSON does give the fallback, as the failure rows show.
        QVERIFY_THROWS_EXCEPTION(JsonError, fetchWithin());
    }

    void slowAnswersTimeOut_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("no head") << "{\"status\":200,\"headDelayMs\":3000,\"body\":{\"output\":{}}}";
        // The two deltas "{" and "}" would make a valid empty object, so only the 3-second gap
        // between them can make this row fail.
        QTest::newRow("a gap in the stream")
            << "{\"status\":200,\"chunkDelayMs\":3000,\"chunks\":[\"data: {\\\"type\\\":\\\"delta\\\",\\\"text\\\":\\\"{\\\"}\\n\\n\",\"data: {\\\"type\\\":\\\"delta\\\",\\\"text\\\":\\\"}\\\"}\\n\\n\"]}";
    }
    void slowAnswersTimeOut()
    {
        QFETCH(QString, fixture);
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("slow@example.org"));
        backend.server().setFunctionFixture("ai-generate", Json::parse(fixture.toStdString()));
        AnalysisStreamOptions options;
        // Both limits are ten times shorter than the fixtures' 3-second delays. The first row runs
        // into the head limit, the second into the idle limit.
        options.headLimit = 300ms;
        options.idleLimit = 300ms;
        QCOMPARE(failureOfFetch(options), kTooSlow);
    }

    // Keep-alive lines alone never keep a stream open: its overall limit ends
    // it, with the message a slow answer gives.
    void keepAlivesAloneEndAtTheOverallLimit()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("alive@example.org"));
        // 400 chunks at 50 ms last about 20 seconds. With the idle limit at 10 seconds, the 400 ms
        // overall limit is the one that ends the stream.
        backend.streamEvents(QList<QByteArray>(400, ": keep-alive\n\n"), 50);
        AnalysisStreamOptions options;
        options.idleLimit = 10s;
        options.totalLimit = 400ms;
        QCOMPARE(failureOfFetch(options), kTooSlow);

        // Nor do they hold off the idle limit, which ends the stream long before the overall one.
        backend.streamEvents(QList<QByteArray>(400, "data: {\"type\":\"ping\"}\n\n"), 50);
        // The roles are swapped: something arrives every 50 ms, yet the 400 ms idle limit must
        // still run out, since a ping carries none of the answer. The overall limit now lies
        // beyond the stream's 20 seconds and can't be the cause.
        options.idleLimit = 400ms;
        options.totalLimit = 60s;
        QCOMPARE(failureOfFetch(options), kTooSlow);
    }

    void malformedUtf8FailsWithTheDecoderError()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("bytes@example.org"));
        // The byte C3 opens a two-byte UTF-8 sequence, but 28 is not a continuation byte, so the
        // text can't be decoded. The JSON around it is well formed.
        const std::string broken = "data: {\"type\":\"delta\",\"text\":\"{\\\"a\\\":\\\"\xC3\x28\\\"}\"}\n\n";
        backend.server().setFunctionFixture(
            "ai-generate", Json{{"status", 200}, {"chunkDelayMs", 0}, {"chunks", Json::array({broken})}});
        try {
            fetchWithin();
            QFAIL("malformed UTF-8 was read");
        } catch (const BackendError &error) {
            QCOMPARE(error.code(), QStringLiteral("invalid_utf8"));
        }
    }

    void signedOutSendsNothing()
    {
        // There is deliberately no sign-up: without a session the client has to fail before any
        // function call reaches the server.
        AnalysisBackend backend;
        QCOMPARE(failureOfFetch(), QStringLiteral("Sign in to analyze references."));
        AnalysisStreamOptions options;
        options.signedOutMessage = QStringLiteral("Sign in to compare the commentators.");
        QCOMPARE(failureOfFetch(options), options.signedOutMessage);
        QVERIFY(backend.requests.isEmpty());
    }

    void aServerGoneIsNotReached()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("gone@example.org"));
        // The server stops only after the sign-up, so the client still holds a session and gets as
        // far as trying to connect.
        backend.server().stop();
        QCOMPARE(failureOfFetch(),
                 QStringLiteral("Couldn't reach the server for this analysis \u2014 check your connection and try again."));
    }

    void anExpiredSessionIsRefreshedFirst()
    {
        // A lifetime of 0 seconds makes the first token expired as soon as it is issued. The
        // lifetime is raised before the fetch, so that the refreshed token is valid for an hour.
        AnalysisBackend backend({.accessTokenLifetimeSeconds = 0});
        const QString old = backend.signUp(QStringLiteral("expired@example.org"));
        QVERIFY(SupabaseService::instance().client().auth().currentSession()->isExpired());
        backend.server().setAccessTokenLifetime(3600);
        backend.server().registerAiGenerateKind(QStringLiteral("interpretive_weight"), [](const Json &) { return Json{{"ok", 1}}; });
        QCOMPARE(fetchWithin(), Json::parse("{\"ok\":1}"));
        QCOMPARE(backend.server().refreshCount(), 1);
        const QString fresh = SupabaseService::instance().client().auth().currentSession()->accessToken;
        QVERIFY(fresh != old);
        QCOMPARE(backend.requests.last().header("authorization"), "Bearer " + fresh.toUtf8());
    }

    void aRefreshPastItsLimitSendsTheOldToken()
    {
        AnalysisBackend backend({.accessTokenLifetimeSeconds = 0});
        const QString old = backend.signUp(QStringLiteral("late@example.org"));
        AnalysisStreamOptions options;
        // With no time allowed for the refresh, the client goes on with the token it has. The
        // outcome of the fetch is ignored, since only the header that was sent matters here.
        options.refreshLimit = 0ms;
        failureOfFetch(options);
        QCOMPARE(backend.requests.size(), 1);
        QCOMPARE(backend.requests.last().header("authorization"), "Bearer " + old.toUtf8());
    }

    void aRefusedRefreshEndsTheSessionAndSaysSo()
    {
        AnalysisBackend backend({.accessTokenLifetimeSeconds = 0});
        backend.signUp(QStringLiteral("ended@example.org"));
        BackendAuth &auth = SupabaseService::instance().client().auth();
        // The spy has to exist before the fetch, as it records only signals emitted after it is
        // made.
        QSignalSpy ended(&auth, &BackendAuth::sessionEnded);
        // The server forgets the session: its refresh is refused and its token has run out.
        backend.server().database().exec(QStringLiteral("DELETE FROM auth_refresh_tokens"));
        backend.server().advanceClock(60);
        QCOMPARE(failureOfFetch(), sessionEndedNotice());
        QCOMPARE(ended.size(), 1);
        // Polled, because the session may be cleared slightly after the call has returned.
        QTRY_VERIFY(!auth.currentSession());
    }

    // A plain JSON answer past what the client reads fails with the client's
    // text, again and again, with the network layer holding little of it.
    void anOversizedPlainAnswerFailsEveryTime()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("flood@example.org"));
        const std::string megabyte(1024 * 1024, ' ');
        Json chunks = Json::array({"{\"output\":{\"pad\":\""});
        // 80 chunks of 1 MiB fill a JSON string that is never closed. Decoding that text would
        // fail with JsonError, so getting the fallback text shows that reading stopped earlier, at
        // the size limit.
        for (int i = 0; i < 80; ++i)
            chunks.push_back(megabyte);
        backend.server().setFunctionFixture(
            "ai-generate", Json{{"status", 200}, {"contentType", "application/json"}, {"chunkDelayMs", 0}, {"chunks", chunks}});
        for (int attempt = 0; attempt < 3; ++attempt)
            QCOMPARE(failureOfFetch(), kFallback);
        QTRY_COMPARE(backend.server().openConnections(), 0);
    }

    // A server in another thread sends 1.5 GB as fast as it is taken, as a
    // whole answer or as a stream, announced, closed or chunked: each call
    // fails with the client's text, lets the connection go, touches nothing
    // after it goes (run under the sanitizers), and the network thread reads
    // so little ahead of the client that the server gets little past the
    // limit written and memory stays far below the answer.
    void aFloodedAnswerFailsAndLeavesNothingBehind_data()
    {
        using Framing = test::FloodAnswer::Framing;
        QTest::addColumn<test::FloodAnswer>("answer");
        const test::FloodAnswer whole;
        const test::FloodAnswer line{.contentType = "text/event-stream", .opening = "data: {\"type\":\"delta\",\"text\":\""};
        // The JSON and line framing around the text take 34 bytes, so 65,536 - 40 spaces give an
        // event of 65,530 bytes, just under 64 KiB.
        const QByteArray delta = deltaLine(std::string(64 * 1024 - 40, ' '));
        // The opening event starts a string that the endless pieces keep extending, so each piece
        // is a valid delta and the joined text never becomes complete.
        const test::FloodAnswer events{.contentType = "text/event-stream", .opening = deltaLine("{\"pad\":\""), .piece = delta};
        // Three answer shapes in three framings make nine rows.
        for (const auto &[name, framing] : {std::pair{"announced", Framing::length}, std::pair{"closed", Framing::close},
                                            std::pair{"chunked", Framing::chunked}}) {
            QTest::addRow("whole answer, %s", name) << withFraming(whole, framing);
            QTest::addRow("one endless line, %s", name) << withFraming(line, framing);
            QTest::addRow("endless events, %s", name) << withFraming(events, framing);
        }
    }
    void aFloodedAnswerFailsAndLeavesNothingBehind()
    {
        QFETCH(test::FloodAnswer, answer);
        FloodedBackend backend(answer);
        constexpr int kAttempts = 3;
        constexpr qint64 kLimit = FunctionStream::kMaxAnswerBytes;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            // The server's byte counter runs on across attempts, so each attempt is measured by
            // the difference.
            const qint64 sentBefore = backend.server.bodyBytesSent();
            const test::ResidentPeak peak;
            // If the peak could not be reset, the growth would include memory used earlier and the
            // check on it would mean nothing.
            QVERIFY(peak.wasReset());
            QCOMPARE(failureOfFetch({}, 60s), kFallback);
            // Waiting for the connection to end comes before reading the counter, because the
            // server may still be writing until then. The expected number rises by one per
            // attempt, so each call has to close its own connection.
            QTRY_COMPARE(backend.server.connectionsEnded(), attempt + 1);
            const qint64 sent = backend.server.bodyBytesSent() - sentBefore;
            QVERIFY2(sent < 2 * kLimit, qPrintable(QString::number(sent)));
            // The client's own reading of the events (their text, twice) and the
            // sanitizers' quarantine fit well within this.
            QVERIFY2(peak.growth() < 12 * kLimit, qPrintable(QString::number(peak.growth())));
        }
        // One request per attempt: a failed fetch is not tried again behind the caller's back.
        QCOMPARE(backend.server.requestsAnswered(), kAttempts);
    }

    void aLargeAnalysisStreamsWhole()
    {
        AnalysisBackend backend;
        backend.signUp(QStringLiteral("large@example.org"));
        const Json sample = local::sampleAnalysisOutput(16 * 1024);
        backend.server().registerAiGenerateKind(QStringLiteral("interpretive_weight"), [sample](const Json &) { return sample; });
        Json last;
        std::size_t lastCount = 0;
        int partials = 0;
        AnalysisStreamOptions options;
        options.onPartial = [&](const Json &partial) {
            ++partials;
            const auto dimensions = partial.find("dimensions");
            // "dimensions" may not have arrived in the early partials, which counts as zero. After
            // that the count may only grow, so a view never loses an item it has already shown.
            const std::size_t count = dimensions == partial.end() ? 0 : dimensions->size();
            QVERIFY(count >= lastCount);
            lastCount = count;
            last = partial;
        };
        // Each delta reads the whole text again: slow under the sanitizers.
        QCOMPARE(fetchWithin(options, 90s), sample);
        // Integer division gives 16,384 / 24 = 682 and 682 / 2 = 341, so at least 342 partials are
        // needed. An answer delivered in a few large pieces would fail.
        QVERIFY(partials > 16 * 1024 / 24 / 2);
        // The last partial must already hold all the dimensions, not just the final output.
        QCOMPARE(last["dimensions"], sample["dimensions"]);
    }
};

LECTORIO_TEST(AnalysisStreamClientTest)
#include "analysis_stream_client_test.moc"
