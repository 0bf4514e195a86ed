/*
 * Plays real audio through the desktop player in child processes and judges the outcome from what
 * each child prints. The parent test starts a child by mode name, pointing it at a null PulseAudio
 * sink or at a server address that does not exist. The child modes are registered when the
 * namespace-scope constants are initialised, each building its own backend, preferences and
 * playback store as needed. Two modes end in a shared routine that prints a JSON report; the third
 * prints plain lines. The parent then checks the exit code first and the printed fields after it.
 */
#include "support/pulse_null_sink.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "local_backend.h"
#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_storage.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// The folder comes from the environment of the running process, so a child needs the variable as
// well as the parent.
QString testAudio(const QString &name) { return qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QLatin1Char('/') + name; }

// A file that cannot be opened gives empty bytes rather than an error, so a wrong folder shows up
// only later, as a track that does not play.
QByteArray readTestAudio(const QString &name)
{
    QFile file(testAudio(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The backend on a thread of its own: the FFmpeg backend opens a stream on
// the thread that sets the source, which would otherwise wait on itself.
class BackendOnThread final {
public:
    // Takes ownership of a fully prepared backend. Buckets and objects have to be added before
    // this, while the backend still belongs to the calling thread.
    explicit BackendOnThread(std::unique_ptr<local::LocalBackend> backend) : _backend(std::move(backend))
    {
        _thread.start();
        // An object can only be pushed to another thread from the one it lives in, so this happens
        // here and before the first queued call.
        _backend->moveToThread(&_thread);
        // The blocking call returns only after the lambda has run on the server thread, so both
        // results are written before the constructor ends and the getters need no lock. Starting
        // there also ties the backend's sockets and timers to that thread's event loop.
        QMetaObject::invokeMethod(
            _backend.get(),
            [this] {
                _started = _backend->start();
                _url = _backend->url().toString();
            },
            Qt::BlockingQueuedConnection);
    }
    ~BackendOnThread()
    {
        // The backend is deleted on the thread it lives on, which needs the event loop still
        // running; quitting first would leave this call waiting forever.
        QMetaObject::invokeMethod(
            _backend.get(), [this] { _backend.reset(); }, Qt::BlockingQueuedConnection);
        // Destroying a QThread that is still running aborts the process, so the loop is told to
        // stop and then waited for.
        _thread.quit();
        _thread.wait();
    }
    [[nodiscard]] bool started() const { return _started; }
    [[nodiscard]] QString url() const { return _url; }

private:
    QThread _thread;
    std::unique_ptr<local::LocalBackend> _backend;
    bool _started = false;
    QString _url;
};

// Plays a track on the desktop player until it completes once (or 30 s
// pass) and prints what the store went through as one JSON line.
int playThroughAndReport(HymnAudioPlaybackStore &store, const HymnTrack &track)
{
    // Records the queue positions as transitions, not as signals: changes seen at 0, 0, 1, 1, 2
    // give [0, 1, 2]. Signals that arrive with no track loaded are left out.
    QJsonArray indexes;
    QObject::connect(&store, &HymnAudioPlaybackStore::changed, [&] {
        if (store.currentTrack() && (indexes.isEmpty() || indexes.last().toInt() != store.queueIndex()))
            indexes.append(store.queueIndex());
    });
    QElapsedTimer clock;
    clock.start();
    test::runWithin(store.playTrack(track), 30s);
    // Time spent inside playTrack is taken off the report. If it returns at 400 ms and the queue
    // completes at 6900 ms, "ms" is 6500. The 30 s limit below still counts from the start of the
    // clock.
    const qint64 started = clock.elapsed();
    QSignalSpy changes(&store, &HymnAudioPlaybackStore::changed);
    // Each wait ends at the next change or after 200 ms, so the conditions are checked again even
    // when the store stays silent. A track that gets cleared ends the loop early.
    while (store.completedCount() == 0 && store.currentTrack() && clock.elapsed() < 30'000)
        changes.wait(200);
    const QJsonObject report{{"indexes", indexes},
                             {"completed", store.completedCount()},
                             {"loaded", store.currentTrack().has_value()},
                             {"ms", double(clock.elapsed() - started)},
                             {"durationMs", double(store.duration().count())}};
    // Compact form keeps the report on one line, which is how the parent finds it among other
    // output.
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    // A timeout also ends with 0; the parent learns of it from "completed" being 0, not from the
    // exit code.
    return 0;
}

// "--child play-queue SPEED": three MP3 chapters served by a local backend.
const bool kQueueChildRegistered = test::registerChildMode("play-queue", [](const QStringList &args) {
    // The backend is filled while it still belongs to this thread, before BackendOnThread takes it
    // over.
    auto backend = std::make_unique<local::LocalBackend>();
    local::registerDefaultSchema(*backend);
    backend->registerBucket(QStringLiteral("test-audio"), true);
    for (int chapter = 1; chapter <= 3; ++chapter) {
        const QString name = QStringLiteral("chapter%1.mp3").arg(chapter);
        backend->putObject(QStringLiteral("test-audio"), name, readTestAudio(name), QStringLiteral("audio/mpeg"));
    }
    BackendOnThread server(std::move(backend));
    // Gives the parent a nonzero exit code when the server never came up, instead of a puzzling
    // playback report.
    if (!server.started())
        return 3;
    QStringList sources;
    // List order is queue order: chapter1.mp3 becomes index 0 and chapter3.mp3 index 2, which is
    // the sequence the parent compares.
    for (int chapter = 1; chapter <= 3; ++chapter)
        sources << server.url() + QStringLiteral("/storage/v1/object/public/test-audio/chapter%1.mp3").arg(chapter);
    test::TempPreferences prefs;
    QTemporaryDir artwork;
    HymnAudioPlaybackStore store(nullptr, &prefs.store(), artwork.path());
    // The speed is in force before the first chapter is loaded, so the whole measured run uses it.
    test::runWithin(store.setSpeed(args.value(0).toDouble()), 5s);
    return playThroughAndReport(store, HymnTrack::bibleChapter(QStringLiteral("JHN"), QStringLiteral("bible:kjv:JHN"),
                                                               sources, 1, QStringLiteral("KJV"), QStringLiteral("John")));
});

// "--child play-journal": a recording in a private bucket, played from its signed address.
const bool kJournalChildRegistered = test::registerChildMode("play-journal", [](const QStringList &) {
    auto backend = std::make_unique<local::LocalBackend>();
    local::registerDefaultSchema(*backend);
    backend->registerBucket(QStringLiteral("journal-audio"), false);
    // Copied out now because the move on the next line leaves this pointer empty.
    const QString key = backend->options().publishableKey;
    BackendOnThread server(std::move(backend));
    if (!server.started())
        return 3;
    BackendClient client(SupabaseEdgeHttp::client(), BackendConfig{QUrl(server.url()), key, 10s},
                         std::make_shared<MemorySessionVault>());
    // Signing up comes first because the upload path begins with the id of the signed-in user, and
    // the client makes the storage calls under that session.
    test::runWithin(client.auth().signUp(QStringLiteral("listener@example.org"), QStringLiteral("secret-pass")), 10s);
    const QString path = client.auth().currentUserId() + QStringLiteral("/entry-1.mp3");
    test::runWithin(client.storage().upload(QStringLiteral("journal-audio"), path, readTestAudio(QStringLiteral("chapter2.mp3")),
                                            QStringLiteral("audio/mpeg")),
                    10s);
    const QUrl signedUrl = test::runWithin(client.storage().createSignedUrl(QStringLiteral("journal-audio"), path, 600), 10s);
    test::TempPreferences prefs;
    QTemporaryDir artwork;
    HymnAudioPlaybackStore store(nullptr, &prefs.store(), artwork.path());
    HymnTrack journal;
    journal.id = QStringLiteral("journal:entry-1");
    journal.title = QStringLiteral("Sunday sermon");
    journal.kind = QStringLiteral("journal");
    journal.author = QStringLiteral("Journal recording");
    // The player gets nothing but this address; the client's session is not handed to the store,
    // so access has to come from the address itself.
    journal.audioUri = signedUrl.toString();
    return playThroughAndReport(store, journal);
});

// "--child no-device": the desktop player where no audio output exists.
const bool kNoDeviceChildRegistered = test::registerChildMode("no-device", [](const QStringList &) {
    test::TempPreferences prefs;
    QTemporaryDir artwork;
    HymnAudioPlaybackStore store(nullptr, &prefs.store(), artwork.path());
    HymnTrack hymn;
    hymn.id = QStringLiteral("h1");
    hymn.title = QStringLiteral("Hymn");
    hymn.kind = QStringLiteral("hymn");
    hymn.audioUri = testAudio(QStringLiteral("hymn_pass.wav"));
    // Capturing starts just before playTrack, so the failure message logged during the call is
    // among the lines searched below.
    test::ConsoleCapture console;
    test::runWithin(store.playTrack(hymn), 10s);
    for (const QString &line : console.linesStartingWith(QStringLiteral("HymnAudioPlaybackStore setSource failed for ")))
        std::printf("%s\n", qPrintable(line));
    // Printed last on purpose: the parent reads the final line as the verdict and the line before
    // it as the reason.
    std::printf("%s\n", store.currentTrack() ? "loaded" : "cleared");
    return 0;
});

} // namespace

class HymnRealPlaybackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One sink serves all tests of the class. When it cannot be set up, it carries a reason, and
    // the tests that need sound skip with that text.
    void initTestCase() { _sink = std::make_unique<test::PulseNullSink>(); }
    void cleanupTestCase() { _sink.reset(); }

    void aChapterQueuePlaysThroughFasterAtOneAndAHalf()
    {
        if (!_sink->unavailable().isEmpty())
            QSKIP(qPrintable(_sink->unavailable()));
        QMap<double, double> took;
        for (const double speed : {1.0, 1.5}) {
            // Each speed gets a process of its own, so no player state carries over from the 1.0
            // run into the 1.5 run.
            const test::ChildRun run =
                test::runPlaybackChild({QStringLiteral("play-queue"), QString::number(speed)}, _sink->serverAddress());
            QCOMPARE(run.exitCode, 0);
            const QJsonObject report = test::lastJsonLine(run.output);
            QVERIFY2(!report.isEmpty(), qPrintable(run.output));
            QCOMPARE(report.value("indexes").toArray(), (QJsonArray{0, 1, 2}));
            QCOMPARE(report.value("completed").toInt(), 1);
            QVERIFY(report.value("loaded").toBool()); // paused at the start, still loaded
            took.insert(speed, report.value("ms").toDouble());
        }
        qInfo().noquote() << QStringLiteral("three 2 s chapters took %1 ms at 1.0 and %2 ms at 1.5")
                                 .arg(took.value(1.0))
                                 .arg(took.value(1.5));
        // 6 s of audio at 1.0 and 4 s at 1.5, plus the platform's start of each item.
        QVERIFY(took.value(1.0) >= 5500 && took.value(1.0) <= 13'000);
        // This range alone would also admit a run at normal speed, since 6 s lies between 3.6 s
        // and 11 s. The difference checked next is what proves the speed took effect.
        QVERIFY(took.value(1.5) >= 3600 && took.value(1.5) <= 11'000);
        // Subtracting cancels the start-up cost both runs share. The ideal saving is 6000 - 4000 =
        // 2000 ms, and the limits allow for uneven starts around it.
        const double saved = took.value(1.0) - took.value(1.5);
        QVERIFY2(saved >= 1000 && saved <= 3500, qPrintable(QStringLiteral("1.5 saved %1 ms").arg(saved)));
    }

    void aJournalRecordingPlaysFromItsSignedAddress()
    {
        if (!_sink->unavailable().isEmpty())
            QSKIP(qPrintable(_sink->unavailable()));
        const test::ChildRun run = test::runPlaybackChild({QStringLiteral("play-journal")}, _sink->serverAddress());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = test::lastJsonLine(run.output);
        QVERIFY2(!report.isEmpty(), qPrintable(run.output));
        QCOMPARE(report.value("completed").toInt(), 1);
        // A duration close to the recording's 2 s shows that the audio behind the address was
        // really opened, not merely that the store reported completion.
        QVERIFY(report.value("durationMs").toDouble() > 1500);
    }

    void withoutAnAudioDevicePlayTrackFailsCleanly()
    {
        // No sink needed: the child is pointed at a server that does not exist.
        const test::ChildRun run = test::runPlaybackChild({QStringLiteral("no-device")}, QStringLiteral("unix:/nonexistent/lectorio/native"));
        // Failing to play is the expected result here, so the child still exits with 0 and tells
        // the outcome in its text.
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.output.split(QLatin1Char('\n'));
        QCOMPARE(lines.last(), QStringLiteral("cleared"));
        // Exactly one failure line and the verdict. Splitting keeps empty parts, so a stray blank
        // line would also break this count.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.first().startsWith(QStringLiteral("HymnAudioPlaybackStore setSource failed for hymn h1 -> ")) &&
                     lines.first().endsWith(QStringLiteral("hymn_pass.wav: no audio output device")),
                 qPrintable(lines.first()));
    }

private:
    std::unique_ptr<test::PulseNullSink> _sink;
};

LECTORIO_TEST(HymnRealPlaybackTest)
#include "hymn_real_playback_test.moc"
