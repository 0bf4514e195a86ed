// A sermon's transcript tab over the app-wide player (its platform player a
// fake): the block and line heard, the follow and its scroll, the user's drag
// and "Jump to playing", plain and video transcripts, and playing from a block.

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_track.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/presentation/widgets/journal_reader_scroll.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "journal_test_backend.h"
#include "journal_test_host.h"
#include "platform/motion_preference.h"
#include "services/links/external_link.h"
#include "shared/widgets/navigation/contents/reader_scroll_motion.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Twenty lines of 200 characters, one every ten seconds from 0:10: two lines to a block,
// so block k starts at 10 + 20k with its second line ten seconds later.
QString twentyTimedLines()
{
    QStringList lines;
    for (int i = 0; i < 20; ++i) {
        const int second = 10 + 10 * i;
        QString text = QStringLiteral("Line %1 of the sermon on grace").arg(i);
        text += QString(200 - text.size() - 1, QLatin1Char('a')) + QLatin1Char('.');
        lines << QStringLiteral("[%1:%2] ").arg(second / 60).arg(second % 60, 2, 10, QLatin1Char('0')) + text;
    }
    return lines.join(QLatin1Char('\n'));
}

// The plain transcript is one short sentence while the timed one has twenty lines, so a view
// showing ten blocks must have read the timed text. Tests that need another shape replace or reset
// these fields afterwards.
JournalEntry transcriptEntry(const QString &id, JournalEntryKind kind, std::optional<QString> source)
{
    JournalEntry entry = journalEntryAt(id, kind, QStringLiteral("2025-03-01T09:00:00Z"));
    entry.title = QStringLiteral("Grace");
    entry.sourceUrl = source;
    entry.transcript = QStringLiteral("Line 0 of the sermon on grace.");
    entry.timedTranscript = twentyTimedLines();
    return entry;
}

// The app-wide player over a fake platform player, with the sermon's track current.
struct TranscriptRig {
    // Animations are turned on because the tests watch the list scroll and come to rest. The
    // sermon is played before the view is built, so the view starts out with its own track as the
    // current one.
    TranscriptRig()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        entry = transcriptEntry(QStringLiteral("journal-t1"), JournalEntryKind::uploadAudio,
                                QStringLiteral("user/journal-t1.m4a"));
        playSermon();
        view = new JournalTranscriptView(entry, &player, {}, window.get());
        view->setGeometry(window->rect());
        view->show();
    }
    // Leaves animations disabled for whatever runs next, whatever the setting was before the rig.
    ~TranscriptRig() { MotionPreference::instance().setAnimationsDisabled(true); }

    // A failed check here returns from this helper only; the constructor goes on and the test is
    // still marked as failed.
    void playSermon() { QVERIFY(runWithin(player.playTrack(journalTrack(entry, QUrl(QStringLiteral("https://example.org/a.m4a")))), 10s)); }
    // Seconds become the milliseconds the player reports, so 55 is sent as 55000.
    void at(int second) { fake->emitPosition(qint64(second) * 1000); }
    [[nodiscard]] QScrollBar *bar() const { return view->body()->reader()->scrollArea()->verticalScrollBar(); }
    // Collects each highlighted row, not just the first, so a highlight left behind on an old
    // block shows up as a second index.
    [[nodiscard]] QList<int> heardRows() const
    {
        QList<int> heard;
        for (int i = 0; i < view->body()->rows().size(); ++i)
            if (view->body()->rows()[i]->isHeard())
                heard << i;
        return heard;
    }
    // Where the row comes to rest: 0.28 down the free height of the viewport.
    [[nodiscard]] int revealTarget(int row) const
    {
        // The top is measured in the scrolled content, so the answer does not depend on where the
        // list stands now. With a viewport of 800, a row 210 high and its top at 600, the face is
        // 200, the free height 600, and the target 600 - 168 = 432. The clamp covers rows near
        // either end, which the bar cannot bring to that height.
        QScrollArea *area = view->body()->reader()->scrollArea();
        JournalTranscriptRow *shown = view->body()->rows()[row];
        const int top = shown->mapTo(area->widget(), QPoint(0, 0)).y();
        // The row's face, without the 10 below it.
        return std::clamp(int(std::lround(top - 0.28 * (area->viewport()->height() - (shown->height() - 10)))), bar()->minimum(),
                          bar()->maximum());
    }
    // Also true before a scroll has begun, so callers pair it with a check that the bar has moved.
    [[nodiscard]] bool scrollSettled() const { return !readerScrollAnimating(*view->body()->reader()->scrollArea()); }

    TempPreferences prefs;
    QTemporaryDir artwork;
    // Kept as a raw pointer to drive positions from the test. The player below takes ownership, so
    // this has to be declared, and thereby initialised, before it.
    FakeAudioQueuePlayer *fake = new FakeAudioQueuePlayer;
    HymnAudioPlaybackStore player{std::unique_ptr<AudioQueuePlayer>(fake), &prefs.store(), artwork.path()};
    // Comes after the player so that it is destroyed first, taking the view along while the player
    // is still alive.
    std::unique_ptr<QWidget> window = journalHostWindow({420, 860});
    JournalEntry entry;
    JournalTranscriptView *view = nullptr;
};

} // namespace

// Tests that follow playback build a fresh rig each, so no position, scroll or track carries over.
// The others build a bare view, because a missing player or a signed-out one is the very case they
// check.
class JournalTranscriptTabTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theHeardBlockFollowsThePosition_data()
    {
        // A block of -1 stands for no block heard. Second 55 lies in block 2, which starts at 10 +
        // 2 * 20 = 50; its second line starts at 60, so 62 is in that line. The line's text begins
        // at offset 201, after 200 characters and the joining space. Past the end, at 500, the
        // last line stays the heard one.
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("lineStart");
        QTest::newRow("before the first line") << 5 << -1 << -1;
        QTest::newRow("the first second") << 10 << 0 << 0;
        QTest::newRow("third block, first line") << 55 << 2 << 0;
        QTest::newRow("third block, second line") << 62 << 2 << 201;
        QTest::newRow("the last block") << 500 << 9 << 201;
    }

    void theHeardBlockFollowsThePosition()
    {
        QFETCH(int, second);
        QFETCH(int, block);
        QFETCH(int, lineStart);
        TranscriptRig rig;
        rig.at(second);
        // The cursor is the view's state and the highlighted rows are what the user sees, so both
        // are checked against the same block.
        QCOMPARE(rig.view->cursor().block, block < 0 ? std::nullopt : std::optional<int>(block));
        QCOMPARE(rig.heardRows(), block < 0 ? QList<int>() : QList<int>{block});
        // The pill belongs to a list that has stopped following, so merely moving the position
        // must not bring it up.
        QVERIFY(!rig.view->body()->followPill()->isVisible());
        if (block >= 0)
            QCOMPARE(rig.view->body()->rows()[block]->markedRange()->first, qsizetype(lineStart));
    }

    void followingMarksLinesAndScrollsOnlyForNewBlocks()
    {
        TranscriptRig rig;
        rig.at(55);
        // Both conditions are needed: a scroll that has not started yet also counts as settled,
        // and only a moved bar tells the two apart.
        QTRY_VERIFY(rig.bar()->value() > 0 && rig.scrollSettled());
        QCOMPARE(rig.bar()->value(), rig.revealTarget(2));
        // The count taken here is the baseline for the steps below, which compare against it
        // rather than against an absolute number.
        const int builds = rig.view->rebuilds();

        // Within one line: nothing is rebuilt.
        rig.at(57);
        rig.at(59);
        // Seconds 55, 57 and 59 all fall in the line that runs from 50 to 60, so position reports
        // that change nothing visible cost no rebuild.
        QCOMPARE(rig.view->rebuilds(), builds);

        // Into the next line: the mark moves, the list stays.
        const int resting = rig.bar()->value();
        rig.at(62);
        // Exactly one rebuild for a new line. More would mean that the view redraws on each
        // position report.
        QCOMPARE(rig.view->rebuilds(), builds + 1);
        QCOMPARE(rig.view->body()->rows()[2]->markedRange()->first, qsizetype(201));
        // Gives a queued scroll the chance to start, so that the unchanged bar below shows there
        // was none and not just that the check came early.
        QCoreApplication::processEvents();
        QVERIFY(rig.scrollSettled());
        QCOMPARE(rig.bar()->value(), resting);

        // Into the next block: the highlight moves and the list follows.
        rig.at(72);
        // Second 72 is in block 3, which starts at 70. The highlight is there at once, while the
        // scroll takes time and is waited for.
        QCOMPARE(rig.heardRows(), QList<int>{3});
        QTRY_VERIFY(rig.bar()->value() != resting && rig.scrollSettled());
        QCOMPARE(rig.bar()->value(), rig.revealTarget(3));

        // Another track: no highlight.
        QVERIFY(runWithin(rig.player.playTrack(HymnTrack{.id = QStringLiteral("hymn:1"), .title = QStringLiteral("Hymn"),
                                                         .audioUri = QStringLiteral("https://example.org/h.mp3")}),
                          10s));
        // The highlight depends on which track is current as well as on the position, so switching
        // to a hymn clears it with no new position sent.
        QVERIFY(rig.heardRows().isEmpty());
        QVERIFY(!rig.view->cursor().block);
    }

    void aDragStopsFollowingUntilJumpToPlaying()
    {
        TranscriptRig rig;
        // The list must have scrolled and come to rest first, so that its own motion is not
        // mistaken for the user's.
        rig.at(72);
        QTRY_VERIFY(rig.bar()->value() > 0 && rig.scrollSettled());
        // The wheel scrolls without stopping the follow.
        QWheelEvent wheel(QPointF(100, 100), rig.view->body()->reader()->scrollArea()->viewport()->mapToGlobal(QPointF(100, 100)),
                          QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        // An angle of -240 is two notches of an ordinary wheel, towards the end of the list.
        QCoreApplication::sendEvent(rig.view->body()->reader()->scrollArea()->viewport(), &wheel);
        QVERIFY(rig.view->cursor().following);
        QVERIFY(!rig.view->body()->followPill()->isVisible());

        // A drag of the scroll bar does.
        QScrollBar *bar = rig.bar();
        // Press and release with no move between them are enough to count as the user taking hold
        // of the bar.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
        QVERIFY(!rig.view->cursor().following);
        // The following flag changes at once, but the pill may take a moment to appear, hence the
        // wait.
        QTRY_VERIFY(rig.view->body()->followPill()->isVisible());
        // The next block no longer pulls the list.
        const int away = bar->value();
        // Second 95 is in block 4, which starts at 90. The highlight still moves on to it; only
        // the scrolling is given up.
        rig.at(95);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), away);
        QCOMPARE(rig.heardRows(), QList<int>{4});

        // One tap resumes following, hides the pill and scrolls to the block heard now, not to the
        // one heard when the drag began.
        tap(rig.view->body()->followPill());
        QVERIFY(rig.view->cursor().following);
        QVERIFY(!rig.view->body()->followPill()->isVisible());
        QTRY_VERIFY(rig.scrollSettled() && bar->value() == rig.revealTarget(4));

        // A finger on the list stops following too.
        static QPointingDevice *finger = QTest::createTouchDevice();
        QWidget *list = rig.view->body()->reader()->scrollArea()->viewport();
        // Each statement's temporary sequence sends its event when it is destroyed, so press, move
        // and release arrive as three separate events. The finger travels 80 pixels up.
        QTest::touchEvent(list, finger).press(0, QPoint(100, 200), list);
        QTest::touchEvent(list, finger).move(0, QPoint(100, 120), list);
        QTest::touchEvent(list, finger).release(0, QPoint(100, 120), list);
        QVERIFY(!rig.view->cursor().following);
        QTRY_VERIFY(rig.view->body()->followPill()->isVisible());
    }

    void aPlainTranscriptHasNoTimesAndNoTaps()
    {
        TempPreferences prefs;
        std::unique_ptr<QWidget> window = journalHostWindow();
        JournalEntry entry = transcriptEntry(QStringLiteral("journal-t2"), JournalEntryKind::recordAudio, std::nullopt);
        // With no timed text the blocks are packed from the sentences of the plain one and carry
        // no start second.
        entry.timedTranscript.reset();
        QStringList sentences;
        // Each sentence has 71 or 72 characters, so five fit in a block and a sixth would pass the
        // limit. Twelve sentences make three rows, enough to check numbering beyond the first.
        for (int i = 0; i < 12; ++i)
            sentences << QStringLiteral("Sentence %1 speaks of the grace that goes before us and carries us home.").arg(i);
        entry.transcript = sentences.join(QLatin1Char(' '));
        auto *view = new JournalTranscriptView(entry, {}, {}, window.get());
        view->setGeometry(window->rect());
        view->show();
        // No player was given, so there is nothing for a play bar to control.
        QVERIFY(!view->playBar());
        QVERIFY(view->body()->rows().size() >= 2);
        // The contents list has one anchor per row in the same order, which is why one index
        // serves both.
        const QList<LetterAnchorRef> &anchors = view->body()->reader()->anchors();
        for (int i = 0; i < view->body()->rows().size(); ++i) {
            JournalTranscriptRow *row = view->body()->rows()[i];
            QVERIFY(!row->hasTimeColumn());
            QVERIFY(!row->isTappable());
            // Rows without times are numbered from 1 in the contents, so row 0 is labelled with
            // the pilcrow and "1".
            QVERIFY2(anchors[i].label.startsWith(QStringLiteral("\u00B6 %1 \u00B7 ").arg(i + 1)), qPrintable(anchors[i].label));
            // The 3 skips the dot and the blank on either side of it; the rest of the label must
            // be the block's opening words.
            QCOMPARE(anchors[i].label.mid(anchors[i].label.indexOf(QStringLiteral(" \u00B7 ")) + 3), row->block().incipit());
        }
        QVERIFY(view->body()->reader()->contentsButton());
    }

    void aVideoRowOpensTheVideoAtItsSecond()
    {
        std::unique_ptr<QWidget> window = journalHostWindow();
        JournalEntry entry = transcriptEntry(QStringLiteral("journal-t3"), JournalEntryKind::youtube,
                                             QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
        QList<QUrl> opened;
        // The opener is shared by the whole process. This one records the address and reports
        // success, so no browser is started.
        setExternalLinkOpenerForTesting([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        auto *view = new JournalTranscriptView(entry, {}, {}, window.get());
        view->setGeometry(window->rect());
        view->show();
        QVERIFY(!view->playBar());
        // Row 2 starts at 10 + 2 * 20 = 50 seconds, which gives both the "0:50" label and the
        // "t=50s" in the opened address.
        JournalTranscriptRow *third = view->body()->rows()[2];
        // Unlike a plain transcript, a video's rows can be tapped even without a player, because
        // the tap goes to the link.
        QVERIFY(third->hasTimeColumn() && third->isTappable());
        QCOMPARE(view->body()->reader()->anchors()[2].label.left(7), QStringLiteral("0:50 \u00B7 "));
        tap(third);
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY2(opened.first().toString().contains(QStringLiteral("t=50s")), qPrintable(opened.first().toString()));
        // The video plays elsewhere and reports no position back, so no block is marked as heard.
        QVERIFY(!view->cursor().block);
        // The recording opener refers to the local list, so it must not stay installed once this
        // test has ended.
        setExternalLinkOpenerForTesting({});
    }

    void aRecordingThatCannotPlaySaysSo()
    {
        TempPreferences prefs;
        QTemporaryDir artwork;
        HymnAudioPlaybackStore player{std::make_unique<FakeAudioQueuePlayer>(), &prefs.store(), artwork.path()};
        std::unique_ptr<QWidget> window = journalHostWindow();
        // Signed out: the recording has no address to play from.
        const JournalEntry entry = transcriptEntry(QStringLiteral("journal-t4"), JournalEntryKind::recordAudio,
                                                   QStringLiteral("user/journal-t4.m4a"));
        auto *view = new JournalTranscriptView(entry, &player, {}, window.get());
        view->setGeometry(window->rect());
        view->show();
        // The bar is there although the address is missing: that only comes out when playing is
        // tried.
        QVERIFY(view->playBar());
        tap(view->body()->rows()[1]);
        // The message follows a failed attempt to play, so it is waited for rather than expected
        // straight after the tap.
        QTRY_VERIFY(SnackBar::shownOver(view));
        QCOMPARE(SnackBar::shownOver(view)->message(), kJournalCouldNotPlay);
        SnackBar::shownOver(view)->dismiss();
    }

    void noBlocksReadNoTranscript()
    {
        std::unique_ptr<QWidget> window = journalHostWindow();
        JournalEntry entry = transcriptEntry(QStringLiteral("journal-t5"), JournalEntryKind::youtube, QStringLiteral("https://youtu.be/x"));
        entry.transcript.reset();
        entry.timedTranscript.reset();
        auto *view = new JournalTranscriptView(entry, {}, {}, window.get());
        // With no blocks the view builds no body at all, so callers have to test for null before
        // reaching for its rows.
        QVERIFY(!view->body());
        auto *empty = view->findChild<KitText *>(QStringLiteral("journal-transcript-empty"));
        QVERIFY(empty);
        QCOMPARE(empty->text(), kJournalNoTranscript);
        // A transcript arriving later builds the rows.
        entry.transcript = QStringLiteral("Grace goes before us.");
        // The same view is given the changed entry. One sentence makes one block, and so one row.
        view->setEntry(entry);
        QVERIFY(view->body() && view->body()->rows().size() == 1);
    }
};

LECTORIO_TEST(JournalTranscriptTabTest)
#include "journal_transcript_tab_test.moc"
