/*
 * Checks the surfaces that show a playing track, namely the desktop panel, the toaster, the
 * controls and the scrub row, along with the plain functions behind their texts. Most widget tests
 * use a rig that joins a real playback store to a fake platform player: a track goes in through
 * play(), queue positions through the fake, and the surfaces are read after they react. The
 * controls and the scrub row take a state set by hand instead, with callbacks that record what was
 * pressed. Surfaces take references to the rig's parts, so the rig is declared before them.
 */
#include "support/fake_audio_queue_player.h"

#include "features/hymns/application/hymn_assistant_context.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/now_playing_labels.h"
#include "features/hymns/presentation/now_playing/desktop_now_playing_panel.h"
#include "features/hymns/presentation/now_playing/hymn_audio_toaster.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_controls.h"
#include "features/hymns/presentation/now_playing/hymn_scrub_row.h"
#include "features/hymns/presentation/now_playing/hymn_toaster_expand_handle.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "features/hymns/presentation/widgets/hymn_instrument_toggle.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/state/connectivity_store.h"
#include "support/scripted_connectivity_source.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "now_playing_test_routes.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// Members are destroyed in reverse order, so the player goes before the preferences and the
// artwork folder it was given. The platform pointer does not own the fake player; it points into
// the playback store and is valid only as long as that lives.
struct NowPlayingRig {
    test::TempPreferences prefs;
    QTemporaryDir artworkDir;
    test::FakeAudioQueuePlayer *platform = nullptr;
    std::unique_ptr<HymnAudioPlaybackStore> player;
    std::unique_ptr<ConnectivityStore> network;

    NowPlayingRig()
    {
        // The scripted source goes in before the connectivity store is built, so the store does
        // not start out on the machine's own network.
        ConnectivityService::instance().setSourceForTesting(std::make_shared<test::ScriptedConnectivitySource>());
        network = std::make_unique<ConnectivityStore>();
        auto owned = std::make_unique<test::FakeAudioQueuePlayer>();
        // The raw pointer must be taken before the move below, which leaves owned empty.
        platform = owned.get();
        player = std::make_unique<HymnAudioPlaybackStore>(std::move(owned), &prefs.store(), artworkDir.path());
    }
    // A destructor's body runs before its members are destroyed, so the test source leaves the
    // shared service while the network store and the player still exist.
    ~NowPlayingRig() { ConnectivityService::instance().setSourceForTesting(nullptr); }
    // Waits up to ten seconds for the play task, so the tests can look at the surfaces straight
    // after the call.
    void play(const HymnTrack &track) { test::runWithin(player->playTrack(track), 10s); }
};

// Makes a track of several parts, with no hymn id. Its own id, such as letter:doc, is what the
// download button's name falls back to.
HymnTrack queueTrack(const QString &kind, int sources, int startChapter = 0)
{
    HymnTrack track;
    track.id = kind + QStringLiteral(":doc");
    track.title = QStringLiteral("A ") + kind;
    track.kind = kind;
    track.startChapter = startChapter;
    for (int i = 0; i < sources; ++i)
        track.sources << QStringLiteral("/audio/%1-%2.mp3").arg(kind).arg(i);
    // With no sources, value() returns its second argument, so the track still has an audio
    // address while its queue is empty.
    track.audioUri = track.sources.value(0, QStringLiteral("/audio/one.mp3"));
    return track;
}

// The track id carries a suffix that the hymn id lacks, which lets a test see which of the two a
// surface uses. The author line is whatever the caller gives, a person or a hymnal and tune.
HymnTrack hymnTrack(int recordings, bool choir, const std::optional<QString> &author)
{
    HymnTrack track;
    track.id = QStringLiteral("o-god-our-help#inst");
    track.hymnId = QStringLiteral("o-god-our-help");
    track.title = QStringLiteral("O God, Our Help in Ages Past");
    track.kind = QStringLiteral("hymn");
    track.audioUri = QStringLiteral("/hymns/piano.mp3");
    track.isAiChoir = choir;
    track.author = author;
    track.instrument = QStringLiteral("Piano");
    const QStringList names{QStringLiteral("Piano"), QStringLiteral("Organ")};
    // There are two names, so recordings may be at most 2; names.at(i) would go out of range
    // beyond that. One recording gives just Piano, two give Piano and Organ.
    for (int i = 0; i < recordings; ++i)
        track.instrumentUrls.insert(names.at(i), QStringLiteral("/hymns/%1.mp3").arg(i));
    return track;
}

} // namespace

class NowPlayingSurfacesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void positionLabelsFollowTheQueue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("sources");
        QTest::addColumn<int>("startChapter");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        // The chapter is the start plus the index: 3 + 2 = 5. Indexes outside the queue are held
        // to its ends, so 9 in a queue of three counts as 2 and again gives 5, 7 of four gives
        // section 4, and -1 gives section 1.
        QTest::newRow("bible from chapter 3 at index 2") << "bible" << 3 << 3 << 2 << "Chapter 5";
        QTest::newRow("bible index past the queue") << "bible" << 3 << 3 << 9 << "Chapter 5";
        QTest::newRow("letter of 4 at index 7") << "letter" << 4 << 0 << 7 << "Section 4 of 4";
        QTest::newRow("confession at its first") << "confession" << 2 << 0 << -1 << "Section 1 of 2";
        QTest::newRow("no sources") << "journal" << 0 << 0 << 0 << "";
    }
    void positionLabelsFollowTheQueue()
    {
        QFETCH(QString, kind);
        QFETCH(int, sources);
        QFETCH(int, startChapter);
        QFETCH(int, index);
        QFETCH(QString, label);
        // value_or folds a missing label into an empty one, since the column holds a plain string.
        // The row without sources therefore accepts either.
        QCOMPARE(nowPlayingPositionLabel(queueTrack(kind, sources, startChapter), index).value_or(QString()), label);
    }

    void toasterSourceNamesTheChoirOrTheOneRecording()
    {
        // The track also has the instrument Piano, so this shows that the choir goes before the
        // instrument's name.
        QCOMPARE(toasterSourceText(hymnTrack(1, true, std::nullopt)),
                 std::optional<QString>(QStringLiteral("A.I. - rendered choir")));
        QCOMPARE(toasterSourceText(hymnTrack(1, false, std::nullopt)), std::optional<QString>(QStringLiteral("Piano")));
        // Two recordings: the pill names them.
        QCOMPARE(toasterSourceText(hymnTrack(2, false, std::nullopt)), std::nullopt);
        QCOMPARE(toasterSourceText(queueTrack(QStringLiteral("letter"), 2)), std::nullopt);
    }

    void artworkLoadsOnlyOverTheWebOrFromAssets()
    {
        QVERIFY(isLoadableArtworkReference(QStringLiteral("https://example.org/a.jpg")));
        QVERIFY(isLoadableArtworkReference(QStringLiteral("http://example.org/a.jpg")));
        QVERIFY(isLoadableArtworkReference(QStringLiteral("assets/images/app_v5.png")));
        QVERIFY(!isLoadableArtworkReference(QStringLiteral("file:///etc/passwd")));
        // A bare path has no web scheme and does not begin with assets/, so it is refused just
        // like the file: address above.
        QVERIFY(!isLoadableArtworkReference(QStringLiteral("/home/user/picture.png")));
        // Begins like an asset but climbs out of the folder, so checking the prefix alone would
        // let it through.
        QVERIFY(!isLoadableArtworkReference(QStringLiteral("assets/../../secret.png")));
        QVERIFY(!isLoadableArtworkReference(QStringLiteral("ftp://example.org/a.jpg")));
        // Three slashes leave the host empty. The scheme alone is not enough.
        QVERIFY(!isLoadableArtworkReference(QStringLiteral("https:///nohost.jpg")));
    }

    void assistantRequestSaysWhatIsKnown()
    {
        Hymn hymn;
        hymn.id = QStringLiteral("o-god-our-help");
        // The blanks at both ends must be gone from the summary, the prompt and the label below.
        hymn.title = QStringLiteral(" O God, Our Help in Ages Past ");
        hymn.author = QStringLiteral("Isaac Watts");
        hymn.yearWritten = 1708;
        hymn.meter = QStringLiteral("C.M.");
        hymn.firstLine = QStringLiteral("O God, our help in ages past,");
        // The track's author field holds the hymnal and tune here, while the person comes from the
        // hymn's own author field. The summary keeps them on separate lines.
        const HymnTrack track = hymnTrack(1, false, QStringLiteral("Trinity Hymnal · St. Anne"));
        const HymnAssistantRequest full =
            hymnAssistantRequest(track, hymn, {QStringLiteral("Providence"), QStringLiteral("Eternity")});
        const QStringList lines = full.context.summary.split(QLatin1Char('\n'));
        // Each known fact has a line, in this fixed order, and the topics are joined on the last
        // one.
        QCOMPARE(lines, (QStringList{QStringLiteral("Hymn: O God, Our Help in Ages Past"),
                                     QStringLiteral("Author: Isaac Watts"), QStringLiteral("Written: 1708"),
                                     QStringLiteral("Meter: C.M."),
                                     QStringLiteral("Hymnal · tune: Trinity Hymnal · St. Anne"),
                                     QStringLiteral("First line: O God, our help in ages past,"),
                                     QStringLiteral("Topics: Providence, Eternity")}));
        QCOMPARE(full.prompt,
                 QStringLiteral("Tell me the history of the hymn \"O God, Our Help in Ages Past\" by Isaac Watts. Who "
                                "wrote it and what occasioned it, the Scripture it draws on, what its key phrases "
                                "carry theologically, and how it came into congregational use."));
        QCOMPARE(full.context.label, QStringLiteral("O God, Our Help in Ages Past"));
        QCOMPARE(full.context.description,
                 QStringLiteral("the Now Playing score view for the hymn \"O God, Our Help in Ages Past\" by Isaac Watts"));
        QCOMPARE(full.context.inputHint, std::optional<QString>(QStringLiteral("Ask about this hymn…")));

        // Outside the catalogue: the track's title and author line, no by-author part.
        const HymnAssistantRequest bare = hymnAssistantRequest(track, std::nullopt, {});
        // Without the catalogue entry the lines for writer, year, meter, first line and topics
        // disappear instead of standing empty, and two remain.
        QCOMPARE(bare.context.summary, QStringLiteral("Hymn: O God, Our Help in Ages Past\n"
                                                      "Hymnal · tune: Trinity Hymnal · St. Anne"));
        QVERIFY(!bare.prompt.contains(QStringLiteral(" by ")));
        // The description ends at the title's closing quote, with no author after it. The track's
        // author line must not be taken for a person.
        QVERIFY(bare.context.description.endsWith(QStringLiteral("Past\"")));
    }

    void controlsShowTimesAndSeek()
    {
        // Both records are captured by reference in the state's callbacks, so they are declared
        // before the controls that hold them.
        QList<qint64> seeks;
        int toggles = 0;
        NowPlayingRig rig;
        HymnNowPlayingControls controls(*rig.network);
        controls.resize(400, 200);
        controls.show();
        HymnTransportState state{.track = hymnTrack(1, false, QStringLiteral("Isaac Watts")),
                                 .togglePlayPause = [&toggles] { ++toggles; },
                                 .seek = [&seeks](std::chrono::milliseconds at) { seeks << at.count(); }};
        controls.setState(state);
        // Unknown length: an empty slider and zero times.
        QCOMPARE(controls.slider()->maximum(), 1);
        QCOMPARE(controls.slider()->value(), 0);
        QCOMPARE(controls.positionText(), QStringLiteral("00:00"));
        QCOMPARE(controls.durationText(), QStringLiteral("00:00"));
        QCOMPARE(controls.subtitleText(), QStringLiteral("Piano · Isaac Watts"));

        // The hour is not shown: 62:05 reads 02:05; past the end the slider stands at the end.
        state.position = std::chrono::minutes(62) + std::chrono::seconds(5);
        state.duration = std::chrono::minutes(65);
        controls.setState(state);
        QCOMPARE(controls.positionText(), QStringLiteral("02:05"));
        state.position = std::chrono::minutes(70);
        controls.setState(state);
        // 70 minutes in a recording of 65 is held at the slider's maximum.
        QCOMPARE(controls.slider()->value(), controls.slider()->maximum());

        test::tap(controls.restartButton());
        // Restart has no callback of its own: it arrives as a seek to 0.
        QCOMPARE(seeks, QList<qint64>{0});
        test::tap(controls.playButton());
        QCOMPARE(toggles, 1);

        // Every step of a drag seeks.
        seeks.clear();
        ScrubSlider *slider = controls.slider();
        const int y = slider->height() / 2;
        // The press alone already seeks. With the three moves that makes at least four seeks,
        // which the count below expects; the release may add another.
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(20, y));
        for (int x : {60, 100, 140}) {
            // The event names the left button as held, which makes the move part of a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), slider->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(slider, &move);
        }
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(140, y));
        QVERIFY(seeks.size() >= 4);
        // The pointer goes steadily to the right, so a seek that went backwards would mean a wrong
        // conversion from x to time. The last must match the slider's own value for x = 140.
        QVERIFY(std::is_sorted(seeks.cbegin(), seeks.cend()));
        QCOMPARE(seeks.constLast(), slider->valueAt(140));

        // One recording: no pill; two: the pill switches the player's instrument.
        QVERIFY(!controls.instrumentToggle());
        QStringList chosen;
        state.track = hymnTrack(2, false, QStringLiteral("Isaac Watts"));
        state.selectInstrument = [&chosen](QString name) { chosen << name; };
        controls.setState(state);
        // Fetched after setState, because the pill exists only while the track has more than one
        // recording.
        HymnInstrumentToggle *pill = controls.instrumentToggle();
        QVERIFY(pill);
        // The names are in alphabetical order, not the order they were added, so segment 0 is
        // Organ while Piano is the current one. The click below therefore asks for a change.
        QCOMPARE(pill->instruments(), (QStringList{QStringLiteral("Organ"), QStringLiteral("Piano")}));
        QCOMPARE(pill->current(), QStringLiteral("Piano"));
        QTest::mouseClick(pill, Qt::LeftButton, {}, pill->segmentRect(0).center());
        QCOMPARE(chosen, QStringList{QStringLiteral("Organ")});
        state.track = hymnTrack(1, false, std::nullopt);
        controls.setState(state);
        QVERIFY(!controls.instrumentToggle());
    }

    void scrubRowTogglesAndShowsBothTimes()
    {
        int toggles = 0;
        HymnScrubRow row;
        row.setState({.playing = true,
                      .position = 65s,
                      .duration = 190s,
                      .togglePlayPause = [&toggles] { ++toggles; }});
        // 65 seconds read 01:05 and 190 seconds 03:10, on one line.
        QCOMPARE(row.timesText(), QStringLiteral("01:05 / 03:10"));
        QCOMPARE(row.playButton()->spokenLabel(), QStringLiteral("Pause"));
        test::tap(row.playButton());
        QCOMPARE(toggles, 1);
        // An empty state must clear the previous one: the button goes back to Play and the slider
        // to the range used for an unknown length.
        row.setState({});
        QCOMPARE(row.playButton()->spokenLabel(), QStringLiteral("Play"));
        QCOMPARE(row.slider()->maximum(), 1);
    }

    // A hymn not saved offers its download beside the panel's title and in
    // the toaster's header; the next track brings its own.
    void thePanelAndTheToasterOfferTheDownload()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        NowPlayingRig rig;
        // Waits for the store to report a connection, so the download checks start from a known
        // network state.
        QTRY_VERIFY(rig.network->isOnline());
        DesktopNowPlayingPanel panel(*rig.player, *rig.network, [](const QString &, QWidget *parent) {
            return new QWidget(parent);
        });
        panel.resize(440, 700);
        panel.show();
        std::unique_ptr<Router> pages = test::blankPagesRouter({{QStringLiteral("/hymns"), QStringLiteral("hymns")}},
                                                               QStringLiteral("/hymns"));
        // The host must be declared before the toaster, which is its child. The toaster is then
        // destroyed first and leaves its parent; the other way round, the host would delete a
        // widget that lives on the stack.
        QWidget host;
        host.resize(700, 1000);
        HymnAudioToaster toaster(*rig.player, *pages, *rig.network, &host);
        toaster.placeIn(QRect(0, 0, 700, 900));
        host.show();

        rig.play(hymnTrack(1, false, QStringLiteral("Isaac Watts")));
        QVERIFY(panel.controls());
        for (HymnDownloadButton *button : {panel.controls()->downloadButton(), toaster.card()->downloadButton()}) {
            QVERIFY(button);
            QTRY_VERIFY(button->isVisible());
            QCOMPARE(button->tip(), QStringLiteral("Download for offline"));
            // Keyed by the hymn, not by the recording's track.
            QCOMPARE(button->objectName(), QStringLiteral("HymnDownload:o-god-our-help"));
        }
        QCOMPARE(panel.controls()->downloadButton()->size(), QSize(38, 38));
        QCOMPARE(toaster.card()->downloadButton()->size(), QSize(32, 32));
        // A QPointer becomes null when its widget is deleted, so it can tell that the old button
        // is gone where a plain pointer would dangle.
        QPointer<HymnDownloadButton> first = panel.controls()->downloadButton();
        rig.play(queueTrack(QStringLiteral("letter"), 2));
        QVERIFY(!first);
        // A letter has no hymn id, so the button is keyed by the track's id.
        QCOMPARE(panel.controls()->downloadButton()->objectName(), QStringLiteral("HymnDownload:letter:doc"));
        QCOMPARE(toaster.card()->downloadButton()->objectName(), QStringLiteral("HymnDownload:letter:doc"));
    }

    // Each track played while the panel is on screen: the body and controls it builds are shown before any other turn.
    void aTrackPlayedShowsItsBodyTheTurnItStarts()
    {
        NowPlayingRig rig;
        DesktopNowPlayingPanel panel(*rig.player, *rig.network, [](const QString &, QWidget *parent) {
            return new QWidget(parent);
        });
        panel.resize(440, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Three kinds in a row make the panel replace its body each time while it is already
        // visible, the case where Qt leaves a new child hidden until it is shown.
        for (const QString &kind : {QStringLiteral("bible"), QStringLiteral("letter"), QStringLiteral("confession")}) {
            rig.play(queueTrack(kind, 3));
            QVERIFY2(panel.body()->isVisible(), qPrintable(kind + QStringLiteral(": the body arrived hidden")));
            // A confession comes without controls, so null is allowed here.
            if (panel.controls())
                QVERIFY2(panel.controls()->isVisible(), qPrintable(kind + QStringLiteral(": the controls arrived hidden")));
        }
    }

    void panelShowsTheQueueAndCollapsesOnStop()
    {
        NowPlayingRig rig;
        // Records each call of the body builder, to show below which tracks use it. It is captured
        // by reference and so is declared before the panel.
        QStringList confessionBodies;
        DesktopNowPlayingPanel panel(*rig.player, *rig.network, [&confessionBodies](const QString &trackId, QWidget *parent) {
            confessionBodies << trackId;
            auto *body = new QWidget(parent);
            body->setObjectName(QStringLiteral("confession-body"));
            return body;
        });
        panel.resize(440, 700);
        panel.show();
        QVERIFY(!panel.present());

        rig.play(queueTrack(QStringLiteral("bible"), 4, 3));
        // Reports a queue position as the platform player would. With a start at chapter 3 that
        // makes chapter 5, so the index has passed through the store to the panel.
        rig.platform->emitIndex(2);
        QVERIFY(panel.present());
        auto *body = qobject_cast<DesktopNowPlayingQueueBody *>(panel.body());
        QVERIFY(body);
        QCOMPARE(body->positionText(), QStringLiteral("Chapter 5"));
        QVERIFY(panel.controls());
        QCOMPARE(panel.controls()->titleText(), QStringLiteral("A bible"));

        rig.play(queueTrack(QStringLiteral("letter"), 4));
        // Past the last of four sections, so the label stays at the fourth.
        rig.platform->emitIndex(7);
        QCOMPARE(qobject_cast<DesktopNowPlayingQueueBody *>(panel.body())->positionText(),
                 QStringLiteral("Section 4 of 4"));
        rig.play(queueTrack(QStringLiteral("journal"), 0));
        // An empty queue still gets the queue body, just without a position. If the body were of
        // another type the cast would give null.
        QCOMPARE(qobject_cast<DesktopNowPlayingQueueBody *>(panel.body())->positionText(), QString());

        // A confession brings its own transport: no controls follow its body.
        rig.play(queueTrack(QStringLiteral("confession"), 3));
        // One entry after four tracks: the bible, the letter and the journal were shown without
        // calling the builder.
        QCOMPARE(confessionBodies, QStringList{QStringLiteral("confession:doc")});
        QCOMPARE(panel.body()->objectName(), QStringLiteral("confession-body"));
        QVERIFY(!panel.controls());

        QCOMPARE(panel.stopButton()->spokenLabel(), QStringLiteral("Stop"));
        test::tap(panel.stopButton());
        // Stopping runs as a task, so the track is waited for. Once it is gone the panel must
        // already have collapsed.
        QTRY_VERIFY(!rig.player->currentTrack());
        QVERIFY(!panel.present());
    }

    void toasterShowsEveryKindButBible()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        // The setting is process-wide. The guard puts it back even when a failed check returns
        // early from the test, and the hop test below needs motion switched on.
        const auto motionBack = qScopeGuard([] { MotionPreference::instance().setAnimationsDisabled(false); });
        NowPlayingRig rig;
        std::unique_ptr<Router> pages = test::blankPagesRouter(
            {{QStringLiteral("/hymns"), QStringLiteral("hymns")}, {QStringLiteral("/now-playing"), QStringLiteral("now-playing")}},
            QStringLiteral("/hymns"));
        Router &router = *pages;
        QWidget host;
        host.resize(700, 1000);
        HymnAudioToaster toaster(*rig.player, router, *rig.network, &host);
        toaster.placeIn(QRect(0, 0, 700, 900));
        host.show();

        rig.play(queueTrack(QStringLiteral("bible"), 2, 1));
        // The toaster is offered the track but stays away, so a passage being read aloud brings up
        // no card.
        QVERIFY(!toaster.present());

        rig.play(queueTrack(QStringLiteral("letter"), 2));
        QVERIFY(toaster.present());
        HymnToasterCard *card = toaster.card();
        // With nothing to open for a letter, the card has no handle, ignores taps and offers no
        // question button. The tap below must leave the location unchanged.
        QVERIFY(!card->expandHandle());
        QVERIFY(!card->tapOpens());
        QVERIFY(!card->askButton());
        // A margin of 6 on both sides of 700 leaves 688. The lower edge stands at 900, the end of
        // the area given to placeIn and not of the host, which is 1000 tall.
        QCOMPARE(toaster.geometry(), QRect(6, 900 - toaster.height(), 688, toaster.height()));
        test::tap(card);
        QCOMPARE(router.location(), QStringLiteral("/hymns"));

        // A hymn's card opens the now-playing screen, from its handle or anywhere on it.
        rig.play(hymnTrack(1, true, QStringLiteral("Isaac Watts")));
        // Taken again because a new track brings a new card.
        card = toaster.card();
        QVERIFY(card->expandHandle());
        QCOMPARE(card->expandHandle()->accessibleName(), QStringLiteral("Open Sheet music & lyrics"));
        QCOMPARE(card->secondLineText(), QStringLiteral("A.I. - rendered choir  ·  Isaac Watts"));
        QVERIFY(card->showsChoirIcon());
        QVERIFY(card->askButton());
        // Motion reduced: the arrow never hops.
        QVERIFY(!card->expandHandle()->nudgeStarted());
        QCOMPARE(card->expandHandle()->arrowLift(), 0.0);
        test::tap(card->expandHandle());
        QCOMPARE(router.location(), QStringLiteral("/now-playing"));
        router.go(QStringLiteral("/hymns"));
        // Beside the music note, on no button of the card.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(14, card->expandHandle()->geometry().bottom() + 16));
        QCOMPARE(router.location(), QStringLiteral("/now-playing"));

        // Two recordings and no choir: only the author line.
        HymnTrack organAndPiano = hymnTrack(2, false, QStringLiteral("Isaac Watts"));
        // A different id and audio address make this another track for the player, although the
        // hymn id stays the same.
        organAndPiano.id = QStringLiteral("our-god-our-help-again#inst");
        organAndPiano.audioUri = QStringLiteral("/hymns/again.mp3");
        // A freed card's address can be reused by its successor: watch the old one go.
        const QPointer<HymnToasterCard> previous = card;
        rig.play(organAndPiano);
        // Waits for both things: a card is there and the old one is deleted. Until then
        // toaster.card() might still return the previous one.
        QTRY_VERIFY(toaster.card() && !previous);
        card = toaster.card();
        // With two recordings toasterSourceText gives nothing, so the author stands alone with no
        // separator before it.
        QCOMPARE(card->secondLineText(), QStringLiteral("Isaac Watts"));
        QVERIFY(!card->showsChoirIcon());
        QVERIFY(card->instrumentToggle());

        test::tap(card->stopButton());
        QTRY_VERIFY(!rig.player->currentTrack());
        QTRY_VERIFY(!toaster.present());
    }

    void expandHandleHopsThreeTimes()
    {
        // The first fifth of the cycle is rest, and 0.1 lies inside it, so the lift is exactly
        // zero.
        QCOMPARE(HymnToasterExpandHandle::arrowLiftAt(0.1), 0.0);
        QCOMPARE(HymnToasterExpandHandle::arrowLiftAt(1.0), 0.0);
        // The middle of the first hop of the last four fifths: t = 0.5.
        QVERIFY(qAbs(HymnToasterExpandHandle::arrowLiftAt(0.2 + 0.8 / 6) - 3.0) < 1e-9);
        // Between the second and third hops the arrow touches down.
        QVERIFY(qAbs(HymnToasterExpandHandle::arrowLiftAt(0.2 + 0.8 * 2 / 3)) < 1e-6);
        // Three hops share the last 0.8, about 0.267 each. The second runs from 0.467 to 0.733, so
        // its middle is 0.6, where the lift peaks at 3. The check above takes its end, 0.733,
        // where rounding may leave a trace, hence the wider tolerance.
        QVERIFY(qAbs(HymnToasterExpandHandle::arrowLiftAt(0.6) - 3.0) < 1e-9);
        HymnToasterExpandHandle handle(QStringLiteral("Sheet music & lyrics"), [] {});
        handle.show();
        QVERIFY(handle.nudgeStarted());
        // Showing the handle starts the motion, but the lift stays at zero through the opening
        // rest, so it is waited for.
        QTRY_VERIFY(handle.arrowLift() > 0);
    }
};

LECTORIO_TEST(NowPlayingSurfacesTest)
#include "now_playing_surfaces_test.moc"
