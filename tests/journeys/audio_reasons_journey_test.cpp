/*
 * Three journeys drive the booted program through its window and check what a listener is told
 * when something cannot be played. Two run on a machine without audio output and expect a snack
 * bar naming that reason; the third boots with a FakeAudioDevice and expects a creed's reader to
 * offer no Listen. Each class boots once in initTestCase and keeps its Journey until
 * cleanupTestCase. The helpers that open a reader return null when a step on the way fails, so a
 * test verifies the pointer before using it.
 */
#include "journey_audio.h"
#include "journey_boot.h"
#include "journey_letters.h"
#include "journey_reader.h"

#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "features/letters/presentation/screens/letter_reader_screen.h"
#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QLineEdit>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The message of the snack bar shown over the window, once one is.
QString audioSnackShown(QWidget &window)
{
    // Assigned inside the wait's condition, so the bar read below is the one the last poll saw,
    // with no second lookup that could come after the bar has gone.
    SnackBar *bar = nullptr;
    // On a timeout the caller still gets a text, so its QCOMPARE fails showing that text beside
    // the expected message instead of reading through a null bar.
    if (!QTest::qWaitFor([&] { return (bar = SnackBar::shownOver(&window)); }, 30000))
        return QStringLiteral("(no message shown)");
    return bar->message();
}

// A letter's reader, opened from its card on the Letters tab.
LetterReaderScreen *openLetter(Journey &journey, const QString &title)
{
    MainWindow &window = journey.window();
    if (!journey.clickRailEntry(QStringLiteral("Letters")).isEmpty())
        return nullptr;
    // A lookup rather than a kept pointer: every poll, the scroll and the click find the card
    // afresh, so a page that rebuilds its cards meanwhile leaves nothing stale here.
    const auto card = [&] { return letterCardNaming(window, title); };
    if (!QTest::qWaitFor([&] { return card() && pagesSettledIn(window); }, 30000) || !scrollIntoViewOnWindow(window, card()))
        return nullptr;
    if (!clickDrawnFound(window, card).isEmpty())
        return nullptr;
    LetterReaderScreen *reader = nullptr;
    // The assignment comes first in the condition: a null reader ends the test there, and isDone()
    // and data() are then asked of the widget found in the same poll.
    QTest::qWaitFor([&] {
        return (reader = shownWidgetOf<LetterReaderScreen>(window)) && reader->isDone() && reader->data()
            && pagesSettledIn(window);
    }, 30000);
    return reader;
}

// A creed's reader, found by its name in the Creeds tab's search.
ConfessionReaderScreen *openCreed(Journey &journey, const QString &typed, const QString &documentId)
{
    MainWindow &window = journey.window();
    if (!journey.clickRailEntry(QStringLiteral("Creeds")).isEmpty())
        return nullptr;
    ConfessionsScreen *tab = nullptr;
    // The search pill is used only once the tab has its discover view. The click on the field
    // comes before the typing because the keys go to the window, not to a named widget.
    if (!QTest::qWaitFor([&] { return (tab = shownWidgetOf<ConfessionsScreen>(window)) && tab->discoverView(); }, 30000)
        || !clickDrawn(window, tab->searchPill()->field()).isEmpty())
        return nullptr;
    typeOnWindow(window, typed);
    const auto card = [&]() -> QWidget * {
        if (!tab->searchView())
            return nullptr;
        // The match is by document id, not by title, because the typed text may bring up several
        // creeds. The click is aimed at the InteractiveCard inside the emblem card. Until the
        // search view and a visible match exist the lookup gives null.
        for (ConfessionEmblemCard *shown : tab->searchView()->cards())
            if (shown->isVisible() && shown->document().meta.id == documentId)
                return shown->findChild<InteractiveCard *>();
        return nullptr;
    };
    if (!clickDrawnFound(window, card).isEmpty())
        return nullptr;
    ConfessionReaderScreen *reader = nullptr;
    // Comparing the route's documentId keeps a reader of some other creed from being taken for the
    // one just clicked.
    QTest::qWaitFor([&] {
        return (reader = shownWidgetOf<ConfessionReaderScreen>(window)) && reader->isLoaded()
            && reader->route().documentId == documentId && pagesSettledIn(window);
    }, 30000);
    return reader;
}

} // namespace

// What the local server speaks, on a machine with no audio output (a journey's
// machine has none): the reader's Play says why nothing sounds.
class BiblePlayNoDeviceJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The precondition of the whole class: with an output device the chapter could really play
        // and the expected message would not come. A failure in initTestCase keeps Qt Test from
        // running the test functions.
        QVERIFY(!hasAudioOutputDevice());
        QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content)));
    }
    void cleanupTestCase() { _journey.reset(); }

    void theReadersPlaySaysThereIsNoAudioDevice()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("psalms"), 117, 1));
        // The pointer is taken again after the pick, since the screen found before it need not be
        // the one now showing Psalm 117:1.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), 117, 1)), 20000);
        // Found by the name "Listen" on each call, so the same lambda serves to click the control
        // now and to tell later that it is offered again.
        const auto play = [&] { return shownControlNamed(window, QStringLiteral("Listen")); };
        QTRY_VERIFY_WITH_TIMEOUT(play() && pagesSettledIn(window), 20000);
        JOURNEY_CLICK_FOUND(window, play);
        // The message is read straight after the click, before the slower steps, because the bar
        // leaves by itself; the last line of this test waits for that.
        QCOMPARE(audioSnackShown(window), QStringLiteral("Couldn't play this chapter: no audio output device."));
        QVERIFY(saveSettledShot(window, QStringLiteral("audio-no-device-reader-1280x800.png")));
        // Listening ended: the reader offers Listen again.
        QTRY_VERIFY_WITH_TIMEOUT(play(), 10000);
        QVERIFY(journey.saveScreen(QStringLiteral("bible-play-no-device")));
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 10000);
    }

private:
    std::unique_ptr<Journey> _journey;
};

// The same on a letter: its Listen says why nothing sounds.
class LetterListenNoDeviceJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!hasAudioOutputDevice());
        QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content)));
    }
    void cleanupTestCase() { _journey.reset(); }

    void aLettersListenSaysThereIsNoAudioDevice()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        LetterReaderScreen *reader = openLetter(journey, QStringLiteral("Philemon"));
        QVERIFY(reader);
        // Listen sits in the rail player when the reader has one and is otherwise the reader's own
        // button. The cast gives both branches of the conditional the common type QWidget *.
        QWidget *listen = reader->railPlayer() ? reader->railPlayer()->listenButton()
                                               : static_cast<QWidget *>(reader->listenButton());
        QVERIFY(listen && scrollIntoViewOnWindow(window, listen));
        JOURNEY_CLICK(window, listen);
        QCOMPARE(audioSnackShown(window), QStringLiteral("Couldn't play this letter: no audio output device."));
        // A reader without a rail player passes here, as it has no playing state of that kind to
        // show.
        QVERIFY(!reader->railPlayer() || !reader->railPlayer()->showsPlaying());
        QVERIFY(journey.saveScreen(QStringLiteral("letter-listen-no-device")));
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 10000);
    }

private:
    std::unique_ptr<Journey> _journey;
};

// The same server on a machine that can play: a creed it has no recording of
// (the Apostles' Creed answers 404) says so instead of playing silence.
class CreedListen404Journey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The fake device has to exist before the boot, so that the program starts on a machine
        // that can play. The optional lets its lifetime begin and end at chosen points rather than
        // with the test object.
        _device.emplace();
        QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content)));
    }
    void cleanupTestCase()
    {
        // The journey goes first, so the program is gone before the device it was booted with.
        _journey.reset();
        _device.reset();
    }

    // Nothing is offered that cannot be had: the reader learns the server lacks the recording
    // and offers no Listen and no narration download for it.
    void aCreedTheServerHasNoRecordingOfOffersNoListen()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        ConfessionReaderScreen *reader = openCreed(journey, QStringLiteral("apostles"), QStringLiteral("apostles-creed"));
        QVERIFY(reader);
        // Polled rather than checked once, because the reader may need the server's answer before
        // it knows there is no recording. Both places for Listen must be empty, and the reader is
        // looked up again in each poll.
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<ConfessionReaderScreen>(window)) && !reader->railPlayer()
                                     && !reader->listenButton() && pagesSettledIn(window),
                                 20000);
        // The object name is spelled out in full, creed id included. A lookup that expects nothing
        // also passes when the name no longer matches, so a renaming of that control has to be
        // carried over to this string.
        QCOMPARE(window.findChild<QWidget *>(QStringLiteral("ConfessionOffline:narration:apostles-creed")), nullptr);
        // No player at all is as good a result as players without a source: the loop then has
        // nothing to check.
        for (FakeAudioQueuePlayer *player : _device->players)
            QVERIFY2(player->sourcesSet.isEmpty(), "the player was handed a recording the server lacks");
        QVERIFY(journey.saveScreen(QStringLiteral("creed-listen-404")));
    }

private:
    std::unique_ptr<Journey> _journey;
    // Declared after _journey, so plain member destruction would drop the device first; the resets
    // in cleanupTestCase set the opposite order.
    std::optional<FakeAudioDevice> _device;
};

// The stage names given here are the same strings that the registerJourney lists below use, so a
// stage is renamed in both places together.
LECTORIO_JOURNEY_STAGE("bible-play-no-device", BiblePlayNoDeviceJourney)
LECTORIO_JOURNEY_STAGE("letter-listen-no-device", LetterListenNoDeviceJourney)
LECTORIO_JOURNEY_STAGE("creed-listen-404", CreedListen404Journey)
namespace {
// These constants exist for their initialisers, which register the journeys during static
// initialisation, before main runs.
const bool kBiblePlayNoDevice = registerJourney("bible-play-no-device", {QStringLiteral("bible-play-no-device")});
const bool kLetterListenNoDevice = registerJourney("letter-listen-no-device", {QStringLiteral("letter-listen-no-device")});
const bool kCreedListen404 = registerJourney("creed-listen-404", {QStringLiteral("creed-listen-404")});
}
#include "audio_reasons_journey_test.moc"
