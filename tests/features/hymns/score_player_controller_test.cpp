// The score player's logic over a fake audio player: position reports move
// cursor, verse and the listened total; the instrument switch keeps the
// place; operations run one after another; the audio focus keeps it from
// sounding with the app-wide player.

#include "services/hymns/playback/hymn_audio_focus.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "features/hymns/application/score_player_controller.h"
#include "support/fake_audio_queue_player.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Needs LECTORIO_ASSETS to point at the asset folder. A file that cannot be opened gives an empty
// optional, which a test has to check itself if it depends on the map.
std::optional<HymnScoreMap> samplePlayerMap()
{
    QFile file(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/hymns/sample/tismid.scoremap.json"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return _parseScoreMap(QString::fromUtf8(file.readAll()));
}

// The order matters: with fresh preferences the tests expect the first entry, Piano, to be loaded
// at the start. The files need not exist, since the fakes only record the addresses.
QList<QPair<QString, QUrl>> pianoAndOrgan()
{
    return {{QStringLiteral("Piano"), QUrl(QStringLiteral("file:///hymns/piano.mp3"))},
            {QStringLiteral("Organ"), QUrl(QStringLiteral("file:///hymns/organ.mp3"))}};
}

// An audio player whose loading waits until the test lets it go, so that a
// second operation can arrive while the first one is under way.
class GatedAudioPlayer final : public AudioQueuePlayer {
    Q_OBJECT
public:
    // Calls in the order they arrive. A load leaves two entries, "setSource" on entry and "loaded"
    // at its end, so a load that is waiting or has failed shows only the first.
    QStringList calls;
    bool gated = false;
    // Part of an address; loads whose URL contains it throw. Empty turns failing off.
    QString failLoadOf;

    QCoro::Task<> setSource(QList<AudioSource> items, qint64) override
    {
        const QString url = items.value(0).url.toString();
        calls << QStringLiteral("setSource ") + url;
        // Read once on entry. Clearing the flag later does not free a load that already waits
        // here: that takes the released signal.
        if (gated) {
            auto waiting = qCoro(this, &GatedAudioPlayer::released);
            co_await std::move(waiting);
        }
        // Checked after the wait, so a gated load can be held first and then made to fail. The
        // exception reaches whoever awaits the task.
        if (!failLoadOf.isEmpty() && url.contains(failLoadOf))
            throw AudioSourceError("unreadable");
        calls << QStringLiteral("loaded ") + url;
    }
    void play() override
    {
        calls << QStringLiteral("play");
        // Changed before the signal goes out, so a listener that asks playing() from its slot gets
        // the new value. pause() keeps the same order.
        _playing = true;
        Q_EMIT playingChanged(true);
    }
    QCoro::Task<> pause() override
    {
        calls << QStringLiteral("pause");
        _playing = false;
        Q_EMIT playingChanged(false);
        co_return;
    }
    QCoro::Task<> stop() override
    {
        // Only recorded: unlike pause(), it neither changes the playing state nor emits anything.
        calls << QStringLiteral("stop");
        co_return;
    }
    QCoro::Task<> seek(qint64 positionMs, std::optional<int>) override
    {
        calls << QStringLiteral("seek %1").arg(positionMs);
        co_return;
    }
    QCoro::Task<> setSpeed(double rate) override
    {
        calls << QStringLiteral("speed %1").arg(rate);
        co_return;
    }
    // Stays at 1.0 whatever setSpeed was given; tests read the requested rate from the calls
    // instead.
    [[nodiscard]] double speed() const override { return 1.0; }
    [[nodiscard]] bool playing() const override { return _playing; }
    [[nodiscard]] std::optional<AudioMediaItem> currentItem() const override { return std::nullopt; }

Q_SIGNALS:
    void released();

private:
    bool _playing = false;
};

} // namespace

// Each test hands its fake over to the controller and keeps a raw pointer to it, then plays the
// audio side by emitting reports and reads back what the controller asked for. Operations are
// asynchronous, so results that follow one are awaited with QTRY or by waiting until the
// controller is no longer busy.
class ScorePlayerControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosingOrganKeepsThePlaceAndThePause()
    {
        // Declared before the controller, so destroyed after it: the controller is given a pointer
        // to this store.
        TempPreferences prefs;
        auto fake = std::make_unique<FakeAudioQueuePlayer>();
        // Taken before the unique_ptr is moved away, and usable only while the controller keeps
        // the player alive.
        FakeAudioQueuePlayer *audio = fake.get();
        ScorePlayerController player({.map = samplePlayerMap(), .sources = pianoAndOrgan(), .passes = 3},
                                     std::move(fake), &prefs.store());
        player.start();
        QCOMPARE(audio->sourcesSet.size(), 1);
        QCOMPARE(audio->sourcesSet.first().first().url.toString(), QStringLiteral("file:///hymns/piano.mp3"));
        QVERIFY(!audio->playing());
        audio->emitDuration(120'000);
        audio->emitPosition(42'000);
        QCOMPARE(player.currentInstrument(), std::optional<QString>(QStringLiteral("Piano")));

        player._selectInstrument(QStringLiteral("Organ"));
        QTRY_VERIFY(!player.isBusy());
        QCOMPARE(audio->sourcesSet.size(), 2);
        QCOMPARE(audio->sourcesSet.last().first().url.toString(), QStringLiteral("file:///hymns/organ.mp3"));
        // The place reported on the piano, 42 s, is sought again on the organ. Since nothing was
        // playing before the switch, no play call may appear either.
        QCOMPARE(audio->seeks.last().first, 42'000);
        QVERIFY(!audio->playing());
        QVERIFY(!audio->calls.contains(QStringLiteral("play")));
        QCOMPARE(player.currentInstrument(), std::optional<QString>(QStringLiteral("Organ")));
        // The choice is also written to the preferences, not just held by the controller.
        QCOMPARE(prefs.store().getString(QStringLiteral("hymn_preferred_instrument")),
                 std::optional<QString>(QStringLiteral("Organ")));

        // The one already playing, and a label without a recording, do nothing.
        const qsizetype calls = audio->calls.size();
        player._selectInstrument(QStringLiteral("Organ"));
        player._selectInstrument(QStringLiteral("Organ + Choir"));
        QCOMPARE(audio->calls.size(), calls);
    }

    void aSwitchWhilePlayingResumesOnTheNewRecording()
    {
        TempPreferences prefs;
        auto fake = std::make_unique<FakeAudioQueuePlayer>();
        FakeAudioQueuePlayer *audio = fake.get();
        ScorePlayerController player({.sources = pianoAndOrgan(), .autoplay = true}, std::move(fake), &prefs.store());
        player.start();
        QTRY_VERIFY(player.playing());
        audio->emitDuration(60'000);
        audio->emitPosition(10'000);
        // Drops the calls made by starting up, so the comparison below sees the switch alone.
        audio->calls.clear();
        player._selectInstrument(QStringLiteral("Organ"));
        QTRY_VERIFY(!player.isBusy());
        // The old recording stops before the new one loads, and the rate is set again before
        // playing resumes.
        QCOMPARE(audio->calls, (QStringList{QStringLiteral("stop"), QStringLiteral("setSource"),
                                            QStringLiteral("setSpeed 1"), QStringLiteral("play")}));
        QVERIFY(player.playing());
    }

    void listenedCountsOnlySmallForwardSteps()
    {
        TempPreferences prefs;
        auto fake = std::make_unique<FakeAudioQueuePlayer>();
        FakeAudioQueuePlayer *audio = fake.get();
        QList<double> heard;
        ScorePlayerController player(
            {.sources = pianoAndOrgan(), .onListened = [&heard](double fraction) { heard.append(fraction); }},
            std::move(fake), &prefs.store());
        player.start();
        audio->emitDuration(10'000);
        audio->emitPosition(250);
        audio->emitPosition(500);
        audio->emitPosition(2'500); // a seek forward
        audio->emitPosition(2'250); // backwards
        audio->emitPosition(2'500);
        // Steps of 250 ms count: 0 to 250, 250 to 500, and 2250 to 2500, together 750. The jump
        // from 500 to 2500 and the step back to 2250 add nothing.
        QCOMPARE(player.listenedMs(), 750);
        // The callback gets the running total as a share of the duration, 750 / 10000 = 0.075 at
        // the end, and is not called for the two steps that do not count.
        QCOMPARE(heard, (QList<double>{0.025, 0.05, 0.075}));
    }

    void theSampleCountsThreeVersesAndCompletionStartsOver()
    {
        TempPreferences prefs;
        const std::optional<HymnScoreMap> map = samplePlayerMap();
        QVERIFY(map);
        auto fake = std::make_unique<FakeAudioQueuePlayer>();
        FakeAudioQueuePlayer *audio = fake.get();
        ScorePlayerController player({.map = map, .sources = pianoAndOrgan(), .passes = 3}, std::move(fake),
                                     &prefs.store());
        player.start();
        QCOMPARE(player._passes(), 3);
        // Three passes over 90 s: the positions below, 5 s, 45 s and 85 s, lie in the first,
        // second and last third, hence verses 1, 2 and 3.
        audio->emitDuration(90'000);
        audio->emitPosition(5'000);
        QCOMPARE(player.verse(), 1);
        audio->emitPosition(45'000);
        QCOMPARE(player.verse(), 2);
        QVERIFY(player.fraction()->value() > 0.0);
        audio->emitPosition(85'000);
        QCOMPARE(player.verse(), 3);

        player._setRate(1.5);
        QTRY_COMPARE(player.rate(), 1.5);
        // Cleared after the rate has settled, so what is logged next comes from the completion.
        audio->calls.clear();
        audio->emitCompleted();
        // Verse, position and cursor are checked without waiting: they must be back at the start
        // by the time the completion signal returns. Only the work on the audio player may take
        // longer.
        QCOMPARE(player.verse(), 1);
        QCOMPARE(player.positionMs(), 0);
        QCOMPARE(player.fraction()->value(), 0.0);
        QVERIFY(!player.playing());
        QTRY_VERIFY(!player.isBusy());
        // The chosen rate survives completion and is handed to the player again; playback does not
        // restart on its own.
        QCOMPARE(audio->calls, QStringList{QStringLiteral("setSpeed 1.5")});
        QCOMPARE(player.rate(), 1.5);
    }

    void noSourcesMeansNoAudioAndNoFocus()
    {
        TempPreferences prefs;
        auto fake = std::make_unique<FakeAudioQueuePlayer>();
        FakeAudioQueuePlayer *audio = fake.get();
        // A map but no sources: the score can be shown, while start() must leave the audio player
        // untouched.
        ScorePlayerController player({.map = samplePlayerMap()}, std::move(fake), &prefs.store());
        player.start();
        QVERIFY(!player._hasAudio());
        QVERIFY(audio->calls.isEmpty());
        // A claim by anyone else reaches no pause of this player.
        HymnAudioFocus::instance().claim(this);
        QVERIFY(audio->calls.isEmpty());
    }

    void aSeekDuringASwitchWaitsAndAFailedSwitchGoesBack()
    {
        TempPreferences prefs;
        auto gated = std::make_unique<GatedAudioPlayer>();
        GatedAudioPlayer *audio = gated.get();
        ScorePlayerController player({.sources = pianoAndOrgan()}, std::move(gated), &prefs.store());
        player.start();
        Q_EMIT audio->durationChanged(60'000);
        Q_EMIT audio->positionChanged(42'000);
        audio->gated = true;
        audio->failLoadOf = QStringLiteral("organ");
        // From here the log covers the switch, the failure and the waiting seek.
        audio->calls.clear();
        player._selectInstrument(QStringLiteral("Organ"));
        // Sent while the organ load is held at the gate, so it has to queue behind the switch.
        player._seek(50'000);
        // The seek waits for the switch under way.
        QCOMPARE(audio->calls, (QStringList{QStringLiteral("stop"), QStringLiteral("setSource file:///hymns/organ.mp3")}));
        // The gate opens before the signal, because the failed switch loads the piano again and
        // that second load would otherwise wait for a release that never comes.
        audio->gated = false;
        Q_EMIT audio->released();
        QTRY_VERIFY(!player.isBusy());
        QCOMPARE(player.currentInstrument(), std::optional<QString>(QStringLiteral("Piano")));
        // There is no "loaded" entry for the organ, since its load threw. The piano is then loaded
        // again and returned to 42 s with its rate, and only afterwards does the queued seek to 50
        // s run, which decides the final position.
        QCOMPARE(audio->calls, (QStringList{QStringLiteral("stop"), QStringLiteral("setSource file:///hymns/organ.mp3"),
                                            QStringLiteral("stop"), QStringLiteral("setSource file:///hymns/piano.mp3"),
                                            QStringLiteral("loaded file:///hymns/piano.mp3"), QStringLiteral("speed 1"),
                                            QStringLiteral("seek 42000"), QStringLiteral("seek 50000")}));
        QCOMPARE(player.positionMs(), 50'000);
    }

    void itNeverSoundsWithTheAppWidePlayer()
    {
        TempPreferences prefs;
        auto appFake = std::make_unique<FakeAudioQueuePlayer>();
        FakeAudioQueuePlayer *appAudio = appFake.get();
        // A second, independent player with its own fake. The two share no object passed in here
        // except the preferences, so whatever silences one for the other goes through the audio
        // focus.
        HymnAudioPlaybackStore appWide(std::move(appFake), &prefs.store(), QDir::tempPath());
        HymnTrack track;
        track.id = QStringLiteral("our-help#piano");
        track.hymnId = QStringLiteral("our-help");
        track.kind = QStringLiteral("hymn");
        track.title = QStringLiteral("O God, Our Help");
        track.audioUri = QStringLiteral("file:///hymns/our-help.mp3");
        QVERIFY(runToEnd(appWide.playTrack(track)));
        QTRY_VERIFY(appWide.isPlaying());

        auto fake = std::make_unique<FakeAudioQueuePlayer>();
        FakeAudioQueuePlayer *audio = fake.get();
        ScorePlayerController player({.sources = pianoAndOrgan()}, std::move(fake), &prefs.store());
        player.start();
        player._togglePlay();
        QTRY_VERIFY(player.playing());
        // Starting the score player must silence the app-wide one.
        QTRY_VERIFY(!appAudio->playing());

        // The reverse direction, started on the fake directly rather than through the store's own
        // methods.
        appAudio->play();
        QTRY_VERIFY(!audio->playing());
        QVERIFY(!player.playing());
        // The score player is paused, which is what has to be asked of the audio itself and not
        // just shown in the controller's state.
        QVERIFY(audio->calls.contains(QStringLiteral("pause")));
    }
};

// The .moc file is included below because the Q_OBJECT classes are defined in this source file and
// not in a header.
LECTORIO_TEST(ScorePlayerControllerTest)
#include "score_player_controller_test.moc"
