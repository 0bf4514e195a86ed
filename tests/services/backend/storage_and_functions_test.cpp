/*
 * Runs the client's storage, function and stream calls against a local backend and checks what
 * arrives and which error is reported. Function answers are scripted on the server, by a fixture,
 * a handler, a file or an ai-generate kind, before the client asks for them. Whole answers come
 * back from invoke(), while streams go through runStream, which gathers lines, chunks and the
 * final error into a StreamRecord. Signed and public addresses are fetched by fetchPlain without
 * any token, to show what the address alone allows.
 */
#include "support/run_task.h"
#include "support/local_backend_env.h"
#include "support/state_wait.h"
#include "services/backend/function_stream.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcoronetworkreply.h>

using namespace lectorio;
using lectorio::test::failureOf;
using lectorio::test::LocalBackendEnv;

namespace {

// A plain GET with no key or token, as a browser or downloader makes it.
QCoro::Task<QPair<int, QByteArray>> fetchPlain(QUrl url)
{
    // The caller owns the reply that get() returns, and the unique_ptr frees it when the coroutine
    // ends.
    std::unique_ptr<QNetworkReply> reply(SupabaseEdgeHttp::client().get(QNetworkRequest(url)));
    co_await qCoro(reply.get()).waitForFinished();
    // The attribute is unset when no HTTP answer came, and toInt() then gives 0.
    co_return qMakePair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
}

// Runs a stream to its end and collects what it reported.
struct StreamRecord {
    QStringList lines;
    // Counts deliveries as the client sees them, which need not match the pieces the server wrote.
    int chunks = 0;
    // Empty when the stream ended well.
    std::optional<BackendError> error;
    QByteArray body;
};

// Connects every signal before start() so that no line or chunk is missed, then turns the event
// loop until finished arrives, for at most ten seconds. The error and body are read only after
// that, when they are final.
StreamRecord runStream(BackendClient &client, const QString &name, const Json &body)
{
    auto stream = client.functions().stream(name, body);
    StreamRecord record;
    QObject::connect(stream.get(), &FunctionStream::dataLine, [&](const QString &line) { record.lines.append(line); });
    QObject::connect(stream.get(), &FunctionStream::chunkReceived, [&](const QByteArray &) { ++record.chunks; });
    QSignalSpy finished(stream.get(), &FunctionStream::finished);
    stream->start();
    // A timeout ends the whole run, since QVERIFY returns without a value and so cannot be used in
    // a function that returns a record.
    if (!finished.wait(10000))
        qFatal("stream did not finish");
    record.error = stream->error();
    record.body = stream->body();
    return record;
}

} // namespace

class StorageAndFunctionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void privateObjectsBelongToTheirUploader()
    {
        LocalBackendEnv env;
        env.server().registerBucket("journal-media", false);
        auto owner = env.signedUpClient("owner@example.org");
        auto other = env.signedUpClient("other@example.org");
        // Greek letters, spaces and an ampersand in the name show that the path is encoded the
        // same way for upload, download and signing.
        const QString path = "notes/Ἐν ἀρχῇ & more.txt";
        lectorio::test::runToEnd(owner->storage().upload("journal-media", path, "first", "text/plain"));
        QCOMPARE(lectorio::test::runToEnd(owner->storage().download("journal-media", path)), QByteArray("first"));

        // Without the final true an upload never replaces an object, not even for its owner; the
        // same call with it succeeds below.
        const auto duplicate = failureOf(owner->storage().upload("journal-media", path, "second"));
        QVERIFY(duplicate);
        QCOMPARE(duplicate->status(), 409);
        lectorio::test::runToEnd(owner->storage().upload("journal-media", path, "second", "text/plain", true));
        QCOMPARE(lectorio::test::runToEnd(owner->storage().download("journal-media", path)), QByteArray("second"));

        // Another user gets 404 and not 403, so a download does not tell that the object exists.
        const auto hidden = failureOf(other->storage().download("journal-media", path));
        QVERIFY(hidden);
        QCOMPARE(hidden->status(), 404);
        // Asking to overwrite gives no right to an object of somebody else.
        const auto overwrite = failureOf(other->storage().upload("journal-media", path, "mine", "text/plain", true));
        QVERIFY(overwrite);
        QCOMPARE(overwrite->status(), 403);
        QVERIFY(failureOf(other->storage().createSignedUrl("journal-media", path, 60)));
        // A client that has not signed in cannot upload, even under a free name.
        QVERIFY(failureOf(env.newClient()->storage().upload("journal-media", "x.txt", "anon")));

        const QUrl signedUrl = lectorio::test::runToEnd(owner->storage().createSignedUrl("journal-media", path, 60));
        QCOMPARE(lectorio::test::runToEnd(fetchPlain(signedUrl)), qMakePair(200, QByteArray("second")));
        // The signature covers the path: moving the address from "notes" to "other" while keeping
        // its query makes it invalid.
        QUrl tampered = signedUrl;
        tampered.setPath(signedUrl.path().replace("notes", "other"));
        QCOMPARE(lectorio::test::runToEnd(fetchPlain(tampered)).first, 400);
        // The address was signed for 60 seconds, so moving the server's clock on by 120 makes it
        // expire without a real wait.
        env.server().advanceClock(120);
        QCOMPARE(lectorio::test::runToEnd(fetchPlain(signedUrl)).first, 400);
    }

    void publicObjectsNeedNoToken()
    {
        LocalBackendEnv env;
        auto client = env.signedUpClient("pub@example.org");
        // What every program downloads is put there by the service, never by a user.
        const auto refused = failureOf(client->storage().upload("desktop-builds", "windows/manifest.json", "{\"v\":0}", "application/json"));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 403);
        env.server().putObject("desktop-builds", "windows/manifest.json", "{\"v\":1}");
        const QUrl url = client->storage().publicUrl("desktop-builds", "windows/manifest.json");
        // The address is built by the client without asking the server, so its exact form is part
        // of what the two must agree on.
        QCOMPARE(url.toString(), env.server().url().toString() + "/storage/v1/object/public/desktop-builds/windows/manifest.json");
        QCOMPARE(lectorio::test::runToEnd(fetchPlain(url)), qMakePair(200, QByteArray("{\"v\":1}")));
        env.server().registerBucket("private-bucket", false);
        // publicUrl builds an address for a private bucket as well; it is the server that refuses
        // to serve it.
        QCOMPARE(lectorio::test::runToEnd(fetchPlain(client->storage().publicUrl("private-bucket", "a.txt"))).first, 400);
    }

    void functionAnswersWhole()
    {
        LocalBackendEnv env;
        // A fixture gives the HTTP status and the JSON body that the named function answers with.
        env.server().setFunctionFixture("bible-text", Json{{"status", 200}, {"body", {{"verses", {"In the beginning"}}}}});
        env.server().setFunctionFixture("failing", Json{{"status", 500}, {"body", {{"error", "The model is busy"}}}});
        auto client = env.signedUpClient("fn@example.org");
        const BackendResponse response = lectorio::test::runToEnd(client->functions().invoke("bible-text", Json{{"book", "genesis"}}));
        QCOMPARE(response.json(), Json({{"verses", {"In the beginning"}}}));
        QCOMPARE(env.server().lastFunctionRequest("bible-text"), Json({{"book", "genesis"}}));
        const auto failure = failureOf(client->functions().invoke("failing", Json::object()));
        QVERIFY(failure);
        QCOMPARE(failure->status(), 500);
        // The message is taken from the "error" field of the answer's body, so that the server's
        // own words reach the caller.
        QCOMPARE(failure->message(), QStringLiteral("The model is busy"));
        // A function with neither fixture nor handler is unknown to the server.
        QCOMPARE(failureOf(client->functions().invoke("missing", Json::object()))->status(), 404);
    }

    void functionHandlerAnswersByBody()
    {
        LocalBackendEnv env;
        // The fixture is set first to show that a handler takes precedence over it while both
        // exist.
        env.server().setFunctionFixture("bible-audio", Json{{"status", 200}, {"body", {{"from", "fixture"}}}});
        env.server().setFunctionHandler("bible-audio", [](const Json &body) {
            // The chapterId is put into the answer, so "GEN.1" at the end of the resourceUrl
            // proves that the handler saw this request's body.
            if (body.value("action", "") == "chapter")
                return Json{{"status", 200}, {"body", {{"resourceUrl", "https://audio.example/" + body.value("chapterId", "")}}}};
            if (body.value("action", "") == "throw")
                throw std::runtime_error("scripted");
            if (body.is_null())
                return Json("not an object");
            return Json{{"status", 503}, {"body", {{"error", "Lookup unavailable"}}}};
        });
        auto client = env.signedUpClient("handler@example.org");
        auto &functions = client->functions();
        const BackendResponse chapter = lectorio::test::runToEnd(
            functions.invoke("bible-audio", Json{{"action", "chapter"}, {"chapterId", "GEN.1"}}));
        QCOMPARE(chapter.json(), Json({{"resourceUrl", "https://audio.example/GEN.1"}}));
        // The last request is recorded also when a handler answers it.
        QCOMPARE(env.server().lastFunctionRequest("bible-audio"), Json({{"action", "chapter"}, {"chapterId", "GEN.1"}}));
        // "audio-bibles" matches none of the handler's branches and so gets its final 503 answer.
        const auto refused = failureOf(functions.invoke("bible-audio", Json{{"action", "audio-bibles"}}));
        QCOMPARE(refused->status(), 503);
        QCOMPARE(refused->message(), QStringLiteral("Lookup unavailable"));
        // A handler that throws or answers a non-object is a server failure, not a hang.
        QCOMPARE(failureOf(functions.invoke("bible-audio", Json{{"action", "throw"}}))->status(), 500);
        QCOMPARE(failureOf(functions.invoke("bible-audio", Json()))->status(), 500);
        // Removing the handler falls back to the fixture.
        env.server().setFunctionHandler("bible-audio", {});
        QCOMPARE(lectorio::test::runToEnd(functions.invoke("bible-audio", Json::object())).json(),
                 Json({{"from", "fixture"}}));
    }

    void functionFixturesComeFromFiles()
    {
        QTemporaryDir dir;
        // The file's name without ".json" is the name of the function it answers for.
        QFile file(QDir(dir.path()).filePath("ai-generate.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(
            Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunks", {"data: {\"type\":\"done\"}\n\n"}}}.dump()));
        // Closing writes the buffered text to disk, which must happen before the server reads the
        // file.
        file.close();
        local::LocalBackendOptions options;
        options.fixturesDir = dir.path();
        LocalBackendEnv env(options);
        auto client = env.signedUpClient("files@example.org");
        const StreamRecord record = runStream(*client, "ai-generate", Json{{"stream", true}});
        QVERIFY(!record.error);
        QCOMPARE(record.lines, QStringList{"{\"type\":\"done\"}"});
        // Names that could leave the folder are not looked up.
        QCOMPARE(failureOf(client->functions().invoke("..%2Fai-generate", Json::object()))->status(), 404);
    }

    void eventStreamArrivesChunkByChunk()
    {
        LocalBackendEnv env;
        // Boundaries inside a line, inside "data:" and between "\r" and "\n".
        env.server().setFunctionFixture(
            "ai-generate",
            Json{{"status", 200},
                 {"contentType", "text/event-stream"},
                 {"chunkDelayMs", 30},
                 {"chunks", {": comment\n\nda", "ta: {\"type\":\"delta\",\"text\":\"{\\\"a\\\"\"}\r", "\n\ndata:",
                             " {\"type\":\"delta\",\"text\":\":1}\"}\n", "event: x\ndata:\n\n", "data: {\"type\":\"done\"}"}}});
        auto client = env.signedUpClient("sse@example.org");
        const StreamRecord record = runStream(*client, "ai-generate", Json{{"kind", "interpretive_weight"}});
        QVERIFY(!record.error);
        // Six chunks give three payloads: the comment, the event field and the empty data line
        // yield none. The delta texts {"a" and :1} are halves of one JSON text, but the stream
        // hands them on separately and leaves joining them to its user. The last line has no
        // newline and is still delivered when the stream ends.
        QCOMPARE(record.lines, QStringList({"{\"type\":\"delta\",\"text\":\"{\\\"a\\\"\"}",
                                                  "{\"type\":\"delta\",\"text\":\":1}\"}", "{\"type\":\"done\"}"}));
        // The server sends six chunks with a delay between them, but the network may merge
        // neighbours, so the test asks only for enough to show that the answer did not arrive in
        // one piece.
        QVERIFY2(record.chunks >= 3, qPrintable(QString::number(record.chunks)));
    }

    // A held kind waits unanswered while other kinds are answered, and is
    // answered in full once released.
    void aHeldAiGenerateKindIsAnsweredWhenReleased()
    {
        LocalBackendEnv env;
        local::LocalBackend &server = env.server();
        server.registerAiGenerateKind("held_kind", [](const Json &) { return Json{{"said", "held"}}; });
        server.registerAiGenerateKind("free_kind", [](const Json &) { return Json{{"said", "free"}}; });
        server.holdAiGenerateKind("held_kind");
        // A failed check returns early, and the guard then still lets the held request go before
        // the environment is torn down. After a full run it releases a second time, so releasing a
        // kind that is not held must be allowed.
        auto releaseAtEnd = qScopeGuard([&server] { server.releaseAiGenerateKind("held_kind"); });
        auto client = env.signedUpClient("held@example.org");
        auto held = client->functions().stream("ai-generate", Json{{"kind", "held_kind"}});
        QStringList heldLines;
        QObject::connect(held.get(), &FunctionStream::dataLine, [&](const QString &line) { heldLines.append(line); });
        QSignalSpy heldFinished(held.get(), &FunctionStream::finished);
        held->start();
        // Until the server counts the request as held, the stream might simply not have arrived,
        // and the checks on its silence would prove nothing.
        QVERIFY(lectorio::test::waitForState([&server] { return server.heldAiGenerateRequests("held_kind") == 1; }));

        const StreamRecord free = runStream(*client, "ai-generate", Json{{"kind", "free_kind"}});
        QVERIFY(!free.error);
        // The handler returns only the output; the server wraps it in a closing line of type
        // "done".
        QCOMPARE(Json::parse(free.lines.last().toStdString()), Json({{"type", "done"}, {"output", {{"said", "free"}}}}));
        // The free stream has run to its end by now, with the event loop turning, so the held one
        // had its chance to be answered by mistake.
        QCOMPARE(heldFinished.count(), 0);
        QVERIFY(heldLines.isEmpty());
        QCOMPARE(server.heldAiGenerateRequests("free_kind"), 0);

        server.releaseAiGenerateKind("held_kind");
        // The count drops as soon as the release returns, while the answer itself still has to
        // travel to the client, hence the wait below.
        QCOMPARE(server.heldAiGenerateRequests("held_kind"), 0);
        QVERIFY(lectorio::test::waitForState([&heldFinished] { return heldFinished.count() == 1; }));
        QVERIFY(!held->error());
        QCOMPARE(Json::parse(heldLines.last().toStdString()), Json({{"type", "done"}, {"output", {{"said", "held"}}}}));
        // Released, the kind is answered at once again.
        QVERIFY(!runStream(*client, "ai-generate", Json{{"kind", "held_kind"}}).error);
    }

    void streamErrorsCarryTheServerMessage()
    {
        LocalBackendEnv env;
        env.server().setFunctionFixture("ai-generate", Json{{"status", 429}, {"body", {{"error", "Daily limit reached"}}}});
        auto client = env.signedUpClient("limit@example.org");
        const StreamRecord record = runStream(*client, "ai-generate", Json::object());
        QVERIFY(record.error);
        QCOMPARE(record.error->status(), 429);
        QCOMPARE(record.error->message(), QStringLiteral("Daily limit reached"));
        // The body of an error answer is not passed on as data lines.
        QVERIFY(record.lines.isEmpty());

        // Nobody listening on the port: the stream ends with an error, not silence.
        BackendConfig config = env.config();
        // The config is a copy, so pointing it at a closed port leaves the environment's own
        // clients as they are.
        config.url = QUrl("http://127.0.0.1:1");
        BackendClient unreachable(SupabaseEdgeHttp::client(), config, std::make_shared<MemorySessionVault>());
        const StreamRecord none = runStream(unreachable, "ai-generate", Json::object());
        QVERIFY(none.error);
        // Status 0 stands for no HTTP answer at all, which tells a failed connection from a
        // refusal by the server.
        QCOMPARE(none.error->status(), 0);
    }
};

LECTORIO_TEST(StorageAndFunctionsTest)
#include "storage_and_functions_test.moc"
