/*
 * Runs the chat service against a local backend over HTTP and checks the request it sends, the
 * events it reads and the notices its failures turn into. A test prepares the server's answer,
 * asks a question and gets back what the stream signalled: text pieces, tool states and then a
 * result or a failure. Failures go through two stages, a raw text from the stream and a notice for
 * the user made from it by aiChatErrorNotice. The backend client is shared by the process, so each
 * test sets it up in init and drops it in cleanup.
 */
#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "features/ai_chat/application/ai_chat_service.h"
#include "local_backend.h"
#include "sample_assistant_replies.h"
#include "screen_chat_kind.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The general notice, shown for a failure that has no wording of its own.
const QString kScreenChatFailureText = QStringLiteral("The assistant couldn't finish that answer.");

// What one stream signalled, in order of arrival. When runScreenChat returns, at least one of
// result and failure is set.
struct ScreenChatRun {
    QStringList deltas;
    QList<QPair<QString, QString>> tools;
    std::optional<AiChatResult> result;
    std::optional<QString> failure;
};

ScreenChatRun runScreenChat(AiChatStream &stream)
{
    ScreenChatRun run;
    // The handlers are connected before start, so no early signal is missed.
    QObject::connect(&stream, &AiChatStream::delta, [&run](const QString &text) { run.deltas.push_back(text); });
    QObject::connect(&stream, &AiChatStream::toolStatus,
                     [&run](const QString &label, const QString &phase) { run.tools.push_back({label, phase}); });
    QObject::connect(&stream, &AiChatStream::done, [&run](const AiChatResult &result) { run.result = result; });
    QObject::connect(&stream, &AiChatStream::failed, [&run](const QString &text) { run.failure = text; });
    stream.start();
    // A stream that signals no end would block the test, so after 20 seconds it gets a failure
    // text of its own, which makes the comparison fail with a clear message.
    if (!QTest::qWaitFor([&run] { return run.result || run.failure; }, 20000))
        run.failure = QStringLiteral("(the stream never ended)");
    return run;
}

// The prefix is left to the caller, because "data:" and "data: " must both be read. The newline
// ends the event line.
std::string screenChatLine(const char *prefix, const Json &event) { return prefix + event.dump() + "\n"; }

} // namespace

class AiChatServiceTest final : public QObject {
    Q_OBJECT

    std::unique_ptr<TempPreferences> _prefs;
    std::unique_ptr<local::LocalBackend> _server;
    // Answers registered here are chosen by a word in the question.
    std::shared_ptr<local::ScreenChatReplies> _replies;
    // Holds only calls to ai-generate; the observer set in init leaves out other traffic.
    QList<local::HttpRequest> _calls;

    // Asks one question without a screen and waits for the end. The service is declared before the
    // stream and so outlives it.
    ScreenChatRun ask(const QString &question, AiChatStream::Limits limits = {})
    {
        AiChatService service(limits);
        const std::unique_ptr<AiChatStream> stream =
            service.sendStream(std::nullopt, {AiChatMessage::user(question)});
        return runScreenChat(*stream);
    }

    void answerWith(Json fixture) { _server->setFunctionFixture(QStringLiteral("ai-generate"), fixture); }

    // All lines go out in one chunk without delay, so the reader has to split them itself.
    void answerWithLines(const std::string &lines)
    {
        answerWith(Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 0},
                        {"chunks", Json::array({lines})}});
    }

private Q_SLOTS:
    void init()
    {
        _prefs = std::make_unique<TempPreferences>();
        _server = std::make_unique<local::LocalBackend>();
        local::registerDefaultSchema(*_server);
        _replies = local::registerScreenChatKind(*_server);
        // The server has to run before the config is built, because the config takes its address
        // from it.
        QVERIFY(_server->start(0));
        _calls.clear();
        _server->setRequestObserver([this](const local::HttpRequest &request) {
            if (request.path == QLatin1String("/functions/v1/ai-generate"))
                _calls.push_back(request);
        });
        const BackendConfig config{_server->url(), _server->options().publishableKey, 10000ms};
        runToEnd(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()));
        // Keeps the client from refreshing its session by itself while a test runs.
        SupabaseService::instance().client().auth().setAutoRefresh(false);
    }

    void cleanup()
    {
        // The client goes first, so that it does not outlast the server it talks to.
        SupabaseService::instance().resetForTesting();
        _server.reset();
        _prefs.reset();
    }

    void theRequestCarriesTheScreenAndTheWholeChat()
    {
        // 6001 characters are one more than the limit of 6000, so the summary is cut and the note
        // reads "1 more chars".
        ScreenChatContext screen{QStringLiteral("John 3:16"), QStringLiteral("The reader on John 3."),
                                 QString(6001, QLatin1Char('s')), std::nullopt};
        AiChatService service;
        // Four messages go in, but the error is only a note in the chat and is not sent, which
        // leaves three in the body.
        const std::unique_ptr<AiChatStream> stream = service.sendStream(
            screen, {AiChatMessage::user(QStringLiteral("First")), AiChatMessage::error(QStringLiteral("Oops")),
                     AiChatMessage::assistant(QStringLiteral("Reply")), AiChatMessage::user(QStringLiteral("What is grace?"))});
        const ScreenChatRun run = runScreenChat(*stream);
        QVERIFY2(run.result, qPrintable(run.failure.value_or(QString())));
        QCOMPARE(_calls.size(), 1);
        const Json body = Json::parse(_calls.at(0).body.toStdString());
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.push_back(QString::fromStdString(it.key()));
        // The list fixes both the set of keys and their order, so a new field in the request has
        // to be added here too.
        QCOMPARE(keys, (QStringList{"kind", "proposal_kinds", "screen_label", "screen_description", "screen_summary",
                                    "messages", "passage_text", "stream"}));
        QCOMPARE(body["kind"], "screen_chat");
        QCOMPARE(body["proposal_kinds"], Json::array({"reference", "journal_ingest", "topic_scan"}));
        QCOMPARE(QString::fromStdString(body["screen_summary"].get<std::string>()),
                 QString(6000, QLatin1Char('s')) + QStringLiteral("\n\n[truncated \u2014 1 more chars]"));
        QCOMPARE(body["messages"].size(), size_t(3));
        QCOMPARE(body["messages"][1], (Json{{"role", "assistant"}, {"content", "Reply"}}));
        // The last question is sent a second time on its own, beside the list of messages.
        QCOMPARE(body["passage_text"], "What is grace?");
        QCOMPARE(body["stream"], true);
        // Signed out, the publishable key is the bearer.
        QCOMPARE(_calls.at(0).header("authorization"), QByteArray("Bearer local-publishable-key"));
        // The local server marks even its fallback as a sample answer.
        QVERIFY2(run.result->text.startsWith(local::kSampleReplyMark), qPrintable(run.result->text));
        QVERIFY2(run.result->text.endsWith(QStringLiteral("You asked: \u201cWhat is grace?\u201d.")), qPrintable(run.result->text));
        QVERIFY(run.deltas.size() > 3);
        // This reply has no directives, so the pieces joined give exactly the final text.
        QCOMPARE(run.deltas.join(QString()), run.result->text);

        // With nothing but errors the body still has its full shape: an empty list, a placeholder
        // for the question and an empty label.
        const Json errorsOnly = buildChatRequestBody(std::nullopt, {AiChatMessage::error(QStringLiteral("x"))});
        QCOMPARE(errorsOnly["messages"], Json::array());
        QCOMPARE(errorsOnly["passage_text"], "(no message)");
        QCOMPARE(errorsOnly["screen_label"], "");
        // Exactly 6000 is still within the limit, so nothing is cut and no note is added.
        ScreenChatContext exact{{}, {}, QString(6000, QLatin1Char('e')), std::nullopt};
        QCOMPARE(exact.trimmedSummary(), exact.summary);
    }

    void preparedRepliesStreamToolsAndDirectives()
    {
        // The emoji takes four bytes in UTF-8 and the server sends pieces of limited size, so the
        // joined pieces also show that no character is broken at a boundary.
        const QString reply = QStringLiteral("Grace is God\u2019s favour \U0001F54A [C1].[[RESOURCES]][{\"label\":\"Sermons\","
                                             "\"url\":\"https://www.ccel.org/x\"}][[/RESOURCES]]");
        local::ScreenChatReplyOptions options;
        // A tool without a phase counts as started, one with an empty label is not reported, and a
        // phase that is given is passed on. Three entries give two signals.
        options.tools = Json::array({Json{{"label", "Searching the commentaries"}, {"name", "search"}},
                                     Json{{"label", ""}},
                                     Json{{"label", "Reading"}, {"phase", "end"}, {"ok", true}}});
        _replies->registerScreenChatReply(QStringLiteral("grace"), reply, options);
        // The word was registered in small letters, so this also shows that case does not matter.
        const ScreenChatRun run = ask(QStringLiteral("What is GRACE?"));
        QVERIFY2(run.result, qPrintable(run.failure.value_or(QString())));
        QCOMPARE(run.tools, (QList<QPair<QString, QString>>{{"Searching the commentaries", "start"}, {"Reading", "end"}}));
        QCOMPARE(run.deltas.join(QString()), reply);
        for (const QString &piece : run.deltas)
            QVERIFY(piece.toUtf8().size() <= local::ScreenChatReplies::kDeltaBytes);
        // The pieces carry the raw reply, but the result is cleaned: the resources block is taken
        // out into a list, and the mark [C1] goes together with the space before it.
        QCOMPARE(run.result->text, QStringLiteral("Grace is God\u2019s favour \U0001F54A."));
        QCOMPARE(run.result->resources.size(), 1);
        QVERIFY(!run.result->cached);

        const AiChatResult whole = runToEnd(AiChatService::send(std::nullopt, {AiChatMessage::user(QStringLiteral("grace"))}));
        QCOMPARE(whole.text, run.result->text);
        // The call for a whole answer leaves the stream key out instead of sending it as false.
        QVERIFY(!Json::parse(_calls.last().body.toStdString()).contains("stream"));
    }

    void eventLinesAreReadByTheirGrammar()
    {
        // Comment and event lines are skipped; what an event is comes from the type inside its
        // JSON.
        std::string lines = ": comment\n";
        lines += "event: delta\n";
        lines += screenChatLine("data:", Json{{"type", "delta"}, {"text", "One "}});
        lines += screenChatLine("data: ", Json{{"type", "delta"}, {"text", "two "}});
        // An empty piece must not be signalled, as the list of deltas below shows.
        lines += screenChatLine("data: ", Json{{"type", "delta"}, {"text", ""}});
        // A line that is not JSON, or is JSON but not an object, is passed over without ending the
        // turn.
        lines += "data: not json\n";
        lines += "data: [1]\n";
        // Done is not the end of reading: the piece after it is still added, and cached is
        // remembered until the stream closes.
        lines += screenChatLine("data: ", Json{{"type", "done"}, {"cached", true}});
        lines += screenChatLine("data:", Json{{"type", "delta"}, {"text", "three"}});
        lines += screenChatLine("data:", Json{{"type", "mystery"}, {"text", "x"}});
        answerWithLines(lines);
        const ScreenChatRun run = ask(QStringLiteral("Count"));
        QVERIFY2(run.result, qPrintable(run.failure.value_or(QString())));
        QCOMPARE(run.deltas, (QStringList{"One ", "two ", "three"}));
        QCOMPARE(run.result->text, QStringLiteral("One two three"));
        QVERIFY(run.result->cached);

        // An error event fails the turn even after some text has come. Its own text is the
        // failure, and without one a fixed sentence takes its place, as the next case shows.
        answerWithLines(screenChatLine("data: ", Json{{"type", "delta"}, {"text", "Half"}}) +
                        screenChatLine("data: ", Json{{"type", "error"}, {"error", "Model overloaded"}}));
        QCOMPARE(ask(QStringLiteral("x")).failure, std::optional<QString>(QStringLiteral("Model overloaded")));
        answerWithLines(screenChatLine("data: ", Json{{"type", "error"}}));
        QCOMPARE(ask(QStringLiteral("x")).failure, std::optional<QString>(QStringLiteral("The study assistant is unavailable.")));
    }

    void aWholeJsonAnswerIsOneDelta()
    {
        // A server may answer with plain JSON although a stream was asked for. The text is then
        // signalled as a single piece, so a listener needs no second path.
        answerWith(Json{{"status", 200}, {"body", {{"output", {{"text", "Hi"}}}, {"cached", true}}}});
        const ScreenChatRun run = ask(QStringLiteral("Hello"));
        QVERIFY2(run.result, qPrintable(run.failure.value_or(QString())));
        QCOMPARE(run.deltas, QStringList{QStringLiteral("Hi")});
        QCOMPARE(run.result->text, QStringLiteral("Hi"));
        QVERIFY(run.result->cached);

        // An answer of the wrong shape and an answer without usable text fail differently: an
        // array is unexpected, while an object whose text is a number counts as empty.
        answerWith(Json{{"status", 200}, {"body", Json::array()}});
        QCOMPARE(ask(QStringLiteral("x")).failure, std::optional<QString>(QStringLiteral("Unexpected response from ai-generate.")));
        answerWith(Json{{"status", 200}, {"body", {{"output", {{"text", 5}}}}}});
        QCOMPARE(ask(QStringLiteral("x")).failure, std::optional<QString>(QStringLiteral("Empty reply from assistant.")));
    }

    void aReplyCutBeforeItsEndIsInterrupted()
    {
        // There is no done event, so the text that came cannot be taken for a whole answer. The
        // pieces were already signalled, but the turn ends in a failure and gives no result.
        answerWithLines(screenChatLine("data: ", Json{{"type", "delta"}, {"text", "Grace is "}}) +
                        screenChatLine("data: ", Json{{"type", "delta"}, {"text", "the unmerited"}}));
        const ScreenChatRun cut = ask(QStringLiteral("grace?"));
        QCOMPARE(cut.deltas, (QStringList{"Grace is ", "the unmerited"}));
        QVERIFY(!cut.result);
        QVERIFY(cut.failure);
        QCOMPARE(aiChatErrorNotice(*cut.failure).text,
                 QStringLiteral("The connection dropped before the answer came through. Check your connection and try again."));
        QVERIFY(aiChatErrorNotice(*cut.failure).canRetry);

        // A stream with no events at all is a failure too, not an empty answer.
        answerWithLines(": nothing but a comment\n");
        QVERIFY(ask(QStringLiteral("x")).failure);
    }

    // Text nested 100,000 deep is no answer, whole or as an event.
    void deepNestingIsRefused()
    {
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        answerWith(Json{{"status", 200}, {"contentType", "application/json"}, {"chunkDelayMs", 0},
                        {"chunks", Json::array({"{\"output\":{\"text\":" + deep + "}}"})}});
        QCOMPARE(ask(QStringLiteral("x")).failure, std::optional<QString>(QStringLiteral("Unexpected response from ai-generate.")));
        // The text itself is fine here and the nesting sits in a field nobody reads, yet the whole
        // answer is refused.
        answerWith(Json{{"status", 200}, {"contentType", "application/json"}, {"chunkDelayMs", 0},
                        {"chunks", Json::array({"{\"output\":{\"text\":\"Hi\"},\"x\":" + deep + "}"})}});
        try {
            (void)runToEnd(AiChatService::send(std::nullopt, {AiChatMessage::user(QStringLiteral("x"))}));
            QFAIL("a deep whole answer was read");
        } catch (const StateError &error) {
            // The whole call throws instead of signalling, and its wording differs from the
            // stream's by the word "shape".
            QCOMPARE(error.message(), QStringLiteral("Unexpected response shape from ai-generate."));
        }

        // Inside a stream the refusal is limited to the line: the deep piece and the deep done are
        // dropped, while the text before them and the done after them count.
        answerWithLines(screenChatLine("data: ", Json{{"type", "delta"}, {"text", "Kept"}}) +
                        "data: {\"type\":\"delta\",\"text\":\"lost\",\"x\":" + deep + "}\n" +
                        "data: {\"type\":\"done\",\"cached\":" + deep + "}\n" +
                        screenChatLine("data: ", Json{{"type", "done"}, {"cached", true}}));
        const ScreenChatRun run = ask(QStringLiteral("x"));
        QVERIFY2(run.result, qPrintable(run.failure.value_or(QString())));
        QCOMPARE(run.result->text, QStringLiteral("Kept"));
        QVERIFY(run.result->cached);
    }

    void failedStatusesBecomeFixedNotices_data()
    {
        // Failure is the raw text the stream reports, and notice is what the user gets to read.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("notice");
        // The server's own words stay in the failure and are replaced by the general notice.
        QTest::newRow("server text") << 503 << QStringLiteral("Model overloaded") << QStringLiteral("Model overloaded")
                                     << kScreenChatFailureText;
        // Without a text from the server the failure gets a fixed sentence, so it is never empty.
        QTest::newRow("empty 503") << 503 << QString() << QStringLiteral("The study assistant is unavailable.")
                                   << kScreenChatFailureText;
        QTest::newRow("429") << 429 << QStringLiteral("Too many requests") << QStringLiteral("Too many requests")
                             << QStringLiteral("That was a lot of questions at once. Wait a moment, then retry.");
        QTest::newRow("signed out") << 401 << QStringLiteral("JWT expired") << QStringLiteral("JWT expired")
                                    << aiChatSessionExpiredNotice();
    }
    void failedStatusesBecomeFixedNotices()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, failure);
        QFETCH(QString, notice);
        local::ScreenChatReplyOptions options;
        options.status = status;
        _replies->registerScreenChatReply(QStringLiteral("status"), reply, options);
        const ScreenChatRun run = ask(QStringLiteral("status please"));
        QCOMPARE(run.failure, std::optional<QString>(failure));
        QCOMPARE(aiChatErrorNotice(*run.failure).text, notice);
        // The whole call's client handles a refused session itself.
        if (status == 401)
            return;
        // The whole call must fail with the same text as the stream, here as an exception.
        try {
            (void)runToEnd(AiChatService::send(std::nullopt, {AiChatMessage::user(QStringLiteral("status please"))}));
            QFAIL("the whole call did not fail");
        } catch (const StateError &error) {
            QCOMPARE(error.message(), failure);
        }
    }

    void aStallOrALostServerEndsTheTurn()
    {
        local::ScreenChatReplyOptions stall;
        stall.stall = true;
        _replies->registerScreenChatReply(QStringLiteral("slow"), QStringLiteral("Part of an answer"), stall);
        // The server sends part of the answer and then goes quiet. The idle limit of 300 ms ends
        // the turn, after some pieces have already been signalled.
        const ScreenChatRun stalled = ask(QStringLiteral("slow one"), {.head = 5000ms, .idle = 300ms});
        QVERIFY(!stalled.deltas.isEmpty());
        QCOMPARE(stalled.failure, std::optional<QString>(QStringLiteral(
                                      "The assistant is taking too long to respond \u2014 check your connection and try again.")));
        QCOMPARE(aiChatErrorNotice(*stalled.failure).text, kScreenChatFailureText);

        local::ScreenChatReplyOptions drop;
        // The connection breaks after 30 bytes, long before the 200 letters are through. That must
        // read as a dropped connection and not as a stall.
        drop.failAfterBytes = 30;
        _replies->registerScreenChatReply(QStringLiteral("drop"), QString(200, QLatin1Char('d')), drop);
        const ScreenChatRun dropped = ask(QStringLiteral("drop it"));
        QVERIFY(dropped.failure);
        QCOMPARE(aiChatErrorNotice(*dropped.failure).text,
                 QStringLiteral("The connection dropped before the answer came through. Check your connection and try again."));

        // Keep-alive lines alone end at the overall limit, as a stall does.
        answerWith(Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 50},
                        {"chunks", Json(std::vector<std::string>(400, ": keep-alive\n\n"))}});
        // 400 lines at 50 ms each would last 20 seconds, and the idle limit is 5 seconds, so only
        // the total of 400 ms can end this turn early.
        const ScreenChatRun alive = ask(QStringLiteral("still there?"), {.head = 5000ms, .idle = 5000ms, .total = 400ms});
        QCOMPARE(alive.failure, stalled.failure);
        // Pings alone end at the idle limit, long before the overall one.
        answerWith(Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 50},
                        {"chunks", Json(std::vector<std::string>(400, "data: {\"type\":\"ping\"}\n\n"))}});
        // A ping arrives every 50 ms, well within the idle limit of 400 ms, and still the turn
        // ends: a ping does not count as progress. The total of 60 seconds is out of reach.
        const ScreenChatRun pinged = ask(QStringLiteral("pinging?"), {.head = 5000ms, .idle = 400ms, .total = 60000ms});
        QCOMPARE(pinged.failure, stalled.failure);

        // A server gone was never reached: nothing dropped.
        _server->stop();
        const ScreenChatRun refused = ask(QStringLiteral("anyone there?"));
        QVERIFY(refused.failure);
        QCOMPARE(aiChatErrorNotice(*refused.failure).text,
                 QStringLiteral("Couldn't reach the account server for the study assistant. Check your connection and try again."));
    }

    void cancellingStopsReading()
    {
        local::ScreenChatReplyOptions stall;
        stall.stall = true;
        _replies->registerScreenChatReply(QStringLiteral("slow"), QStringLiteral("Part of an answer"), stall);
        AiChatService service;
        const std::unique_ptr<AiChatStream> stream = service.sendStream(std::nullopt, {AiChatMessage::user("slow")});
        // Counts both ways a turn can end, because after a cancel neither may be signalled.
        int ends = 0;
        QObject::connect(stream.get(), &AiChatStream::done, [&ends] { ++ends; });
        QObject::connect(stream.get(), &AiChatStream::failed, [&ends] { ++ends; });
        stream->start();
        // Waits for the first text, so that the cancel falls in the middle of an answer. The
        // server stalls after it and does not finish on its own.
        QVERIFY(QTest::qWaitFor([&stream] { return !stream->replyText().isEmpty(); }, 20000));
        stream->cancel();
        // The server sees its connection close, which shows that cancelling stops the transfer and
        // not just the signals.
        QVERIFY(QTest::qWaitFor([this] { return _server->openConnections() == 0; }, 20000));
        QCOMPARE(ends, 0);
    }

    void withoutABackendClientTheTurnFails()
    {
        // Takes away the client that init has set up. Cleanup resets the service once more, so a
        // second reset has to be harmless.
        SupabaseService::instance().resetForTesting();
        const ScreenChatRun run = ask(QStringLiteral("Anyone?"));
        QVERIFY(run.failure);
        QCOMPARE(aiChatErrorNotice(*run.failure).text, kScreenChatFailureText);
        // The turn fails before anything is sent.
        QVERIFY(_calls.isEmpty());
    }

    void noticesFollowThePhraseTable_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("retry");
        // Codes 1 and 3 share the notice about the connection, while code 4 below has its own
        // about the time.
        QTest::newRow("refused") << aiChatNetworkFailureText(1) << QStringLiteral("The connection dropped before the answer came through. Check your connection and try again.") << true;
        QTest::newRow("lookup") << aiChatNetworkFailureText(3) << QStringLiteral("The connection dropped before the answer came through. Check your connection and try again.") << true;
        QTest::newRow("time") << aiChatNetworkFailureText(4) << QStringLiteral("That took longer than expected and timed out. Try again \u2014 a shorter question usually comes back faster.") << true;
        // The text names no cause, only a number, and still gets the notice about trouble instead
        // of the general one.
        QTest::newRow("digits") << QStringLiteral("waited 1500 ms") << QStringLiteral("The study assistant is having trouble right now. Give it a moment and try again.") << true;
        // The only row without a retry, since asking again cannot help until the user has signed
        // in.
        QTest::newRow("account") << QStringLiteral("Sign in to use the AI assistant.") << aiChatAccountRequiredNotice() << false;
        QTest::newRow("other") << QStringLiteral("Something odd") << kScreenChatFailureText << true;
    }
    void noticesFollowThePhraseTable()
    {
        QFETCH(QString, error);
        QFETCH(QString, notice);
        QFETCH(bool, retry);
        const AiChatErrorNotice shown = aiChatErrorNotice(error);
        QCOMPARE(shown.text, notice);
        QCOMPARE(shown.canRetry, retry);
        // The shown notice is enough to decide about a retry again, without the raw error it was
        // made from.
        QCOMPARE(aiChatErrorCanRetry(shown.text), retry);
    }
};

LECTORIO_TEST(AiChatServiceTest)
#include "ai_chat_service_test.moc"
