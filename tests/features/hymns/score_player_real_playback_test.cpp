// The score player on the desktop media player, in a child process that
// plays into a null PulseAudio sink: the built-in sample's piano recording
// counts its three verses as it is sought through, and the organ takes over
// at the same place.

#include "support/pulse_null_sink.h"

#include "features/hymns/application/score_player_controller.h"
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cstdio>
#include <variant>

using namespace lectorio;

namespace {

// "--child score-sample": prints {"durationMs", "verses", "organAtMs"} as one JSON line.
const bool kScoreSampleChildRegistered = test::registerChildMode("score-sample", [](const QStringList &) {
    // Each stage that can fail returns its own exit code: 3 for the sample, 4 for starting
    // playback, 5 for a seek, 6 for the switch. The parent compares the code with 0, so the number
    // in its failure message names the stage.
    const std::variant<HymnSampleScore, QString> sample = HymnScoreDemoScreen::_load();
    if (!std::holds_alternative<HymnSampleScore>(sample))
        return 3;
    test::TempPreferences prefs;
    ScorePlayerController player(
        {.map = std::get<HymnSampleScore>(sample).map,
         .sources = {{QStringLiteral("Piano"), HymnScoreDemoScreen::playableAsset(QStringLiteral("hymns/sample/tismid_piano.mp3"))},
                     {QStringLiteral("Organ"), HymnScoreDemoScreen::playableAsset(QStringLiteral("hymns/sample/tismid_organ.mp3"))}},
         .passes = 3,
         .autoplay = true},
        {}, &prefs.store());
    player.start();
    // qWaitFor keeps the event loop running, which the player's signals need. The duration is
    // awaited too, because the seek targets are computed from it.
    if (!QTest::qWaitFor([&player] { return player.playing() && player.durationMs() > 0; }, 20'000))
        return 4;
    const qint64 duration = player.durationMs();
    QJsonArray verses;
    // One point in each third of the recording: three equal passes would change at about 0.33 and
    // 0.67, so these should read as verses 1, 2 and 3.
    for (const double at : {0.1, 0.45, 0.8}) {
        const qint64 target = qint64(double(duration) * at);
        player._seek(target);
        // Both conditions are needed: the position shows that the seek arrived, and not being busy
        // that the operation has finished before the next one is sent.
        if (!QTest::qWaitFor([&player, target] { return player.positionMs() >= target && !player.isBusy(); }, 10'000))
            return 5;
        verses.append(player.verse());
    }
    const qint64 before = player.positionMs();
    player._selectInstrument(QStringLiteral("Organ"));
    // Strictly greater, so the organ must really have moved on past the piano's last place and not
    // merely been set to it.
    if (!QTest::qWaitFor([&player, before] { return !player.isBusy() && player.positionMs() > before; }, 15'000))
        return 6;
    // "organAtMs" is the distance past the place where the piano stopped, not a position in the
    // recording.
    const QJsonObject report{{"durationMs", double(duration)},
                             {"verses", verses},
                             {"organ", player.currentInstrument().value_or(QString())},
                             {"organAtMs", double(player.positionMs() - before)},
                             {"playing", player.playing()}};
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    return 0;
});

} // namespace

// The parent side: it starts the child mode registered above by its name, points it at the private
// sound server, and judges only the exit code and the JSON line.
class ScorePlayerRealPlaybackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { _sink = std::make_unique<test::PulseNullSink>(); }
    void cleanupTestCase() { _sink.reset(); }

    void theSampleCountsItsVersesAndSwitchesInPlace()
    {
        // A machine without a usable PulseAudio skips the test with the reason instead of failing
        // it.
        if (!_sink->unavailable().isEmpty())
            QSKIP(qPrintable(_sink->unavailable()));
        const test::ChildRun run = test::runPlaybackChild({QStringLiteral("score-sample")}, _sink->serverAddress());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = test::lastJsonLine(run.output);
        QVERIFY2(!report.isEmpty(), qPrintable(run.output));
        QVERIFY(report.value("durationMs").toDouble() > 10'000);
        QCOMPARE(report.value("verses").toArray(), (QJsonArray{1, 2, 3}));
        QCOMPARE(report.value("organ").toString(), QStringLiteral("Organ"));
        // The organ goes on from where the piano was, not from the start.
        QVERIFY(report.value("organAtMs").toDouble() >= 0);
        // Allows for the time the organ plays before the child notices and reports it.
        QVERIFY(report.value("organAtMs").toDouble() < 5'000);
        QVERIFY(report.value("playing").toBool());
    }

private:
    std::unique_ptr<test::PulseNullSink> _sink;
};

LECTORIO_TEST(ScorePlayerRealPlaybackTest)
#include "score_player_real_playback_test.moc"
