/*
 * Checks two orbit graphs of a lexeme: the one loaded from its number and a Bible translation, and
 * the one built from its root family. LexemeConnections sorts the nodes of the loaded graph into
 * renderings, related and nearby words, and the tests recognise words by the route in a node's
 * payload and relations by the edges. Nearby words come from tagged text, so a test that expects
 * them installs that text before it loads the graph.
 */
#include "features/lexeme_analysis/application/lexeme_connections.h"
#include "features/lexicon/application/lexeme_orbit_loader.h"
#include "features/lexicon/application/root_family_orbit_graph.h"
#include "lexicon_providers_rig.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Nodes with another kind of payload, or without a route, are skipped and leave no blank entry.
// The list can therefore be shorter than the nodes given.
QStringList routesOf(const QList<OrbitNode> &nodes)
{
    QStringList routes;
    for (const OrbitNode &node : nodes)
        if (const auto *info = orbitPayloadAs<OrbitInfoPayload>(node.payload); info && info->route)
            routes << *info->route;
    return routes;
}

} // namespace

// The connections and root family of ἀγάπη over the built indexes and the KJV.
class LexemeOrbitLoaderTest final : public QObject {
    Q_OBJECT
private slots:
    void agapeInTheKingJames()
    {
        LexiconProvidersRig rig;
        const std::optional<OrbitGraphPtr> graph =
            runToEnd(loadLexemeOrbitGraph({}, QStringLiteral("G26"), QStringLiteral("kjv")));
        // The outer check is for a result at all, the inner one for the pointer in it. Both are
        // needed before the graph is dereferenced below.
        QVERIFY(graph && *graph);
        const LexemeConnections connections = LexemeConnections::from(**graph);
        QVERIFY(!connections.renderings.isEmpty());
        QCOMPARE(connections.renderings.first().node.label, QStringLiteral("\u201Clove\u201D"));
        QVERIFY(!connections.renderings.first().passages.isEmpty());
        for (const OrbitNode &passage : connections.renderings.first().passages) {
            // The cast gives null for a payload of another kind, so this also checks that each
            // passage under a rendering really is a verse.
            const auto *verse = orbitPayloadAs<OrbitVersePayload>(passage.payload);
            QVERIFY(verse && verse->chapter > 0 && verse->verse > 0);
        }
        QVERIFY2(routesOf(connections.related).contains(QStringLiteral("/lexicon/G0025")),
                 qPrintable(routesOf(connections.related).join(QLatin1Char(' '))));
        // No tagged text is installed: no word stands near it.
        QVERIFY(connections.nearby.isEmpty());
        // The word's own node has the id "w". It shows the number as G26, while the routes above
        // use the four-digit form.
        QVERIFY((*graph)->byId(QStringLiteral("w"))->sublabel.startsWith(QStringLiteral("G26 \u00B7 ")));
    }

    void taggedTextBringsTheWordsNearby()
    {
        LexiconProvidersRig rig;
        // One verse, John 3:16, as triples of form, number and morphology code. The word itself is
        // at position 1, with an adverb before it and two nouns with their articles after it.
        const QByteArray john = R"({"3": {"16": [["Οὕτως", "G3779", "ADV"], ["ἠγάπησεν", "G0025", "V-AAI-3S"],
            ["ὁ", "G3588", "T-NSM"], ["θεὸς", "G2316", "N-NSM"], ["τὸν", "G3588", "T-ASM"],
            ["κόσμον", "G2889", "N-ASM"]]}})";
        rig.packs.installFiles(QStringLiteral("tagged-corpus"), {taggedBookFile(QStringLiteral("TAGNT_john.json"), john)});
        const std::optional<OrbitGraphPtr> graph =
            runToEnd(loadLexemeOrbitGraph({}, QStringLiteral("G0025"), QStringLiteral("kjv")));
        QVERIFY(graph && *graph);
        const LexemeConnections connections = LexemeConnections::from(**graph);
        QStringList nearby = routesOf(connections.nearby);
        // The order of the nearby words is not under test. Of the five other tokens only the nouns
        // are expected: the adverb and both articles are left out.
        nearby.sort();
        QCOMPARE(nearby, (QStringList{"/lexicon/G2316", "/lexicon/G2889"}));
        // The tagged verse is the one verse of "loved", and both neighbours stand in it.
        QVERIFY((*graph)->byId(QStringLiteral("v:john:3:16")));
        for (const OrbitNode &node : connections.nearby)
            QVERIFY((*graph)->edgeBetween(node.id, QStringLiteral("v:john:3:16")));
    }

    void aNumberWithoutEntryNorStatisticsHasNoGraph()
    {
        LexiconProvidersRig rig;
        // Having nothing to show is told by an empty optional, not by a graph without nodes.
        QCOMPARE(runToEnd(loadLexemeOrbitGraph({}, QStringLiteral("G99999"), QStringLiteral("kjv"))), std::nullopt);
    }

    void agapeGrowsFromAgapao()
    {
        LexiconProvidersRig rig;
        rig.select(QStringLiteral("G0026"));
        const std::optional<RootFamily> family = rig.valueOf(rig.providers.rootFamily());
        QVERIFY(family);
        QCOMPARE(family->rootStrong, QStringLiteral("G0025"));
        // The graph is centred on the family's root, G0025, even though G0026 is the word
        // selected. The colour passed here marks the node of the selected word.
        const OrbitGraphPtr graph = buildRootFamilyOrbitGraph(QStringLiteral("G0026"), 0xFF3366CC, *family);
        QCOMPARE(graph->rootId(), QStringLiteral("G0025"));
        const OrbitNode *agape = graph->byId(QStringLiteral("G0026"));
        QVERIFY(agape);
        QCOMPARE(agape->color, std::optional<quint32>(0xFF3366CC));
        // The selected word has no route, since it would only lead to the page already open.
        QVERIFY(!orbitPayloadAs<OrbitInfoPayload>(agape->payload)->route);
        QVERIFY(graph->edgeBetween(QStringLiteral("G0025"), QStringLiteral("G0026")));
    }
};

LECTORIO_TEST(LexemeOrbitLoaderTest)

#include "lexeme_orbit_loader_test.moc"
