/*
 * Records real sound in child processes and checks what they report, and picks audio files within
 * the test process itself. Two child modes are registered while the program's globals are
 * initialised; each runs the recorder, alone or behind the journal's sheet and store, and prints
 * its findings as a single line of JSON. The recording tests start such a child against a given
 * sound server address, check its exit code and then compare the fields of its last JSON line. The
 * picking tests put a picker of their own in place of the real one and have to remove it before
 * they end.
 */
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/screens/journal_new_entry_actions.h"
#include "features/journal/presentation/widgets/journal_audio_input.h"
#include "features/journal/presentation/widgets/journal_audio_picker.h"
#include "features/journal/presentation/widgets/journal_record_sheet.h"
#include "services/study/bible_study_store.h"
#include "journal_test_backend.h"
#include "shared/navigation/router.h"
#include "platform/desktop/media_audio_recorder.h"
#include "support/odd_data_file.h"
#include "support/pulse_null_sink.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// An MPEG-4 file ("ftyp" first) holding an AAC track ("mp4a").
bool isMpeg4WithAac(const QByteArray &bytes)
{
    // The first four bytes of an MPEG-4 file give the length of its first box and the next four
    // its type, so "ftyp" stands at offset 4. "mp4a" is searched for in the whole content, because
    // the description of the track may come before or after the sound.
    return bytes.size() > 16 && bytes.mid(4, 4) == "ftyp" && bytes.contains("mp4a");
}

// Compact JSON keeps the report on one line, which is what the parent reads back as the last line
// of output. It returns 0 even when the report holds failures: the exit code tells that the child
// ran to its end, and the fields tell how the recording went.
int reportJournalRecording(const QJsonObject &report)
{
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return 0;
}

// "--child record-journal": one second from the default input, as the journal records.
const bool kRecordChildRegistered = test::registerChildMode("record-journal", [](const QStringList &) {
    const std::unique_ptr<AudioRecorder> recorder = createMediaAudioRecorder();
    QJsonObject report{{"canRecord", recorder->canRecord()}};
    // Without an input the report holds canRecord alone and the child still ends with 0, which
    // cannotRecordWithoutAnInput relies on.
    if (!recorder->canRecord())
        return reportJournalRecording(report);
    // The folder and the recording in it are deleted when this function returns, so the file is
    // read before that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal_rec-1.m4a"));
    test::runWithin(recorder->start(path), 20s);
    // The recording's own clock, not the test's: a second of captured sound.
    const bool recorded = QTest::qWaitFor([&recorder] { return recorder->durationMs() >= 1000; }, 20'000);
    // When stop gives no path the QFile has no name and cannot be opened, so mpeg4Aac becomes
    // false and the child still reports.
    const std::optional<QString> file = test::runWithin(recorder->stop(), 20s);
    QFile written(file.value_or(QString()));
    report.insert(QStringLiteral("recorded"), recorded);
    report.insert(QStringLiteral("mpeg4Aac"), written.open(QIODevice::ReadOnly) && isMpeg4WithAac(written.readAll()));
    // Cancelling with nothing running does nothing.
    recorder->cancel();
    report.insert(QStringLiteral("idleAfter"), !recorder->isRecording());
    return reportJournalRecording(report);
});

// Both routes build a bare widget: the child needs a router that can move from the list to an
// entry and tell its location, not the screens themselves.
Router::Config journalPageRoutes()
{
    Router::Config config;
    for (const QString &path : {QStringLiteral("/journal"), QStringLiteral("/journal/:id")}) {
        RouteEntry route;
        route.path = path;
        route.name = path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/journal");
    return config;
}

// "--child record-journal-entry": "Record Audio" on a journal, about a second, "Stop & Summarize".
const bool kRecordEntryChildRegistered = test::registerChildMode("record-journal-entry", [](const QStringList &) {
    // Declared first, so the temporary preferences are in place before the backend signs in and
    // the store is made, and they are destroyed after both.
    test::TempPreferences prefs;
    test::JournalTestBackend backend;
    backend.signIn(QStringLiteral("recorder@example.org"));
    JournalStore store;
    QWidget screen;
    screen.resize(420, 860);
    screen.show();
    // The platform's recorder, watched here for the sound it has captured.
    std::unique_ptr<AudioRecorder> platformRecorder = createMediaAudioRecorder();
    // Taken before the move into the service. The pointer is used later to read the recording's
    // own clock while the sheet drives the recorder.
    const AudioRecorder *recorder = platformRecorder.get();
    JournalAudioService::instance().setRecorderForTesting(std::move(platformRecorder));
    QJsonObject report{{"canRecord", JournalAudioService::instance().recordingSupported()}};
    if (!report.value(QStringLiteral("canRecord")).toBool())
        return reportJournalRecording(report);
    Router router(journalPageRoutes());
    // The entry as the recording made it, before its ingest rewrites it.
    std::optional<JournalEntry> made;
    // Connected before the action starts, so the first change that brings an entry is seen. Later
    // changes leave made alone, which keeps the entry as it was before the ingest altered it.
    QObject::connect(&store, &JournalStore::changed, &store, [&store, &made] {
        if (!made && !store.entries().isEmpty())
            made = store.entries().first();
    });
    // The recording cannot have lasted longer than the sheet was open.
    QElapsedTimer sheetOpen;
    // Started before the sheet can exist and read after Stop is pressed, so the elapsed time is an
    // upper bound for the length of the recording.
    sheetOpen.start();
    // Runs detached because this function has to go on and press the sheet's button. The action
    // advances while the qWaitFor calls below run the event loop.
    startDetached(handleNewJournalEntry({&screen, &store, nullptr, &router}, JournalEntryKind::recordAudio));
    // Looked up on each call, since the sheet may not exist yet at the first ones. The wait below
    // therefore tests for null before it asks for the phase.
    const auto sheet = [&screen] { return screen.findChild<JournalRecordSheet *>(); };
    const bool recording = QTest::qWaitFor(
        [&] { return sheet() && sheet()->phase() == JournalRecordSheet::Phase::recording; }, 20'000);
    report.insert(QStringLiteral("recording"), recording);
    // The steps that follow use the sheet without a null check, so a recording that never began
    // ends the child here with what it has found so far.
    if (!recording)
        return reportJournalRecording(report);
    // A second of captured sound, by the recording's own clock, and a second on the sheet's.
    report.insert(QStringLiteral("captured"),
                  QTest::qWaitFor([recorder] { return recorder->durationMs() >= 1000; }, 20'000));
    // The sheet's text is compared with the text for 0 ms, "00:00", so any other time ends the
    // wait. The recorder's clock and the sheet's are checked apart because either could stand
    // still while the other runs.
    report.insert(QStringLiteral("shownSecond"),
                  QTest::qWaitFor([&sheet] { return sheet()->shownTime() != journalRecordingTime(0); }, 20'000));
    sheet()->findChild<QPushButton *>(QStringLiteral("journal-record-stop"))->click();
    report.insert(QStringLiteral("sheetOpenMs"), double(sheetOpen.elapsed()));
    // Any status other than processing ends the wait, a failure included, so a failed ingest is
    // reported with its reason at once and does not use up the 45 seconds.
    const auto ended = [&store] {
        return store.entries().size() == 1 && store.entries().first().status != JournalIngestStatus::processing;
    };
    report.insert(QStringLiteral("ended"), QTest::qWaitFor(ended, 45'000));
    // If no entry was made these fields are missing, and the parent reads them as empty text, zero
    // or false, which its comparisons of title and opened refuse.
    if (made) {
        report.insert(QStringLiteral("title"), made->title);
        report.insert(QStringLiteral("subtitle"), made->subtitle);
        report.insert(QStringLiteral("kind"), JournalEntryKindMeta::id(made->kind));
        // A missing duration is sent as -1, which falls below the 1000 ms the parent demands.
        report.insert(QStringLiteral("durationMs"), double(made->durationMs.value_or(-1)));
        report.insert(QStringLiteral("madeStatus"), int(made->status));
        report.insert(QStringLiteral("opened"), router.location() == QStringLiteral("/journal/") + made->id);
    }
    // Read again from the store: made holds the entry at its creation, this one the entry after
    // its ingest.
    if (store.entries().size() == 1) {
        const JournalEntry entry = store.entries().first();
        report.insert(QStringLiteral("status"), int(entry.status));
        report.insert(QStringLiteral("transcript"), entry.transcript.value_or(QString()));
        report.insert(QStringLiteral("reason"), entry.moderationReason.value_or(QString()));
    }
    return reportJournalRecording(report);
});

} // namespace

class JournalRecordingTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordsMpeg4AacFromTheInput()
    {
        // The sink is a local of the test, so it outlives the child that records from it. If it
        // cannot be set up the test is skipped with the sink's own explanation.
        test::PulseNullSink sink(test::PulseNullSink::Source::sine);
        if (!sink.unavailable().isEmpty())
            QSKIP(qPrintable(sink.unavailable()));
        const test::ChildRun run = test::runPlaybackChild({QStringLiteral("record-journal")}, sink.serverAddress());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = test::lastJsonLine(run.output);
        QCOMPARE(report.value(QStringLiteral("canRecord")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("recorded")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("mpeg4Aac")).toBool(), true);
        // The child asks this after calling cancel on a recorder already stopped, so it covers
        // both the end of the stop and a cancel with nothing to do.
        QCOMPARE(report.value(QStringLiteral("idleAfter")).toBool(), true);
    }

    // Follows one recording from the action to the finished entry. The fields taken from made
    // describe the entry at its creation, still processing; status, transcript and reason describe
    // it after the ingest.
    void aRecordedSermonBecomesAnEntryWhoseIngestEndsReady()
    {
        test::PulseNullSink sink(test::PulseNullSink::Source::sine);
        if (!sink.unavailable().isEmpty())
            QSKIP(qPrintable(sink.unavailable()));
        const test::ChildRun run = test::runPlaybackChild({QStringLiteral("record-journal-entry")}, sink.serverAddress());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = test::lastJsonLine(run.output);
        QCOMPARE(report.value(QStringLiteral("canRecord")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("recording")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("captured")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("shownSecond")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("ended")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("kind")).toString(), JournalEntryKindMeta::id(JournalEntryKind::recordAudio));
        QCOMPARE(report.value(QStringLiteral("title")).toString(), QStringLiteral("Recorded sermon"));
        QCOMPARE(report.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Recording"));
        QCOMPARE(report.value(QStringLiteral("madeStatus")).toInt(), int(JournalIngestStatus::processing));
        QCOMPARE(report.value(QStringLiteral("opened")).toBool(), true);
        const double durationMs = report.value(QStringLiteral("durationMs")).toDouble();
        const double sheetOpenMs = report.value(QStringLiteral("sheetOpenMs")).toDouble();
        // The length must cover the second that was waited for and cannot exceed the time the
        // sheet was open. With a sheet open for 1900 ms, 1200 ms passes, while 900 ms and 2000 ms
        // fail.
        QVERIFY2(durationMs >= 1000 && durationMs <= sheetOpenMs,
                 qPrintable(QStringLiteral("%1 of %2 ms").arg(durationMs).arg(sheetOpenMs)));
        // On failure the message is the entry's own reason, which tells more than the number of
        // the status.
        QVERIFY2(report.value(QStringLiteral("status")).toInt() == int(JournalIngestStatus::ready),
                 qPrintable(report.value(QStringLiteral("reason")).toString()));
        QVERIFY(report.value(QStringLiteral("transcript")).toString().startsWith(
            QStringLiteral("We know that all things work together for good")));
    }

    void pickedFilesAreReadWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Sunday sermon.mp3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ID3 sermon bytes");
        file.close();
        std::optional<QString> chosen = path;
        // The picker captures chosen by reference, so assigning to chosen decides what the next
        // pick returns. For the same reason the picker has to be removed before chosen goes out of
        // scope.
        setJournalAudioPickerForTesting([&chosen] { return chosen; });
        const std::optional<PickedAudio> picked = test::runToEnd(pickJournalAudioFile(nullptr));
        QVERIFY(picked);
        QCOMPARE(picked->fileName, QStringLiteral("Sunday sermon.mp3"));
        QCOMPARE(picked->bytes, std::optional<QByteArray>("ID3 sermon bytes"));
        QVERIFY(!picked->tooLarge);
        // A file that cannot be read still counts as picked: there is a result, but it holds no
        // bytes. JournalAudioInput turns that into the message checked below.
        chosen = dir.filePath(QStringLiteral("gone.mp3"));
        const std::optional<PickedAudio> gone = test::runToEnd(pickJournalAudioFile(nullptr));
        QVERIFY(gone && !gone->bytes);
        QCOMPARE(test::failureTextOf(JournalAudioInput::current().pickAudioFile(nullptr)),
                 QStringLiteral("\u201cgone.mp3\u201d cannot be read (No such file or directory)."));
        // An empty choice stands for a dialog that was cancelled, and it gives no result at all,
        // unlike the missing file above.
        chosen.reset();
        QVERIFY(!test::runToEnd(pickJournalAudioFile(nullptr)));

        // A file larger than any sermon is not read, and picking it says why.
        for (const qint64 size : {kMaxPickedAudioBytes, kMaxPickedAudioBytes + 1}) {
            QFile large(dir.filePath(QStringLiteral("large.wav")));
            // Resizing sets the length without writing any content, so a file of the largest size
            // is made quickly.
            QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(size));
            large.close();
            chosen = large.fileName();
            const std::optional<PickedAudio> read = test::runToEnd(pickJournalAudioFile(nullptr));
            QVERIFY(read);
            // The limit itself is allowed: a file of exactly kMaxPickedAudioBytes is read whole,
            // and one byte more sets tooLarge and leaves bytes empty.
            QCOMPARE(read->tooLarge, size > kMaxPickedAudioBytes);
            QCOMPARE(read->bytes.has_value(), size == kMaxPickedAudioBytes);
        }
        // Depends on the loop's last round, which leaves chosen at the file one byte over the
        // limit.
        QCOMPARE(test::failureTextOf(JournalAudioInput::current().pickAudioFile(nullptr)), kJournalAudioTooLarge);
        setJournalAudioPickerForTesting({});
    }

    // A pipe, a device or a folder picked as a recording is never opened to
    // wait for a writer, nor taken as an empty file: the user is told.
    void whatIsNoFileIsRefusedUnread_data()
    {
        QTest::addColumn<test::OddDataFile>("kind");
        QTest::newRow("a FIFO") << test::OddDataFile::fifo;
        QTest::newRow("a folder") << test::OddDataFile::folder;
    }
    void whatIsNoFileIsRefusedUnread()
    {
        QFETCH(test::OddDataFile, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sermon.mp3"));
        test::OddDataFileAt odd(kind, path, kMaxPickedAudioBytes, "ID3 sermon bytes");
        // Checked first, because without the FIFO or folder the pick would meet a missing file and
        // fail with another message.
        QVERIFY(odd.made());
        // This picker holds a copy of the path, but it is still removed at the end so that later
        // tests do not pick through it.
        setJournalAudioPickerForTesting([path] { return std::optional<QString>(path); });
        QCOMPARE(test::failureTextOf(JournalAudioInput::current().pickAudioFile(nullptr)),
                 QStringLiteral("\u201csermon.mp3\u201d is not a file (it is a folder, a pipe or a device): choose a "
                                "recording instead."));
        setJournalAudioPickerForTesting({});
    }

    // The address names a socket that does not exist, so the child finds no sound server. No null
    // sink is needed, and the test is not skipped where one is unavailable.
    void cannotRecordWithoutAnInput()
    {
        const test::ChildRun run =
            test::runPlaybackChild({QStringLiteral("record-journal")}, QStringLiteral("unix:/nonexistent/lectorio/native"));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(test::lastJsonLine(run.output).value(QStringLiteral("canRecord")).toBool(), false);
    }
};

LECTORIO_TEST(JournalRecordingTest)
#include "journal_recording_test.moc"
