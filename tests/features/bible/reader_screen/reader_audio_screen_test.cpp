/*
 * Plays a fake audio source behind the Bible screen and checks both directions between sound and
 * text: the sounding verse pulls the scroll along, and a tap on a verse seeks the playing chapter.
 * The hooks with the fake are installed before the rig is built and outlive it, being declared
 * earlier in each test. The fake records seeks and requested chapters, which the tests compare.
 * One test covers the scroll position alone: which verse counts as the top one.
 */
#include "reader_screen_rig.h"

#include "features/reader_core/application/reader_audio/reader_audio_follow.h"
#include "features/reader_core/reader_audio/fake_reader_audio.h"
#include "support/queued_work.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Until the reader's scroll rests.
void settleScroll(ReaderScrollView *scroll)
{
    // The scroll is waited out first and the queue emptied after it, so work queued by the last
    // step of the animation has run as well.
    QTRY_VERIFY_WITH_TIMEOUT(!scroll->isAnimating(), 5000);
    drainQueuedWork();
}

} // namespace

class ReaderAudioScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { warmBooks(QStringLiteral("kjv"), {"john"}); }

    void topVisibleVerseOfALandedChapter()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&verse=16")));
        ReaderScrollView *scroll = rig.scroll();
        BibleScreen *screen = rig.screen();
        // The jumps below would be undone if the screen were still landing on its target verse, so
        // the landing is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(screen->landedTarget(), 5000);
        settleScroll(scroll);
        const double top16 = *scroll->verseTop(3, 16);
        scroll->jumpTo(top16);
        drainQueuedWork();
        QCOMPARE(screen->topVisibleVerse(3), std::optional<int>(16));
        // A verse whose top lies just under the viewport edge already counts as the top one: 3
        // pixels still gives verse 16, while 5 pixels gives verse 15.
        scroll->jumpTo(top16 - 3);
        QCOMPARE(screen->topVisibleVerse(3), std::optional<int>(16));
        scroll->jumpTo(top16 - 5);
        QCOMPARE(screen->topVisibleVerse(3), std::optional<int>(15));
        QVERIFY(!screen->topVisibleVerse(9)); // no row of that chapter
    }

    void theSoundingVerseIsScrolledTo30Percent()
    {
        auto audio = std::make_shared<FakeReaderAudio>();
        BibleScreenHooks hooks;
        hooks.audio = audio;
        DefaultReaderHooks installed(hooks);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        ReaderScrollView *scroll = rig.scroll();
        settleScroll(scroll);
        audio->playBible(QStringLiteral("kjv"), QStringLiteral("john"), 3);
        audio->sound(12);
        // The verse should rest 30 percent down the viewport. With a verse top of 2000 and a
        // viewport of 700 the offset is 2000 - 210 = 1790. The clamp covers verses too near either
        // end of the scroll range for that.
        const double expected = std::clamp(*scroll->verseTop(3, 12) - 0.3 * scroll->viewportHeight(),
                                           scroll->minOffset(), scroll->maxOffset());
        // The offset is compared with the rounded value, as the scroll comes to rest on whole
        // pixels.
        QTRY_COMPARE_WITH_TIMEOUT(scroll->offset(), std::round(expected), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(rig.tile(3, 12) && rig.tile(3, 12)->data().active, 5000);
    }

    void aTapOnAVerseSeeksThePlayingChapter()
    {
        auto audio = std::make_shared<FakeReaderAudio>();
        audio->playBible(QStringLiteral("kjv"), QStringLiteral("john"), 3);
        // Only verse 7 has a timing, and it is the verse tapped below, so the expected seek is
        // exactly this duration.
        audio->loadedTiming.insert(7, ReaderAudioPort::Duration(41'500));
        QList<BibleVerseTarget> opened;
        BibleScreenHooks hooks;
        hooks.audio = audio;
        hooks.openVerseSources = [&opened](const BibleVerseTarget &verse, const std::optional<QString> &) {
            opened.append(verse);
        };
        DefaultReaderHooks installed(hooks);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        VerseTile *seventh = rig.tile(3, 7);
        QVERIFY(seventh);
        QTest::mouseClick(seventh, Qt::LeftButton, {}, QPoint(seventh->width() / 2, seventh->height() / 2));
        QCOMPARE(audio->seeks, (QList<ReaderAudioPort::Duration>{ReaderAudioPort::Duration(41'500)}));
        // A tap that seeks must not open the verse's sources as well.
        QVERIFY(opened.isEmpty());

        // Nothing playing: the tap is the text's again.
        audio->track.reset();
        // Track and playing chapter are both cleared, since either one left behind would still
        // describe a chapter in play.
        audio->chapterPlaying.reset();
        QTest::mouseClick(seventh, Qt::LeftButton, {}, QPoint(seventh->width() / 2, seventh->height() / 2));
        // Still the one seek from the first tap; the second tap shows up in opened instead.
        QCOMPARE(audio->seeks.size(), 1);
        QCOMPARE(opened.size(), 1);
    }

    void openingAnotherChapterDropsThePendingSeek()
    {
        auto audio = std::make_shared<FakeReaderAudio>();
        audio->playBible(QStringLiteral("kjv"), QStringLiteral("john"), 3);
        BibleScreenHooks hooks;
        hooks.audio = audio;
        DefaultReaderHooks installed(hooks);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        ReaderAudioFollow &follow = rig.screen()->audioFollow();
        // Chapter 3 is playing, so verse 5 of chapter 4 cannot be sought at once: the follower
        // asks for chapter 4 and keeps the verse pending.
        QVERIFY(follow.seekAudioToVerse(QStringLiteral("john"), 4, QStringLiteral("kjv"), 5));
        QCOMPARE(audio->requestedChapters, (QList<int>{4}));
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=6")));
        // The pending seek is looked at after the screen has reached chapter 6, because it is
        // dropped in the course of that change.
        QTRY_COMPARE_WITH_TIMEOUT(rig.screen()->chapter(), std::optional<int>(6), 5000);
        QVERIFY(!follow.pendingSeek());
    }
};

LECTORIO_TEST(ReaderAudioScreenTest)

#include "reader_audio_screen_test.moc"
