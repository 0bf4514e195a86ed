// The counting behind the analytics charts, without widgets.

#include "features/analytics/application/analytics_color.h"
#include "features/analytics/application/reference_type_display.h"
#include "features/analytics/application/study_radar_counts.h"
#include "features/analytics/application/topic_reference_bar_rows.h"
#include "features/analytics/application/topics_by_reference_counts.h"
#include "support/analytics_study_fixture.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The id is built from the two ends, so links between the same passages share it. The counting
// tests use such repeats on purpose, and each repeat counts.
ReferenceLink countsLink(const QString &from, const QString &to, ReferenceType type)
{
    ReferenceLink link;
    link.id = from + QLatin1Char('>') + to;
    link.fromPassageId = from;
    link.toPassageId = to;
    link.type = type;
    return link;
}

// A small index with known gaps: Tobit and Maccabees are not in it, and one book id contains
// underscores itself.
BibleIndex countsIndex()
{
    BibleIndex index;
    index.id = QStringLiteral("kjv");
    index.books = {BibleBookMeta{.id = "genesis", .name = "Genesis"}, BibleBookMeta{.id = "leviticus", .name = "Leviticus"},
                   BibleBookMeta{.id = "john", .name = "John"}, BibleBookMeta{.id = "song_of_solomon", .name = "Song of Solomon"}};
    return index;
}

// The id is enough, because the counting takes the book from the passage id.
BiblePassage countsPassage(const QString &id)
{
    BiblePassage passage;
    passage.id = id;
    return passage;
}

// The id doubles as the name, and passageCount is set by hand, so sorting can be tested without
// any passages.
Topic countsTopic(const QString &id, int passageCount)
{
    return Topic{.id = id, .name = id, .color = QStringLiteral("#112233"), .passageCount = passageCount};
}

} // namespace

class AnalyticsCountsTest final : public QObject {
    Q_OBJECT
private slots:
    // Accepted are a number sign with six or eight hex digits; the other rows expect the fallback
    // colour.
    void colourTextsBecomeArgb_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("argb");
        // Six digits carry no alpha, so full opacity, FF, is put in front.
        QTest::newRow("six digits") << "#3F7FD9" << quint32(0xFF3F7FD9);
        QTest::newRow("small letters") << "#00d4aa" << quint32(0xFF00D4AA);
        // The first pair is the alpha: 80 stays 80 and is not read as red.
        QTest::newRow("eight digits keep their alpha") << "#803F7FD9" << quint32(0x803F7FD9);
        QTest::newRow("three digits") << "#abc" << kAnalyticsFallbackArgb;
        QTest::newRow("a colour name") << "teal" << kAnalyticsFallbackArgb;
        QTest::newRow("no number sign") << "3F7FD9" << kAnalyticsFallbackArgb;
        // Six characters follow the number sign, so a check of the length alone would let this
        // text through.
        QTest::newRow("a sign among the digits") << "#+3F7FD" << kAnalyticsFallbackArgb;
        QTest::newRow("empty") << "" << kAnalyticsFallbackArgb;
    }
    void colourTextsBecomeArgb()
    {
        QFETCH(QString, text);
        QFETCH(quint32, argb);
        QCOMPARE(analyticsColorArgb(text), argb);
    }

    // Types are ranked by count, equal counts stay in the order in which they were first met, and
    // the list is cut at eight.
    void axisTypesAreTheEightMostUsedTiesFirstMet()
    {
        // Ten types in use: echo 3, then related/support/typology 2 in that first-met order, six more once.
        const QList<ReferenceType> once{ReferenceType::contrast, ReferenceType::allusion, ReferenceType::parallel,
                                        ReferenceType::example, ReferenceType::wordStudy, ReferenceType::quotation};
        // The types used once are added first, so the test fails if first-met order were to
        // outrank the counts.
        QList<ReferenceLink> links;
        for (ReferenceType type : once)
            links.push_back(countsLink("a", "b", type));
        for (ReferenceType type : {ReferenceType::related, ReferenceType::support, ReferenceType::typology,
                                   ReferenceType::echo, ReferenceType::related, ReferenceType::support,
                                   ReferenceType::typology, ReferenceType::echo, ReferenceType::echo})
            links.push_back(countsLink("a", "b", type));
        const ReferenceTypeCounts counts = countByType(links);
        QCOMPARE(counts.order.size(), 10);
        QCOMPARE(counts.count(ReferenceType::echo), 3);
        // A type that does not occur counts 0.
        QCOMPARE(counts.count(ReferenceType::disputed), 0);
        const QList<ReferenceType> expected{ReferenceType::echo,     ReferenceType::related,  ReferenceType::support,
                                            ReferenceType::typology, ReferenceType::contrast, ReferenceType::allusion,
                                            ReferenceType::parallel, ReferenceType::example};
        // wordStudy and quotation also have one link each, but were met last of the single ones;
        // as ninth and tenth they drop out.
        QCOMPARE(radarAxisTypes(counts), expected);
    }

    // A link belongs to a topic when either of its passages carries it. For Faith, a>b qualifies
    // by its start and b>c by its end, while b>d and x>y have it at neither.
    void referencesForTopicLookAtBothEnds()
    {
        PassageTopicMap topics;
        topics.insert("a", {"faith"});
        topics.insert("c", {"grace", "faith"});
        const QList<ReferenceLink> links{countsLink("a", "b", ReferenceType::echo), countsLink("b", "c", ReferenceType::echo),
                                         countsLink("b", "d", ReferenceType::echo), countsLink("x", "y", ReferenceType::echo)};
        const QList<ReferenceLink> faith = referencesForTopic(links, topics, "faith");
        QCOMPARE(faith.size(), 2);
        // The result keeps the order of the links given.
        QCOMPARE(faith[0].id, links[0].id);
        QCOMPARE(faith[1].id, links[1].id);
        QVERIFY(referencesForTopic(links, topics, "love").isEmpty());
        // The same rule for one link.
        QVERIFY(refTouchesTopic(links[1], topics, "grace"));
        QVERIFY(!refTouchesTopic(links[2], topics, "faith"));
        QCOMPARE(otherSideId(links[1], "c"), QStringLiteral("b"));
        QCOMPARE(otherSideId(links[1], "b"), QStringLiteral("c"));
        // An id at neither end gets the link's start. The end comes back when the id equals the
        // start, and the start in every other case, so callers should pass a passage of the link.
        QCOMPARE(otherSideId(links[1], "z"), QStringLiteral("b"));
    }

    void theSharedScaleIsTheLargestCountOfEitherMap()
    {
        BookCounts overall;
        BookCounts topic;
        for (const char *book : {"john", "john", "genesis"})
            overall.add(book);
        for (int i = 0; i < 5; ++i)
            topic.add("romans");
        topic.add("genesis");
        // The 5 of Romans plays no part, because only the listed books are looked at; the largest
        // count left is John's 2.
        QCOMPARE(maxCountForTypes(QStringList{"john", "genesis"}, {&overall, &topic}), 2);
        QCOMPARE(maxCountForTypes(QStringList{"john", "romans"}, {&overall, &topic}), 5);
        // With no books, or none that were counted, the scale is 0, which a caller has to handle
        // before dividing by it.
        QCOMPARE(maxCountForTypes(QStringList{}, {&overall}), 0);
        QCOMPARE(maxCountForTypes(QStringList{"psalms"}, {&overall, &topic}), 0);
    }

    // The book is the first piece of the passage id, and it counts if the index has a book with
    // that id. Tobit is split off correctly but left out because the index lacks it.
    void booksAreCountedOnlyWhenTheKjvKnowsThem()
    {
        // The last id uses hyphens throughout and still counts for Leviticus, so both "_" and "-"
        // end the book's piece.
        const QList<BiblePassage> passages{countsPassage("john_3_16"), countsPassage("genesis_1_1-3"),
                                           countsPassage("tobit_4_7"), countsPassage("john_1_1"),
                                           countsPassage("song_of_solomon_2_1"), countsPassage("leviticus-19-18")};
        const BookCounts counts = countByBook(passages, countsIndex());
        // "song_of_solomon_2_1" splits at every "_": its first piece is "song".
        QCOMPARE(counts.order, (QStringList{"john", "genesis", "leviticus"}));
        QCOMPARE(counts.count("john"), 2);
        QCOMPARE(counts.count("tobit"), 0);
        }

    // c and i occur twice and lead, though i was met last. The seven others have one each, and
    // since eight places exist, h, the last of them, falls out.
    void topBooksKeepFirstMetOrderOnTies()
    {
        BookCounts counts;
        for (const char *book : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "c", "i"})
            counts.add(book);
        QCOMPARE(topBooks(counts), (QStringList{"c", "i", "a", "b", "d", "e", "f", "g"}));
    }

    void bookLabelsAreCutAfterSevenCharacters()
    {
        const BibleIndex index = countsIndex();
        // Nine letters are cut to seven and an ellipsis. Genesis has exactly seven and stays
        // whole.
        QCOMPARE(labelForBook("leviticus", index), QStringLiteral("Levitic…"));
        QCOMPARE(labelForBook("genesis", index), QStringLiteral("Genesis"));
        // A book outside the index is labelled with its id, and the cut applies to that as well,
        // as "maccabees" shows.
        QCOMPARE(labelForBook("tobit", index), QStringLiteral("tobit"));
        QCOMPARE(labelForBook("maccabees", index), QStringLiteral("maccabe…"));
    }

    // chartedTopic() both returns the topic and corrects the caller's selection in place, so a
    // choice that no longer exists does not linger.
    void theChartedTopicIsRepairedToTheTopicWithMostPassages()
    {
        const QList<Topic> sorted = topicsByPassageCount(
            {countsTopic("a", 1), countsTopic("b", 4), countsTopic("c", 4), countsTopic("d", 2)});
        // b and c tie at 4 and keep their input order, which makes b the default below.
        QCOMPARE(sorted[0].id, QStringLiteral("b"));
        QCOMPARE(sorted[1].id, QStringLiteral("c"));
        std::optional<QString> selected;
        QCOMPARE(chartedTopic(sorted, selected)->id, QStringLiteral("b"));
        QCOMPARE(selected, std::optional<QString>("b"));
        selected = "d";
        QCOMPARE(chartedTopic(sorted, selected)->id, QStringLiteral("d"));
        selected = "deleted";
        QCOMPARE(chartedTopic(sorted, selected)->id, QStringLiteral("b"));
        QCOMPARE(selected, std::optional<QString>("b"));
        // With no topics there is nothing to chart, and the old selection is cleared too.
        QVERIFY(!chartedTopic({}, selected));
        QVERIFY(!selected);
    }

    // Both series are divided by the largest count of either, so their shapes can be compared on
    // one chart.
    void referenceRadarValuesShareOneScale()
    {
        PassageTopicMap topics;
        topics.insert("p", {"faith"});
        QList<ReferenceLink> links{countsLink("p", "q", ReferenceType::echo), countsLink("p", "q", ReferenceType::echo),
                                   countsLink("x", "y", ReferenceType::echo), countsLink("x", "y", ReferenceType::echo),
                                   countsLink("p", "y", ReferenceType::related)};
        RadarPlan plan = planReferenceTypeRadar(links, topics, countsTopic("faith", 1));
        QCOMPARE(plan.labels, (QStringList{"Echo", "Related"}));
        // Echo occurs 4 times and related once, so the scale is 4: 4/4 and 1/4.
        QCOMPARE(plan.overall, (QList<double>{1.0, 0.25}));
        // Faith sits on p, which has two of the echo links and the related one: 2/4 and 1/4. On a
        // scale of its own, Faith's echo would wrongly reach 1.0.
        QCOMPARE(*plan.topic, (QList<double>{0.5, 0.25}));
        // Without topics: one series whose largest axis reaches the outer ring.
        plan = planReferenceTypeRadar(links, topics, std::nullopt);
        QVERIFY(!plan.topic);
        QCOMPARE(plan.overall.first(), 1.0);
        QVERIFY(planReferenceTypeRadar({}, topics, std::nullopt).labels.isEmpty());
    }

    // Unlike the radar's axes, ties here follow the enum: typology is met before quotation, yet
    // quotation is declared earlier and comes first.
    void typesByCountKeepDeclaredOrderOnTies()
    {
        const QList<ReferenceLink> links{countsLink("a", "b", ReferenceType::echo), countsLink("a", "b", ReferenceType::typology),
                                         countsLink("a", "b", ReferenceType::quotation), countsLink("a", "b", ReferenceType::echo)};
        const QList<ReferenceTypeTally> tallies = referenceTypesByCount(links);
        QCOMPARE(tallies.size(), 3);
        QCOMPARE(tallies[0], ReferenceTypeTally(ReferenceType::echo, 2));
        QCOMPARE(tallies[1], ReferenceTypeTally(ReferenceType::quotation, 1));
        QCOMPARE(tallies[2], ReferenceTypeTally(ReferenceType::typology, 1));
        QCOMPARE(referenceTypeFromDisplayLabel("Quotation"), std::optional(ReferenceType::quotation));
        // Labels are matched with their case, and a miss gives an empty optional.
        QCOMPARE(referenceTypeFromDisplayLabel("quotation"), std::nullopt);
        QCOMPARE(referenceTypeDisplayLabel(ReferenceType::otBackground), QStringLiteral("OT Background"));
    }

    void barRowsSortByTotalAndCountMissingValuesAsZero()
    {
        // The first argument is the number of topics, and each inner list holds one type's counts
        // by topic. Topic 0 has 4+2=6 and topic 1 has 1+2=3. Topic 2 has 0 and no second value, so
        // its total is 0 and it gets no row.
        ReferenceBarRows rows = referenceBarRows(3, {{4, 1, 0}, {2, 2}});
        QCOMPARE(rows.rows, (QList<ReferenceBarRow>{{0, 6}, {1, 3}}));
        QCOMPARE(rows.maxTotal, 6);
        rows = referenceBarRows(3, {{1, 2, 1}});
        // Topic 1 leads with 2; topics 0 and 2 tie at 1 and keep their index order.
        QCOMPARE(rows.rows, (QList<ReferenceBarRow>{{1, 2}, {0, 1}, {2, 1}}));
        rows = referenceBarRows(2, {{0, 0}});
        QVERIFY(rows.rows.isEmpty());
        // Without rows the maximum is 1 and not 0, so it can still serve as a divisor.
        QCOMPARE(rows.maxTotal, 1);
    }

    void topicsByReferenceCountsKeptLinksOncePerTopic()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        const QString p = fixture.passage(8); // Romans 8:28-30: faith, grace, love
        const QList<ReferenceLink> links = fixture.store.getReferencesForPassage(p);
        // The store still returns the link whose other passage was removed; it is the plan that
        // drops it.
        QCOMPARE(links.size(), 8);
        const TopicsByReferencePlan plan =
            planTopicsByReference(fixture.store, p, links, {"faith", "grace", "love", "no_such_topic"}, std::nullopt);
        QVERIFY(!plan.empty);
        // An id without a topic in the store gives no row and causes no failure.
        QCOMPARE(plan.rowNames, (QStringList{"Faith", "Grace", "Love"}));
        // The link to the removed passage counts nowhere: three quotations remain.
        QCOMPARE(plan.occurrences.first(), ReferenceTypeTally(ReferenceType::quotation, 3));
        QCOMPARE(plan.barScale, 3);
        const auto quotation = std::find_if(plan.series.cbegin(), plan.series.cend(),
                                            [](const TopicTypeCounts &s) { return s.type == ReferenceType::quotation; });
        // Every link touches P's own three topics once, both ends carrying Faith or not.
        QCOMPARE(quotation->values, (QList<int>{3, 3, 3}));
        QCOMPARE(quotation->colorText, QStringLiteral("#9C27B0"));
        QList<ReferenceType> declared;
        for (const TopicTypeCounts &s : plan.series)
            declared.push_back(s.type);
        // The series follow the enum's order, while occurrences starts with the most used type.
        QVERIFY(std::is_sorted(declared.cbegin(), declared.cend()));
        QVERIFY(!plan.picked);

        // A link whose two passages carry the row topic adds 1, not 2.
        const QList<ReferenceLink> one{countsLink(fixture.passage(23), fixture.passage(30), ReferenceType::example)};
        const TopicsByReferencePlan both = planTopicsByReference(fixture.store, fixture.passage(23), one, {"faith"}, std::nullopt);
        QCOMPARE(both.series.first().values, (QList<int>{1}));
    }

    // Picking a type by its display label adds the connected passages, their topics and the shared
    // names to the plan.
    void aPickedTypeGivesTheSentenceAndTheConnectedRows()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        const QString p = fixture.passage(8);
        const QList<ReferenceLink> links = fixture.store.getReferencesForPassage(p);
        const TopicsByReferencePlan plan =
            planTopicsByReference(fixture.store, p, links, {"faith", "grace", "love"}, QStringLiteral("Quotation"));
        QCOMPARE(plan.picked, std::optional(ReferenceType::quotation));
        QCOMPARE(plan.passageText, QStringLiteral("Romans 8:28-30"));
        QCOMPARE(plan.connectedTexts, (QStringList{"John 3:16", "Genesis 15:6", "Ephesians 2:8-9"}));
        QCOMPARE(plan.connected[0].topicNames, (QStringList{"Love", "Grace"}));
        // John 3:16 lacks Faith, yet Faith is listed: a topic need not be on every connected
        // passage to count as shared.
        QCOMPARE(plan.sharedNames, (QStringList{"Faith", "Grace", "Love"}));
        // The runs are joined with nothing between them, so each has to bring its own spaces and
        // separators.
        QCOMPARE(summarySentenceRuns(plan, "Quotation").join(QString()),
                 QStringLiteral("Quotation: Romans 8:28-30 ↔ John 3:16, Genesis 15:6, Ephesians 2:8-9  —  shared: Faith, Grace, Love"));

        // Missing P, nothing shared, and an unknown label.
        const QList<ReferenceLink> foreign{countsLink("missing_1_1", fixture.passage(0), ReferenceType::parallel)};
        const TopicsByReferencePlan alone =
            planTopicsByReference(fixture.store, "missing_1_1", foreign, {"faith"}, QStringLiteral("Parallel"));
        // A passage that the store does not know is written as "this passage", and an empty list
        // of shared topics as "none", in a run of its own.
        QCOMPARE(summarySentenceRuns(alone, "Parallel"),
                 (QStringList{"Parallel: ", "this passage ↔ Psalms 23:1-4", "  —  shared: ", "none"}));
        QVERIFY(!planTopicsByReference(fixture.store, p, links, {"faith"}, QStringLiteral("Nonsense")).picked);
    }

    void sharedNamesSortByCodeUnits()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        // Works on a copy of the snapshot; the store sees the added topic and the new assignments
        // once the refresh has run to its end.
        BibleStudySnapshot snapshot = fixture.store.currentSnapshot();
        snapshot.topics.push_back(Topic{.id = "lower", .name = "agape", .color = "#123456"});
        snapshot.passageTopics[fixture.passage(0)] = QStringList{"lower", "wisdom", "faith"};
        snapshot.passageTopics[fixture.passage(3)] = QStringList{"faith", "lower", "wisdom", "gone_topic"};
        runToEnd(fixture.store.refreshFromSync(snapshot));
        const QList<ReferenceLink> links{countsLink(fixture.passage(0), fixture.passage(3), ReferenceType::parallel)};
        const TopicsByReferencePlan plan =
            planTopicsByReference(fixture.store, fixture.passage(0), links, {"faith"}, QStringLiteral("Parallel"));
        // Capitals have lower code units than small letters, so "Wisdom" (W is 57 hex) comes
        // before "agape" (a is 61 hex).
        QCOMPARE(plan.sharedNames, (QStringList{"Faith", "Wisdom", "agape"}));
        // Here the order is the one in which the passage lists its topics, without sorting, and
        // gone_topic is dropped because no such topic exists.
        QCOMPARE(plan.connected.first().topicNames, (QStringList{"Faith", "agape", "Wisdom"}));
    }

    // Two ways to an empty plan: no requested topic exists, or the one link given leads to a
    // removed passage and is dropped.
    void noRowTopicOrNoKeptLinkIsEmpty()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        const QString p = fixture.passage(8);
        QVERIFY(planTopicsByReference(fixture.store, p, fixture.store.getReferencesForPassage(p), {"no_such"}, std::nullopt).empty);
        const QList<ReferenceLink> toGone{countsLink(p, fixture.goneId, ReferenceType::quotation)};
        QVERIFY(planTopicsByReference(fixture.store, p, toGone, {"faith"}, std::nullopt).empty);
    }
};

LECTORIO_TEST(AnalyticsCountsTest)

#include "analytics_counts_test.moc"
