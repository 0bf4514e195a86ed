/*
 * Pins down the rules of the topic map as free functions and small value types, with no widget on
 * show. Clouds come from the real TopicCloud::fromJson, fed either by the shared six-topic sample
 * or by sketchCloud, which turns a short list of topics into the same JSON shape. The key-verse
 * tests need no cloud and fill TopicScriptureSources by hand through ref. Table tests take their
 * rows from the slot of the same name ending in _data, and no state passes from one test to the
 * next.
 */
#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topics/application/topic_cloud_text.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "features/topics/application/topic_map_rules.h"
#include "support/test_registry.h"
#include "support/topic_cloud_samples.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Designated initialisers let a test name just the fields it is about; whatever it leaves out
// keeps the default given here. They must follow the order of declaration, so moving a field
// breaks the sketches below.
struct SketchTopic {
    QString id;
    int n = 10;
    int g = 5;
    QList<std::tuple<QString, int, int>> links; // target, shared, cited
    QString name;                               // the id capitalised when empty
};

// A cloud of the sketched topics over a canon of `books` books.
TopicCloudPtr sketchCloud(const QList<SketchTopic> &topics, int books = 5)
{
    Json asset = Json::object();
    Json canon = Json::array();
    // Book ids start at B0 while their names start at Book 1, so five books run from B0, Book 1 to
    // B4, Book 5.
    for (int b = 0; b < books; ++b)
        canon.push_back(Json::array({"B" + std::to_string(b), "Book " + std::to_string(b + 1)}));
    asset["books"] = canon;
    asset["verses"] = 100;
    Json list = Json::array();
    QHash<QString, QString> names;
    // Topics stand 20 apart on one axis in list order, so no two share a position.
    double x = 0;
    for (const SketchTopic &topic : topics) {
        Json links = Json::array();
        // Links are written as sketched, even when the target is no topic of the list. The tests
        // with a link to "gone" depend on that.
        for (const auto &[target, shared, cited] : topic.links)
            links.push_back(Json::array({target.toStdString(), shared, cited}));
        list.push_back({{"id", topic.id.toStdString()}, {"p", Json::array({x, 0.0, 0.0})}, {"n", topic.n},
                        {"g", topic.g}, {"nb", links}});
        x += 20;
        // Only the first letter is raised, so "great-commission" becomes "Great-commission" with
        // its hyphen kept. Names travel beside the JSON in this map and not inside it.
        names.insert(topic.id, topic.name.isEmpty() ? topic.id.left(1).toUpper() + topic.id.mid(1) : topic.name);
    }
    asset["topics"] = list;
    return TopicCloud::fromJson(asset, names);
}

// Confessions come before authors in the parameters, the reverse of the order in the braces below.
// ref("james", 1, 0, 10) is therefore a verse with ten authors and no confession. The chapter is
// fixed at 1, so two refs of one book differ by verse alone.
TopicVerseRef ref(const QString &book, int verse, int confessions = 0, int authors = 0)
{
    return {.bookId = book, .chapter = 1, .verse = verse, .authorCount = authors, .confessionCount = confessions};
}

} // namespace

// Qt Test runs the private slots as tests and calls a _data slot first to fill the table of its
// namesake. Q_OBJECT in a .cpp file also needs the .moc include at the end, after the class.
class TopicMapRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnJustificationElseTheBestLinkedTopic()
    {
        const TopicCloudPtr six = TopicCloud::fromJson(sixTopicCloudJson(), topicCloudNamesFor(sixTopicIds()));
        QCOMPARE(topicsMapOpeningTopic(*six), QString("justification"));
        // With no "justification" in the cloud the number of links decides. Topic a is first but
        // has one link; b and c tie at two, and the tie goes to b because it stands before c.
        const TopicCloudPtr without = sketchCloud({{.id = "a", .links = {{"b", 1, 0}}},
                                                   {.id = "b", .links = {{"a", 1, 0}, {"c", 1, 0}}},
                                                   {.id = "c", .links = {{"a", 1, 0}, {"b", 1, 0}}}});
        QCOMPARE(topicsMapOpeningTopic(*without), QString("b")); // two links, first in cloud order
    }

    // Back both shortens the history and names the topic to show. The cloud then reports that
    // topic as selected, and the history must not grow from this echo, or a second Back would
    // return to the same place.
    void historyGoesBackWithoutAppendingTheReturn()
    {
        TopicsMapHistory history;
        for (const QString &id : {"a", "b", "c"})
            history.selected(id);
        QCOMPARE(history.ids(), (QStringList{"a", "b", "c"}));
        // Back drops the current topic c and returns the new last entry b.
        QCOMPARE(history.back(), std::optional<QString>("b"));
        QCOMPARE(history.ids(), (QStringList{"a", "b"}));
        history.selected("b"); // the cloud lands on the topic "Back" asked for
        QCOMPARE(history.ids(), (QStringList{"a", "b"}));
        history.selected("b"); // the same topic twice in a row
        QCOMPARE(history.ids(), (QStringList{"a", "b"}));
        QCOMPARE(history.back(), std::optional<QString>("a"));
        // The list is down to a alone here, and the echo of a leaves it so.
        history.selected("a");
        QVERIFY(!history.canGoBack());
        // The last entry stays: going back from it returns nothing and does not empty the list.
        QCOMPARE(history.back(), std::nullopt);
        QCOMPARE(history.ids(), QStringList{"a"});
        // Topic c was dropped from the path by Back but still counts as visited.
        QCOMPARE(history.visited(), (QSet<QString>{"a", "b", "c"}));
    }

    void nextOffersTheFirstUnvisitedNeighbour_data()
    {
        QTest::addColumn<QStringList>("visited");
        QTest::addColumn<QString>("next");
        QTest::newRow("x visited") << QStringList{"x"} << "y";
        // When every neighbour has been seen, the offer starts over at the first one instead of
        // running dry.
        QTest::newRow("all visited") << QStringList{"x", "y", "z"} << "x";
        QTest::newRow("none visited") << QStringList{} << "x";
    }

    // The link to "gone" has the highest numbers but no topic in the cloud, so it must be passed
    // over. The real neighbours then follow in link order: with x visited, y is next.
    void nextOffersTheFirstUnvisitedNeighbour()
    {
        QFETCH(QStringList, visited);
        QFETCH(QString, next);
        const TopicCloudPtr cloud = sketchCloud({{.id = "a", .links = {{"gone", 9, 9}, {"x", 3, 1}, {"y", 2, 1}, {"z", 1, 1}}},
                                                 {.id = "x"}, {.id = "y"}, {.id = "z"}});
        const QSet<QString> seen(visited.cbegin(), visited.cend());
        QCOMPARE(topicsMapNextId(*cloud, cloud->byId("a"), seen), std::optional(next));
    }

    // No next topic comes back in two cases: when the links all point outside the cloud, and when
    // no topic is selected, which is passed as a null node.
    void aTopicWithoutNeighboursOffersNoNext()
    {
        const TopicCloudPtr cloud = sketchCloud({{.id = "a", .links = {{"gone", 9, 9}}}, {.id = "b"}});
        QCOMPARE(topicsMapNextId(*cloud, cloud->byId("a"), {}), std::nullopt);
        QCOMPARE(topicsMapNextId(*cloud, nullptr, {}), std::nullopt);
    }

    void searchRanksPrefixesFirstThenByVerses()
    {
        // "disgrace" and "agreement" hold "gr" inside the word and "hope" lacks it. The large
        // numbers on "disgrace" and "hope" would put them on top if the order went by verses
        // alone.
        QList<SketchTopic> topics{{.id = "grace", .n = 50},      {.id = "disgrace", .n = 900},
                                  {.id = "grain", .n = 80},      {.id = "agreement", .n = 10},
                                  {.id = "hope", .n = 1000},     {.id = "great-commission", .n = 300}};
        // Eight more prefix matches bring their number to eleven, enough to overrun the result
        // list.
        for (int i = 0; i < 8; ++i)
            topics.append({.id = QStringLiteral("grxtra-%1").arg(i), .n = i});
        const TopicCloudPtr cloud = sketchCloud(topics);
        QStringList ids;
        for (const TopicCloudNode *node : topicsMapRank(*cloud, "GR"))
            ids.append(node->id);
        // The upper-case query still matches. Prefix matches run 300, 80, 50, then 7 down to 3,
        // and the list stops at eight, so the three smallest extras and both inner matches fall
        // off.
        QCOMPARE(ids, (QStringList{"great-commission", "grain", "grace", "grxtra-7", "grxtra-6", "grxtra-5", "grxtra-4",
                                   "grxtra-3"}));
        ids.clear();
        for (const TopicCloudNode *node : topicsMapRank(*cloud, "gra"))
            ids.append(node->id);
        // "disgrace" has 900 against 80 and 50, yet comes last because its match is not at the
        // start. "agreement" has "gre" and drops out.
        QCOMPARE(ids, (QStringList{"grain", "grace", "disgrace"}));
        QVERIFY(topicsMapRank(*cloud, "zzz").isEmpty());
        // A query of blanks finds nothing, where a plain substring test on an empty text would
        // match the whole cloud.
        QVERIFY(topicsMapRank(*cloud, "  ").isEmpty());
    }

    // The rows assume a box of 200 by 60, set 14 px from the pointer and kept 8 px inside the
    // stage. At x = 795 the right side would end at 1009, so the box flips to 795 - 14 - 200 =
    // 581. At y = 590 it would end at 664, so it flips to 590 - 14 - 60 = 516.
    void theTooltipSitsBesideThePointer_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QPointF>("placed");
        const QSizeF stage(800, 600);
        const QSizeF box(200, 60);
        Q_UNUSED(box);
        QTest::newRow("right and below") << QPointF(100, 100) << stage << QPointF(114, 114);
        QTest::newRow("5 px from the right edge flips left") << QPointF(795, 100) << stage << QPointF(581, 114);
        QTest::newRow("near the bottom flips above") << QPointF(100, 590) << stage << QPointF(114, 516);
        QTest::newRow("bottom right corner") << QPointF(799, 599) << stage << QPointF(585, 525);
        QTest::newRow("top left corner") << QPointF(0, 0) << stage << QPointF(14, 14);
        // Neither side fits in 150 px: flipping left would give 100 - 214 = -114, so x is held at
        // the 8 px margin and the box runs over the right edge.
        QTest::newRow("a stage narrower than the box") << QPointF(100, 100) << QSizeF(150, 600) << QPointF(8, 114);
    }

    void theTooltipSitsBesideThePointer()
    {
        QFETCH(QPointF, pointer);
        QFETCH(QSizeF, area);
        QFETCH(QPointF, placed);
        const QSizeF box(200, 60);
        const QPointF at = topicsMapBesidePointer(area, box, pointer);
        QCOMPARE(at, placed);
        // The box needs 216 px with both margins. A narrower stage cannot keep them, so there the
        // exact point above is the whole check.
        if (area.width() >= box.width() + 16) {
            QVERIFY(at.x() >= 8 && at.x() + box.width() <= area.width() - 8);
            QVERIFY(at.y() >= 8 && at.y() + box.height() <= area.height() - 8);
        }
    }

    // The first 39 books count as the Old Testament and the rest as the New: 66 gives 39 and 27,
    // while 30 leaves nothing for the New. The share stays at 1 or more even then.
    void theCanonSplitsAtThirtyNineBooks_data()
    {
        QTest::addColumn<int>("books");
        QTest::addColumn<int>("oldTestament");
        QTest::addColumn<int>("newTestament");
        QTest::addColumn<int>("newShare");
        QTest::newRow("66 books") << 66 << 39 << 27 << 27;
        QTest::newRow("30 books") << 30 << 30 << 0 << 1;
        QTest::newRow("no books") << 0 << 0 << 0 << 1;
    }

    void theCanonSplitsAtThirtyNineBooks()
    {
        QFETCH(int, books);
        const TopicsMapCanonSplit split = topicsMapCanonSplit(books);
        // QTEST compares with the named column of the current row, which is why these three
        // columns are not fetched.
        QTEST(split.oldTestament, "oldTestament");
        QTEST(split.newTestament, "newTestament");
        QTEST(split.newTestamentShare(), "newShare");
    }

    // The shade grows with the first number measured against the second. Zero still gives 0.18 and
    // not 0, and equal numbers give full shade, even at 1 of 1.
    void theCanonShadesFromAFifthToFull()
    {
        QCOMPARE(topicsMapCanonShade(40, 40), 1.0);
        QVERIFY(qAbs(topicsMapCanonShade(0, 40) - 0.18) < 1e-9);
        QVERIFY(topicsMapCanonShade(1, 40) > 0.18 && topicsMapCanonShade(1, 40) < topicsMapCanonShade(2, 40));
        QCOMPARE(topicsMapCanonShade(1, 1), 1.0);
    }

    void theTooltipLinesCountAndRelate()
    {
        const TopicCloudPtr cloud = sketchCloud({{.id = "a", .n = 1234, .g = 617, .links = {{"c", 1234, 56}}},
                                                 {.id = "b", .n = 0, .g = 0, .links = {{"a", 3, 1}}},
                                                 {.id = "c", .n = 3, .g = 1}});
        const TopicCloudNode &a = *cloud->byId("a");
        const TopicCloudNode &b = *cloud->byId("b");
        const TopicCloudNode &c = *cloud->byId("c");
        // Zero verses must give 0% and not a division by zero. Below, 617 of 1,234 gives 50%, and
        // 1 of 3 is shown as 33%.
        QCOMPARE(topicsMapVerseLine(b), QString("0 verses · 0% cited by theologians"));
        QCOMPARE(topicsMapVerseLine(a), QString("1,234 verses · 50% cited by theologians"));
        QCOMPARE(topicsMapVerseLine(c), QString("3 verses · 33% cited by theologians"));
        QCOMPARE(topicsMapRelationLine(*cloud, a, &a), QString("Selected"));
        QCOMPARE(topicsMapRelationLine(*cloud, b, &a), QString("Click to select")); // only b lists a
        QCOMPARE(topicsMapRelationLine(*cloud, b, nullptr), QString("Click to select"));
        // The relation is read from the links of the selected topic, the last argument. Topic a
        // lists c, so the line can be built although c lists nothing; b lists a, but a does not
        // list b, so b above gets the plain invitation.
        QCOMPARE(topicsMapRelationLine(*cloud, c, &a),
                 QString("Shares 1,234 verses with A, 56 of them cited by theologians"));
    }

    // The two nouns take their number separately: the singular is for exactly 1, zero takes the
    // plural, and thousands are grouped with a comma.
    void theCorpusLineCountsLettersAndHymns_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("hymns");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << 0 << 0 << "Also tagged in 0 letters and 0 hymns.";
        QTest::newRow("one letter, two hymns") << 1 << 2 << "Also tagged in 1 letter and 2 hymns.";
        QTest::newRow("no letters, one hymn") << 0 << 1 << "Also tagged in 0 letters and 1 hymn.";
        QTest::newRow("thousands") << 1500 << 1 << "Also tagged in 1,500 letters and 1 hymn.";
    }

    void theCorpusLineCountsLettersAndHymns()
    {
        QFETCH(int, letters);
        QFETCH(int, hymns);
        QTEST(topicsMapCorpusLine(letters, hymns), "line");
        // The optional third argument asks for rich text, with the bold tag opening right before
        // the first count.
        QVERIFY(topicsMapCorpusLine(letters, hymns, true).startsWith("Also tagged in <b>"));
    }

    // A proof-text shows its count from two confessions up, and its authors are left out, as the
    // row with 5 authors shows. A cited verse always states its number, zero included.
    void keyVersesNameTheirKind_data()
    {
        QTest::addColumn<bool>("confessional");
        QTest::addColumn<int>("confessions");
        QTest::addColumn<int>("authors");
        QTest::addColumn<QString>("label");
        QTest::newRow("one confession") << true << 1 << 0 << "Confession proof-text";
        QTest::newRow("two confessions") << true << 2 << 0 << "Confession proof-text ×2";
        QTest::newRow("three confessions") << true << 3 << 5 << "Confession proof-text ×3";
        QTest::newRow("no author") << false << 0 << 0 << "Cited by 0 authors";
        QTest::newRow("one author") << false << 0 << 1 << "Cited by 1 author";
        QTest::newRow("authors") << false << 0 << 4 << "Cited by 4 authors";
    }

    void keyVersesNameTheirKind()
    {
        QFETCH(bool, confessional);
        QFETCH(int, confessions);
        QFETCH(int, authors);
        const TopicMapKeyVerse verse{.ref = ref("john", 1, confessions, authors), .confessional = confessional};
        QTEST(verse.kindLabel(), "label");
    }

    void keyVersesPreferTheMostConfessedProofTexts()
    {
        TopicScriptureSources sources;
        // The list's size is read before the append, so the verses run from 1 to 5 with the counts
        // 1, 4, 2, 4, 1.
        for (const int count : {1, 4, 2, 4, 1})
            sources.confessional.append(ref("romans", int(sources.confessional.size()) + 1, count));
        for (int i = 0; i < 10; ++i)
            sources.cited.append(ref("james", i + 1, 0, 10 - i));
        const QList<TopicMapKeyVerse> picked = topicMapKeyVerseCandidates(sources);
        // Three are picked from fifteen: the two with 4 confessions, then the one with 2. The ten
        // cited verses stay out, however many authors they have. The order within the tie at 4 is
        // not checked, just the counts.
        QCOMPARE(picked.size(), 3);
        QCOMPARE(picked[0].ref.confessionCount, 4);
        QCOMPARE(picked[1].ref.confessionCount, 4);
        QCOMPARE(picked[2].ref.confessionCount, 2);
        for (const TopicMapKeyVerse &verse : picked) {
            QVERIFY(verse.confessional);
            QCOMPARE(verse.ref.bookId, QString("romans"));
        }
    }

    // Without proof-texts the cited verses step in, here 3 authors before 1. Two are returned and
    // the free third place is not filled from the AI-tagged ones.
    void keyVersesFallBackToCitedButNeverAiTagged()
    {
        TopicScriptureSources sources;
        sources.cited = {ref("james", 2, 0, 3), ref("james", 1, 0, 1)};
        sources.aiTagged = {ref("jude", 1), ref("jude", 2)};
        const QList<TopicMapKeyVerse> picked = topicMapKeyVerseCandidates(sources);
        QCOMPARE(picked.size(), 2);
        QCOMPARE(picked[0].ref, sources.cited[0]);
        QCOMPARE(picked[1].ref, sources.cited[1]);
        QVERIFY(!picked[0].confessional && !picked[1].confessional);
        // With the cited bucket gone as well, two AI-tagged verses remain and the result is still
        // empty.
        sources.cited.clear();
        QVERIFY(topicMapKeyVerseCandidates(sources).isEmpty());
    }

    // Unlike the key verses, this count takes in AI-tagged verses too. Romans has one verse in
    // each of the three buckets, which makes 3.
    void versesAreCountedPerBookOverEveryBucket()
    {
        TopicScriptureSources sources;
        sources.confessional = {ref("romans", 1)};
        sources.cited = {ref("romans", 2), ref("james", 1)};
        sources.aiTagged = {ref("romans", 3), ref("jude", 1)};
        QCOMPARE(topicMapVersesByBook(sources), (QHash<QString, int>{{"romans", 3}, {"james", 1}, {"jude", 1}}));
    }
};

LECTORIO_TEST(TopicMapRulesTest)
#include "topic_map_rules_test.moc"
