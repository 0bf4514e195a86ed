// The circular topic network: its counts and layout over small hand-made
// stores, and the view's searches, filters, selection and empty card.

#include "features/analytics/application/topic_network.h"
#include "features/analytics/presentation/widgets/topic_circular_network.h"
#include "features/analytics/presentation/widgets/topic_network_painter.h"
#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analytics_study_fixture.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Builds a single-verse passage: the reference's last field stays empty, so there is no end verse.
// The id is taken as given and never derived from the book, chapter and verse, so callers must
// keep the two in step.
BiblePassage networkPassage(const QString &id, const QString &book, int chapter, int verse, const QString &text)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = BibleReference{book, chapter, verse, std::nullopt};
    passage.text = text;
    return passage;
}

// The name is the id in capitals, so a check that mixes up names and ids fails: "lonely" is shown
// and searched as "LONELY". The colour is the same for every topic made here.
Topic networkTopic(const QString &id, int passageCount = 1)
{
    return Topic{.id = id, .name = id.toUpper(), .color = QStringLiteral("#3F7FD9"), .passageCount = passageCount};
}

// Passages p1… each carrying the topics of its entry; topics a, b, c… in store order.
void putCarried(EmptyAnalyticsStudy &study, const QList<QStringList> &carried, const QStringList &topicIds)
{
    // Passage i gets the id john_<i+1>_1, the reference John <i+1>:1 and the text "Text <i+1>";
    // the view tests below look passages up by exactly these. For example, the second entry is
    // john_2_1, "John 2:1", "Text 2". Topics keep passageCount at 1 however many passages carry
    // them.
    study.put([&](BibleStudySnapshot &s) {
        for (const QString &id : topicIds)
            s.topics.push_back(networkTopic(id));
        for (int i = 0; i < carried.size(); ++i) {
            const QString id = QStringLiteral("john_%1_1").arg(i + 1);
            s.passages.push_back(networkPassage(id, QStringLiteral("John"), i + 1, 1, QStringLiteral("Text %1").arg(i + 1)));
            s.passageTopics.insert(id, carried[i]);
        }
    });
}

// Reduces nodes to their ids in drawing order, so one comparison checks both which topics are
// drawn and how they are ranked.
QStringList nodeIds(const QList<CircularNode> &nodes)
{
    QStringList ids;
    for (const CircularNode &node : nodes)
        ids.push_back(node.topicId);
    return ids;
}

} // namespace

// Calls the counting, ranking, layout, hit-test and filter functions directly with literal input,
// without building a widget. Several expectations feed each other: the pair counts give the
// connection counts, these rank the topics, and the ranked topics become the nodes.
class TopicNetworkCountsTest final : public QObject {
    Q_OBJECT
private slots:
    void onePassageWithThreeTopicsLinksEveryPair()
    {
        // Three topics on one passage give 3 × 2 / 2 = 3 pairs, and each topic takes part in two
        // of them, hence the count of 2 below.
        const QList<TopicCooccurrence> links = buildCooccurrence({{"a", "b", "c"}}, 1);
        // The parentheses around the list are needed: the preprocessor does not treat braces as
        // grouping, so the commas inside would split the macro's arguments.
        QCOMPARE(links, (QList<TopicCooccurrence>{{"a", "b", 1}, {"a", "c", 1}, {"b", "c", 1}}));
        const QHash<QString, int> counts = buildConnectionCounts(links);
        QCOMPARE(counts, (QHash<QString, int>{{"a", 2}, {"b", 2}, {"c", 2}}));
    }

    void pairsAreOrderedAndKeptInFirstMetOrder()
    {
        // "z" before "m" on the passage still keys the pair as m|z; a pair met later goes later.
        const QList<TopicCooccurrence> links = buildCooccurrence({{"z", "m"}, {"b", "a"}, {"m", "z"}}, 1);
        // The first and third passages meet in the one key m|z, giving 2. It stays ahead of a|b
        // because it was met first, not because it is alphabetical or stronger.
        QCOMPARE(links, (QList<TopicCooccurrence>{{"m", "z", 2}, {"a", "b", 1}}));
        // The least count leaves out the weaker pairs.
        QCOMPARE(buildCooccurrence({{"z", "m"}, {"b", "a"}, {"m", "z"}}, 2), (QList<TopicCooccurrence>{{"m", "z", 2}}));
    }

    void linkStrokesFollowTheirShareOfTheLargestCount_data()
    {
        // Qt Test runs the _data function first and then the test once per row. The column names
        // and types must match the QFETCH lines exactly.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("width");
        // The rows lie on straight lines over share = count / maxCount: opacity 0.15 + 0.4 × share
        // and width 0.5 + 2 × share. For 1 of 4 the share is 0.25, giving 0.25 and 1.0.
        QTest::newRow("strongest") << 2 << 2 << 0.55 << 2.5;
        QTest::newRow("half") << 1 << 2 << 0.35 << 1.5;
        QTest::newRow("a quarter") << 1 << 4 << 0.25 << 1.0;
    }
    void linkStrokesFollowTheirShareOfTheLargestCount()
    {
        QFETCH(int, count);
        QFETCH(int, maxCount);
        QFETCH(double, opacity);
        QFETCH(double, width);
        QCOMPARE(networkLinkOpacity(count, maxCount), opacity);
        QCOMPARE(networkLinkWidth(count, maxCount), width);
    }

    void twoSharedPassagesWeighTheirLinkDouble()
    {
        EmptyAnalyticsStudy study;
        putCarried(study, {{"a", "b"}, {"a", "b"}, {"a", "c"}}, {"a", "b", "c"});
        // Nothing is narrowed here, so the plan covers the whole store. Passages one and two both
        // carry a and b, which makes that link 2; the third adds a|c once.
        const TopicNetworkPlan plan = buildTopicNetwork(study.store.currentSnapshot(), {}, {});
        QCOMPARE(plan.links, (QList<TopicCooccurrence>{{"a", "b", 2}, {"a", "c", 1}}));
        // The totals are a = 2 + 1 = 3, b = 2 and c = 1, so the ranking happens to match the store
        // order.
        QCOMPARE(nodeIds(plan.nodes), (QStringList{"a", "b", "c"}));
    }

    void fourNodesSitOnTheFixedRing()
    {
        const QList<CircularNode> nodes = layoutNodes({networkTopic("a"), networkTopic("b"), networkTopic("c"), networkTopic("d")});
        // The ring has its centre at (180, 180) and a radius of 90. The first node is at the top,
        // and with y growing downwards the rest follow clockwise, a quarter turn apart for four
        // nodes.
        const QList<QPointF> expected{{180, 90}, {270, 180}, {180, 270}, {90, 180}};
        QCOMPARE(nodes.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // A tolerance is needed because the cosine of π/2 is not exactly zero in floating
            // point, so a coordinate may miss its round number by a tiny amount.
            QVERIFY2(std::abs(nodes[i].x - expected[i].x()) < 1e-9 && std::abs(nodes[i].y - expected[i].y()) < 1e-9,
                     qPrintable(QStringLiteral("node %1 at %2,%3").arg(i).arg(nodes[i].x).arg(nodes[i].y)));
            QVERIFY(std::abs(nodes[i].angle - (i * std::numbers::pi / 2 - std::numbers::pi / 2)) < 1e-9);
        }
    }

    void hitTestTakesTheFirstNodeWithin18()
    {
        // The nodes stand 20 apart, less than twice the hit radius of 18, so their areas overlap
        // between x = 102 and x = 118. That makes the list order matter.
        QList<CircularNode> nodes{{"a", networkTopic("a"), 0, 100, 100}, {"b", networkTopic("b"), 0, 120, 100}};
        QCOMPARE(nodeAt(nodes, {82, 100}), std::optional<QString>("a"));       // exactly 18 from a
        QCOMPARE(nodeAt(nodes, {110, 100}), std::optional<QString>("a"));      // inside both: the earlier wins
        QCOMPARE(nodeAt(nodes, {138, 100}), std::optional<QString>("b"));      // exactly 18 from b
        QCOMPARE(nodeAt(nodes, {138.01, 100}), std::nullopt);
        // Straight below a by 18.5, so just outside it, and about 27 from b. The distance counts
        // in both directions, not just along x.
        QCOMPARE(nodeAt(nodes, {100, 118.5}), std::nullopt);
    }

    void fifteenConnectedTopicsDrawTheTwelveStrongest()
    {
        // Topic t<i> shares i passages with the hub; the hub and t14 … t4 have the most connections.
        QList<QStringList> carried;
        QStringList ids{"hub"};
        for (int i = 1; i <= 14; ++i) {
            // The number is padded to two digits, so the ids read t01 to t14 and the expected list
            // has to spell t04, not t4.
            const QString id = QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0'));
            ids.push_back(id);
            for (int n = 0; n < i; ++n)
                carried.push_back({"hub", id});
        }
        EmptyAnalyticsStudy study;
        putCarried(study, carried, ids);
        const TopicNetworkPlan plan = buildTopicNetwork(study.store.currentSnapshot(), {}, {});
        // Connections are weighed by shared passages: the hub has 1 + 2 + … + 14 = 105 and t14 has
        // 14. If links were merely counted, all fourteen topics would tie at 1 and store order
        // would put t01 first. The cut at twelve leaves out t03, t02 and t01.
        QCOMPARE(nodeIds(plan.nodes), (QStringList{"hub", "t14", "t13", "t12", "t11", "t10", "t09", "t08", "t07", "t06",
                                                   "t05", "t04"}));
        QCOMPARE(networkStatusLine(int(plan.nodes.size()), 0, int(plan.shownPassages.size())),
                 QStringLiteral("Top 12 most connected topics"));
    }

    void equalConnectionsKeepStoreOrder()
    {
        const QList<Topic> topics{networkTopic("c"), networkTopic("a"), networkTopic("b")};
        // c and a tie at 1, and c comes first in the store, so it must stay ahead of a. This needs
        // a stable ranking; the order of the hash must not show through.
        const QHash<QString, int> counts{{"a", 1}, {"b", 3}, {"c", 1}};
        QStringList order;
        for (const Topic &topic : topConnectedTopics(topics, counts, 12))
            order.push_back(topic.id);
        QCOMPARE(order, (QStringList{"b", "c", "a"}));
    }

    void statusLine_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("passages");
        QTest::addColumn<QString>("line");
        // With nothing selected the passage count of 9 is left out of the line. The literals go
        // into the QString column because Qt Test stores a const char * as a QString.
        QTest::newRow("nothing selected") << 1 << 0 << 9 << "Top 1 most connected topics";
        // The word "topic" follows the number, while "passages" stays plural even for 1.
        QTest::newRow("one selected") << 5 << 1 << 1 << "1 topic selected • 1 passages";
        QTest::newRow("two selected") << 5 << 2 << 3 << "2 topics selected • 3 passages";
    }
    void statusLine()
    {
        QFETCH(int, nodes);
        QFETCH(int, selected);
        QFETCH(int, passages);
        QFETCH(QString, line);
        QCOMPARE(networkStatusLine(nodes, selected, passages), line);
    }

    void passagesFollowTheQueryAndEverySelectedTopic()
    {
        const QList<BiblePassage> passages{
            networkPassage("john_3_16", "John", 3, 16, "For God so loved the world"),
            networkPassage("romans_5_8", "Romans", 5, 8, "God commendeth his love toward us"),
            networkPassage("genesis_1_1", "Genesis", 1, 1, "In the beginning"),
        };
        // genesis_1_1 has no entry in the map at all, so the filter also meets a passage without
        // topics.
        const PassageTopicMap topics{{"john_3_16", {"love", "faith"}}, {"romans_5_8", {"love"}}};
        const auto ids = [](const QList<BiblePassage> &shown) {
            QStringList out;
            for (const BiblePassage &p : shown)
                out.push_back(p.id);
            return out;
        };
        // "john 3" is found in the reference, as the verse's text does not contain it; the next
        // query is found only in the text of Romans. Letter case is ignored in both.
        QCOMPARE(ids(filterPassages(passages, topics, "john 3", {})), QStringList{"john_3_16"});
        QCOMPARE(ids(filterPassages(passages, topics, "COMMENDETH", {})), (QStringList{"romans_5_8"}));
        QCOMPARE(ids(filterPassages(passages, topics, "LoVe", {})), (QStringList{"john_3_16", "romans_5_8"}));
        QCOMPARE(ids(filterPassages(passages, topics, "god", {})), (QStringList{"john_3_16", "romans_5_8"}));
        // An empty query lets every passage through, so only the topics decide. Both ids must be
        // present: Romans carries love but not faith and drops out.
        QCOMPARE(ids(filterPassages(passages, topics, "", {"love", "faith"})), QStringList{"john_3_16"});
        // A selected id counts even when its topic is gone from the store.
        QCOMPARE(ids(filterPassages(passages, topics, "", {"love", "deleted"})), QStringList{});
    }

    void suggestionsMatchNamesInAnyCase()
    {
        QList<Topic> topics;
        for (const char *name : {"Faith", "Faithfulness", "Grace", "Unfaithful", "Faith healing", "Faithful ones", "Strife"})
            topics.push_back(Topic{.id = QString::fromLatin1(name), .name = QString::fromLatin1(name)});
        QStringList names;
        for (const Topic &topic : topicSuggestions(topics, "fAiTh"))
            names.push_back(topic.name);
        // The match may lie anywhere in the name, which is why "Unfaithful" is listed. Results
        // keep the store order and are not moved up for starting with the query.
        QCOMPARE(names, (QStringList{"Faith", "Faithfulness", "Unfaithful", "Faith healing", "Faithful ones"}));
        QVERIFY(topicSuggestions(topics, "   ").isEmpty());
        QVERIFY(topicSuggestions(topics, "zz").isEmpty());
    }
};

// Drives the whole widget over a real store: a change to the store or a tap alters the view's
// state, and the canvas, status line and passage cards are then read back and must agree with it.
class TopicNetworkViewTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the palette is in place before any view is
    // built.
    void initTestCase() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral"))); }

    void withoutConnectionsOnlyTheEmptyCardShows()
    {
        EmptyAnalyticsStudy study;
        putCarried(study, {{"a"}, {"b"}}, {"a", "b"});
        TopicCircularNetwork view(study.store);
        QVERIFY(view.showsEmptyCard());
        // The view itself is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() asks whether the canvas would appear if the view did.
        QVERIFY(view.canvas()->isHidden() || !view.canvas()->isVisibleTo(&view));
        const QList<KitText *> texts = view.findChildren<KitText *>();
        QVERIFY(std::any_of(texts.cbegin(), texts.cend(), [](KitText *t) {
            return t->text() == QStringLiteral("No topic connections found. Add topics to passages to see the network.");
        }));
        // A connection added later brings the network.
        study.put([](BibleStudySnapshot &s) { s.passageTopics.insert(QStringLiteral("john_1_1"), {"a", "b"}); });
        // The first passage now carries a and b, which makes one link. The same view must pick
        // this up from the store without being built again.
        QVERIFY(!view.showsEmptyCard());
        QCOMPARE(nodeIds(view.canvas()->nodes()), (QStringList{"a", "b"}));
    }

    void tappingNodesSelectsAndNarrowsThePassages()
    {
        EmptyAnalyticsStudy study;
        putCarried(study, {{"a", "b"}, {"a", "b"}, {"a", "c"}}, {"a", "b", "c"});
        TopicCircularNetwork view(study.store);
        view.resize(420, 1200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.statusText(), QStringLiteral("Top 3 most connected topics"));
        // Copies rather than references, so the later presses aim at the first layout's positions
        // whatever the canvas holds after a selection.
        const CircularNode a = view.canvas()->nodes().at(0);
        const CircularNode b = view.canvas()->nodes().at(1);
        // Exactly 18 to the left of a's centre still selects it.
        QTest::mousePress(view.canvas(), Qt::LeftButton, {}, QPoint(int(a.x) - 18, int(a.y)));
        // All three passages carry a, hence the 3 in the status line. Adding b keeps just the
        // first two, since a passage must carry every selected topic.
        QCOMPARE(view.state().selectedIds, QSet<QString>{"a"});
        QCOMPARE(view.statusText(), QStringLiteral("1 topic selected • 3 passages"));
        // With three nodes b lies 30° below the horizontal, at about (257.94, 225). Rounding gives
        // a pixel within half a unit on each axis, well inside the hit radius.
        QTest::mousePress(view.canvas(), Qt::LeftButton, {}, QPoint(int(std::lround(b.x)), int(std::lround(b.y))));
        QCOMPARE(view.statusText(), QStringLiteral("2 topics selected • 2 passages"));
        QCOMPARE(view.passageList()->cards().size(), 2);
        // A tap far from every node changes nothing; a second tap on a deselects it.
        QTest::mousePress(view.canvas(), Qt::LeftButton, {}, QPoint(180, 180));
        QCOMPARE(view.state().selectedIds.size(), 2);
        QTest::mousePress(view.canvas(), Qt::LeftButton, {}, QPoint(int(a.x), int(a.y)));
        QCOMPARE(view.state().selectedIds, QSet<QString>{"b"});
    }

    void aFilterOfOneUnlinkedTopicDrawsItAlone()
    {
        EmptyAnalyticsStudy study;
        putCarried(study, {{"a", "b"}, {"lonely"}}, {"a", "b", "lonely"});
        TopicCircularNetwork view(study.store);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The field and the query are both filled by hand, so the checks after the tap can show
        // that choosing a suggestion empties both.
        view.topicSearch()->field()->setText(QStringLiteral("LON"));
        view.setTopicQuery(QStringLiteral("LON"));
        const QList<TopicSuggestionRow *> rows = view.suggestions()->findChildren<TopicSuggestionRow *>();
        QCOMPARE(rows.size(), 1);
        tap(rows.first());
        QCOMPARE(view.state().filterIds, QStringList{"lonely"});
        QCOMPARE(view.topicQuery(), QString());
        QCOMPARE(view.topicSearch()->field()->text(), QString());
        // Without a filter, lonely is not drawn because it shares no passage with another topic.
        // The filter draws it all the same and drops the linked a and b.
        QCOMPARE(nodeIds(view.canvas()->nodes()), QStringList{"lonely"});
        QVERIFY(view.plan().links.isEmpty());
        QCOMPARE(view.statusText(), QStringLiteral("Top 1 most connected topics"));
        QVERIFY(view.suggestions()->isHidden());
        // The chip's close icon ends the filter.
        const QList<TopicFilterChip *> chips = view.chips()->findChildren<TopicFilterChip *>();
        QCOMPARE(chips.size(), 1);
        tap(chips.first()->closeButton());
        QVERIFY(view.state().filterIds.isEmpty());
        QCOMPARE(nodeIds(view.canvas()->nodes()), (QStringList{"a", "b"}));
    }

    void clearingThePassageSearchShowsEveryPassage()
    {
        EmptyAnalyticsStudy study;
        putCarried(study, {{"a", "b"}, {"a"}, {"b"}}, {"a", "b"});
        TopicCircularNetwork view(study.store);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.passageSearch()->field()->setText(QStringLiteral("Text 2"));
        view.setPassageQuery(QStringLiteral("Text 2"));
        QCOMPARE(view.passageList()->cards().size(), 1);
        // Of the three texts only that of the second entry contains the query, and its reference
        // is John 2:1.
        QCOMPARE(view.passageList()->cards().first().reference, QStringLiteral("John 2:1"));
        SearchClearButton *clear = view.passageSearch()->clearButton();
        QVERIFY(clear->isVisibleTo(&view));
        tap(clear);
        QCOMPARE(view.state().passageQuery, QString());
        QCOMPARE(view.passageList()->cards().size(), 3);
        // The first card is John 1:1 again, with both of its topics, so the passages are back in
        // store order.
        QCOMPARE(view.passageList()->cards().first().topics.size(), 2);
    }

    void labelsMoveInWithANarrowDrawing()
    {
        // Labels sit at 0.35 × S from the middle of a drawing of side S: here 57 down from the top
        // edge. QPointF compares approximately, which absorbs the rounding of the cosine.
        QCOMPARE(networkLabelCentre(-std::numbers::pi / 2, 380), QPointF(190, 190 - 0.35 * 380));
        const QPointF narrow = networkLabelCentre(0, 300);
        QCOMPARE(narrow, QPointF(150 + 0.35 * 300, 150));
        // The control point leaves the chord's midpoint by 0.05 × S, to the chord's left.
        const QPointF control = networkLinkControlPoint({180, 90}, {270, 180}, 380);
        const QPointF mid(225, 135);
        // 0.05 × 380 = 19. Straight off the chord on the side of smaller x, the point would be
        // about (211.6, 148.4), nearer to the middle of the ring than the chord is.
        QVERIFY(std::abs(std::hypot(control.x() - mid.x(), control.y() - mid.y()) - 19) < 1e-9);
        QVERIFY(control.x() < mid.x());
    }
};

// Both classes use Q_OBJECT inside a .cpp, so the generated .moc has to be included here, after
// their definitions.
LECTORIO_TEST(TopicNetworkCountsTest)
LECTORIO_TEST(TopicNetworkViewTest)

#include "topic_network_test.moc"
