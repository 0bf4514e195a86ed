/*
 * Builds the graph that surrounds one topic from small in-memory inputs and checks which nodes,
 * labels, edges and positions come out. The helpers at the top make verses, letters, hymns and
 * citations; each graph test starts from the bare topic of grace(), fills the input lists it is
 * about, calls buildTopicOrbitGraph and reads the result back by node id. Those ids are
 * positional: "t" is the root, while "p:", "l:", "h:" and "r:" are followed by a place among the
 * passages, letters, hymns and related topics. A change in ranking or limits therefore shifts the
 * ids that the assertions look up. The first two tests build no graph and call the reason and
 * passage functions directly.
 */
#include "features/topic_orbit/application/orbit_passages.h"
#include "features/topic_orbit/application/topic_orbit_graph.h"
#include "features/topic_orbit/domain/orbit_why.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// The same number goes into letterCount and authorCount, so a test that uses this helper cannot
// tell which of the two a label was made from.
TopicVerseRef ref(const QString &book, int chapter, int verse, int authors = 1)
{
    return {.bookId = book, .chapter = chapter, .verse = verse, .letterCount = authors, .authorCount = authors};
}

// Leaving out kind means the letter carries the tag with no attestation, which leads to the "is
// tagged" wording. The title is derived from the id, so "early" becomes "early title".
TopicLetterSummary letter(const QString &id, const QString &author, std::optional<int> year,
                          std::optional<QString> kind = std::nullopt)
{
    return {.id = id, .title = id + " title", .shortTitle = std::nullopt, .author = author, .yearWritten = year,
            .tradition = "Reformed", .attestationKind = kind};
}

TopicHymnSummary hymn(const QString &id, const QString &title, std::optional<QString> kind = std::nullopt)
{
    TopicHymnSummary summary;
    summary.id = id;
    summary.title = title;
    summary.attestationKind = kind;
    return summary;
}

// Sets just the starting chapter and verse; the other fields keep their defaults, so the entry
// stands for a citation of one verse.
LetterScriptureRef letterRef(const QString &letterId, const QString &book, int chapter, int verse)
{
    LetterScriptureRef entry;
    entry.letterId = letterId;
    entry.bookId = book;
    entry.chapterStart = chapter;
    entry.verseStart = verse;
    return entry;
}

// The name "Grace" is repeated inside the expected reasons below, so renaming the topic here means
// changing those sentences too.
TopicOrbitInputs grace()
{
    TopicOrbitInputs inputs;
    inputs.topic = {.id = "grace", .name = "Grace", .color = "#336699"};
    return inputs;
}

// Keeps the order of graph.nodes(), so comparing the result with a list checks the order of the
// ids as well as their presence.
QStringList idsOfKind(const OrbitGraph &graph, OrbitNodeKind kind)
{
    QStringList ids;
    for (const OrbitNode &node : graph.nodes())
        if (node.kind == kind)
            ids.append(node.id);
    return ids;
}

// The id must be in the graph, because the result of byId is dereferenced before anything is
// checked.
const OrbitLetterPayload *letterOf(const OrbitGraph &graph, const QString &id)
{
    return orbitPayloadAs<OrbitLetterPayload>(graph.byId(id)->payload);
}

} // namespace

class TopicOrbitGraphTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row calls the function while the table is filled and stores the finished sentence, so
    // passage and letter reasons can share one comparison. The source label decides the wording: a
    // count of 1 is spelled out with a singular verb ("One author cites"), a count of 3 stays a
    // figure with a plural verb.
    void reasonsOfPassageAndLetterLinks_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one author") << whyPassageTopic("Cited by 1 author", "Rom 8:28", "Grace")
                                    << "One author cites Rom 8:28 on Grace";
        QTest::newRow("three authors") << whyPassageTopic("Cited by 3 authors", "Rom 8:28", "Grace")
                                       << "3 authors cite Rom 8:28 on Grace";
        QTest::newRow("user") << whyPassageTopic("Your topic", "Rom 8:28", "Grace") << "You tagged Rom 8:28 with Grace";
        QTest::newRow("cited") << whyPassageTopic("Cited", "Rom 8:28", "Grace") << "Theologians cite Rom 8:28 on Grace";
        QTest::newRow("reformers") << whyPassageTopic("Cited by the Reformers", "Rom 8:28", "Grace")
                                   << "The Reformers cite Rom 8:28 on Grace";
        QTest::newRow("scan") << whyPassageTopic("From your AI scan", "Rom 8:28", "Grace")
                              << "Your AI scan tagged Rom 8:28 with Grace";
        QTest::newRow("ai") << whyPassageTopic("AI-tagged", "Rom 8:28", "Grace") << "AI-tagged: Rom 8:28 speaks to Grace";
        // A source label that matches none of the known ones still gives a full sentence, the
        // neutral "is linked to".
        QTest::newRow("other") << whyPassageTopic("Something", "Rom 8:28", "Grace") << "Rom 8:28 is linked to Grace";
        // The attestation kind decides what may be claimed: "word" quotes the topic name,
        // "definition" says the word is absent, and no kind falls back to the tag alone.
        QTest::newRow("word") << whyLetterTopic("Calvin", "Grace", QString("word"))
                              << QString::fromUtf8("Calvin uses the word \u201CGrace\u201D here");
        QTest::newRow("definition") << whyLetterTopic("Calvin", "Grace", QString("definition"))
                                    << "Calvin teaches Grace here without the word";
        QTest::newRow("tagged") << whyLetterTopic("Calvin", "Grace")
                                << QString::fromUtf8("Calvin\u2019s letter is tagged Grace");
    }
    void reasonsOfPassageAndLetterLinks()
    {
        QFETCH(QString, made);
        QFETCH(QString, expected);
        QCOMPARE(made, expected);
    }

    void passagesAreKeyedLabelledAndSpreadOverChapters()
    {
        QCOMPARE(verseKey("john", 3, 16), QStringLiteral("john|3|16"));
        QCOMPARE(passageLabel(ref("1-corinthians", 13, 4)), QStringLiteral("1 Cor 13:4"));
        // The sublabel drops the unit after a count, singular or plural: "Cited by 3 authors"
        // becomes "Cited by 3". A label without a number is kept whole.
        QCOMPARE(orbitPassageNode("p", ref("romans", 8, 28), "Cited by 3 authors").sublabel, QStringLiteral("Cited by 3"));
        QCOMPARE(orbitPassageNode("p", ref("romans", 8, 28), "Cited by 1 author").sublabel, QStringLiteral("Cited by 1"));
        QCOMPARE(orbitPassageNode("p", ref("romans", 8, 28), "Cited by the Reformers").sublabel,
                 QStringLiteral("Cited by the Reformers"));
        const OrbitNode node = orbitPassageNode("p", ref("romans", 8, 28), "AI-tagged");
        QCOMPARE(node.kind, OrbitNodeKind::passage);
        // The payload spells the book out ("Romans 8:28"), unlike passageLabel, which shortens it
        // as in "1 Cor 13:4".
        QCOMPARE(orbitPayloadAs<OrbitVersePayload>(node.payload)->reference(), QStringLiteral("Romans 8:28"));

        // Four verses of one chapter with a limit of 5 yield two: a chapter gives at most two
        // passages, even when that leaves the limit unfilled.
        QList<OrbitPassageCandidate> oneChapter;
        for (int verse = 1; verse <= 4; ++verse)
            oneChapter.append({ref("romans", 8, verse), "", false});
        const QList<OrbitPassageCandidate> two = pickSpreadPassages(oneChapter, 5);
        QCOMPARE(two.size(), 2);
        QCOMPARE(two[0].ref.verse, 1);
        QCOMPARE(two[1].ref.verse, 2);
        // The third argument is a verseKey to leave out. With verse 1 skipped the result starts at
        // verse 2 and still holds two, so the skipped verse does not use up one of the chapter's
        // two places.
        const QList<OrbitPassageCandidate> skipping = pickSpreadPassages(oneChapter, 5, QStringLiteral("romans|8|1"));
        QCOMPARE(skipping.size(), 2);
        QCOMPARE(skipping[0].ref.verse, 2);

        // One per chapter first, then the second of each chapter, each in input order.
        const QList<OrbitPassageCandidate> spread = pickSpreadPassages(
            {{ref("romans", 8, 1), "", false},
             {ref("romans", 8, 2), "", false},
             {ref("john", 3, 16), "", false},
             {ref("john", 3, 17), "", false}},
            3);
        // The first round takes Romans 8:1 and John 3:16. One place is left, and the second round
        // gives it to Romans 8:2 because Romans comes first in the input; John 3:17 no longer
        // fits.
        QCOMPARE(spread.size(), 3);
        QCOMPARE(spread[0].ref.verse, 1);
        QCOMPARE(spread[1].ref.verse, 16);
        QCOMPARE(spread[2].ref.verse, 2);
    }

    void withoutDataTheRootStandsAlone()
    {
        TopicOrbitInputs inputs = grace();
        // Confessional verses on their own bring no passage into the graph, so these two leave it
        // as empty as no data would.
        inputs.scripture.confessional = {ref("romans", 8, 28), ref("ephesians", 2, 8)};
        const OrbitGraphPtr graph = buildTopicOrbitGraph(inputs);
        // isEmpty() is true although the root exists, so it speaks of nodes besides the root.
        // Callers can still read root() on an empty graph.
        QVERIFY(graph->isEmpty());
        QCOMPARE(graph->rootId(), QStringLiteral("t"));
        QCOMPARE(graph->root()->sublabel, QStringLiteral("This topic"));
    }

    void passagesCarryTheirSourcesReason()
    {
        TopicOrbitInputs inputs = grace();
        inputs.scripture.cited = {ref("romans", 8, 28, 1), ref("ephesians", 2, 8, 3)};
        inputs.scripture.aiTagged = {ref("titus", 2, 11)};
        const OrbitGraphPtr graph = buildTopicOrbitGraph(inputs);
        // Numbering runs on across the sources: the two cited verses take p:0 and p:1, and the
        // AI-tagged one continues with p:2.
        QCOMPARE(idsOfKind(*graph, OrbitNodeKind::passage), (QStringList{"p:0", "p:1", "p:2"}));
        QCOMPARE(graph->edgeBetween("t", "p:0")->label, QStringLiteral("One author cites Rom 8:28 on Grace"));
        QCOMPARE(graph->edgeBetween("t", "p:1")->label, QStringLiteral("3 authors cite Eph 2:8 on Grace"));
        QCOMPARE(graph->byId("p:1")->sublabel, QStringLiteral("Cited by 3"));
        // Dashing separates the AI-tagged link from the cited ones, so the kind of source must
        // survive until the edges are made.
        QVERIFY(!graph->edgeBetween("t", "p:1")->dashed);
        QVERIFY(graph->edgeBetween("t", "p:2")->dashed);
        QCOMPARE(graph->byId("p:2")->sublabel, QStringLiteral("AI-tagged"));
    }

    void lettersOnePerAuthorCitingFirstUndatedLast()
    {
        TopicOrbitInputs inputs = grace();
        inputs.scripture.cited = {ref("romans", 8, 28)};
        // Calvin's two letters collapse into one, which leaves five authors for four places. The
        // undated letter stays while Bucer's from 1540 goes, so the choice is made before the
        // sorting by year.
        inputs.letters = {letter("early", "John Calvin", 1536, QString("word")),
                          letter("citing", "John Calvin", 1559),
                          letter("undated", "Unknown Elder", std::nullopt, QString("word")),
                          letter("athanasius", "Athanasius of Alexandria", 367, QString("definition")),
                          letter("gregory", "Gregory the Great", 595),
                          letter("fifth", "Martin Bucer", 1540)};
        // This one reference has two effects: it lets "citing" stand for Calvin although "early"
        // comes first in the input, and it creates the edge from l:2 to p:0, since Romans 8:28 is
        // also a passage node.
        inputs.letterRefs = {letterRef("citing", "romans", 8, 28)};
        const OrbitGraphPtr graph = buildTopicOrbitGraph(inputs);
        QCOMPARE(idsOfKind(*graph, OrbitNodeKind::letter).size(), 4);
        // By year, undated last; Calvin's citing letter beats his earlier one; Bucer, fifth in rank, is left out.
        QCOMPARE(letterOf(*graph, "l:0")->letterId, QStringLiteral("athanasius"));
        QCOMPARE(letterOf(*graph, "l:1")->letterId, QStringLiteral("gregory"));
        QCOMPARE(letterOf(*graph, "l:2")->letterId, QStringLiteral("citing"));
        QCOMPARE(letterOf(*graph, "l:3")->letterId, QStringLiteral("undated"));
        // Names are shortened by form: "Athanasius of Alexandria" loses its place, "Gregory the
        // Great" stays whole, and "John Calvin" appears as "Calvin" in the reasons.
        QCOMPARE(graph->byId("l:0")->label, QStringLiteral("Athanasius"));
        QCOMPARE(graph->byId("l:0")->sublabel, QStringLiteral("AD 367"));
        QCOMPARE(graph->byId("l:1")->label, QStringLiteral("Gregory the Great"));
        QCOMPARE(graph->byId("l:3")->sublabel, QStringLiteral("Letter"));
        QCOMPARE(graph->edgeBetween("t", "l:0")->label, QStringLiteral("Athanasius teaches Grace here without the word"));
        QCOMPARE(graph->edgeBetween("l:2", "p:0")->label, QStringLiteral("Calvin cites Rom 8:28 in this letter"));
        // Sharing the topic is not enough for a link between letter and passage; the letter needs
        // a reference to that verse.
        QVERIFY(!graph->edgeBetween("l:0", "p:0"));
    }

    void hymnTitlesShortenPastTwentyCharacters()
    {
        TopicOrbitInputs inputs = grace();
        // Four hymns go in and three come out, in an order that is not the input order: "twenty"
        // moves from second to h:0 and "long" from third to h:1.
        inputs.hymns = {hymn("tagged", "Amazing Grace, How Sweet"),
                        hymn("twenty", "Abide With Me Now Oh", QString("word")),
                        hymn("long", "Abide With Me Now Oh!", QString("definition")),
                        hymn("fourth", "Never shown")};
        const OrbitGraphPtr graph = buildTopicOrbitGraph(inputs);
        QCOMPARE(idsOfKind(*graph, OrbitNodeKind::hymn).size(), 3);
        // This title has exactly 20 characters and stays whole. The next has 21, so it is cut to
        // 19 plus the ellipsis, which makes 20 again; the payload keeps the full title.
        QCOMPARE(graph->byId("h:0")->label, QStringLiteral("Abide With Me Now Oh"));
        QCOMPARE(graph->byId("h:1")->label, QStringLiteral("Abide With Me Now O") + QChar(0x2026));
        QCOMPARE(orbitPayloadAs<OrbitHymnPayload>(graph->byId("h:1")->payload)->title,
                 QStringLiteral("Abide With Me Now Oh!"));
        QCOMPARE(graph->edgeBetween("t", "h:0")->label, QString::fromUtf8("This hymn uses the word \u201CGrace\u201D"));
        // Unlike a letter, a hymn of kind "definition" gets the plain "is tagged" reason.
        QCOMPARE(graph->edgeBetween("t", "h:1")->label, QStringLiteral("This hymn is tagged Grace"));
    }

    void relatedTopicsAreStudyTopicsTaggedTogether()
    {
        TopicOrbitInputs inputs = grace();
        inputs.letters = {letter("a", "John Calvin", 1536)};
        inputs.hymns = {hymn("h", "Rock of Ages")};
        // Faith is on the letter and the hymn and counts 2; Hope is on the hymn alone and counts
        // 1. "grace" is the root itself and gets no related node, and "outside" gets none despite
        // two tags, because topicsById does not hold it.
        inputs.letterTopicIds = {{"a", {"grace", "faith", "outside"}}};
        inputs.hymnTopicIds = {{"h", {"faith", "hope", "outside"}}};
        inputs.topicsById = {{"grace", inputs.topic},
                             {"faith", Topic{.id = "faith", .name = "Faith"}},
                             {"hope", Topic{.id = "hope", .name = "Hope"}}};
        const OrbitGraphPtr graph = buildTopicOrbitGraph(inputs);
        QCOMPARE(idsOfKind(*graph, OrbitNodeKind::related), (QStringList{"r:0", "r:1"}));
        QCOMPARE(graph->byId("r:0")->label, QStringLiteral("Faith"));
        QCOMPARE(graph->byId("r:0")->sublabel, QStringLiteral("2 shared"));
        QCOMPARE(graph->edgeBetween("t", "r:0")->label, QStringLiteral("Tagged together on 2 letters and hymns"));
        QCOMPARE(graph->byId("r:1")->label, QStringLiteral("Hope"));
        QCOMPARE(graph->byId("r:1")->sublabel, QStringLiteral("1 shared"));
        QCOMPARE(graph->edgeBetween("t", "r:1")->label, QStringLiteral("Tagged together on 1 letter or hymn"));
        // Edges between items and related topics follow the item's own tags: letter "a" carries
        // faith but not hope, hence no edge from l:0 to r:1.
        QCOMPARE(graph->edgeBetween("l:0", "r:0")->label, QString::fromUtf8("Calvin\u2019s letter is tagged Faith"));
        QCOMPARE(graph->edgeBetween("h:0", "r:1")->label, QStringLiteral("This hymn is tagged Hope"));
        QVERIFY(!graph->edgeBetween("l:0", "r:1"));
    }

    void theSameInputsGiveTheSamePositions()
    {
        TopicOrbitInputs inputs = grace();
        inputs.scripture.cited = {ref("romans", 8, 28), ref("john", 3, 16), ref("ephesians", 2, 8)};
        inputs.letters = {letter("a", "John Calvin", 1536), letter("b", "Gregory the Great", 595)};
        inputs.hymns = {hymn("h", "Rock of Ages")};
        const OrbitGraphPtr first = buildTopicOrbitGraph(inputs);
        const OrbitGraphPtr second = buildTopicOrbitGraph(inputs);
        // The sizes are compared first because the loop uses one index for both lists. Matching
        // positions mean the layout must not depend on a varying seed or on anything left over
        // from the first build.
        QCOMPARE(first->nodes().size(), second->nodes().size());
        for (qsizetype i = 0; i < first->nodes().size(); ++i) {
            QCOMPARE(first->nodes()[i].position.x, second->nodes()[i].position.x);
            QCOMPARE(first->nodes()[i].position.z, second->nodes()[i].position.z);
        }
        // Two graphs with every node at the origin would also match, so this asks that the second
        // node in the list lies more than 200 units out.
        QVERIFY(first->nodes()[1].position.length() > 200);
    }
};

// A Q_OBJECT class defined in a .cpp file needs moc's output included after it; without that the
// class would lack its meta-object code.
LECTORIO_TEST(TopicOrbitGraphTest)
#include "topic_orbit_graph_test.moc"
