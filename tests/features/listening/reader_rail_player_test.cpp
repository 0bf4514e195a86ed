/*
 * Checks the rail player widget against a store whose platform player is a fake: the test emits
 * index, position and duration changes as the platform would, then reads the widget's texts,
 * buttons and scrubber. Control also runs the other way, since taps and drags on the widget must
 * show up in the fake's recorded seeks and calls. RailRig supplies the store and starts tracks,
 * and confessionRail decides which track ids belong to the document on the rail. Each test builds
 * its rig before the widget, so the widget is destroyed first and the store it refers to outlives
 * it. The speed sheet is tested on its own, without a player.
 */
#include "features/listening/fake_player_rig.h"
#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "features/listening/presentation/widgets/reader_rail_transport.h"
#include "platform/motion_preference.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "shared/widgets/sheets/playback_speed_sheet.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kConfessionTrack = QStringLiteral("confession:westminster");

// The app-wide player over a platform player the test drives.
struct RailRig {
    // Declaration order matters here: prefs is built before player and destroyed after it, while
    // platform, store and artwork are taken out of player and so must be declared below it.
    TempPreferences prefs;
    FakePlayerRig player;
    FakeAudioQueuePlayer *platform = player.platform;
    HymnAudioPlaybackStore *store = player.store.get();
    QTemporaryDir &artwork = player.artwork;

    // Each document has its own recordings: the player only resumes a track whose first file is the current one.
    void play(const QString &id, int sections)
    {
        // A colon is replaced before the id becomes part of a file name: confession:westminster
        // with two sections gives confession-westminster-section-1.mp3 and
        // confession-westminster-section-2.mp3. File numbers start at 1, while the queue indexes
        // the tests emit start at 0.
        QString stem = id;
        stem.replace(QLatin1Char(':'), QLatin1Char('-'));
        QStringList sources;
        for (int i = 1; i <= sections; ++i)
            sources << artwork.filePath(QStringLiteral("%1-section-%2.mp3").arg(stem).arg(i));
        player.play(HymnTrack::confession(std::nullopt, id, sources, QStringLiteral("Westminster Assembly"),
                                          QStringLiteral("Westminster Confession of Faith")));
    }
};

// A plain square in the primary colour stands for the document's artwork.
class SquareArt final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

// The rail accepts the plain confession id and the same id with ::modern, and rejects every other
// id as well as no track at all. The counter behind listens is held by pointer, so it must outlive
// the widget that keeps the callback; null simply means that taps aren't counted.
ReaderRailDocument confessionRail(int *listens = nullptr)
{
    return {.isActive = [](const std::optional<QString> &id) {
                return id == kConfessionTrack || id == kConfessionTrack + QStringLiteral("::modern");
            },
            .title = QStringLiteral("Westminster Confession of Faith"),
            .subtitle = QStringLiteral("Reformed · 1646"),
            .artworkBuilder = [](int) -> QWidget * { return new SquareArt; },
            .onListen = [listens] { if (listens) ++*listens; }};
}

} // namespace

class ReaderRailPlayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The preference is a process-wide singleton, so cleanup switches animations on again after
    // each test instead of leaving them off for whatever runs next.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void clockTextDropsHours_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00");
        QTest::newRow("3 min 7 s") << qint64((3 * 60 + 7) * 1000) << QStringLiteral("03:07");
        // The extra 999 ms prove that part of a second is cut off, not rounded: 547999 ms still
        // reads 09:07, not 09:08.
        QTest::newRow("9 min 7 s") << qint64((9 * 60 + 7) * 1000 + 999) << QStringLiteral("09:07");
        // 3725 s is 62 min 5 s, yet the text is 02:05, because whole hours are dropped and not
        // folded into the minutes.
        QTest::newRow("1 h 2 min 5 s") << qint64((3600 + 2 * 60 + 5) * 1000) << QStringLiteral("02:05");
        QTest::newRow("1 h 5 min 3 s") << qint64((3600 + 5 * 60 + 3) * 1000) << QStringLiteral("05:03");
    }
    void clockTextDropsHours()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(playbackClockText(std::chrono::milliseconds(ms)), text);
    }

    void sectionsFollowTheQueueAndClamp()
    {
        RailRig rig;
        ReaderRailPlayer rail(*rig.store, confessionRail());
        rail.resize(300, 500);
        rail.show();
        QVERIFY(!rail.showsPlaying());
        rig.play(kConfessionTrack, 5);
        QVERIFY(rail.showsPlaying());
        QCOMPARE(rail.sectionText(), QStringLiteral("Section 1 of 5"));
        QVERIFY(!rail.transport()->previousButton()->hasAction());
        QVERIFY(rail.transport()->nextButton()->hasAction());

        // Indexes are zero-based, so 4 is the last of five sections: the next button loses its
        // action and the previous one gains it.
        rig.platform->emitIndex(4);
        QCOMPARE(rail.sectionText(), QStringLiteral("Section 5 of 5"));
        QVERIFY(rail.transport()->previousButton()->hasAction());
        QVERIFY(!rail.transport()->nextButton()->hasAction());
        // A disabled side button shows no tooltip; an enabled one names its skip.
        QVERIFY(rail.transport()->nextButton()->toolTip().isEmpty());
        QCOMPARE(rail.transport()->previousButton()->toolTip(), QStringLiteral("Previous section"));

        // Index 9 lies past the five sources; the text must stay at the last section and not read
        // "Section 10 of 5".
        rig.platform->emitIndex(9);
        QCOMPARE(rail.sectionText(), QStringLiteral("Section 5 of 5"));

        // The next section seeks the queue to index + 1.
        rig.platform->emitIndex(1);
        tap(rail.transport()->nextButton());
        // The check is retried while events are processed, so the seek may arrive after the tap
        // has returned.
        QTRY_VERIFY(!rig.platform->seeks.isEmpty());
        QCOMPARE(rig.platform->seeks.last().second, std::optional<int>(2));
    }

    void aSingleSourceShowsNoSectionLine()
    {
        RailRig rig;
        ReaderRailPlayer rail(*rig.store, confessionRail());
        rail.show();
        // The ::modern id passes the rail's isActive, so the playing view does appear; with one
        // source there is nothing to count or skip to, hence the empty text and two buttons
        // without actions.
        rig.play(kConfessionTrack + QStringLiteral("::modern"), 1);
        QVERIFY(rail.showsPlaying());
        QCOMPARE(rail.sectionText(), QString());
        QVERIFY(!rail.transport()->previousButton()->hasAction());
        QVERIFY(!rail.transport()->nextButton()->hasAction());
    }

    void closeStopsAndAnotherDocumentStaysIdle()
    {
        RailRig rig;
        int listens = 0;
        ReaderRailPlayer rail(*rig.store, confessionRail(&listens));
        rail.show();
        tap(rail.listenButton());
        QCOMPARE(listens, 1);

        // The store now has a current track, but its id fails isActive, so the rail must judge by
        // the id and not by whether something is playing.
        rig.play(QStringLiteral("letter:screwtape"), 3);
        QVERIFY(!rail.showsPlaying());
        QVERIFY(!rail.idleView()->isHidden());

        rig.play(kConfessionTrack, 5);
        QVERIFY(rail.showsPlaying());
        QCOMPARE(rail.closeButton()->spokenLabel(), QStringLiteral("Stop listening"));
        tap(rail.closeButton());
        // Closing must clear the store's track as well as the view, so the test waits for the
        // track to go before it checks the stop call and the idle view.
        QTRY_VERIFY(!rig.store->currentTrack().has_value());
        QVERIFY(rig.platform->calls.contains(QStringLiteral("stop")));
        QVERIFY(!rail.showsPlaying());
        QVERIFY(!rail.idleView()->isHidden());
        QVERIFY(rail.playingView()->isHidden());
    }

    void scrubberTimesAndContinuousSeeking()
    {
        RailRig rig;
        ReaderRailPlayer rail(*rig.store, confessionRail());
        rail.resize(300, 500);
        rail.show();
        rig.play(kConfessionTrack, 5);
        ScrubSlider *slider = rail.scrubber()->slider();
        // Until a duration arrives the slider's range ends at 1 and not at 0, while the duration
        // text still reads 00:00.
        QCOMPARE(slider->maximum(), qint64(1));
        QCOMPARE(rail.scrubber()->positionText(), QStringLiteral("00:00"));
        QCOMPARE(rail.scrubber()->durationText(), QStringLiteral("00:00"));

        rig.platform->emitDuration((3600 + 5 * 60 + 3) * 1000);
        QCOMPARE(rail.scrubber()->durationText(), QStringLiteral("05:03"));
        QCOMPARE(slider->maximum(), qint64((3600 + 5 * 60 + 3) * 1000));

        // Starting the drag drops earlier seeks, so the count of three below covers just the press
        // and the two moves.
        rig.platform->seeks.clear();
        const int y = slider->height() / 2;
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() / 4, y));
        for (const int x : {slider->width() / 3, slider->width() / 2}) {
            // A move event reports no button as its cause; the held left button goes in the
            // separate buttons argument, which is what marks this as a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), slider->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(slider, &move);
        }
        // Every change seeks, before the press ends.
        QTRY_COMPARE(rig.platform->seeks.size(), 3);
        QCOMPARE(rig.platform->seeks.last().first, slider->valueAt(slider->width() / 2));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y));
        // The release happens at the x of the last move, so the value doesn't change and no fourth
        // seek may follow.
        QCOMPARE(rig.platform->seeks.size(), 3);
    }

    void speedSheetRowsAndPick_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<QString>("checked");
        QTest::newRow("1.0") << 1.0 << QStringLiteral("1x");
        QTest::newRow("1.75") << 1.75 << QStringLiteral("1.75x");
        // 1.1 equals none of the six offered speeds, so no row is checked and the expected name is
        // empty.
        QTest::newRow("1.1 is offered nowhere") << 1.1 << QString();
    }
    void speedSheetRowsAndPick()
    {
        QFETCH(double, current);
        QFETCH(QString, checked);
        QWidget window;
        window.resize(480, 700);
        window.show();
        QList<double> picked;
        QStringList labels;
        QString checkedLabel;
        // The timer has to be set before the sheet is shown, because runWithin holds this function
        // until the sheet's task ends; the lambda runs meanwhile, reads the rows and taps one to
        // finish it.
        QTimer::singleShot(30, &window, [&] {
            auto *list = window.findChild<PlaybackSpeedList *>();
            QVERIFY(list);
            for (QWidget *row : list->rows())
                labels << row->objectName();
            checkedLabel = list->checkedRow() ? list->checkedRow()->objectName() : QString();
            // Rows count from 0, so row 3 is 1.5x, the single value the callback must receive.
            tap(list->rows().at(3));
        });
        runWithin(showPlaybackSpeedSheet(&window, [&](double speed) { picked << speed; }, current), 10s);
        QCOMPARE(labels, QStringList({"0.75x", "1x", "1.25x", "1.5x", "1.75x", "2x"}));
        QCOMPARE(checkedLabel, checked);
        QCOMPARE(picked, QList<double>({1.5}));
    }

    void screenshotIdleAndPlaying()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        RailRig rig;
        QWidget window;
        window.resize(600, 700);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        auto *row = new QHBoxLayout(&window);
        // With 24 at both edges and 24 between, the two equal columns get (600 - 72) / 2 = 264
        // units each.
        row->setContentsMargins(24, 24, 24, 24);
        row->setSpacing(24);
        // Both widgets share one store; this copy rejects every id, so it stays idle while its
        // neighbour plays the same track.
        ReaderRailDocument other = confessionRail();
        other.isActive = [](const std::optional<QString> &) { return false; };
        auto *idle = new ReaderRailPlayer(*rig.store, other);
        auto *playing = new ReaderRailPlayer(*rig.store, confessionRail());
        row->addWidget(idle, 1, Qt::AlignTop);
        row->addWidget(playing, 1, Qt::AlignTop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        rig.play(kConfessionTrack, 5);
        // These values put section 2 of 5 in the picture, at 04:18 of 12:40.
        rig.platform->emitIndex(1);
        rig.platform->emitDuration((12 * 60 + 40) * 1000);
        rig.platform->emitPosition((4 * 60 + 18) * 1000);
        QTRY_VERIFY(playing->showsPlaying());
        QVERIFY(waitUntilSettled(window));
        QVERIFY(!idle->showsPlaying());
        const QImage shot = window.grab().toImage();
        // A grab is measured in device pixels, so this size holds at a device pixel ratio of 1.
        QCOMPARE(shot.size(), QSize(600, 700));
        QVERIFY(shot.save(screenShotPath(QStringLiteral("rail-player-light-600x700.png"))));
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }
};

LECTORIO_TEST(ReaderRailPlayerTest)
#include "reader_rail_player_test.moc"
