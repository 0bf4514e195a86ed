/*
 * Follows the words for love through two places in the app, first the study opened by holding a
 * word in the Bible reader, then that word's page in the Lexicon. One long slot clicks through
 * both, reads the state of the widgets and saves a picture at each stop. The order matters, since
 * each step starts from the screen and tab the one before left: the tab chosen for "loved" is the
 * one "gave" must open on. Content arrives while the test runs, so lookups are polled and pointers
 * are often fetched again after a click.
 */
#include "journey_boot.h"
#include "journey_lexicon.h"
#include "journey_reader.h"

#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_connections_list.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_connections_rows.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_tab.h"
#include "features/lexicon/presentation/widgets/lexeme_family_section.h"
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_text_button.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "features/lexicon/presentation/widgets/root_family_row.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The window may hold several cards, hidden ones among them, so the first visible one is taken.
// Null means none is showing yet, which lets callers poll it.
WordRenderingsMapCard *shownMapCard(QWidget &window)
{
    for (WordRenderingsMapCard *card : window.findChildren<WordRenderingsMapCard *>())
        if (card->isVisible())
            return card;
    return nullptr;
}

// Accepts a null card, so the result of shownMapCard can be passed straight in. Null comes back
// for a missing card, a card without tabs and a tab that is hidden or absent, so a single wait
// covers all of these.
QWidget *segmentOf(WordRenderingsMapCard *card, const QString &label)
{
    if (!card || !card->tabs())
        return nullptr;
    for (SegmentedTabButton *button : card->tabs()->buttons())
        if (button->option().label == label && button->isVisible())
            return button;
    return nullptr;
}

// Accepts a null page and treats a hidden tab as absent, so a tab built earlier but not in view
// does not count.
LexemeConnectionsTab *pageConnections(LexemeScreen *page)
{
    auto *tab = page ? page->findChild<LexemeConnectionsTab *>() : nullptr;
    return tab && tab->isVisible() ? tab : nullptr;
}

} // namespace

// The reader's study of "loved" in John 3:16 shows its renderings card with
// three tabs and the word's connections map; the Lexicon's page of ἀγάπη
// shows its connections as a map and as a list, and its root family under
// ἀγαπάω with ἀγάπη marked.
class LexemeOrbitJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The journey is a local here, so it lives for this one slot and every step below has to stay
    // inside it.
    void connectionsFromTheReaderAndThePage()
    {
        const std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();

        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Bible")));
        BibleScreen *reader = nullptr;
        // A shown reader may still be empty; a verse count above zero says that the chapter has
        // arrived and a verse can be picked.
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16));
        // The reader is fetched again, now as the one showing John 3:16, and this pointer serves
        // all the reader steps below.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)) && pagesSettledIn(window), 20000);
        // The text can be on screen before its words are known to the word layer. The hold on
        // "loved" waits until the layer reports it as a lexical word of this verse.
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16, QStringLiteral("loved"), 0),
            30000);
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved")));
        // Waiting for one tab by its label covers both the card's appearance and the building of
        // its tabs, so the card can be used without a null check afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(segmentOf(shownMapCard(window), QStringLiteral("Root family")), 30000);
        WordRenderingsMapCard *card = shownMapCard(window);
        QCOMPARE(card->tabLabels(), (QStringList{"Renderings", "Connections", "Root family"}));
        QVERIFY(scrollIntoViewOnWindow(window, card->tabs()));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-renderings-map-loved-1280x800.png")));

        // Its connections: the compact map with its way to the Lexicon.
        JOURNEY_CLICK_FOUND(window, [&] { return segmentOf(shownMapCard(window), QStringLiteral("Connections")); });
        QTRY_COMPARE(shownMapCard(window)->shownTab(), RenderingsTab::connections);
        LexemeOrbitPanel *readerMap = nullptr;
        // Finding the panel is not enough: its graph, button and camera are read below, so the
        // wait goes on until its state is ready.
        QTRY_VERIFY_WITH_TIMEOUT((readerMap = shownMapCard(window)->findChild<LexemeOrbitPanel *>())
                                     && readerMap->state() == LexemeOrbitState::ready,
                                 30000);
        // In the reader the map offers a button that leads on to the Lexicon; on the Lexicon's own
        // page, further down, the same panel must have none.
        QVERIFY(readerMap->openButton());
        QVERIFY(scrollIntoViewOnWindow(window, readerMap->openButton()));
        // While the camera is in flight the map is still moving, so the picture waits until there
        // is no flight left.
        QTRY_VERIFY_WITH_TIMEOUT(!readerMap->mapPanel()->mapView()->camera().flight() && pagesSettledIn(window), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-connections-loved-1280x800.png")));
        // The node "w" stands for the studied word. Its sublabel starts with the short number G25,
        // while the family rows below give the same word as G0025, padded to four digits.
        QCOMPARE(readerMap->graph()->byId(QStringLiteral("w"))->sublabel.left(3), QStringLiteral("G25"));

        // Its root family: ἀγαπάω is the root itself, marked as this word.
        QVERIFY(scrollIntoViewOnWindow(window, segmentOf(shownMapCard(window), QStringLiteral("Root family"))));
        // This click also sets up the later check on "gave", because it is the last tab chosen on
        // this card.
        JOURNEY_CLICK_FOUND(window, [&] { return segmentOf(shownMapCard(window), QStringLiteral("Root family")); });
        RootFamilyTab *readerFamily = nullptr;
        // The list can exist before its rows do. Calling first() on an empty list is not allowed,
        // so the wait includes a row.
        QTRY_VERIFY_WITH_TIMEOUT((readerFamily = shownMapCard(window)->findChild<RootFamilyTab *>()) && readerFamily->list()
                                     && !readerFamily->list()->rows().isEmpty(),
                                 20000);
        QCOMPARE(readerFamily->list()->rows().first()->member().strong, QStringLiteral("G0025"));
        QVERIFY(readerFamily->list()->rows().first()->isCurrent());

        // Another word opens on the tab last chosen.
        const QPointer<WordRenderingsMapCard> lovedCard = shownMapCard(window);
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16, QStringLiteral("gave"), 0),
            30000);
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("gave")));
        // While the old card is still shown the two pointers are equal and the wait goes on. Once
        // it is gone the QPointer is null, and any card shown differs from it.
        QTRY_VERIFY_WITH_TIMEOUT(shownMapCard(window) && shownMapCard(window) != lovedCard.data(), 30000);
        // The remembered choice is there at once, but the tab on display may follow later, so the
        // first is compared directly and the second is polled.
        QCOMPARE(shownMapCard(window)->storedTab(), RenderingsTab::family);
        QTRY_COMPARE(shownMapCard(window)->shownTab(), RenderingsTab::family);

        // The Lexicon's love set, ἀγάπη's page and its "Connections" tab.
        JOURNEY_CHECK(openLoveSetWord(*journey, window, QStringLiteral("G0026")));
        LexemeScreen *page = nullptr;
        // The page can be on screen before its entry is published, and its tabs are used only
        // after that.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<LexemeScreen>(window)) && page->published() && pagesSettledIn(window),
                                 20000);
        // Index 2 is taken only when the bar has its four buttons; until then the lookup gives
        // null. This is the "Connections" tab, which the code knows as LexemeTab::map.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            return page->tabBar() && page->tabBar()->buttons().size() == 4 ? page->tabBar()->buttons().at(2) : nullptr;
        });
        QTRY_COMPARE(page->currentTab(), LexemeTab::map);
        LexemeConnectionsTab *connections = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((connections = pageConnections(page)) && connections->orbitPanel()
                                     && connections->orbitPanel()->state() == LexemeOrbitState::ready,
                                 30000);
        LexemeOrbitPanel *map = connections->orbitPanel();
        // The counterpart of the check in the reader: this panel is already in the Lexicon, so it
        // has no button leading there.
        QVERIFY(!map->openButton());
        // The height belongs to the widget around the map view, and differs by place: 420 here and
        // 360 for the family map at the end.
        QCOMPARE(map->mapPanel()->mapView()->parentWidget()->height(), 420);
        // The map's opening flight has landed.
        QTRY_VERIFY_WITH_TIMEOUT(!map->mapPanel()->mapView()->camera().flight() && pagesSettledIn(window), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("lexicon-g26-connections-map-1280x800.png")));

        // The same connections as a list: "love" first with its verses, ἀγαπάω among the related words.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            // The tab is looked up at the moment of the click, and a null result says that it is
            // not in view.
            LexemeConnectionsTab *tab = pageConnections(page);
            return tab ? tab->toggle()->listPill() : nullptr;
        });
        LexemeConnectionsList *list = nullptr;
        // The tab is fetched again after the switch, and its list is polled until it exists, so
        // the checks below never read an old pointer.
        QTRY_VERIFY_WITH_TIMEOUT((connections = pageConnections(page)) && (list = connections->list()), 30000);
        QVERIFY(!list->connections().renderings.isEmpty());
        // The curly quotes are part of the label, so a plain "love" would not match.
        QCOMPARE(list->connections().renderings.first().node.label, QStringLiteral("\u201Clove\u201D"));
        QVERIFY(!list->connections().renderings.first().passages.isEmpty());
        QStringList related;
        // Related nodes may carry other kinds of payload or no route. Those are skipped, and the
        // routes that remain, such as /lexicon/G0025, are joined into the failure text.
        for (const OrbitNode &node : list->connections().related)
            if (const auto *info = orbitPayloadAs<OrbitInfoPayload>(node.payload); info && info->route)
                related << *info->route;
        QVERIFY2(related.contains(QStringLiteral("/lexicon/G0025")), qPrintable(related.join(QLatin1Char(' '))));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("lexicon-g26-connections-1280x800.png")));

        // The overview's root family: ἀγαπάω at its root, ἀγάπη marked and not a control.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            // Index 0 is the overview. The test for an empty bar comes first because at(0) needs a
            // button to return.
            return page->tabBar() && !page->tabBar()->buttons().isEmpty() ? page->tabBar()->buttons().at(0) : nullptr;
        });
        QTRY_COMPARE(page->currentTab(), LexemeTab::overview);
        RootFamilyList *family = nullptr;
        // findChild also returns hidden widgets, so visibility is part of the wait, as is a first
        // row to read.
        QTRY_VERIFY_WITH_TIMEOUT((family = page->findChild<RootFamilyList *>()) && family->isVisible()
                                     && !family->rows().isEmpty(),
                                 30000);
        QCOMPARE(family->rows().first()->member().strong, QStringLiteral("G0025"));
        QVERIFY(family->rows().first()->detail().contains(QStringLiteral("root")));
        // Stays null when no row has the number G0026, which is why the check after the loop tests
        // the pointer before it reads the row.
        RootFamilyRow *agape = nullptr;
        for (RootFamilyRow *row : family->rows())
            if (row->member().strong == QStringLiteral("G0026"))
                agape = row;
        QVERIFY(agape && agape->isCurrent() && !agape->pressable());
        QVERIFY(scrollIntoViewOnWindow(window, family));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("lexicon-g26-root-family-1280x800.png")));

        // The same family as a map around ἀγαπάω.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            // The family tab has its own toggle between list and map, separate from the one on the
            // connections tab.
            auto *tab = page->findChild<RootFamilyTab *>();
            return tab && tab->isVisible() ? tab->toggle()->mapPill() : nullptr;
        });
        RootFamilyOrbitPanel *familyMap = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((familyMap = page->findChild<RootFamilyTab *>()->orbitPanel()) && familyMap->isVisible(),
                                 20000);
        // In this graph the nodes are named by their padded numbers, so the root is G0025 and the
        // page's word is G0026; the connections map names its word "w" instead.
        QCOMPARE(familyMap->graph()->rootId(), QStringLiteral("G0025"));
        // A colour being set on its node is how the map marks the word whose page is open.
        QVERIFY(familyMap->graph()->byId(QStringLiteral("G0026"))->color);
        QCOMPARE(familyMap->mapPanel()->mapView()->parentWidget()->height(), 360);
        // Shot in view once the family map's opening flight has landed, so its nodes are drawn.
        QVERIFY(scrollIntoViewOnWindow(window, familyMap));
        QTRY_VERIFY_WITH_TIMEOUT(!familyMap->mapPanel()->mapView()->camera().flight() && pagesSettledIn(window), 10000);
        QVERIFY(journey->saveScreen(QStringLiteral("lexeme-orbit")));
    }
};

// The stage name must match the one listed for the journey below.
LECTORIO_JOURNEY_STAGE("lexeme-orbit", LexemeOrbitJourney)
namespace {
// Registers a journey of one stage as the program starts; the constant is there for its
// initialiser.
const bool kLexemeOrbitJourney = registerJourney("lexeme-orbit", {QStringLiteral("lexeme-orbit")});
} // namespace

#include "lexeme_orbit_journey_test.moc"
