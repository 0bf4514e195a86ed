/*
 * Checks the walk a reader takes through a topic graph and the short texts shown along it. The
 * trail tests build a small star graph, sync a trail with it, visit nodes by id and compare the
 * ordered list of ids afterwards. Each test that walks a trail syncs it first, which puts the root
 * in front. The caption and relation tests then look up the link between two nodes of that same
 * graph. The payload tests need no graph: they fill a struct and compare the text it returns.
 */
#include "features/topic_orbit/application/orbit_trail.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// A root "t" joined to n1..n14; n1–n2 joined with an empty label.
OrbitGraphPtr starGraph()
{
    QList<OrbitNode> nodes{{.id = "t", .kind = OrbitNodeKind::topic, .label = "Grace"}};
    QList<OrbitEdge> edges;
    for (int i = 1; i <= 14; ++i) {
        const QString id = QStringLiteral("n%1").arg(i);
        nodes.append({.id = id, .kind = OrbitNodeKind::passage, .label = QStringLiteral("Node %1").arg(i)});
        edges.append(OrbitEdge{.from = "t", .to = id, .label = QStringLiteral("tie %1").arg(i)});
    }
    // The label is left out on purpose: a link without text must stay distinct from no link at
    // all, which the caption and relation tests check.
    edges.append(OrbitEdge{.from = "n1", .to = "n2"});
    // Each call builds a new object, so a test that depends on graph identity has to keep the
    // pointer it got.
    return std::make_shared<OrbitGraph>(edges, nodes, "t");
}

// Both ends are included: idsOf(2, 12) gives eleven ids.
QStringList idsOf(int first, int last)
{
    QStringList ids;
    for (int i = first; i <= last; ++i)
        ids.append(QStringLiteral("n%1").arg(i));
    return ids;
}

} // namespace

class OrbitTrailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void syncStartsAtTheRootAndKeepsTheWalkForTheSameGraph()
    {
        const OrbitGraphPtr graph = starGraph();
        OrbitTrail trail;
        QVERIFY(trail.ids().isEmpty());
        trail.syncWith(graph);
        QCOMPARE(trail.ids(), QStringList{"t"});
        trail.visit("n1");
        trail.visit("n2");
        trail.syncWith(graph);
        // The extra parentheses keep the commas of the list from being read as separators between
        // macro arguments.
        QCOMPARE(trail.ids(), (QStringList{"t", "n1", "n2"}));
        // A rebuilt graph is another object, even with the same contents.
        trail.syncWith(starGraph());
        QCOMPARE(trail.ids(), QStringList{"t"});
    }

    void twelveStepsKeepTheRootFirst()
    {
        OrbitTrail trail;
        trail.syncWith(starGraph());
        for (int i = 1; i <= 11; ++i)
            trail.visit(QStringLiteral("n%1").arg(i));
        // The root and eleven visits fill the twelve places. The next visit, n12, pushes out n1,
        // the oldest step after the root, and not the root itself.
        QCOMPARE(trail.ids(), QStringList{"t"} + idsOf(1, 11));
        trail.visit("n12");
        QCOMPARE(trail.ids(), QStringList{"t"} + idsOf(2, 12));
        trail.visit("n13");
        trail.visit("n14");
        QCOMPARE(trail.ids().size(), 12);
        // Fourteen visits with n1, n2 and n3 pushed out leave n4 to n14, which is eleven ids
        // behind the root.
        QCOMPARE(trail.ids(), QStringList{"t"} + idsOf(4, 14));
    }

    void visitingAnEarlierStepCutsTheLaterOnes()
    {
        OrbitTrail trail;
        trail.syncWith(starGraph());
        for (const char *id : {"n1", "n2", "n3", "n4"})
            trail.visit(QString::fromLatin1(id));
        trail.visit("n2"); // the third step
        QCOMPARE(trail.ids(), (QStringList{"t", "n1", "n2"}));
        trail.visit("n2"); // the last step again changes nothing
        QCOMPARE(trail.ids(), (QStringList{"t", "n1", "n2"}));
        // The root counts as an earlier step too, so going back to it cuts the whole walk behind
        // it.
        trail.visit("t");
        QCOMPARE(trail.ids(), QStringList{"t"});
    }

    void stepCaptions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("caption"); // "-" for none
        QTest::newRow("labelled link") << "t" << "n3" << "from Grace, tie 3";
        // The link is stored from t to n3. The lookup works against that direction, and the name
        // in the caption comes from the node being left, not from the start of the stored link.
        QTest::newRow("either direction") << "n3" << "t" << "from Node 3, tie 3";
        QTest::newRow("empty label") << "n1" << "n2" << "from Node 1";
        // Both nodes are joined to the root, but a path through a third node is not a link between
        // them.
        QTest::newRow("no link") << "n3" << "n4" << "-";
        QTest::newRow("missing from-node") << "zz" << "t" << "-";
    }

    void stepCaptions()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, caption);
        const std::optional<QString> got = orbitStepRelation(*starGraph(), from, to);
        // A missing result becomes "-", so an empty caption would still fail the rows that expect
        // none.
        QCOMPARE(got.value_or("-"), caption);
    }

    void theTrailRelationIsOnlyForTheLastStep()
    {
        const OrbitGraphPtr graph = starGraph();
        OrbitTrail trail;
        trail.syncWith(graph);
        QVERIFY(!orbitTrailRelation(*graph, trail, "t")); // the root alone
        trail.visit("n1");
        trail.visit("n2");
        // The step before n2 is n1, and their link has an empty label: a relation is still
        // returned, with n1 as its start.
        const std::optional<OrbitRelation> relation = orbitTrailRelation(*graph, trail, "n2");
        QVERIFY(relation);
        QCOMPARE(relation->from.id, QString("n1"));
        QCOMPARE(relation->label, QString()); // the link has no label
        // n1 is joined to the root, but it is not the last step.
        QVERIFY(!orbitTrailRelation(*graph, trail, "n1"));
        // The last two steps are not joined.
        trail.visit("n5");
        QVERIFY(!orbitTrailRelation(*graph, trail, "n5"));
    }
};

class OrbitPayloadTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortAuthor_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("shown");
        QTest::newRow("X of Y") << "Athanasius of Alexandria" << "Athanasius";
        QTest::newRow("X the Y") << "Gregory the Great" << "Gregory the Great";
        QTest::newRow("first name and surname") << "John Calvin" << "Calvin";
        QTest::newRow("empty") << "" << "Letter";
        QTest::newRow("blank") << "   " << "Letter";
        QTest::newRow("trimmed") << "  Ignatius of Antioch " << "Ignatius";
        // No name stands before "of" here, so the last word is expected instead of an empty text.
        QTest::newRow("of at the start") << " of Rome" << "Rome";
        QTest::newRow("one word") << "Tertullian" << "Tertullian";
    }

    void shortAuthor()
    {
        QFETCH(QString, author);
        QFETCH(QString, shown);
        QCOMPARE((OrbitLetterPayload{.author = author}.shortAuthor()), shown);
        if (author.isEmpty())
            QCOMPARE(OrbitLetterPayload{}.shortAuthor(), QString("Letter")); // no author at all
    }

    void yearLabel_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("label");
        QTest::newRow("397") << 397 << "AD 397";
        // The prefix ends between these two rows: 999 still carries AD, 1000 stands alone.
        QTest::newRow("999") << 999 << "AD 999";
        QTest::newRow("1000") << 1000 << "1000";
        QTest::newRow("1536") << 1536 << "1536";
    }

    void yearLabel()
    {
        QFETCH(int, year);
        QFETCH(QString, label);
        QCOMPARE((OrbitLetterPayload{.year = year}.yearLabel()), label);
        QCOMPARE(OrbitLetterPayload{}.yearLabel(), QString());
    }

    void verseReference()
    {
        const OrbitVersePayload verse{.bookId = "1-john", .bookLabel = "1 John", .chapter = 4, .verse = 8};
        // The reference is built from the label; using the id would give "1-john 4:8".
        QCOMPARE(verse.reference(), QString("1 John 4:8"));
    }
};

// The moc output is included below the classes because they are declared in a source file, and the
// generated code needs their full definitions.
LECTORIO_TEST(OrbitTrailTest)
LECTORIO_TEST(OrbitPayloadTextTest)
#include "orbit_trail_test.moc"
