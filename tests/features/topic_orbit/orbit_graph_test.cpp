/*
 * Pins the rules OrbitGraph applies when it is built from links, nodes and a root id, and what its
 * lookups answer afterwards. Each test builds a tiny graph by hand, with node labels that default
 * to their ids, then reads it back through edges(), byId(), linksOf() and their relatives. Further
 * tests cover the pieces the graph carries: links, node kinds with their colours and labels, and
 * typed payloads. The tests share no state, so their order does not matter.
 */
#include "features/topic_orbit/domain/orbit_graph.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// Lets the enum travel through a QTest data column and QFETCH. The macro has to stand outside the
// namespace of the type it names.
Q_DECLARE_METATYPE(lectorio::OrbitNodeKind)

namespace {

// An empty label falls back to the id, so tests that don't care about text can leave it out.
OrbitNode graphTestNode(const QString &id, const QString &label = {})
{
    return {.id = id, .kind = OrbitNodeKind::topic, .label = label.isEmpty() ? id : label};
}

} // namespace

class OrbitGraphTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsTheFirstOfEachPairAndDropsLoopsAndDanglingLinks()
    {
        // The second link is the first one reversed, the third starts and ends on a, and the
        // fourth names z, which is no node. One of the four remains, and it keeps its own
        // direction, label and solid line rather than merging anything from the reversed copy.
        const OrbitGraph graph({{.from = "a", .to = "b", .label = "x"},
                                {.from = "b", .to = "a", .dashed = true, .label = "y"},
                                {.from = "a", .to = "a"},
                                {.from = "a", .to = "z"}},
                               {graphTestNode("a"), graphTestNode("b")}, "a");
        QCOMPARE(graph.edges().size(), 1);
        const OrbitEdge &kept = graph.edges().first();
        QCOMPARE(kept.from, QStringLiteral("a"));
        QCOMPARE(kept.to, QStringLiteral("b"));
        QCOMPARE(kept.label, QStringLiteral("x"));
        QVERIFY(!kept.dashed);

        const auto between = graph.edgeBetween("b", "a");
        QVERIFY(between);
        QCOMPARE(between->label, QStringLiteral("x"));
        QCOMPARE(graph.edgeBetween("a", "b")->label, QStringLiteral("x"));
        QVERIFY(!graph.edgeBetween("a", "z"));
        QVERIFY(!graph.edgeBetween("z", "a"));
    }

    void otherAndTouchesTreatTheLinkAsUndirected()
    {
        const OrbitEdge edge{.from = "a", .to = "b"};
        QCOMPARE(edge.other("a"), QStringLiteral("b"));
        QCOMPARE(edge.other("b"), QStringLiteral("a"));
        // An id at neither end gets the from end, not an empty answer, so a caller that is unsure
        // has to ask touches() first.
        QCOMPARE(edge.other("q"), QStringLiteral("a"));
        QVERIFY(edge.touches("a") && edge.touches("b"));
        QVERIFY(!edge.touches("q"));
    }

    // The pair key must tell ("a|b", "c") from ("a", "b|c").
    void idsHoldingTheJoinerDoNotCollide()
    {
        // Joined plainly with "|", both pairs would read "a|b|c" and the second link would be
        // dropped as a duplicate of the first.
        const OrbitGraph graph({{.from = "a|b", .to = "c"}, {.from = "a", .to = "b|c"}},
                               {graphTestNode("a|b"), graphTestNode("c"), graphTestNode("a"), graphTestNode("b|c")},
                               "a");
        QCOMPARE(graph.edges().size(), 2);
    }

    void aLaterNodeWithTheSameIdWinsTheLookup()
    {
        // The node list keeps duplicates, but the id lookup is overwritten by the later one: "a"
        // resolves to index 2, not 0. root() goes by the same answer, while ids() names each id
        // once, in order of first appearance.
        const OrbitGraph graph({}, {graphTestNode("a", "first"), graphTestNode("b"), graphTestNode("a", "second")},
                               "a");
        QCOMPARE(graph.nodes().size(), 3);
        QCOMPARE(graph.nodes()[0].label, QStringLiteral("first"));
        QCOMPARE(graph.byId("a")->label, QStringLiteral("second"));
        QCOMPARE(graph.root()->label, QStringLiteral("second"));
        QCOMPARE(graph.indexOf("a"), std::optional<qsizetype>(2));
        QCOMPARE(graph.ids(), (QStringList{"a", "b"}));
        QVERIFY(!graph.byId("missing"));
    }

    // Empty means there is nothing to connect: the limit lies between one node and two, not
    // between none and one.
    void isEmpty_data()
    {
        QTest::addColumn<int>("nodeCount");
        QTest::addColumn<bool>("empty");
        QTest::newRow("no node") << 0 << true;
        QTest::newRow("a lone root") << 1 << true;
        QTest::newRow("two nodes") << 2 << false;
    }
    void isEmpty()
    {
        QFETCH(int, nodeCount);
        QFETCH(bool, empty);
        QList<OrbitNode> nodes;
        for (int i = 0; i < nodeCount; ++i)
            nodes.append(graphTestNode(QString::number(i)));
        QCOMPARE(OrbitGraph({}, nodes, "0").isEmpty(), empty);
    }

    void linksOfFollowsLinkOrder()
    {
        // Link "3" does not touch b, and "dup" is "1" reversed, so it is gone before linksOf()
        // looks. What is left comes in the order the links were given, whichever end b is on.
        const OrbitGraph graph({{.from = "b", .to = "c", .label = "1"},
                                {.from = "a", .to = "b", .label = "2"},
                                {.from = "a", .to = "c", .label = "3"},
                                {.from = "c", .to = "b", .label = "dup"}},
                               {graphTestNode("a"), graphTestNode("b"), graphTestNode("c")}, "a");
        QStringList labels;
        for (const OrbitEdge &edge : graph.linksOf("b"))
            labels.append(edge.label);
        QCOMPARE(labels, (QStringList{"1", "2"}));
        QVERIFY(graph.linksOf("zz").isEmpty());
    }

    void aMissingRootAnswersNone()
    {
        // An unknown root id costs nothing but the root: the nodes and the link between them stay.
        const OrbitGraph graph({{.from = "a", .to = "b"}}, {graphTestNode("a"), graphTestNode("b")}, "nowhere");
        QVERIFY(!graph.root());
        QCOMPARE(graph.edges().size(), 1);
    }

    void kindsHaveTheirColoursAndLabels_data()
    {
        // Column types must match the streamed values exactly, hence the u suffix on the colours,
        // which are written as 0xAARRGGBB.
        QTest::addColumn<OrbitNodeKind>("kind");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QString>("label");
        QTest::newRow("verse") << OrbitNodeKind::verse << 0xFF7B6EF6u << "This verse";
        QTest::newRow("passage") << OrbitNodeKind::passage << 0xFF7B6EF6u << "Passage";
        QTest::newRow("topic") << OrbitNodeKind::topic << 0xFF34C46Bu << "Topic";
        QTest::newRow("related") << OrbitNodeKind::related << 0xFF8FD9A8u << "Related topic";
        QTest::newRow("letter") << OrbitNodeKind::letter << 0xFF4FA3F7u << "Church letter";
        QTest::newRow("hymn") << OrbitNodeKind::hymn << 0xFFE0679Au << "Hymn";
        QTest::newRow("reference") << OrbitNodeKind::reference << 0xFFE2B93Bu << "Reference";
        QTest::newRow("note") << OrbitNodeKind::note << 0xFFE67E22u << "Note";
        QTest::newRow("hebrew") << OrbitNodeKind::hebrew << 0xFF1FA67Au << "Hebrew word";
        QTest::newRow("greek") << OrbitNodeKind::greek << 0xFF3B82C4u << "Greek word";
        QTest::newRow("rendering") << OrbitNodeKind::rendering << 0xFFE2B93Bu << "English rendering";
        QTest::newRow("collocate") << OrbitNodeKind::collocate << 0xFFF08A5Du << "Nearby word";
        QTest::newRow("dimension") << OrbitNodeKind::dimension << 0xFF7F8C8Du << "Connection";
        QTest::newRow("phrase") << OrbitNodeKind::phrase << 0xFF7F8C8Du << "Phrase";
    }
    void kindsHaveTheirColoursAndLabels()
    {
        QFETCH(OrbitNodeKind, kind);
        QFETCH(quint32, colour);
        QFETCH(QString, label);
        QCOMPARE(orbitNodeKindColor(kind), colour);
        QCOMPARE(orbitNodeKindLabel(kind), label);
        // The list of kinds is checked along with colour and label, so a kind with a row here that
        // is left out of the list fails. A new kind needs a row of its own to be covered.
        QVERIFY(std::find(allOrbitNodeKinds.begin(), allOrbitNodeKinds.end(), kind) != allOrbitNodeKinds.end());
    }

    // Asking for a payload as the wrong type, or when none is set, yields null rather than a
    // misread object. A new payload replaces the old one.
    void payloadsAreTestedByType()
    {
        OrbitNode node = graphTestNode("t");
        QVERIFY(!orbitPayloadAs<OrbitTopicPayload>(node.payload));
        node.payload = makeOrbitPayload(OrbitTopicPayload{.topicId = "grace", .why = "why"});
        QCOMPARE(orbitPayloadAs<OrbitTopicPayload>(node.payload)->topicId, QStringLiteral("grace"));
        QVERIFY(!orbitPayloadAs<OrbitLetterPayload>(node.payload));
        node.payload = makeOrbitPayload(OrbitInfoPayload{.title = "x", .rtl = true});
        const auto *info = orbitPayloadAs<OrbitInfoPayload>(node.payload);
        // The action label was not given above, so it has to come out as unset.
        QVERIFY(info && info->rtl && !info->actionLabel);
    }
};

LECTORIO_TEST(OrbitGraphTest)
#include "orbit_graph_test.moc"
