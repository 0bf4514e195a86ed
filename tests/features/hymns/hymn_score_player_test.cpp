// The score player's controls and body: the transport's times and slider,
// the speed labels and sheet, the "Piano"/"Organ" choice, the header's
// toggles, and the player's choice between score, words and placeholder.

#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/application/score_player_controller.h"
#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/hymns/presentation/widgets/hymn_score_speed_button.h"
#include "features/hymns/presentation/widgets/hymn_score_transport.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QFile>
#include <QScrollArea>
#include <QWheelEvent>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The path starts from the LECTORIO_ASSETS environment variable. A file that cannot be opened
// gives an empty string instead of an error, so a wrong folder shows up later, in the checks of
// the test that asked for it.
QString sampleFileText(const QString &name)
{
    QFile file(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/hymns/sample/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The point is in the widget's own coordinates, which lets a test hit one segment of a choice that
// is a single widget.
void clickAt(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// Ctrl and the wheel: the desktop's pinch.
void wheelWithControl(QWidget *widget, int delta)
{
    const QPointF at(10, 10);
    // The delta goes into the angle, where 120 stands for one notch of a usual wheel; the pixel
    // delta stays empty.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

// Tests that click or turn the wheel first show their widget and wait until it is exposed, so that
// it has its layout when the pointer arrives. Objects handed over by reference or pointer, such as
// the stores, are declared before the widget and so outlive it.
class HymnScorePlayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timesAndSpeedLabels_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("75 s") << qint64(75'000) << "1:15";
        // Minutes run on past 59 and no hours appear: 3725 s are 62 * 60 + 5. Fractions of a
        // second are cut off, not rounded, and negative times count as zero.
        QTest::newRow("3725 s") << qint64(3'725'000) << "62:05";
        QTest::newRow("under a second") << qint64(999) << "0:00";
        QTest::newRow("negative") << qint64(-5'000) << "0:00";
    }
    void timesAndSpeedLabels()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(HymnScoreTransport::_fmt(ms), text);
        // A whole speed drops its decimals, others keep just the digits they need.
        QCOMPARE(HymnScoreSpeedButton::label(1.0), QStringLiteral("1×"));
        QCOMPARE(HymnScoreSpeedButton::label(0.75), QStringLiteral("0.75×"));
        QCOMPARE(HymnScoreSpeedButton::label(3.0), QStringLiteral("3×"));
        QCOMPARE(HymnScoreSpeedButton::label(1.1), QStringLiteral("1.1×"));
        QCOMPARE(HymnScoreSpeedButton::label(0.25), QStringLiteral("0.25×"));
    }

    void theSpeedSheetMarksOnlyAnOfferedSpeed()
    {
        QList<double> picked;
        HymnScoreSpeedList list(1.0, [&picked](double rate) { picked.append(rate); });
        // The chips carry their label as object name, so the tests find a speed by the text the
        // user sees.
        QCOMPARE(list.chips().size(), 8);
        QVERIFY(list.selectedChip());
        QCOMPARE(list.selectedChip()->objectName(), QStringLiteral("1×"));
        // 1.1 has a valid label but no chip among the eight, so nothing is marked, not even the
        // nearest speed.
        HymnScoreSpeedList odd(1.1, {});
        QVERIFY(!odd.selectedChip());
        list.resize(400, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QWidget *three = list.chips().last();
        QCOMPARE(three->objectName(), QStringLiteral("3×"));
        clickAt(three, three->rect().center());
        QCOMPARE(picked, QList<double>{3.0});
    }

    void theTransportWaitsForTheDurationAndOffersPianoAndOrgan()
    {
        QStringList chosen;
        QList<qint64> seeks;
        // This first state has no duration and lists an instrument that the choice does not show.
        // The callbacks record into the two lists above.
        HymnScoreTransport transport({.instruments = {QStringLiteral("Piano"), QStringLiteral("Acappella")},
                                      .currentInstrument = QStringLiteral("Acappella")},
                                     {.onSeek = [&seeks](qint64 ms) { seeks.append(ms); },
                                      .onSelectInstrument = [&chosen](QString label) { chosen.append(label); }});
        transport.resize(460, 90);
        transport.show();
        QVERIFY(QTest::qWaitForWindowExposed(&transport));
        QVERIFY(!transport.slider()->isEnabled());
        QCOMPARE(transport.timesText(), QStringLiteral("0:00 / 0:00"));
        HymnScoreInstrumentChoice *choice = transport.instrumentChoice();
        QCOMPARE(HymnScoreInstrumentChoice::labels(), (QStringList{QStringLiteral("Piano"), QStringLiteral("Organ")}));
        QVERIFY(choice->isSegmentEnabled(QStringLiteral("Piano")));
        // A segment is enabled when its name is among the instruments given. Organ is missing
        // here, so the click on it below must leave no trace in chosen, while the one on Piano
        // does.
        QVERIFY(!choice->isSegmentEnabled(QStringLiteral("Organ")));
        clickAt(choice, choice->segmentRect(1).center());
        clickAt(choice, choice->segmentRect(0).center());
        QCOMPARE(chosen, QStringList{QStringLiteral("Piano")});

        // setState brings the duration, which wakes the slider. 75 s of 200 s read as 1:15 / 3:20.
        transport.setState({.positionMs = 75'000, .durationMs = 200'000,
                            .instruments = {QStringLiteral("Piano")}, .currentInstrument = QStringLiteral("Piano"),
                            .rate = 1.25});
        QVERIFY(transport.slider()->isEnabled());
        QCOMPARE(transport.timesText(), QStringLiteral("1:15 / 3:20"));
        QCOMPARE(transport.speedButton()->text(), QStringLiteral("1.25×"));
        ScrubSlider *slider = transport.slider();
        // The middle of the slider stands for half of 200000 ms. The tolerance of 2000 ms is one
        // percent of the range and absorbs the whole-pixel position.
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
        QVERIFY(!seeks.isEmpty());
        QVERIFY(qAbs(seeks.last() - 100'000) < 2'000);
    }

    void theHeaderOffersWhatItIsGiven()
    {
        int asked = 0;
        // The header shows what its input supports: a single verse gives no verse text, and a
        // callback left empty gives no button.
        HymnScoreHeader bare({.verse = 1, .verseCount = 1});
        QCOMPARE(bare.verseText(), QString());
        QVERIFY(!bare.lyricsButton() && !bare.fullscreenButton() && !bare.askButton());

        HymnScoreHeader shown({.verse = 2, .verseCount = 3, .lyricsShown = true, .onToggleLyrics = [] {},
                               .onToggleFullscreen = [] {}, .fullscreen = false, .onAsk = [&asked] { ++asked; }});
        QCOMPARE(shown.verseText(), QStringLiteral("Verse 2 of 3"));
        QCOMPARE(shown.lyricsButton()->toolTip(), QStringLiteral("Hide lyrics"));
        QCOMPARE(shown.fullscreenButton()->toolTip(), QStringLiteral("Fullscreen"));
        QVERIFY(shown.askButton());
        QCOMPARE(shown.askButton()->width(), 30);
        QCOMPARE(shown.askButton()->toolTip(), QStringLiteral("Ask about this hymn"));

        // The tooltips name what a press would do, not the present state: with hidden lyrics the
        // button offers to show them.
        HymnScoreHeader hidden({.lyricsShown = false, .onToggleLyrics = [] {}, .onToggleFullscreen = [] {},
                                .fullscreen = true});
        QCOMPARE(hidden.lyricsButton()->toolTip(), QStringLiteral("Show lyrics"));
        QCOMPARE(hidden.fullscreenButton()->toolTip(), QStringLiteral("Exit fullscreen"));
    }

    void theBodyFallsBackToWordsThenToANote()
    {
        TempPreferences prefs;
        HymnPreferencesStore store;
        const std::optional<HymnScoreMap> sample = _parseScoreMap(sampleFileText(QStringLiteral("tismid.scoremap.json")));
        QVERIFY(sample);
        // A map without cursor points does not count as a score, even though the SVG is still
        // there. This copy drives the fallbacks below.
        HymnScoreMap noCursor = *sample;
        noCursor.cursor.clear();
        const QString svg = sampleFileText(QStringLiteral("tismid.svg"));

        HymnScorePlayerContent score(svg, sample, std::nullopt, nullptr, 1, true, &store);
        QVERIFY(score.scoreView());
        HymnScorePlayerContent words(svg, noCursor, QStringLiteral("1\nO God our help\nin ages past"), nullptr, 1, true,
                                     &store);
        QVERIFY(!words.scoreView());
        QVERIFY(words.lyricsView());
        // Lyrics of nothing but spaces count as none, which leaves the placeholder.
        HymnScorePlayerContent nothing(svg, noCursor, QStringLiteral("   "), nullptr, 1, true, &store);
        QVERIFY(!nothing.lyricsView());
        QVERIFY(nothing.findChild<QWidget *>(QStringLiteral("HymnScoreNotYet")));

        // Without cursor points: the words, one verse, no lyrics toggle.
        HymnScorePlayerNative player({.svg = svg, .map = noCursor, .lyrics = QStringLiteral("Words"), .passes = 3},
                                     store, std::make_unique<FakeAudioQueuePlayer>(), &prefs.store());
        // Three passes alone bring no verse counter: without a usable score the header stays
        // plain.
        QVERIFY(!player._hasScore());
        QCOMPARE(player.header()->verseText(), QString());
        QVERIFY(!player.header()->lyricsButton());
        QVERIFY(!player.transport());
    }

    void thePlayerTogglesLyricsAndWidensTheZoomInFullScreen()
    {
        TempPreferences prefs;
        HymnPreferencesStore store;
        int toggled = 0;
        auto fake = std::make_unique<FakeAudioQueuePlayer>();
        // The player takes ownership of the fake. This pointer lets the test send playback events
        // and is valid as long as the player lives.
        FakeAudioQueuePlayer *audio = fake.get();
        HymnScorePlayerNative player({.svg = sampleFileText(QStringLiteral("tismid.svg")),
                                      .map = _parseScoreMap(sampleFileText(QStringLiteral("tismid.scoremap.json"))),
                                      .sources = {{QStringLiteral("Piano"), QUrl(QStringLiteral("file:///p.mp3"))}},
                                      .passes = 3,
                                      .onToggleFullscreen = [&toggled] { ++toggled; }},
                                     store, std::move(fake), &prefs.store());
        player.resize(900, 700);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        QCOMPARE(audio->sourcesSet.size(), 1);
        QVERIFY(player.transport());
        QCOMPARE(player.header()->verseText(), QStringLiteral("Verse 1 of 3"));
        // With a length of 90 s three equal passes take 30 s each, so 45 s falls in the second,
        // from 30 to 60 s.
        audio->emitDuration(90'000);
        audio->emitPosition(45'000);
        QCOMPARE(player.header()->verseText(), QStringLiteral("Verse 2 of 3"));
        QCOMPARE(player.transport()->timesText(), QStringLiteral("0:45 / 1:30"));
        QCOMPARE(player.zoomGesture()->maxZoom(), 1.0);
        // Two notches down divide the zoom by 1.1 twice: 1 / 1.21, about 0.826. The stored value
        // is awaited because it need not be written during the event itself.
        wheelWithControl(player.content()->scoreView()->scrollArea()->viewport(), -240);
        QTRY_VERIFY(qAbs(store.scoreZoom() - 1.0 / 1.21) < 0.001);
        // Ten notches up would give about 0.826 * 2.59 = 2.14, so the result shows the limit of
        // 1.0 outside full screen.
        wheelWithControl(player.content()->scoreView()->scrollArea()->viewport(), 1200);
        QTRY_COMPARE(store.scoreZoom(), 1.0);

        tap(player.header()->lyricsButton());
        QTRY_VERIFY(!player.showsLyrics());
        QCOMPARE(player.header()->lyricsButton()->toolTip(), QStringLiteral("Show lyrics"));
        // A tap needs a button that is on screen, so the test waits for it after the lyrics have
        // been toggled.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(player.header()->fullscreenButton()), 15000);
        tap(player.header()->fullscreenButton());
        QCOMPARE(toggled, 1);
        // The callback given above just counts, so the test does the owner's part and sets the
        // mode itself.
        player.setFullscreen(true);
        QCOMPARE(player.zoomGesture()->maxZoom(), 3.0);
        // Twenty notches would reach about 6.7 from 1.0 and are held at the wider limit of 3.0.
        wheelWithControl(player.content()->scoreView()->scrollArea()->viewport(), 2400);
        QTRY_COMPARE(store.scoreZoom(), 3.0);
        QCOMPARE(player.header()->fullscreenButton()->toolTip(), QStringLiteral("Exit fullscreen"));
        // No position was sent since 45 s, so the verse must have survived the change of mode.
        QCOMPARE(player.header()->verseText(), QStringLiteral("Verse 2 of 3"));
    }
};

LECTORIO_TEST(HymnScorePlayerTest)
#include "hymn_score_player_test.moc"
