/*
 * Plays one journey through the booted window, from seeded rows on the local server to a letter's
 * card in the topic's orbit. The rows go in before boot, so the topic page loads its four letters
 * and one hymn from them, and the later checks rest on those counts. Clicks then lead from the
 * rail to the Grace tile, the "Connections" tab and the node of the earliest letter. The page's
 * parts may be built again while the journey runs, so small finders look them up at each poll
 * instead of holding a pointer. The stage is declared first and then listed under a journey name.
 */
#include "journey_boot.h"
#include "journey_orbit.h"
#include "journey_topics.h"

#include "features/topic_orbit/presentation/widgets/orbit_card_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_pill.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "features/topic_orbit/presentation/widgets/topic_orbit_section.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/widgets/detail/topic_related_layout.h"
#include "local_backend.h"
#include "services/topics/topic_associations_service.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The year is a Json value rather than a number so that a letter can go without one: 367 is stored
// as a number, nullptr as a JSON null.
Json graceLetter(const std::string &id, const std::string &title, const std::string &author, Json year)
{
    return Json{{"id", id}, {"title", title}, {"author", author}, {"year_written", year}, {"tradition", "Catholic"}};
}

// The kind is Json for the same reason as the year: a link can carry a word such as "definition",
// or null as g2 does.
Json graceLink(const std::string &id, const std::string &letterId, Json kind)
{
    return Json{{"id", id}, {"letter_id", letterId}, {"topic_id", "grace"}, {"attestation_kind", kind}};
}

// Call it before boot. What it seeds fixes numbers checked later: four linked letters give the
// page's letter count and the nodes up to "l:3", and the one linked hymn gives "h:0".
void seedGrace(Journey &journey)
{
    auto &server = journey.backend().server();
    server.seedRows(QStringLiteral("letters_catalog"),
                    Json::array({graceLetter("athanasius-grace", "Festal Letter", "Athanasius of Alexandria", 367),
                                 graceLetter("gregory-grace", "To Leander", "Gregory the Great", 595),
                                 graceLetter("calvin-grace", "To the Faithful", "John Calvin", 1536),
                                 graceLetter("elder-grace", "On Free Grace", "An Elder", nullptr)}));
    // Each link's letter_id must repeat an id of the catalogue rows above, since the link is what
    // ties a letter to the topic.
    server.seedRows(QStringLiteral("letter_topics"),
                    Json::array({graceLink("g1", "athanasius-grace", "definition"), graceLink("g2", "gregory-grace", nullptr),
                                 graceLink("g3", "calvin-grace", "word"), graceLink("g4", "elder-grace", "word")}));
    server.seedRows(QStringLiteral("hymn_catalog"),
                    Json::array({Json{{"id", "amazing-grace"}, {"title", "Amazing Grace"}, {"author", "John Newton"},
                                      {"hymnal_short_code", "TH"}, {"hymnal_tradition", "Reformed"}, {"kind", "hymn"},
                                      {"status", "approved"}}}));
    server.seedRows(QStringLiteral("hymn_topics"),
                    Json::array({Json{{"id", "gh1"}, {"hymn_id", "amazing-grace"}, {"topic_id", "grace"},
                                      {"attestation_kind", "word"}}}));
}

// A section that was replaced can still be a child of the window while hidden, so the first
// visible one is taken. Null when none is shown, which lets the callers poll with it.
TopicOrbitSection *shownSection(QWidget &window)
{
    for (TopicOrbitSection *section : window.findChildren<TopicOrbitSection *>())
        if (section->isVisible())
            return section;
    return nullptr;
}

} // namespace

// Grace's page, its "Connections" tab: the topic's orbit with its letters and
// hymn, and a letter's card offering to read it.
class TopicOrbitJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void graceConnections()
    {
        // The first-run mark is written to the data folder before the journey is made on it, so
        // that the boot goes straight to the main window.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        seedGrace(journey);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Topics")));
        const auto graceTile = [&window] { return featuredTopicTile(window, QStringLiteral("Grace")); };
        // The order of the conditions matters: a missing tile ends the test of this turn before
        // anything is scrolled, and the pages are asked to be settled last, after the scroll moved
        // them.
        QTRY_VERIFY_WITH_TIMEOUT(graceTile() && scrollIntoViewOnWindow(window, graceTile()) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK(window, graceTile());
        const auto detail = [&window] { return shownWidgetOf<TopicDetailScreen>(window); };
        QTRY_VERIFY_WITH_TIMEOUT(detail() && detail()->topicId() == QStringLiteral("grace") && detail()->isLoaded()
                                     && detail()->allLetters().size() == 4 && pagesSettledIn(window),
                                 20000);
        // Both the page and its tabs may still be missing while this is polled, so each is checked
        // before use. The return type is spelled out because the two returns, a segment and
        // nullptr, differ in type.
        const auto connections = [&detail]() -> QWidget * {
            if (detail() && detail()->tabs())
                for (TopicTabSegment *segment : detail()->tabs()->segments())
                    if (segment->label() == QStringLiteral("Connections"))
                        return segment;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(connections() && scrollIntoViewOnWindow(window, connections()), 20000);
        QCOMPARE(detail()->tabs()->segments().size(), 5);
        // This click is given the finder, not a widget, so the segment is looked up at the time of
        // the click.
        JOURNEY_CLICK_FOUND(window, connections);
        TopicOrbitSection *section = nullptr;
        // The section is assigned inside the condition, so after the wait it points to the one
        // that met it.
        QTRY_VERIFY_WITH_TIMEOUT(detail() && detail()->selectedTab() == TopicRelatedTab::connections
                                     && (section = shownSection(window)) && section->mapPanel(),
                                 20000);
        OrbitMapView *map = section->mapPanel()->mapView();
        QCOMPARE(map->parentWidget()->height(), TopicOrbitSection::kMapHeight);
        QCOMPARE(section->graph()->byId("t")->label, QStringLiteral("Grace"));
        // Node ids count from zero within their kind: four letters run from "l:0" to "l:3", and
        // the single hymn is "h:0".
        QVERIFY(section->graph()->byId("l:3") && section->graph()->byId("h:0"));
        QVERIFY(journey.saveScreen(QStringLiteral("topic-orbit")));

        // A click on the earliest letter's pill: its card offers to read it.
        // The section builds again once the tag maps are in: its map as it is then.
        QTRY_VERIFY_WITH_TIMEOUT(TopicAssociationsService::instance().isLoaded() && (section = shownSection(window))
                                     && section->mapPanel(),
                                 20000);
        QVERIFY(scrollIntoViewOnWindow(window, section->mapPanel()->mapView()));
        JOURNEY_CLICK_ORBIT_NODE(window, section->mapPanel()->mapView(), QStringLiteral("l:0"));
        // Starts again from the shown section at each call, as the section and its card may have
        // been replaced. The cast gives null when the panel holds another type of card, and the
        // wait goes on.
        const auto letterCard = [&window]() -> OrbitNodeCard * {
            TopicOrbitSection *shown = shownSection(window);
            return shown && shown->mapPanel() ? qobject_cast<OrbitNodeCard *>(shown->mapPanel()->card()) : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(letterCard() && letterCard()->node().id == QStringLiteral("l:0"), 10000);
        QVERIFY(letterCard()->action());
        QCOMPARE(letterCard()->action()->label(), QStringLiteral("Read letter"));
        // On failure the card's texts are printed, joined by bars, to show what it held instead of
        // the letter's title.
        QVERIFY2(letterCard()->texts().contains(QStringLiteral("Festal Letter")),
                 qPrintable(letterCard()->texts().join(" | ")));
        QVERIFY(scrollIntoViewOnWindow(window, letterCard()));
        QVERIFY(saveSettledShot(window, QStringLiteral("topic-orbit-section-grace-1280x800.png")));
    }
};

LECTORIO_JOURNEY_STAGE("topic-orbit", TopicOrbitJourney)
namespace {
// The constant exists for its initializer, which registers the journey while the program starts.
// The stage name in the list must match the one declared above.
const bool kTopicOrbitJourney = registerJourney("topic-orbit", {QStringLiteral("topic-orbit")});
}
#include "topic_orbit_journey_test.moc"
