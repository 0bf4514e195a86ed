#include "features/journal/presentation/widgets/journal_audio_picker.h"
#include "platform/desktop/media_audio_recorder.h"
#include "support/pulse_null_sink.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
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
    return bytes.size() > 16 && bytes.mid(4, 4) == "ftyp" && bytes.contains("mp4a");
}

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
    if (!recorder->canRecord())
        return reportJournalRecording(report);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal_rec-1.m4a"));
    test::runWithin(recorder->start(path), 20s);
    // The recording's own clock, not the test's: a second of captured sound.
    const bool recorded = QTest::qWaitFor([&recorder] { return recorder->durationMs() >= 1000; }, 20'000);
    const std::optional<QString> file = test::runWithin(recorder->stop(), 20s);
    QFile written(file.value_or(QString()));
    report.insert(QStringLiteral("recorded"), recorded);
    report.insert(QStringLiteral("mpeg4Aac"), written.open(QIODevice::ReadOnly) && isMpeg4WithAac(written.readAll()));
    // Cancelling with nothing running does nothing.
    recorder->cancel();
    report.insert(QStringLiteral("idleAfter"), !recorder->isRecording());
    return reportJournalRecording(report);
});

} // namespace

class JournalRecordingTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordsMpeg4AacFromTheInput()
    {
        test::PulseNullSink sink(test::PulseNullSink::Source::sine);
        if (!sink.unavailable().isEmpty())
            QSKIP(qPrintable(sink.unavailable()));
        const test::ChildRun run = test::runPlaybackChild({QStringLiteral("record-journal")}, sink.serverAddress());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = test::lastJsonLine(run.output);
        QCOMPARE(report.value(QStringLiteral("canRecord")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("recorded")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("mpeg4Aac")).toBool(), true);
        QCOMPARE(report.value(QStringLiteral("idleAfter")).toBool(), true);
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
        setJournalAudioPickerForTesting([&chosen] { return chosen; });
        const std::optional<PickedAudio> picked = pickJournalAudioFile(nullptr);
        QVERIFY(picked);
        QCOMPARE(picked->fileName, QStringLiteral("Sunday sermon.mp3"));
        QCOMPARE(picked->bytes, std::optional<QByteArray>("ID3 sermon bytes"));
        chosen = dir.filePath(QStringLiteral("gone.mp3"));
        QVERIFY(pickJournalAudioFile(nullptr) && !pickJournalAudioFile(nullptr)->bytes);
        chosen.reset();
        QVERIFY(!pickJournalAudioFile(nullptr));
        setJournalAudioPickerForTesting({});
    }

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
