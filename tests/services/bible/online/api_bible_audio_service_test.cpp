/*
 * Checks how a chapter's audio address is found through a local "bible-audio" function. The
 * service first asks for the audio Bibles of a text Bible, then asks for the chapter with the id
 * it got. AudioFunctionBackend answers by action and stores each request body, so a test can check
 * the result and also which requests led to it. The services live for the whole process, so the
 * backend resets them when it is set up and when it is torn down.
 */
#include "support/local_backend_env.h"
#include "services/backend/session_vault.h"
#include "services/bible/online/api_bible_audio_service.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// "bible-audio" of a local backend, answered by action, with every body kept.
class AudioFunctionBackend final {
public:
    AudioFunctionBackend() : _previousUrl(qgetenv("SUPABASE_URL"))
    {
        qputenv("SUPABASE_URL", _env.server().url().toString().toUtf8());
        connectTo(_env.config());
        auto calls = _calls;
        auto lookup = _lookupAnswer;
        auto chapter = _chapterAnswer;
        // The handler shares the answers through pointers and reads them at each call, so a test
        // can change an answer after the handler is installed.
        _env.server().setFunctionHandler("bible-audio", [calls, lookup, chapter](const Json &body) {
            calls->push_back(body);
            // Any action other than "chapter", or none at all, gets the lookup answer.
            return body.value("action", "") == "chapter" ? *chapter : *lookup;
        });
    }
    ~AudioFunctionBackend()
    {
        SupabaseService::instance().resetForTesting();
        ApiBibleAudioService::instance().resetForTesting();
        qputenv("SUPABASE_URL", _previousUrl);
    }

    // This also resets the audio service and so drops the lookups it kept. A test about what
    // survives a reconnect must initialize SupabaseService directly instead.
    void connectTo(const BackendConfig &config)
    {
        SupabaseService::instance().resetForTesting();
        ApiBibleAudioService::instance().resetForTesting();
        runToEnd(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()));
    }
    [[nodiscard]] BackendConfig config() const { return _env.config(); }
    // Writes through the pointer. Giving the member a new pointer would leave the handler
    // answering with the old value.
    void answerLookups(int status, Json body) { *_lookupAnswer = Json{{"status", status}, {"body", std::move(body)}}; }
    void answerChapters(Json body) { *_chapterAnswer = Json{{"status", 200}, {"body", std::move(body)}}; }
    // The reference follows the live list, so it also shows the calls that arrive later.
    [[nodiscard]] const QList<Json> &calls() const { return *_calls; }
    [[nodiscard]] int callsOf(const char *action) const
    {
        int count = 0;
        for (const Json &call : *_calls)
            count += call.value("action", "") == action ? 1 : 0;
        return count;
    }

private:
    LocalBackendEnv _env;
    QByteArray _previousUrl;
    std::shared_ptr<QList<Json>> _calls = std::make_shared<QList<Json>>();
    // Two audio Bibles are offered, so the tests can show that the first one, "ENGKJV-audio", is
    // the one used.
    std::shared_ptr<Json> _lookupAnswer = std::make_shared<Json>(
        Json{{"status", 200}, {"body", {{"audioBibles", Json::array({Json{{"id", "ENGKJV-audio"}}, Json{{"id", "second"}}})}}}});
    std::shared_ptr<Json> _chapterAnswer
        = std::make_shared<Json>(Json{{"status", 200}, {"body", {{"resourceUrl", "https://cdn.example/GEN1.mp3"}}}});
};

// Both tasks are created before either is awaited, so the second lookup starts while the first is
// still waiting for its reply. Awaiting the first one at once would finish it and only test the
// kept answer. The id is taken by value so that it lives in the coroutine frame across the waits.
QCoro::Task<QList<bool>> bothLookups(QString bibleId)
{
    auto &audio = ApiBibleAudioService::instance();
    auto first = audio.hasAudio(bibleId);
    auto second = audio.hasAudio(bibleId);
    const bool a = co_await std::move(first);
    const bool b = co_await std::move(second);
    co_return QList<bool>{a, b};
}

} // namespace

class ApiBibleAudioServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chapterStreamUrlAsksForTheChapter()
    {
        AudioFunctionBackend backend;
        auto &audio = ApiBibleAudioService::instance();
        QCOMPARE(runToEnd(audio.chapterStreamUrl("Genesis", 1, "de4e12af7f28f599-02")).url,
                 QStringLiteral("https://cdn.example/GEN1.mp3"));
        // Comparing the whole list also fixes the order: the lookup comes first, since the chapter
        // request needs its id.
        QCOMPARE(backend.calls(), QList<Json>({Json{{"action", "audio-bibles"}, {"bibleId", "de4e12af7f28f599-02"}},
                                               Json{{"action", "chapter"}, {"audioBibleId", "ENGKJV-audio"}, {"chapterId", "GEN.1"}}}));
        // The audio Bible is looked up once per run.
        QCOMPARE(runToEnd(audio.chapterStreamUrl("2-john", 1, "de4e12af7f28f599-02")).url,
                 QStringLiteral("https://cdn.example/GEN1.mp3"));
        // The book id "2-john" with chapter 1 becomes "2JN.1", just as "Genesis" became "GEN.1"
        // above.
        QCOMPARE(backend.calls().last(), Json({{"action", "chapter"}, {"audioBibleId", "ENGKJV-audio"}, {"chapterId", "2JN.1"}}));
        QCOMPARE(backend.callsOf("audio-bibles"), 1);
    }

    void chapterStreamUrlAnswersNothing_data()
    {
        // Two expected calls mean that the lookup succeeded and the chapter answer was turned
        // down. Zero means that the service stopped before sending anything. The two rows with
        // zero carry an acceptable address, so only the book or the configuration can explain
        // their empty result.
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("chapterAnswer");
        QTest::addColumn<bool>("unconfigured");
        QTest::addColumn<int>("expectedCalls");
        QTest::newRow("book outside the 66") << "tobit" << R"({"resourceUrl": "https://x"})" << false << 0;
        QTest::newRow("empty address") << "ruth" << R"({"resourceUrl": ""})" << false << 2;
        QTest::newRow("address not text") << "ruth" << R"({"resourceUrl": 7})" << false << 2;
        QTest::newRow("answer not an object") << "ruth" << R"(["https://x"])" << false << 2;
        QTest::newRow("unconfigured backend") << "ruth" << R"({"resourceUrl": "https://x"})" << true << 0;
    }

    void chapterStreamUrlAnswersNothing()
    {
        QFETCH(QString, book);
        QFETCH(QString, chapterAnswer);
        QFETCH(bool, unconfigured);
        QFETCH(int, expectedCalls);
        AudioFunctionBackend backend;
        backend.answerChapters(Json::parse(chapterAnswer.toStdString()));
        // This must follow the backend's construction, which sets the variable to the local
        // server.
        if (unconfigured)
            qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        const OnlineAudioChapter answer = runToEnd(ApiBibleAudioService::instance().chapterStreamUrl(book, 1, "de4e12af7f28f599-02"));
        QCOMPARE(answer.url, std::nullopt);
        // Only a backend this copy lacks is a reason; the other answers are the service's own.
        QCOMPARE(answer.unavailable, unconfigured ? std::optional(UnavailableReason::noAccountServer) : std::nullopt);
        QCOMPARE(backend.calls().size(), expectedCalls);
    }

    void concurrentLookupsShareOneRequest()
    {
        AudioFunctionBackend backend;
        QCOMPARE(runToEnd(bothLookups("bba9f40183526463-01")), QList<bool>({true, true}));
        // Two separate lookups would show 2 here. Both callers still get true, so the shared
        // answer reaches each of them.
        QCOMPARE(backend.callsOf("audio-bibles"), 1);
        QCOMPARE(backend.calls().first(), Json({{"action", "audio-bibles"}, {"bibleId", "bba9f40183526463-01"}}));
    }

    void onlyAnAnswerIsKept_data()
    {
        // An empty list, or a first item without an id, is a real "no audio" and is kept. A reply
        // without the list or with status 500 says nothing about audio, so the next call must ask
        // again.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("empty list") << 200 << R"({"audioBibles": []})" << false;
        QTest::newRow("first item without id") << 200 << R"({"audioBibles": [{"name": "x"}]})" << false;
        QTest::newRow("no list") << 200 << R"({"data": []})" << true;
        QTest::newRow("server failure") << 500 << R"({"error": "busy"})" << true;
    }

    void onlyAnAnswerIsKept()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, askedAgain);
        AudioFunctionBackend backend;
        backend.answerLookups(status, Json::parse(body.toStdString()));
        auto &audio = ApiBibleAudioService::instance();
        // The same call is made twice because its result is false in all four cases. Only the
        // number of requests tells them apart.
        QVERIFY(!runToEnd(audio.hasAudio("nkjv-text")));
        QVERIFY(!runToEnd(audio.hasAudio("nkjv-text")));
        QCOMPARE(backend.callsOf("audio-bibles"), askedAgain ? 2 : 1);
        // Checked after the count, since this call may send a request of its own. Its answered
        // flag separates "no audio" from "no reply", which hasAudio reports alike as false.
        QCOMPARE(runToEnd(audio.lookUpAudio("nkjv-text")).answered, !askedAgain);
    }

    void refusedConnectionIsAskedAgain()
    {
        AudioFunctionBackend backend;
        BackendConfig closed = backend.config();
        // Only the client's copy of the configuration names the closed port. SUPABASE_URL still
        // holds the local server's address, so what fails is the connection and not the check for
        // a configured backend.
        closed.url = QUrl("http://127.0.0.1:1");
        backend.connectTo(closed);
        auto &audio = ApiBibleAudioService::instance();
        QVERIFY(!runToEnd(audio.hasAudio("bba9f40183526463-01")));
        // The local function never saw the request, so the false above came from the connection.
        QCOMPARE(backend.callsOf("audio-bibles"), 0);

        // Back on the network, the same id is looked up again and found.
        SupabaseService::instance().resetForTesting();
        // The audio service is deliberately not reset here. With connectTo a wrongly kept failure
        // would be wiped out and the test would pass without proving anything.
        runToEnd(SupabaseService::instance().initialize(backend.config(), std::make_shared<MemorySessionVault>()));
        QVERIFY(runToEnd(audio.hasAudio("bba9f40183526463-01")));
        QCOMPARE(backend.callsOf("audio-bibles"), 1);
    }
};

LECTORIO_TEST(ApiBibleAudioServiceTest)
#include "api_bible_audio_service_test.moc"
