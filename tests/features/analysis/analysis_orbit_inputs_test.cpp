/*
 * Covers the path from analysis results to the orbit graph without creating a widget. Weights and
 * passages are turned into a spec by the reference, interpretive or synthesis function, and
 * buildAnalysisOrbitGraph makes nodes and labelled edges from it. The tests compare ids, labels,
 * shares and fallbacks, along with the text and JSON helpers that feed them. Most of the input
 * comes from shared samples, copied and altered where a test needs an odd case.
 */
#include "analysis_samples.h"
#include "features/analysis/application/analysis_orbit_graph.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Ids come back in the graph's own order, so comparing the list checks the order as well as the
// content.
QStringList nodeIds(const OrbitGraph &graph)
{
    QStringList ids;
    for (const OrbitNode &node : graph.nodes())
        ids.append(node.id);
    return ids;
}

QString edgeLabel(const OrbitGraph &graph, const QString &a, const QString &b)
{
    const std::optional<OrbitEdge> edge = graph.edgeBetween(a, b);
    return edge ? edge->label : QString("<none>");
}

} // namespace

class AnalysisOrbitInputsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textFunctions()
    {
        const QString genesis = "In the beginning, God created the heavens and the earth";
        // The default limit is 26 characters. That would end inside "created", so the text falls
        // back to the last whole word.
        QCOMPARE(analysisPhrasePillLabel(genesis), QString("In the beginning, God\u2026"));
        // Seventeen characters reach just past the comma, which is not kept in front of the
        // ellipsis.
        QCOMPARE(analysisPhrasePillLabel(genesis, 17), QString("In the beginning\u2026"));
        // With no space to fall back to, the word itself is cut after 26 characters.
        QCOMPARE(analysisPhrasePillLabel(QString(34, 'x')), QString(26, 'x') + QChar(0x2026));
        QCOMPARE(analysisPhrasePillLabel("  short \n phrase "), QString("short phrase"));
        // Text within the limit is returned untouched, outer spaces included, whereas the pill
        // label trims and joins its whitespace.
        QCOMPARE(analysisClip("  kept as is ", 40), QString("  kept as is "));
        // A full stop followed by a space ends the sentence, even after an abbreviation. In "3.14"
        // no space follows, so the text stays whole.
        QCOMPARE(analysisFirstSentence("See v. 3"), QString("See v."));
        QCOMPARE(analysisFirstSentence("One! Two."), QString("One!"));
        QCOMPARE(analysisFirstSentence("3.14 is no end"), QString("3.14 is no end"));
        QCOMPARE(analysisFirstSentence("   "), QString());
        // With a note, the result is the share plus the note's first sentence. Without one, the
        // label and the share form a sentence of their own.
        QCOMPARE(analysisWeightWhy({"v", "Verbal", 30, "Both speak of lifting. More."}, "connection"),
                 QString("30% of the connection · Both speak of lifting."));
        QCOMPARE(analysisWeightWhy({"v", "Verbal", 30, ""}, "reading"), QString("Verbal carries 30% of the reading"));
    }

    void passageInputJson()
    {
        const AnalysisPassageInput full = numbers219();
        QCOMPARE(AnalysisPassageInput::fromJson(full.toJson()), full);
        // Two keys remain for six fields, so unset values are left out of the JSON instead of
        // being written as null.
        const Json bare = AnalysisPassageInput{"Ps 23", "", "", std::nullopt, std::nullopt, std::nullopt}.toJson();
        QCOMPARE(bare.size(), std::size_t(2));
        // Reading is tolerant: a null ref becomes an empty string, 3.9 is cut to chapter 3, and a
        // missing verse stays unset.
        const AnalysisPassageInput read = AnalysisPassageInput::fromJson(Json{{"ref", nullptr}, {"chapter", 3.9}});
        QCOMPARE(read.ref, QString());
        QCOMPARE(read.chapter, std::optional<int>(3));
        QVERIFY(!read.verse);
    }

    void referenceWeightWithoutHighlights()
    {
        const auto graph = buildAnalysisOrbitGraph(referenceOrbitSpec(serpentWeight(false), john314(), numbers219()));
        QCOMPARE(nodeIds(*graph), (QStringList{"p:source", "d:typology", "d:verbal", "d:theme", "p:target"}));
        QCOMPARE(edgeLabel(*graph, "p:source", "d:typology"), QString("55% of the connection · The lifted serpent is a type of the cross."));
        QCOMPARE(edgeLabel(*graph, "p:source", "d:theme"), QString("Shared theme carries 15% of the connection"));
        // On the target's side the share is worded as part of that passage's link, using its short
        // reference.
        QCOMPARE(edgeLabel(*graph, "p:target", "d:verbal"), QString("Verbal · 30% of Num 21:9\u2019s link"));
        QCOMPARE(edgeLabel(*graph, "p:source", "p:target"),
                 QString("The bronze serpent lifted on a pole prefigures the Son lifted on the cross."));
        // Three dimensions, each joined to both passages, make six edges; the direct one between
        // the passages is the seventh.
        QCOMPARE(graph->edges().size(), 7);
        QCOMPARE(graph->byId("p:target")->sublabel, QString("Typology"));
        QCOMPARE(graph->byId("d:verbal")->color, std::optional<quint32>(referenceDimensionColor("verbal")));
    }

    void phrasesKeepTheirPositionsAndHangFromTheirDimension()
    {
        ReferenceWeight weight = serpentWeight();
        // The blank phrase gets no node but still uses up position 1. The ids are therefore w:0
        // and w:2, and the first target phrase is w:3.
        weight.sourceHighlights = {{"lifted up the serpent", "typology"}, {"   ", "verbal"}, {"Son of man", "unknown"}};
        const AnalysisOrbitSpec spec = referenceOrbitSpec(weight, john314(), numbers219());
        const auto graph = buildAnalysisOrbitGraph(spec);
        QVERIFY(graph->byId("w:0") && !graph->byId("w:1") && graph->byId("w:2"));
        QCOMPARE(edgeLabel(*graph, "d:typology", "w:0"), QString("\u201Clifted up the serpent\u201D carries Typology"));
        // "unknown" is no dimension, so this phrase hangs from its passage by a single edge.
        QCOMPARE(edgeLabel(*graph, "p:source", "w:2"), QString("From John 3:14"));
        QCOMPARE(graph->linksOf("w:2").size(), 1);
        // A target phrase: from its dimension and from its passage.
        QCOMPARE(edgeLabel(*graph, "p:target", "w:3"), QString("From Numbers 21:9"));
        QCOMPARE(graph->byId("w:3")->sublabel, QString("Num 21:9"));

        // Building twice from one spec must place the nodes at identical positions, so the map
        // does not change between openings.
        const auto again = buildAnalysisOrbitGraph(spec);
        for (qsizetype i = 0; i < graph->nodes().size(); ++i)
            QCOMPARE(again->nodes()[i].position, graph->nodes()[i].position);
    }

    void interpretiveSensesByTheReformationShares()
    {
        InterpretiveWeight weight = creationWeight();
        const AnalysisOrbitSpec plain = interpretiveOrbitSpec(interpretiveSenseColor, john314(), weight);
        QStringList keys;
        for (const auto &dimension : plain.dimensions)
            keys.append(dimension.key + "=" + QString::number(dimension.percent));
        // "moral" is at 0 but named by a highlight; "anagogical" is neither.
        QCOMPARE(keys, (QStringList{"literal=60", "allegorical=25", "moral=0"}));
        QCOMPARE(plain.phrases[1].caption, QString("Moral"));
        QCOMPARE(plain.anchor.id, QString("passage"));
        QCOMPARE(plain.noun, QString("reading"));

        // The reformation shares replace the weight's own 60, 25 and 0, so literal and moral drop
        // out. The highlight's key "gone" adds no dimension; it just serves as its own caption.
        weight.traditions = {{"reformation", {{"allegorical", 70}, {"anagogical", 10}}}};
        weight.highlights = {{"In the beginning", "gone"}};
        const AnalysisOrbitSpec reformed = interpretiveOrbitSpec(interpretiveSenseColor, john314(), weight);
        keys.clear();
        for (const auto &dimension : reformed.dimensions)
            keys.append(dimension.key + "=" + QString::number(dimension.percent));
        QCOMPARE(keys, (QStringList{"allegorical=70", "anagogical=10"}));
        QCOMPARE(reformed.phrases[0].caption, QString("gone"));
        QVERIFY(reformed.references.isEmpty());
    }

    void synthesisDeepAndQuick()
    {
        const QList<AnalysisPassageInput> sent{numbers219(), romans58()};
        const AnalysisOrbitSpec deep = synthesisOrbitSpec(sent, serpentSynthesis(), john314());
        QCOMPARE(deep.references.size(), 2);
        QCOMPARE(deep.references[0].type, QString("Typology"));
        QCOMPARE(deep.references[0].bookId, std::optional<QString>("numbers"));
        QCOMPARE(deep.phrases[0].alsoIn, QStringList{"r0"}); // 3 is above the two results
        // The key joins the anchor and the references in the order they were sent, so another
        // selection or order gives another key.
        QCOMPARE(deep.seedKey, QString("John 3:14>Numbers 21:9+Romans 5:8"));
        const auto graph = buildAnalysisOrbitGraph(deep);
        QCOMPARE(edgeLabel(*graph, "p:r0", "w:0"), QString("Num 21:9 touches \u201Clifted up the serpent\u201D"));
        QCOMPARE(edgeLabel(*graph, "p:r0", "d:typology"), QString("Typology · 70% of Num 21:9\u2019s link"));
        QCOMPARE(edgeLabel(*graph, "p:source", "p:r1"), QString("Linked as Support"));

        MultiReferenceWeight unmatched = serpentSynthesis();
        // The new name matches none of the passages sent. The type still comes from the result,
        // but book and text, which the matching passage would supply, stay empty.
        unmatched.references[1].ref = "Hebrews 9:22";
        const AnalysisOrbitSpec loose = synthesisOrbitSpec(sent, unmatched, john314());
        QCOMPARE(loose.references[1].type, QString("Support"));
        QVERIFY(!loose.references[1].bookId);
        QVERIFY(loose.references[1].text.isEmpty());

        // Without the deep result, phrases name no other references. Numbers still has its type
        // for the edge label, while Acts falls back to a general wording and keeps one link, to
        // the anchor.
        const AnalysisOrbitSpec quick = synthesisOrbitSpec({numbers219(), analysisInput("Acts 1:1", "", "acts", 1, 1)},
                                                           serpentSynthesis(false), john314());
        QCOMPARE(quick.phrases.size(), 2);
        QVERIFY(quick.phrases[0].alsoIn.isEmpty());
        const auto quickGraph = buildAnalysisOrbitGraph(quick);
        QCOMPARE(edgeLabel(*quickGraph, "p:source", "p:r0"), QString("Linked as Typology"));
        QCOMPARE(edgeLabel(*quickGraph, "p:source", "p:r1"), QString("Weighed against this passage"));
        QCOMPARE(quickGraph->linksOf("p:r1").size(), 1);
    }

    void lookups()
    {
        const AnalysisOrbitSpec spec = referenceOrbitSpec(serpentWeight(), john314(), numbers219());
        // The spec's own ids have no prefix; "p:source" is the name of the same passage in the
        // graph. An unknown id gives a null result.
        QCOMPARE(spec.passage("source")->ref, QString("John 3:14"));
        QCOMPARE(spec.passage("target")->ref, QString("Numbers 21:9"));
        QVERIFY(!spec.passage("r0"));
        QCOMPARE(spec.dimension("verbal")->percent, 30);
        QVERIFY(!spec.dimension("none"));
        QCOMPARE(spec.phrasesOf("typology").size(), 2);
    }
};

LECTORIO_TEST(AnalysisOrbitInputsTest)

#include "analysis_orbit_inputs_test.moc"
