/*
 * One long journey walks the Bible tour's tap demo at /tour/bible: the word panel, the verse tabs
 * with the reference map, its statistics and the sample hymn, then the word panel and the
 * statistics again in a narrow window, and last the close button. Steps build on each other, since
 * the chosen word, the scope and the open tab carry over to the next one, so moving a step changes
 * what later ones find. Every audio player the program asks for is a fake whose calls are
 * recorded, which is how the demo is shown to stay silent.
 */
#include "journey_boot.h"

#include "app/lectorio_app.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/hymns/application/score_player_controller.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "features/onboarding/presentation/widgets/demo_hymn_preview.h"
#include "features/onboarding/presentation/widgets/demo_verse_card.h"
#include "features/onboarding/presentation/widgets/reference_map_demo.h"
#include "features/onboarding/presentation/widgets/statistics_radar_view.h"
#include "features/onboarding/presentation/widgets/tap_demo_lexicon_panel.h"
#include "features/onboarding/presentation/widgets/tap_demo_verse_tabs.h"
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "support/fake_audio_queue_player.h"
#include "support/pointed_backend.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Compares the whole token text, punctuation included: "Son," finds the word, "Son" would not. The
// first match wins when a word occurs more than once, and null means no such token.
_VerseWord *verseWord(WelcomeDemoSlide *slide, const QString &text)
{
    for (_VerseWord *word : slide->verseCard()->words())
        if (word->token().text == text)
            return word;
    return nullptr;
}

// Gives an empty string while no callout is shown, so it can be polled during a change of scope:
// QTRY_COMPARE just tries again.
QString lexiconSubtitle(WelcomeDemoSlide *slide)
{
    return slide->callout() ? slide->callout()->panel()->subtitle()->text() : QString();
}

// Null in the word scope, where the verse tabs do not exist, as well as for an unknown label.
// Callers therefore wait for verseTabs() first or poll this lookup itself.
SelectableChip *verseTab(WelcomeDemoSlide *slide, const QString &label)
{
    if (!slide->verseTabs())
        return nullptr;
    for (SelectableChip *tab : slide->verseTabs()->tabs())
        if (tab->label() == label)
            return tab;
    return nullptr;
}

} // namespace

// The Bible tour has no button: it opens at its address in the booted
// program, and is then driven by clicks where the window draws its controls.
class BibleTourJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTapDemoFromItsRoute()
    {
        // Declared before the factory guard and the journey, so it is destroyed after both: the
        // journey ends first, then the guard clears the factory, and only then does the list go
        // that the factory's lambda refers to.
        QList<FakeAudioQueuePlayer *> players;
        setMediaAudioQueuePlayerFactoryForTesting([&players] {
            auto player = std::make_unique<FakeAudioQueuePlayer>();
            // The list only notes the address; ownership leaves with the returned unique_ptr.
            players.append(player.get());
            return player;
        });
        const auto noPlayers = qScopeGuard([] { setMediaAudioQueuePlayerFactoryForTesting({}); });
        // Done before the boot, so that the program starts past its first run and not in the
        // onboarding.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // Stored before the boot, so the portrait is there whenever the program asks the server
        // for it.
        journey.backend().server().putObject(QStringLiteral("commentaries"),
                                             QStringLiteral("portraits/matthew-henry-128.jpg"), smallJpeg(),
                                             QStringLiteral("image/jpeg"));
        LectorioApp *app = journey.boot();
        QVERIFY(app);
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail() && pagesSettledIn(window), 30000);

        app->router().go(QStringLiteral("/tour/bible"));
        FeatureTourScreen *tour = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tour = shownWidgetOf<FeatureTourScreen>(window)) && pagesSettledIn(window), 20000);
        QCOMPARE(journey.location(), QStringLiteral("/tour/bible"));
        QCOMPARE(tour->topBar()->title()->text(), QStringLiteral("About Bible"));
        QVERIFY(!tour->footer());
        auto *slide = tour->findChild<WelcomeDemoSlide *>();
        QVERIFY(slide && slide->isVisible());
        // Nothing has been clicked yet: the demo opens with "world" already chosen.
        QCOMPARE(lexiconSubtitle(slide), QStringLiteral("The word \"world\" in John 3:16"));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-bible-word-1280x800.png")));

        // An underlined word, then a plain one, then back to the word.
        _VerseWord *son = verseWord(slide, QStringLiteral("Son,"));
        QVERIFY(scrollIntoViewOnWindow(window, son));
        JOURNEY_CLICK(window, son);
        QTRY_COMPARE(lexiconSubtitle(slide), QStringLiteral("The word \"Son\" in John 3:16"));
        JOURNEY_CLICK(window, verseWord(slide, QStringLiteral("God")));
        // The plain word moves the demo to the verse scope. Both conditions are awaited because
        // the steps below need the tabs themselves, not only the new scope.
        QTRY_VERIFY(slide->scope() == WordVerseScope::verse && slide->verseTabs());
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return slide->toggle()->segment(WordVerseScope::word); });
        // The subtitle says "Son" again, not the opening "world": the chosen word outlasts the
        // visit to the verse scope.
        QTRY_COMPARE(lexiconSubtitle(slide), QStringLiteral("The word \"Son\" in John 3:16"));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return slide->toggle()->segment(WordVerseScope::verse); });
        QTRY_VERIFY(slide->verseTabs());

        // References: the map, then its statistics radar.
        SelectableChip *references = verseTab(slide, QStringLiteral("References"));
        QVERIFY(scrollIntoViewOnWindow(window, references));
        JOURNEY_CLICK(window, references);
        ReferenceMapDemo *map = nullptr;
        QTRY_VERIFY((map = slide->findChild<ReferenceMapDemo *>()) && map->isVisible());
        QVERIFY(map->flow()->isRepeating());
        QVERIFY(scrollIntoViewOnWindow(window, map->graph()));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-bible-references-1280x800.png")));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return map->tabButton(ReferenceMapDemo::Tab::statistics); });
        StatisticsRadarView *radar = nullptr;
        // The cast gives null as long as the map's content is some other view, so this waits for
        // the radar to take its place.
        QTRY_VERIFY((radar = qobject_cast<StatisticsRadarView *>(map->content())) && radar->isVisible());
        QCOMPARE(map->caption()->text(), QStringLiteral("STATISTICS"));
        QVERIFY(scrollIntoViewOnWindow(window, radar->chart()));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-bible-statistics-1280x800.png")));
        _FilterPill *allusion = nullptr;
        for (_FilterPill *pill : radar->pills())
            if (pill->label() == QStringLiteral("Allusion"))
                allusion = pill;
        QVERIFY(allusion && scrollIntoViewOnWindow(window, allusion));
        JOURNEY_CLICK(window, allusion);
        // The expected caption differs from the label of the pill clicked; the two strings are not
        // meant to be equal.
        QTRY_COMPARE(radar->caption()->text(), QStringLiteral("CONNECTED BY PARALLEL"));

        // Hymns: the sample score, silent until play.
        SelectableChip *hymns = verseTab(slide, QStringLiteral("Hymns"));
        QVERIFY(scrollIntoViewOnWindow(window, hymns));
        JOURNEY_CLICK(window, hymns);
        DemoHymnPreview *preview = nullptr;
        // The preview can be there before its player, so both are awaited; the next line reads
        // through the player.
        QTRY_VERIFY_WITH_TIMEOUT((preview = slide->findChild<DemoHymnPreview *>()) && preview->player(), 10000);
        QVERIFY(!preview->player()->controller()->playing());
        QVERIFY(scrollIntoViewOnWindow(window, preview));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-bible-hymns-1280x800.png")));
        // A second look at silence: the controller's state above tells of this moment, the
        // recorded calls tell whether any player made since the boot was ever told to play.
        for (FakeAudioQueuePlayer *player : std::as_const(players))
            QVERIFY(!player->calls.contains(QStringLiteral("play")));

        // The word scope in a narrow window.
        QVERIFY(scrollIntoViewOnWindow(window, slide->toggle()));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return slide->toggle()->segment(WordVerseScope::word); });
        QTRY_VERIFY(slide->callout());
        window.resize(420, 860);
        // The resize reaches the tour through layout and events, hence the polling. The tour is
        // exactly as wide as the window, 420 of 420 here and 1280 of 1280 further down, so no rail
        // stands beside it.
        QTRY_VERIFY(tour->width() == 420);
        QVERIFY(scrollIntoViewOnWindow(window, slide->verseCard()));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-bible-word-420x860.png")));
        // The radar keeps its labels inside the narrow card.
        QVERIFY(scrollIntoViewOnWindow(window, slide->toggle()));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return slide->toggle()->segment(WordVerseScope::verse); });
        // The word scope took the tabs away, so they are awaited and looked up anew; pointers such
        // as references and hymns belong to the earlier visit.
        QTRY_VERIFY(verseTab(slide, QStringLiteral("References")));
        QVERIFY(scrollIntoViewOnWindow(window, verseTab(slide, QStringLiteral("References"))));
        JOURNEY_CLICK(window, verseTab(slide, QStringLiteral("References")));
        // The map and the radar are found again for the same reason: the earlier ones need not
        // have outlived the Hymns tab and the change of scope.
        QTRY_VERIFY((map = slide->findChild<ReferenceMapDemo *>()) && map->isVisible());
        QVERIFY(scrollIntoViewOnWindow(window, map->tabButton(ReferenceMapDemo::Tab::statistics)));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return map->tabButton(ReferenceMapDemo::Tab::statistics); });
        QTRY_VERIFY((radar = qobject_cast<StatisticsRadarView *>(map->content())) && radar->isVisible());
        QVERIFY(scrollIntoViewOnWindow(window, radar->chart()));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-bible-statistics-420x860.png")));
        // Back to the first size before closing, so that the screen saved at the end is taken in
        // the wide layout.
        window.resize(1280, 800);
        QTRY_VERIFY(tour->width() == 1280);

        JOURNEY_CLICK(window, tour->topBar()->closeButton());
        // Uses findChild rather than a search for a shown widget, so a tour that is merely hidden
        // does not pass: it has to be gone from the window's object tree.
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<FeatureTourScreen *>() && pagesSettledIn(window), 20000);
        // Only the start is compared, as the address may go on after "/bible".
        QVERIFY(journey.location().startsWith(QStringLiteral("/bible")));
        QVERIFY(journey.saveScreen(QStringLiteral("bible-tour")));
    }
};

LECTORIO_JOURNEY_STAGE("bible-tour", BibleTourJourney)
namespace {
// Registered through the constant's initialiser before main runs, under the stage name used just
// above.
const bool kBibleTourJourney = registerJourney("bible-tour", {QStringLiteral("bible-tour")});
}
#include "bible_tour_journey_test.moc"
