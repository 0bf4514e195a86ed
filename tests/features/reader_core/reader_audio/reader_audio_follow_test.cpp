/*
 * Checks how the reader scrolls along with the verse being heard, and how a tap on a verse moves
 * playback. A rig joins a fake player and a fake reader to the real follow logic. Tests change the
 * fakes' fields, emit a signal by hand, then read the recorded scrolls, jumps and seeks. Work put
 * off until after a frame runs when the test calls runFrames(), and time moves when the test adds
 * to the rig's clock. A seek that waits for its timing is held by a gate, which has to be opened
 * and the event loop drained before the outcome can be read.
 */
#include "features/reader_core/application/reader_audio/reader_audio_follow.h"
#include "fake_reader_audio.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using Duration = ReaderAudioPort::Duration;

// John 3 shown, 21 verses of 120 px from offset 0, John 3 playing in KJV.
struct FollowRig {
    FakeReaderAudio audio;
    FakeFollowHost host;
    qint64 now = 1'000'000;
    // Declared last, so it is destroyed first, while the player, host and clock it refers to still
    // exist.
    std::unique_ptr<ReaderAudioFollow> follow;

    explicit FollowRig(int verses = 21, double verseHeight = 120.0)
    {
        // Tops follow (verse - 1) * height, so with the defaults verse 7 starts at 720 and verse
        // 21 at 2400.
        for (int verse = 1; verse <= verses; ++verse)
            host.tops.insert(verse, (verse - 1) * verseHeight);
        // Holds until the first runFrames(), which rebuilds this list from the scroll position.
        host.built = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        audio.playBible(QStringLiteral("kjv"), QStringLiteral("john"), 3);
        // The clock lambda reads the field through the rig's address, so a later change to now
        // takes effect at once and the rig has to stay where it was built.
        follow = std::make_unique<ReaderAudioFollow>(host, [this] { return now; });
        follow->setPort(&audio);
    }
};

// The gate's signal resumes a waiting seek from the event loop.
void drainEvents()
{
    // Several passes, so that work queued by one pass still gets its turn before the test looks at
    // the result.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
}

// The study surface a case names is open.
void openSurfaceNamed(FakeFollowHost &host, const QString &cause)
{
    // Each flag is assigned, not just switched on: a cause that names no surface, such as "drag",
    // leaves all three closed.
    host.sourcesOpen = cause == QStringLiteral("sources");
    host.wordStudyOpen = cause == QStringLiteral("word");
    host.selected = cause == QStringLiteral("selected");
}

// John 4 now plays with its duration known, 4:5 timed at 18.25 s.
void playJohn4(FollowRig &rig)
{
    // The signal goes last, so a listener finds the timing, the chapter and the known duration in
    // place. The key puts the translation before the book, as the fake's timing fetch builds it.
    rig.audio.fetchedTiming.insert(QStringLiteral("kjv:john:4:5"), Duration(18'250));
    rig.audio.playBible(QStringLiteral("kjv"), QStringLiteral("john"), 4);
    rig.audio.known = true;
    Q_EMIT rig.audio.playbackChanged();
}

} // namespace

class ReaderTopVerseTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topVisibleVerse_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("expected");
        // Verse 6 at 1000, verse 7 at 1100, verse 8 at 1200.
        QTest::newRow("3 px above verse 7") << 1097.0 << 7;
        // The tolerance is 4 px inclusive: 1096 + 4 reaches verse 7 at 1100, while 1095 + 4 = 1099
        // does not and verse 6 stays on top.
        QTest::newRow("4 px above verse 7") << 1096.0 << 7;
        QTest::newRow("5 px above verse 7, below verse 6's top") << 1095.0 << 6;
        QTest::newRow("inside verse 8") << 1250.0 << 8;
        QTest::newRow("above every row: the lowest verse") << 900.0 << 6;
    }
    void topVisibleVerse()
    {
        QFETCH(double, offset);
        QFETCH(int, expected);
        // Out of order on purpose of the check: the answer must come from the tops, not from the
        // position in the list.
        const QList<RevealableVerse> rows{{8, 1200.0}, {6, 1000.0}, {7, 1100.0}};
        // Qualified, because inside this class the bare name would find the test slot instead of
        // the function under test.
        QCOMPARE(lectorio::topVisibleVerse(rows, offset), std::optional<int>(expected));
    }
    void noRevealableRowGivesNone() { QVERIFY(!lectorio::topVisibleVerse({}, 0.0)); }
};

class ReaderAudioFollowTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSoundingVerseOnScreenScrollsTo30PercentOnce()
    {
        FollowRig rig;
        rig.audio.sound(7);
        QCOMPARE(rig.host.scrolls.size(), 0); // after the frame, not at once
        rig.host.runFrames();
        QCOMPARE(rig.host.scrolls.size(), 1);
        // Verse 7 starts at 720 and 30 % of the 800 px viewport is 240, so the target is 480. The
        // 480 checked next is a time in milliseconds, not this offset.
        QCOMPARE(rig.host.scrolls.at(0).offset, 6 * 120.0 - 0.3 * 800.0);
        QCOMPARE(rig.host.scrolls.at(0).durationMs, 480);
        QVERIFY(rig.host.jumps.isEmpty());

        // The same verse again does nothing.
        Q_EMIT rig.audio.soundingVerseChanged();
        rig.host.runFrames();
        QCOMPARE(rig.host.scrolls.size(), 1);
    }

    // Verse 150 starts at 17880 but is not built, so the host can only estimate 17920. The jump
    // lands at 17680, which puts the row within the 1600 px built around the viewport. The
    // following frame finds its real top and scrolls to 17640, with the shorter 220 ms. One
    // runFrames() call covers both steps, since it loops until no step is queued.
    void aVerseFarBelowJumpsToTheEstimateThenScrollsPrecisely()
    {
        FollowRig rig(200);
        rig.audio.sound(150);
        rig.host.runFrames();
        const double estimate = 149 * 120.0 + 40.0;
        QCOMPARE(rig.host.jumps, (QList<double>{estimate - 0.3 * 800.0}));
        QCOMPARE(rig.host.scrolls.size(), 1);
        QCOMPARE(rig.host.scrolls.at(0).offset, 149 * 120.0 - 0.3 * 800.0);
        QCOMPARE(rig.host.scrolls.at(0).durationMs, 220);
    }

    void aVerseOutOfReachStopsAfterFourJumps()
    {
        // Each jump moves 500 px, landing at 500, 1000, 1500 and 2000, while verse 300 lies at
        // 35880 and stays unbuilt. The limit on jumps is what ends the chain here, because the
        // estimate never settles.
        FollowRig rig(400);
        rig.host.buildAround = 0.0; // rows never get built
        // An estimate that is always 500 px further than where the last jump landed.
        rig.host.estimator = [&rig](int, int) { return rig.host.position + 0.3 * 800.0 + 500.0; };
        rig.audio.sound(300);
        rig.host.runFrames();
        QCOMPARE(rig.host.jumps.size(), 4);
        QVERIFY(rig.host.scrolls.isEmpty());
    }

    void aJumpOfLessThan8PxEndsTheChain()
    {
        FollowRig rig(400);
        rig.host.buildAround = 0.0;
        // After the 30 % is taken off, the target is 7 px from the current position, just under
        // the 8 px a jump needs.
        rig.host.estimator = [&rig](int, int) { return rig.host.position + 0.3 * 800.0 + 7.0; };
        rig.audio.sound(300);
        rig.host.runFrames();
        QVERIFY(rig.host.jumps.isEmpty());
    }

    void followingHoldsStill_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("drag") << "drag";
        QTest::newRow("verse sheet") << "sources";
        QTest::newRow("word study") << "word";
        QTest::newRow("words selected") << "selected";
        QTest::newRow("chapter not in the window") << "elsewhere";
        QTest::newRow("another verse sounding than the one asked") << "inactive";
    }
    void followingHoldsStill()
    {
        QFETCH(QString, cause);
        FollowRig rig;
        if (cause == QStringLiteral("drag"))
            rig.follow->noteUserVerseScroll();
        openSurfaceNamed(rig.host, cause);
        // John 9 is neither the shown chapter 3 nor in the empty window list.
        if (cause == QStringLiteral("elsewhere"))
            rig.audio.playBible(QStringLiteral("kjv"), QStringLiteral("john"), 9);
        if (cause == QStringLiteral("inactive")) {
            // Set without sound(), so no signal fires and the direct request for verse 7 is the
            // only one. It is refused because verse 4 is the one sounding.
            rig.audio.sounding = 4;
            rig.follow->followAudioVerse(QStringLiteral("john"), 3, QStringLiteral("kjv"), 7);
        } else {
            rig.audio.sound(7);
        }
        rig.host.runFrames();
        QVERIFY(rig.host.scrolls.isEmpty());
        QVERIFY(rig.host.jumps.isEmpty());
        // A verse that was held back is not recorded as followed.
        QVERIFY(!rig.follow->lastFollowed());
    }

    void aDragPausesFollowingFor6Seconds()
    {
        FollowRig rig;
        rig.follow->noteUserVerseScroll();
        rig.now += 5999;
        rig.audio.sound(7);
        rig.host.runFrames();
        QVERIFY(rig.host.scrolls.isEmpty());
        // Exactly 6000 ms after the drag the pause is over; at 5999 it still held. Verse 8 then
        // scrolls to 840 - 240 = 600.
        rig.now += 1;
        rig.audio.sound(8);
        rig.host.runFrames();
        QCOMPARE(rig.host.scrolls.size(), 1);
        QCOMPARE(rig.host.scrolls.at(0).offset, 7 * 120.0 - 0.3 * 800.0);
    }

    // The scroll is already queued when the drag comes, so the drag has to stop waiting work too,
    // not just later signals.
    void aDragBeforeTheFrameStopsTheScroll()
    {
        FollowRig rig;
        rig.audio.sound(7);
        rig.follow->noteUserVerseScroll();
        rig.host.runFrames();
        QVERIFY(rig.host.scrolls.isEmpty());
    }

    void aChapterChangeForgetsTheLastFollowedVerse()
    {
        FollowRig rig;
        rig.audio.sound(7);
        rig.host.runFrames();
        QCOMPARE(rig.follow->lastFollowed(), (std::optional<std::pair<int, int>>({3, 7})));
        // Without the reset, verse 7 sounding again would count as a repeat and cause no second
        // scroll.
        rig.follow->resetForChapter();
        QVERIFY(!rig.follow->lastFollowed());
        // The replayed chapter is followed again.
        Q_EMIT rig.audio.soundingVerseChanged();
        rig.host.runFrames();
        QCOMPARE(rig.host.scrolls.size(), 2);
    }

    void aChapterOfTheWindowIsFollowed()
    {
        FollowRig rig;
        rig.host.windowChapters = {4};
        rig.audio.playBible(QStringLiteral("kjv"), QStringLiteral("john"), 4);
        rig.audio.sound(2);
        // Recorded as soon as the signal is handled, before any frame has run. The fake host knows
        // tops for its shown chapter alone, so a scroll in chapter 4 could not be measured here.
        QCOMPARE(rig.follow->lastFollowed(), (std::optional<std::pair<int, int>>({4, 2})));
    }
};

class ReaderAudioSeekTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The chapter's timing is already loaded, so the seek happens within the call and nothing is
    // left pending.
    void aTapInThePlayingChapterSeeksItsStart()
    {
        FollowRig rig;
        rig.audio.loadedTiming.insert(7, Duration(41'500));
        QVERIFY(rig.follow->seekAudioToVerse(QStringLiteral("john"), 3, QStringLiteral("kjv"), 7));
        QCOMPARE(rig.audio.seeks, (QList<Duration>{Duration(41'500)}));
        QVERIFY(rig.audio.requestedChapters.isEmpty());
        QVERIFY(!rig.follow->pendingSeek());
    }

    // The tap is taken although no timing for 4:5 exists yet: it requests the chapter and keeps
    // the seek pending. A playback change alone does not release it; the duration must be known as
    // well.
    void aTapInAnotherChapterPlaysItAndSeeksOnceItsDurationIsKnown()
    {
        FollowRig rig;
        QVERIFY(rig.follow->seekAudioToVerse(QStringLiteral("john"), 4, QStringLiteral("kjv"), 5));
        QCOMPARE(rig.audio.requestedChapters, (QList<int>{4}));
        QVERIFY(rig.audio.seeks.isEmpty());
        QVERIFY(rig.follow->pendingSeek());

        // Chapter 4 starts, duration not yet known: keep waiting.
        rig.audio.fetchedTiming.insert(QStringLiteral("kjv:john:4:5"), Duration(18'250));
        rig.audio.playBible(QStringLiteral("kjv"), QStringLiteral("john"), 4);
        rig.audio.index = 1;
        Q_EMIT rig.audio.playbackChanged();
        QVERIFY(rig.follow->pendingSeek());
        QVERIFY(rig.audio.seeks.isEmpty());

        rig.audio.known = true;
        // With no gate set the timing fetch does not suspend, so the seek is already made when the
        // emit returns. The further signal below must not repeat it.
        Q_EMIT rig.audio.playbackChanged();
        QVERIFY(!rig.follow->pendingSeek());
        QCOMPARE(rig.audio.seeks, (QList<Duration>{Duration(18'250)}));
        Q_EMIT rig.audio.playbackChanged();
        QCOMPARE(rig.audio.seeks.size(), 1);
    }

    void thePendingSeekIsDropped_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("another chapter opened") << "navigate";
        QTest::newRow("playback stopped") << "stop";
    }
    void thePendingSeekIsDropped()
    {
        QFETCH(QString, cause);
        FollowRig rig;
        QVERIFY(rig.follow->seekAudioToVerse(QStringLiteral("john"), 4, QStringLiteral("kjv"), 5));
        if (cause == QStringLiteral("navigate")) {
            rig.follow->dropPendingAudioSeekUnlessFor(QStringLiteral("john"), 4);
            QVERIFY(rig.follow->pendingSeek()); // its own chapter keeps it
            rig.follow->dropPendingAudioSeekUnlessFor(QStringLiteral("john"), 6);
        } else {
            rig.audio.track.reset();
            rig.audio.chapterPlaying.reset();
            Q_EMIT rig.audio.playbackChanged();
        }
        QVERIFY(!rig.follow->pendingSeek());
        // Exactly what would complete the seek had it survived, so an empty list shows that it was
        // really dropped.
        playJohn4(rig);
        QVERIFY(rig.audio.seeks.isEmpty());
    }

    void aTapIsNotTakenForPlayback_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("a hymn plays") << "hymn";
        QTest::newRow("nothing plays") << "nothing";
        QTest::newRow("words selected") << "selected";
        QTest::newRow("verse sheet open") << "sources";
        QTest::newRow("word study open") << "word";
        QTest::newRow("another book plays") << "book";
        QTest::newRow("another translation plays") << "translation";
    }
    void aTapIsNotTakenForPlayback()
    {
        QFETCH(QString, cause);
        FollowRig rig;
        // Verse 7 has timing, so a refusal cannot be put down to a missing position.
        rig.audio.loadedTiming.insert(7, Duration(41'500));
        // Only the track changes; the playing chapter still reads John 3, so the refusal has to
        // come from the track.
        if (cause == QStringLiteral("hymn"))
            rig.audio.track = ReaderAudioTrack{QStringLiteral("hymn:12"), QStringLiteral("hymn")};
        if (cause == QStringLiteral("nothing")) {
            rig.audio.track.reset();
            rig.audio.chapterPlaying.reset();
        }
        openSurfaceNamed(rig.host, cause);
        // The chapter number stays 3 in this case and the next, so book and translation must each
        // be compared.
        if (cause == QStringLiteral("book"))
            rig.audio.playBible(QStringLiteral("kjv"), QStringLiteral("mark"), 3);
        if (cause == QStringLiteral("translation"))
            rig.audio.playBible(QStringLiteral("web"), QStringLiteral("john"), 3);
        QVERIFY(!rig.follow->seekAudioToVerse(QStringLiteral("john"), 3, QStringLiteral("kjv"), 7));
        QVERIFY(rig.audio.seeks.isEmpty());
        QVERIFY(rig.audio.requestedChapters.isEmpty());
    }

    // Unlike a tap in another chapter, which is taken before its timing is known, this one returns
    // false when no position is loaded.
    void aVerseWithoutTimingInThePlayingChapterFallsThrough()
    {
        FollowRig rig;
        QVERIFY(!rig.follow->seekAudioToVerse(QStringLiteral("john"), 3, QStringLiteral("kjv"), 7));
    }

    void aSeekWaitingForItsTimingIsStale_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("the reader closed") << "closed";
        QTest::newRow("a newer tap") << "tap";
        QTest::newRow("another chapter plays by then") << "moved";
    }
    void aSeekWaitingForItsTimingIsStale()
    {
        QFETCH(QString, cause);
        FollowRig rig;
        AudioGate gate;
        // Set before playback changes, because the fetch looks at the gate when it starts.
        rig.audio.gate = &gate;
        QVERIFY(rig.follow->seekAudioToVerse(QStringLiteral("john"), 4, QStringLiteral("kjv"), 5));
        playJohn4(rig);
        // Destroys the follow object while its fetch is suspended. The fake player outlives it, as
        // the resumed fetch still reads the player's timing table.
        if (cause == QStringLiteral("closed"))
            rig.follow.reset();
        if (cause == QStringLiteral("tap"))
            QVERIFY(rig.follow->seekAudioToVerse(QStringLiteral("john"), 5, QStringLiteral("kjv"), 1));
        // No signal is emitted, so the change can be noticed only by checking the playing chapter
        // after the wait.
        if (cause == QStringLiteral("moved"))
            rig.audio.playBible(QStringLiteral("kjv"), QStringLiteral("john"), 5);
        gate.open();
        drainEvents();
        QVERIFY(rig.audio.seeks.isEmpty());
    }

    // The counterpart of the stale cases: the same steps with nothing changed do seek, so their
    // empty lists come from the cause and not from the gate.
    void aSeekWaitingForItsTimingLandsWhenNothingChanged()
    {
        FollowRig rig;
        AudioGate gate;
        rig.audio.gate = &gate;
        QVERIFY(rig.follow->seekAudioToVerse(QStringLiteral("john"), 4, QStringLiteral("kjv"), 5));
        playJohn4(rig);
        QVERIFY(rig.audio.seeks.isEmpty());
        gate.open();
        drainEvents();
        QCOMPARE(rig.audio.seeks, (QList<Duration>{Duration(18'250)}));
    }
};

LECTORIO_TEST(ReaderTopVerseTest)
LECTORIO_TEST(ReaderAudioFollowTest)
LECTORIO_TEST(ReaderAudioSeekTest)

#include "reader_audio_follow_test.moc"
