// The topic graph of a scope, the map's geometry and the card's focus.

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/topic_graph.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/topic_map_card.h"
#include "features/insights/presentation/widgets/topic_map_painter.h"
#include "services/bible/bible_json_service.h"
#include "services/insights/book_insights_index.h"
#include "shared/widgets/pills/open_hint_chip.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Twelve topics on chapter 1, topic tN linked to verses 1..N, and "grace"
// twice on verse 1 of chapter 2.
BookInsightsIndex twelveTopics()
{
    // The links run 1 + 2 + … + 12 = 78 for chapter 1, and the topics' verse sets are nested: a
    // lighter topic's verses are also verses of a heavier one.
    BookInsightsIndex index;
    for (int topic = 1; topic <= 12; ++topic)
        for (int verse = 1; verse <= topic; ++verse)
            index.topics[1][verse].push_back({QStringLiteral("t%1").arg(topic), QStringLiteral("c")});
    index.topics[2][1] = {{"grace", "c"}, {"grace", "r"}, {"hope", "l"}, {"hope", "c"}};
    return index;
}

// Upper case keeps a label distinct from its id, so a mix-up of the two shows in the comparisons.
QString topicTestLabel(const QString &id) { return id.toUpper(); }

} // namespace

class TopicMapTest final : public QObject {
    Q_OBJECT
private slots:
    void theNineHeaviestBecomeNodes()
    {
        // Nodes come heaviest first, so t12 leads and t4 is the ninth. The link count still
        // includes t1 to t3, which get no node.
        const TopicGraph graph = TopicGraphService::graphOf(twelveTopics(), InsightsScope("ruth", 1), topicTestLabel);
        QCOMPARE(graph.nodes.size(), 9);
        QCOMPARE(graph.nodes.first().id, QStringLiteral("t12"));
        QCOMPARE(graph.nodes.first().label, QStringLiteral("T12"));
        QCOMPARE(graph.links, 78); // 1 + 2 + … + 12
        // The heaviest pair shares the lighter one's verses.
        QCOMPARE(graph.edges.first(), (TopicGraphEdge{0, 1, 11}));
        // Repeated links of one topic on a verse count as links, here 4, but the verse is shared
        // once, so the edge weighs 1.
        const TopicGraph twice = TopicGraphService::graphOf(twelveTopics(), InsightsScope("ruth", 2), topicTestLabel);
        QCOMPARE(twice.edges, (QList<TopicGraphEdge>{{0, 1, 1}}));
        QCOMPARE(twice.links, 4);
        // A chapter without entries gives an empty graph.
        QVERIFY(TopicGraphService::graphOf(twelveTopics(), InsightsScope("ruth", 3), topicTestLabel).isEmpty());
    }

    void geometry()
    {
        // With zero as the greatest weight there is no ratio to scale by; the radius must still
        // come out as 6.
        TopicGraph zero;
        zero.nodes = {{"a", "A", 0}, {"b", "B", 0}};
        QCOMPARE(TopicMapPainter::nodeRadius(zero, 0), 6.0);
        TopicGraph one;
        one.nodes = {{"a", "A", 1}};
        const QSizeF size(400, 250);
        const QPointF top = TopicMapPainter::layout(one, size).first();
        // A single node sits straight above the centre. The ring's radius is half the height less
        // 42, so 125 - 42 = 83 and the node lands at y = 42.
        QCOMPARE(top, QPointF(200, 125 - (125 - 42)));
        // radius 14 with one node; make it 6 through a zero weight.
        one.nodes[0].weight = 0;
        // The touch reach is wider than the drawn radius of 6: 15 px from the centre still hits,
        // 17 px misses.
        QCOMPARE(TopicMapPainter::nodeAt(one, size, top + QPointF(15, 0)), std::optional<int>(0));
        QCOMPARE(TopicMapPainter::nodeAt(one, size, top + QPointF(17, 0)), std::nullopt);
        // The top node's chip lies below it and inside the map.
        const QRectF chip = TopicMapOpenHint::chipRect(size, top, 6);
        QVERIFY(chip.top() > top.y());
        QVERIFY(QRectF(QPointF(), size).contains(chip));
        // At the bottom right corner the chip has no room below the node and must be moved back
        // inside the map.
        const QRectF corner = TopicMapOpenHint::chipRect(size, QPointF(399, 249), 14);
        QVERIFY(QRectF(QPointF(), size).contains(corner));
        // A label right of the centre starts at the node; one past the edge is pushed in.
        const QRectF right = TopicMapPainter::labelRect(QPointF(380, 125), 6, size, QSizeF(80, 12));
        // Unshifted, a label 80 wide that starts at x = 380 or beyond would end past 460; it is
        // moved left until it ends at the map's edge, 400.
        QCOMPARE(right.right(), 400.0);
    }

    void theCardFocusesOpensAndForgetsAStaleFocus()
    {
        QTemporaryDir assets;
        QDir().mkpath(assets.filePath("insights"));
        QFile file(assets.filePath("insights/ruth.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"topics": {"1": {"1": [["a", "c"], ["b", "c"]], "2": [["a", "r"], ["c", "l"]], "3": [["d", "c"]], "4": [["e", "c"]], "5": [["f", "r"]]},
                                 "2": {"1": [["a", "c"]]}}})");
        file.close();
        // The variable must be set and the kept loads dropped before the card asks for its data,
        // or an index read earlier could answer for ruth.
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        BookInsightsIndex::resetLoadsForTesting();
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        TopicMapCard card(providers, nullptr, InsightsScope("ruth", 1), "Ruth 1");
        card.resize(600, 400);
        card.show();
        QTRY_VERIFY_WITH_TIMEOUT(card.map(), 10000);
        TopicMapView *map = card.map();
        // The letters a to f make six topics; the verses of chapter 1 hold 2 + 2 + 1 + 1 + 1 = 7
        // links.
        QCOMPARE(card.card()->scopeLabel(), QStringLiteral("6 topics · 7 verse links"));
        QTest::mouseClick(map, Qt::LeftButton, {}, map->centreOf(0).toPoint());
        QCOMPARE(card.focusNode(), std::optional<int>(0));
        // A meets B on verse 1 and C on verse 2, hence one shared verse each.
        QCOMPARE(card.focusLine(), QStringLiteral("A shares verses with B (1), C (1)."));
        QCOMPARE(card.card()->hint(), QStringLiteral("Tap again to open"));
        // Empty space clears the focus.
        map = card.map();
        QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() / 2, map->height() / 2));
        QCOMPARE(card.focusNode(), std::nullopt);
        map = card.map();
        // Node 2 is D, although C stands earlier in the file and also has one verse: C's link has
        // source "l", D's has "c".
        QTest::mouseClick(map, Qt::LeftButton, {}, map->centreOf(2).toPoint());
        QCOMPARE(card.focusNode(), std::optional<int>(2));
        QCOMPARE(card.focusLine(), QStringLiteral("D shares no verses with the others here."));
        // A scope of one topic: the focus on node 2 is gone, and so is its hint.
        card.setScope(InsightsScope("ruth", 2), "Ruth 2");
        // The map of the old scope may still be up, so the wait is for the new graph's size and
        // not merely for a map.
        QTRY_VERIFY_WITH_TIMEOUT(card.map() && card.map()->graph().nodes.size() == 1, 10000);
        QCOMPARE(card.focusNode(), std::nullopt);
        QVERIFY(!card.map()->hint());
        card.setScope(InsightsScope("ruth", 7), "Ruth 7");
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<InsightsCardNote *>(card.card()->body()), 10000);
        QCOMPARE(qobject_cast<InsightsCardNote *>(card.card()->body())->text(),
                 QStringLiteral("No topics are linked to this scope yet."));
        // Later tests must not meet the index of this temporary folder, so both the kept loads and
        // the variable go.
        BookInsightsIndex::resetLoadsForTesting();
        qunsetenv("LECTORIO_ASSETS");
    }
};

LECTORIO_TEST(TopicMapTest)
#include "topic_map_test.moc"
