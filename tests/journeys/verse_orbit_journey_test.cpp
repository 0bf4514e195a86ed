/*
 * Seeds a local server with letters that cite one verse, then opens that verse's orbit twice: in a
 * tall, narrow window while the letters request is held, to see the loading state, and at full
 * size once it is released, to see the finished map. The seeds and the hold must be in place
 * before the app boots, and the narrow sheet is closed before the release. Every layout change is
 * followed by a wait for motion to settle, and widgets are looked up again as the screens change.
 * The last part clicks a passage on the map and follows the card to it.
 */
#include "journey_boot.h"
#include "journey_orbit.h"
#include "journey_reader.h"

#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_verse_text.h"
#include "features/topic_orbit/presentation/widgets/verse_topic_orbit_card.h"
#include "local_backend.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The year is taken as Json so that a letter can go without one: nullptr is stored as a null
// year_written.
Json romansLetter(const std::string &id, const std::string &title, const std::string &author, Json year)
{
    return Json{{"id", id},           {"title", title},         {"author", author},
                {"year_written", year}, {"tradition", "Catholic"}, {"full_text_url", "https://example.org/" + id}};
}

// Cites a single verse, so verse_start and verse_end are the same: 8 and 28 give Romans 8:28
// alone. letterId has to match the id of a seeded letter for the two tables to join up.
Json romansCitation(const std::string &id, const std::string &letterId, const char *book, int chapter, int verse)
{
    return Json{{"id", id},           {"letter_id", letterId}, {"book_id", book},
                {"chapter_start", chapter}, {"verse_start", verse}, {"verse_end", verse}};
}

// Five letters by five authors cite Romans 8:28, one of them John 3:16 as well.
void seedRomansLetters(Journey &journey)
{
    auto &server = journey.backend().server();
    server.seedRows(QStringLiteral("letters_catalog"),
                    Json::array({romansLetter("athanasius-providence", "Festal Letter", "Athanasius of Alexandria", 397),
                                 romansLetter("gregory-providence", "To Leander", "Gregory the Great", 595),
                                 romansLetter("calvin-providence", "To the Faithful", "John Calvin", 1536),
                                 romansLetter("luther-providence", "To Melanchthon", "Martin Luther", 1521),
                                 romansLetter("elder-providence", "On All Things", "An Elder", nullptr)}));
    // Six rows but five letters: r3 and r6 belong to the same letter, and r6 cites another verse,
    // so the count expected for Romans 8:28 is 5.
    server.seedRows(QStringLiteral("letter_scripture_refs"),
                    Json::array({romansCitation("r1", "athanasius-providence", "romans", 8, 28),
                                 romansCitation("r2", "gregory-providence", "romans", 8, 28),
                                 romansCitation("r3", "calvin-providence", "romans", 8, 28),
                                 romansCitation("r4", "luther-providence", "romans", 8, 28),
                                 romansCitation("r5", "elder-providence", "romans", 8, 28),
                                 romansCitation("r6", "calvin-providence", "john", 3, 16)}));
}

// Hidden cards are passed over, since the search covers the whole widget tree. Null means none is
// visible yet, which lets the waits below simply ask again.
VerseTopicOrbitCard *shownOrbitCard(QWidget &window)
{
    for (VerseTopicOrbitCard *card : window.findChildren<VerseTopicOrbitCard *>())
        if (card->isVisible())
            return card;
    return nullptr;
}

// Accepts a null card and gives null as well while there is no map panel or the panel's card is of
// another type, so it can be polled during loading.
OrbitNodeCard *shownNodeCard(VerseTopicOrbitCard *card)
{
    return card && card->mapPanel() ? qobject_cast<OrbitNodeCard *>(card->mapPanel()->card()) : nullptr;
}

} // namespace

// Romans 8:28's sheet, its Topics tab: the verse's orbit of Nave's topics,
// their passages and the letters citing it; a passage's card with its KJV text.
class VerseOrbitJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void romansOrbitFromTheReader()
    {
        // The first-run mark goes into the same data path the Journey is then built on. The
        // Journey is made by hand here, not by bootPastFirstRun, because seeding and holding come
        // between its construction and its boot.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        seedRomansLetters(journey);
        // The letters are held unanswered: the card waits behind its spinner box meanwhile.
        local::LocalBackend &server = journey.backend().server();
        // Held before boot, so that no read of the citations can be answered ahead of the loading
        // checks.
        server.holdTable(QStringLiteral("letter_scripture_refs"), "GET");
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("romans"), 8, 28));
        // The reader is looked up again after each pick, since the screen showing the new verse
        // need not be the one the pick started from.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("romans"), 8, 28)) && pagesSettledIn(window),
                                 20000);
        // The taps below aim at "know", so the word layer must first list it as a lexical word of
        // this verse.
        QTRY_VERIFY_WITH_TIMEOUT(reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("romans"), 8,
                                                                   28, QStringLiteral("know"), 0),
                                 30000);

        // In a narrower, taller window the sheet rises from the bottom; its
        // orbit waits behind a spinner box while the letters are read.
        window.resize(820, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(window.width() == 820 && motionSettledIn(window), 10000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("romans"), 8, 28));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("romans"), 8, 28)) && pagesSettledIn(window),
                                 20000);
        JOURNEY_CHECK(tapWordOnWindow(window, *reader, QStringLiteral("romans:8:28"), QStringLiteral("know")));
        // The sheet rises from the bottom: its tabs are pressed once it stands.
        QTRY_VERIFY_WITH_TIMEOUT(shownVerseSheet(window) && motionSettledIn(window), 10000);
        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Topics")));
        VerseTopicOrbitCard *card = nullptr;
        // A visible spinner box alone could come before the request is sent; the held request
        // proves that the letters are what is being waited for.
        QTRY_VERIFY_WITH_TIMEOUT((card = shownOrbitCard(window)) && card->placeholder()->isVisible()
                                     && server.heldRequests(QStringLiteral("letter_scripture_refs"), "GET") > 0,
                                 20000);
        QCOMPARE(card->placeholder()->height(), VerseTopicOrbitCard::kHeight);
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-topic-orbit-card-loading-820x1000.png")));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            VerseSheetBody *sheet = shownVerseSheet(window);
            return sheet ? shownControlNamed(*sheet, QStringLiteral("Close")) : nullptr;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!shownVerseSheet(window) && motionSettledIn(window), 10000);
        // Released only with the narrow sheet gone, so the loaded card checked below is the one in
        // the inspector.
        server.releaseTable(QStringLiteral("letter_scripture_refs"), "GET");

        // At full size the sheet is the reader's inspector.
        window.resize(1280, 800);
        QTRY_VERIFY_WITH_TIMEOUT(window.width() == 1280 && motionSettledIn(window), 10000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("romans"), 8, 28));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("romans"), 8, 28)) && pagesSettledIn(window),
                                 20000);
        JOURNEY_CHECK(tapWordOnWindow(window, *reader, QStringLiteral("romans:8:28"), QStringLiteral("know")));
        // An open panel may still be changing its width, which would move the tabs away from under
        // the click.
        QTRY_VERIFY_WITH_TIMEOUT(shownVerseSheet(window) && reader->inspectorPanel()->isOpen()
                                     && !reader->inspectorPanel()->isResizing(),
                                 10000);
        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Topics")));
        QTRY_VERIFY_WITH_TIMEOUT((card = shownOrbitCard(window)) && card->mapPanel() && shownNodeCard(card), 30000);
        const OrbitGraphPtr graph = card->result()->graph;
        QCOMPARE(graph->root()->label, QStringLiteral("Romans 8:28"));
        QCOMPARE(card->result()->letterCount, 5);
        // The held request and the second opening must not make this card load more than once.
        QCOMPARE(card->loadCount(), 1);
        QVERIFY(card->result()->topicCount >= 1);
        QCOMPARE(shownNodeCard(card)->node().id, QStringLiteral("v"));
        QVERIFY(shownNodeCard(card)->texts().contains(card->footnote()));
        QString passage;
        // Keeps the first passage only: once the id is set, later passages no longer match.
        for (const OrbitNode &node : graph->nodes())
            if (node.kind == OrbitNodeKind::passage && passage.isEmpty())
                passage = node.id;
        QVERIFY2(!passage.isEmpty(), "the map shows no further passage");
        QVERIFY(scrollIntoViewOnWindow(window, card->mapPanel()->mapView()));

        // A click on the passage's pill: the card becomes the passage's, with its KJV text.
        JOURNEY_CLICK_ORBIT_NODE(window, card->mapPanel()->mapView(), passage);
        QTRY_VERIFY_WITH_TIMEOUT((card = shownOrbitCard(window)) && shownNodeCard(card)
                                     && shownNodeCard(card)->node().id == passage,
                                 10000);
        // Picking a node changes the card beside the map, not the map: the very same graph must
        // still be in place.
        QCOMPARE(card->result()->graph, graph);
        OrbitVerseText *text = nullptr;
        // The verse text can arrive after the card itself, so the wait is for words and not just
        // for the widget.
        QTRY_VERIFY_WITH_TIMEOUT((text = shownNodeCard(card)->findChild<OrbitVerseText *>()) && !text->shownText().isEmpty(),
                                 10000);
        QVERIFY(shownNodeCard(card)->action());
        QCOMPARE(shownNodeCard(card)->action()->label(), QStringLiteral("Read in Bible"));
        QVERIFY(scrollIntoViewOnWindow(window, shownNodeCard(card)));
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-topic-orbit-card-romans-8-28-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("verse-orbit")));
    }
};

LECTORIO_JOURNEY_STAGE("verse-orbit", VerseOrbitJourney)
namespace {
// Registration happens as a side effect of initialising this constant, with no call from the test
// class.
const bool kVerseOrbitJourney = registerJourney("verse-orbit", {QStringLiteral("verse-orbit")});
}
#include "verse_orbit_journey_test.moc"
