/*
 * Takes one booted window through three listening scenes: a letter's narration followed by its
 * author's letters, a spoken Bible chapter, and a change of tab while that chapter plays. Steps go
 * through the window's own controls, and results are read from two sides: the widgets on show and
 * the players the fake device has collected. The scenes share the journey and the device. Qt Test
 * runs them in declaration order, and the third starts from the chapter the second left playing.
 */
#include "journey_audio.h"
#include "journey_boot.h"
#include "journey_letters.h"
#include "journey_reader.h"

#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/letters/presentation/screens/drawer_letters_screen.h"
#include "features/letters/presentation/screens/letter_reader_screen.h"
#include "features/letters/presentation/screens/letters_by_author_screen.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "features/letters/presentation/widgets/reader/letter_narration_controls.h"
#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "shared/widgets/text/kit_text.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/page_stack.h"
#include "shared/widgets/shell/shell_audio_surface.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/function_event_filter.h"
#include "support/test_registry.h"

#include <QScopeGuard>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The first item of the latest source any player was given, as a URL.
QString latestSource(const QList<FakeAudioQueuePlayer *> &players)
{
    // Goes by place in the list, not by time: the last player whose newest set has items wins.
    // With a player A given a clip and a later player B given nothing, B is passed over and A's
    // clip is returned; once B has a clip, B's is returned even if A gets another afterwards.
    for (qsizetype i = players.size() - 1; i >= 0; --i)
        if (!players[i]->sourcesSet.isEmpty() && !players[i]->sourcesSet.last().isEmpty())
            return players[i]->sourcesSet.last().first().url.toString();
    // An empty string means no player has a source, and it fails the endsWith checks below.
    return {};
}

// The first player in list order that is playing, or null when the device is silent. The last
// scene relies on that null to show that playback ended.
FakeAudioQueuePlayer *playingPlayer(const QList<FakeAudioQueuePlayer *> &players)
{
    for (FakeAudioQueuePlayer *player : players)
        if (player->playing())
            return player;
    return nullptr;
}

QString joinedNumbers(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(QStringLiteral(", "));
}

} // namespace

// What the local server speaks (as `run.sh --local-backend` starts it): a
// sample letter's narration and a KJV chapter, played on a fake audio device
// that plays nothing but reports where it is.
class OfferedListeningJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The device has to be in place before the window boots, so that the players the app
        // creates are the fake ones.
        _device.emplace();
        QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content)));
    }
    void cleanupTestCase()
    {
        // The reverse of the set-up: the window goes first, while the device its players belong to
        // still exists.
        _journey.reset();
        _device.reset();
    }

    void aSampleLetterIsNarratedThenItsAuthorsLettersOpen()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Letters")));
        // A function rather than a pointer, so each look searches the window afresh and a list
        // rebuilt while loading leaves no stale card behind.
        const auto philemon = [&] { return letterCardNaming(window, QStringLiteral("Philemon")); };
        QTRY_VERIFY_WITH_TIMEOUT(philemon() && pagesSettledIn(window), 30000);
        QVERIFY(saveSettledShot(window, QStringLiteral("letters-from-local-server-1280x800.png")));
        QVERIFY(scrollIntoViewOnWindow(window, philemon()));
        JOURNEY_CLICK_FOUND(window, philemon);
        LetterReaderScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<LetterReaderScreen>(window)) && reader->isDone() && reader->data()
                                     && pagesSettledIn(window),
                                 30000);
        QCOMPARE(reader->letterId(), QStringLiteral("kjv-philemon"));

        // Its narration: one spoken clip per paragraph, from the server's letter audio.
        QWidget *listen = reader->railPlayer() ? reader->railPlayer()->listenButton()
                                               : static_cast<QWidget *>(reader->listenButton());
        // The button comes from the rail player when the reader has one, otherwise from the reader
        // itself. A null from either ends the test here, before the click.
        QVERIFY(listen && scrollIntoViewOnWindow(window, listen));
        JOURNEY_CLICK(window, listen);
        QTRY_VERIFY2_WITH_TIMEOUT(playingPlayer(_device->players), qPrintable(latestSource(_device->players)), 30000);
        // Only the end of the address is compared, so the check does not depend on the host and
        // port the local server runs at.
        QVERIFY2(latestSource(_device->players).endsWith(QStringLiteral("/storage/v1/object/public/letter-audio/kjv-philemon/s1.1.mp3")),
                 qPrintable(latestSource(_device->players)));
        // The whole letter is queued in one go: the last set given to the player holds 25 clips,
        // and s1.1 is the first of them.
        QCOMPARE(playingPlayer(_device->players)->sourcesSet.last().size(), 25);
        // Passes at once for a reader without a rail player, which has no such state to show.
        QTRY_VERIFY(reader->railPlayer() ? reader->railPlayer()->showsPlaying() : true);
        QVERIFY(saveSettledShot(window, QStringLiteral("letter-narration-local-1280x800.png")));

        // Letters by author: the Letters tab's authors view, then Paul's letters.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Letters")));
        DrawerLettersScreen *tab = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tab = shownWidgetOf<DrawerLettersScreen>(window)) && tab->filterButton()
                                     && pagesSettledIn(window),
                                 20000);
        JOURNEY_CLICK(window, tab->filterButton());
        const auto authorsChoice = [&]() -> QWidget * {
            // Hidden cells of the same name are passed over, so the click lands on one the user
            // could see.
            for (QWidget *cell : window.findChildren<QWidget *>(QStringLiteral("LettersFilterCell:Authors")))
                if (cell->isVisible())
                    return cell;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(authorsChoice() && pagesSettledIn(window), 10000);
        JOURNEY_CLICK_FOUND(window, authorsChoice);
        const auto paul = [&]() -> QWidget * {
            QWidget *card = window.findChild<QWidget *>(QStringLiteral("LetterAuthorCard:Paul the Apostle"));
            return card && card->isVisible() ? card : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(paul() && pagesSettledIn(window), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, paul()));
        JOURNEY_CLICK_FOUND(window, paul);
        LettersByAuthorScreen *byAuthor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((byAuthor = shownWidgetOf<LettersByAuthorScreen>(window)) && !byAuthor->isLoading()
                                     && pagesSettledIn(window),
                                 20000);
        QStringList ids = byAuthor->shownLetterIds();
        // Sorting makes the comparison independent of the order the screen lists the letters in.
        ids.sort();
        QCOMPARE(ids, (QStringList{"kjv-philemon", "kjv-titus"}));
        QVERIFY(saveSettledShot(window, QStringLiteral("letters-by-author-local-1280x800.png")));
    }

    void aKjvChapterIsListenedToAndItsVersesFollow()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        QCOMPARE(reader->translationId(), QStringLiteral("kjv"));
        // Psalm 117 has just two verses, and the pill is checked on both of them below.
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("psalms"), 117, 1));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), 117, 1)), 20000);

        // The catalogue offers the KJV spoken, so the reader offers "Listen".
        const auto listen = [&] { return shownControlNamed(window, QStringLiteral("Listen")); };
        QTRY_VERIFY_WITH_TIMEOUT(listen() && pagesSettledIn(window), 20000);
        JOURNEY_CLICK_FOUND(window, listen);
        // Playing alone would prove little, because the scene before this one started a narration
        // on the same device. The wait therefore also asks for the chapter's own file.
        QTRY_VERIFY2_WITH_TIMEOUT(playingPlayer(_device->players)
                                      && latestSource(_device->players).endsWith(QStringLiteral("/bible-audio/kjv/psalms/117.mp3")),
                                  qPrintable(latestSource(_device->players)), 60000);

        // The player reports a place in the second verse's span of the served timing: the reader follows it.
        FakeAudioQueuePlayer *player = playingPlayer(_device->players);
        const auto pill = [&]() -> ReaderListenPill * {
            for (auto *shown : window.findChildren<ReaderListenPill *>())
                if (shown->isVisible())
                    return shown;
            return nullptr;
        };
        // Six seconds fits two verses of about three seconds each, so the 5000 ms reported next
        // lies within the clip as well as in the second verse.
        player->emitDuration(6000);
        // A spoken verse of this psalm takes about three seconds: 5 s is inside the second. Told
        // again at every look, as a playing device would, until the timing has come.
        QTRY_VERIFY2_WITH_TIMEOUT((player->emitPosition(5000), pill() && pill()->label() == QStringLiteral("Psalms 117:2")),
                                  qPrintable(pill() ? pill()->label() : QString()), 30000);
        // Going back to half a second shows that the label follows the reported place in both
        // directions and does not merely step forward.
        player->emitPosition(500);
        QTRY_COMPARE(pill()->label(), QStringLiteral("Psalms 117:1"));
        QVERIFY(saveSettledShot(window, QStringLiteral("bible-listening-local-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("offered-listening")));
    }

    // Leaving the Bible while its chapter plays ends the chapter: the page the rail opens shows at
    // its full width from its first turn, rather than beside a panel that then goes.
    void leavingTheBibleWhileListeningShowsTheNextTabAtItsWidth()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // Needs the state the scene above leaves: the Bible on show and its chapter playing. Run
        // by itself, this wait times out.
        QTRY_VERIFY_WITH_TIMEOUT(playingPlayer(_device->players) && pagesSettledIn(window), 20000);
        BibleScreen *reader = shownWidgetOf<BibleScreen>(window);
        QVERIFY(reader);
        // The tab's navigator and the page the reader stands on in it.
        QWidget *biblePage = reader;
        // Climbs from the reader to its ancestor that is a direct child of a PageStack. If there
        // is no such stack, the climb ends at the top widget, whose null parent makes the check on
        // navigator fail.
        while (biblePage->parentWidget() && !qobject_cast<PageStack *>(biblePage->parentWidget()))
            biblePage = biblePage->parentWidget();
        auto *navigator = qobject_cast<PageStack *>(biblePage->parentWidget());
        QVERIFY(navigator);

        // Every width each other page of the navigator has while it shows, from its Show event on.
        QHash<QWidget *, QList<int>> shownWidths;
        FunctionEventFilter watch([&](QObject *watched, QEvent *event) {
            auto *page = qobject_cast<QWidget *>(watched);
            if (!page || page == biblePage || page->parentWidget() != navigator)
                return;
            // The width at Show is the first one the user sees; later sizes count only while the
            // page is visible. A page resized from 700 to 1000 before it shows records just 1000,
            // but one resized after showing records both.
            if (event->type() == QEvent::Show)
                shownWidths[page] << page->width();
            else if (event->type() == QEvent::Resize && page->isVisible())
                shownWidths[page] << static_cast<QResizeEvent *>(event)->size().width();
        });
        // Installed on the application because the page to be watched may not exist until the rail
        // is clicked.
        qApp->installEventFilter(&watch);
        // A failing check returns from the test early, so removal is left to a guard. Being
        // declared last, it runs before the filter and the table it writes to are destroyed.
        auto unwatch = qScopeGuard([&] { qApp->removeEventFilter(&watch); });

        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Libraries")));
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<BibleScreen>(window) && pagesSettledIn(window), 20000);
        QVERIFY(!playingPlayer(_device->players));
        QVERIFY(!window.services()->hymnAudioPlaybackStore().currentTrack());
        QWidget *shown = navigator->currentPage();
        QVERIFY(shown && shown != biblePage && shown->isVisible());
        const QList<int> widths = shownWidths.value(shown);
        // Holds when every recorded width equals the final one: 1000, 1000 gives 2 of 2, while
        // 700, 1000 gives 1 of 2 and fails. A page that was never seen to show has an empty list,
        // which would match 0 of 0, hence the first condition.
        QVERIFY2(!widths.isEmpty() && widths.count(shown->width()) == widths.size(),
                 qPrintable(QStringLiteral("the Libraries page showed at widths %1, not only at %2")
                                .arg(joinedNumbers(widths))
                                .arg(shown->width())));
        // Compared with exactly zero, so a panel still part of the way through closing fails too.
        TabScaffold *tab = shownWidgetOf<TabScaffold>(window);
        QVERIFY(tab && tab->nowPlayingShown() == 0.0 && !tab->nowPlayingPanel()->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("libraries-after-listening-1280x800.png")));
    }

private:
    std::unique_ptr<Journey> _journey;
    std::optional<FakeAudioDevice> _device;
};

LECTORIO_JOURNEY_STAGE("offered-listening", OfferedListeningJourney)
namespace {
// The constant exists for its initialiser, which registers the journey during static
// initialisation, before any test runs. The name matches the stage declared above.
const bool kOfferedListeningJourney = registerJourney("offered-listening", {QStringLiteral("offered-listening")});
}
#include "offered_listening_journey_test.moc"
