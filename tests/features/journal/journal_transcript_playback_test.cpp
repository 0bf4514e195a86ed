// The transcript tab over the real player: sermon.wav played on a private
// sound server's null sink, in a child process, from a tapped block.

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_track.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "support/kit_pointer.h"
#include "support/pulse_null_sink.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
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

// The folder comes from the environment. When the variable is unset the path starts at the root,
// so "sermon.txt" becomes "/sermon.txt".
QString sermonAudioPath(const QString &name) { return qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QLatin1Char('/') + name; }

// "--child journal-transcript-playback": the recording plays, the last block is tapped and heard.
const bool kTranscriptPlaybackChild = test::registerChildMode("journal-transcript-playback", [](const QStringList &) {
    // This body runs in the child process that the test below starts by the mode's name. It
    // asserts nothing itself: findings go into the JSON report, and the parent judges them.
    test::TempPreferences prefs;
    QTemporaryDir artwork;
    HymnAudioPlaybackStore player({}, &prefs.store(), artwork.path());
    QFile timed(sermonAudioPath(QStringLiteral("sermon.txt")));
    JournalEntry entry;
    entry.id = QStringLiteral("journal-live");
    entry.kind = JournalEntryKind::uploadAudio;
    entry.title = QStringLiteral("sermon.wav");
    entry.sourceUrl = QStringLiteral("user/journal-live.m4a");
    entry.transcript = QStringLiteral("Good morning.");
    // A timed file that cannot be opened leaves an empty text, so the blocks come from the
    // one-sentence plain transcript. That makes a single block, and the parent's check for at
    // least two then fails.
    entry.timedTranscript = timed.open(QIODevice::ReadOnly) ? QString::fromUtf8(timed.readAll()) : QString();
    // Declared after the player, so the window and the view it owns are destroyed first, while the
    // player handed to the view still exists.
    QWidget window;
    window.resize(420, 860);
    window.show();
    auto *view = new JournalTranscriptView(entry, &player, {}, &window);
    view->setGeometry(window.rect());
    view->show();
    QJsonObject report;
    report.insert(QStringLiteral("blocks"), int(view->blocks().size()));
    const bool started = test::runWithin(
        player.playTrack(journalTrack(entry, QUrl::fromLocalFile(sermonAudioPath(QStringLiteral("sermon.wav"))))), 20s);
    report.insert(QStringLiteral("started"), started);
    // Without playback or rows the later keys stay out of the report. A missing key reads as false
    // in the parent, so the failure shows there with the child's output instead of as a crash
    // here.
    if (started && view->body() && !view->body()->rows().isEmpty()) {
        JournalTranscriptRow *last = view->body()->rows().constLast();
        test::tap(last);
        // Real sound has to reach the block, so the wait is generous and ends as soon as the row
        // is heard.
        report.insert(QStringLiteral("heardLast"), QTest::qWaitFor([last] { return last->isHeard(); }, 20'000));
        report.insert(QStringLiteral("marked"), bool(last->markedRange()));
        report.insert(QStringLiteral("second"), qint64(view->position().value_or(-1)));
        report.insert(QStringLiteral("start"), qint64(last->block().startSec.value_or(-1)));
    }
    test::runWithin(player.stopAndClear(), 10s);
    // Compact JSON keeps the report on one line, which is the form the parent picks out of
    // whatever else the child prints.
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return 0;
});

} // namespace

class JournalTranscriptPlaybackTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRealRecordingIsFollowedFromATappedBlock()
    {
        // The sink has to outlive the child run, because the child plays to this sink's server
        // address.
        test::PulseNullSink sink;
        if (!sink.unavailable().isEmpty())
            QSKIP(qPrintable(sink.unavailable()));
        const test::ChildRun run = test::runPlaybackChild({QStringLiteral("journal-transcript-playback")}, sink.serverAddress());
        // A zero exit code only says that the child reached its end. What it found is in the
        // report.
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = test::lastJsonLine(run.output);
        QVERIFY2(report.value(QStringLiteral("blocks")).toInt() >= 2, qPrintable(run.output.right(2000)));
        QVERIFY2(report.value(QStringLiteral("started")).toBool(), qPrintable(run.output.right(2000)));
        QVERIFY2(report.value(QStringLiteral("heardLast")).toBool(), qPrintable(run.output.right(2000)));
        QVERIFY(report.value(QStringLiteral("marked")).toBool());
        // The tap should seek to the block, so the position read after it is heard is at or past
        // the block's first second.
        QVERIFY(report.value(QStringLiteral("second")).toInt() >= report.value(QStringLiteral("start")).toInt());
    }
};

LECTORIO_TEST(JournalTranscriptPlaybackTest)
#include "journal_transcript_playback_test.moc"
