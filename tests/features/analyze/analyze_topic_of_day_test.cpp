/*
 * Checks how a verse of the day becomes a list of ranked topics, first as a pure calculation and
 * then through its sources. buildFeaturedTopicVerse gets hand-made attestations, so merging,
 * ranking, naming and colours are tested without a backend. The later tests run
 * resolveTopicAnalysisOfDay against a seeded table, with johnTopicIndex installed beforehand as
 * the fallback, and the last one asks the local source. idsOf reduces each result to topic ids in
 * order, with a star for confessional ones.
 */
#include "analyze_day_rig.h"
#include "features/analyze/application/analyze_day_sources.h"
#include "features/analyze/application/topic_of_day.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The optional numbers are given as confessions, authors, letters, which is not the order of the
// fields below. A call ending in 1, 9 thus means one confession and nine authors.
TopicAttestation attested(const char *topic, const char *source, int confessions = 0, int authors = 0, int letters = 0)
{
    return TopicAttestation{.authors = authors, .confessions = confessions, .letters = letters,
                            .source = QString::fromLatin1(source), .topicId = QString::fromLatin1(topic)};
}

FeaturedVerse dayVerse(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = {})
{
    FeaturedVerse featured;
    featured.ref = analyzePassage(bookId, book, chapter, verse, end);
    featured.hook = QStringLiteral("the verse's line");
    return featured;
}

// No result and a result without topics both give an empty list, so tests that must tell them
// apart check the optional itself.
QStringList idsOf(const std::optional<FeaturedTopicVerse> &topicVerse)
{
    QStringList ids;
    if (topicVerse)
        for (const AnalyzeFeaturedTopic &topic : topicVerse->topics)
            ids.append(topic.id + (topic.isConfessional ? QStringLiteral("*") : QString()));
    return ids;
}

// Topics of the user's own, which win over the built-in ones.
std::optional<Topic> ownTopic(const QString &id)
{
    // The blanks around the colour are deliberate: the lookup test expects 0xFFFF9800, so they
    // must be trimmed before the digits are read.
    if (id == QLatin1String("grace"))
        return Topic{.id = id, .name = QStringLiteral("Grace (mine)"), .color = QStringLiteral(" #ff9800 ")};
    // Three digits are not accepted as a colour, so this topic keeps its own name but gets the
    // default 0xFF7D9BF0.
    if (id == QLatin1String("hope"))
        return Topic{.id = id, .name = QStringLiteral("Hope"), .color = QStringLiteral("#abc")};
    // No answer here hands the id on to the built-in topics, which is how justification still gets
    // its name.
    return std::nullopt;
}

// Without a topic the row stays as topicVerseRow made it, which the fallback test uses to make an
// answer unreadable. Confessions left out are sent as a JSON null, not as zero.
Json attestationRow(const char *topic, const char *source, Json confessions = Json(), int verse = 16)
{
    Json row = topicVerseRow("john", 3, verse, source, 1, 2, confessions);
    if (topic)
        row["topic_id"] = topic;
    return row;
}

// Knows only John 3:16, and other books get an empty index, not a missing one. In the results "c"
// counts as confessional and "r" as a corpus citation, while hope with its "l" is dropped. The
// book id is taken by value, so the coroutine owns it for as long as it runs.
QCoro::Task<std::optional<BookInsightsIndex>> johnTopicIndex(QString bookId)
{
    BookInsightsIndex index;
    if (bookId == QLatin1String("john"))
        index.topics[3][16] = {{"love", "r"}, {"hope", "l"}, {"trinity", "c"}};
    co_return index;
}

} // namespace

class AnalyzeTopicOfDayTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Confessional topics come before the others, then more confessions come first. Love joins two
    // rows, taking the confessional mark from one and the larger count from the other: max(5, 2) =
    // 5 places it below atonement's 6, whereas a sum of 7 would place it above. Sources other than
    // the two accepted ones are dropped, so the 99 of trinity and of prayer has no effect.
    void recordsMergePerTopicStrongestFirst()
    {
        const QList<TopicAttestation> records{
            attested("love", "corpus-citation", 5),
            attested("faith", "confessional", 4),
            attested("grace", "corpus-citation", 1, 9),
            attested("love", "confessional", 2),
            attested("trinity", "llm", 99),
            attested("prayer", "hymnal", 99),
            attested("repentance", "corpus-citation", 1, 9),
            attested("atonement", "confessional", 6),
        };
        const std::optional<FeaturedTopicVerse> built = buildFeaturedTopicVerse(dayVerse("john", "John", 3, 16), records);
        QVERIFY(built);
        // Love merges to confessional with 5 confessions: after atonement's 6, before faith's 4;
        // grace and repentance tie and keep the order of their first rows.
        QCOMPARE(idsOf(built), (QStringList{"atonement*", "love*", "faith*", "grace", "repentance"}));
        // Counted after merging and dropping: eight records leave five topics.
        QCOMPARE(built->totalTopics, 5);
        QCOMPARE(built->topics[1].name, QString("Love"));
        QCOMPARE(built->topics[1].colorValue, 0xFFE91E63u);
        QCOMPARE(built->hook, QString("the verse's line"));
    }

    void lookupFirstThenBuiltInTopics()
    {
        const QList<TopicAttestation> records{attested("grace", "confessional"), attested("hope", "corpus-citation"),
                                              attested("no-such-topic", "confessional"),
                                              attested("justification", "corpus-citation")};
        const std::optional<FeaturedTopicVerse> built =
            buildFeaturedTopicVerse(dayVerse("john", "John", 3, 16), records, ownTopic);
        QVERIFY(built);
        // Grace leads as the confessional one. Hope and justification have equal counts and keep
        // the order of their records, and the id that neither lookup nor built-in topics know is
        // gone from the list and from the total of 3.
        QCOMPARE(idsOf(built), (QStringList{"grace*", "hope", "justification"}));
        QCOMPARE(built->topics[0].name, QString("Grace (mine)"));
        QCOMPARE(built->topics[0].colorValue, 0xFFFF9800u);
        QCOMPARE(built->topics[1].colorValue, 0xFF7D9BF0u);
        QCOMPARE(built->totalTopics, 3);
        // When no record leads to a known topic the result is absent, the same as for no records
        // at all.
        QVERIFY(!buildFeaturedTopicVerse(dayVerse("john", "John", 3, 16), {attested("no-such-topic", "confessional")}));
        QVERIFY(!buildFeaturedTopicVerse(dayVerse("john", "John", 3, 16), {}));
    }

    // A colour is exactly six hexadecimal digits, with or without the leading sign, and gets full
    // opacity: "3498DB" becomes 0xFF3498DB. Anything else gives the default colour.
    void colourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("value");
        QTest::newRow("blanks around") << " #ff9800 " << 0xFFFF9800u;
        QTest::newRow("without the sign") << "3498DB" << 0xFF3498DBu;
        QTest::newRow("three digits") << "#abc" << 0xFF7D9BF0u;
        QTest::newRow("a name") << "orange" << 0xFF7D9BF0u;
        QTest::newRow("not hexadecimal") << "#12345g" << 0xFF7D9BF0u;
        QTest::newRow("with alpha") << "#80ff9800" << 0xFF7D9BF0u;
        // Six characters long, and a number parser may take the plus as a sign, so the length
        // alone is not enough and each character must be a digit.
        QTest::newRow("a sign inside") << "+12345" << 0xFF7D9BF0u;
    }
    void colourTexts()
    {
        QFETCH(QString, text);
        QTEST(featuredTopicColorValue(text), "value");
    }

    void sixOfEightTopicsAreShown()
    {
        QList<TopicAttestation> records;
        for (const char *id : {"trinity", "atonement", "justification", "messiah", "love", "resurrection", "prayer", "grace"})
            records.append(attested(id, "corpus-citation"));
        const std::optional<FeaturedTopicVerse> built = buildFeaturedTopicVerse(dayVerse("john", "John", 3, 16), records);
        QVERIFY(built);
        QCOMPARE(built->topics.size(), 6);
        QCOMPARE(built->totalTopics, 8);
        // The records all tie, so they keep their order and the list is cut after the sixth,
        // resurrection. Prayer and grace are counted in the total of 8 but not shown.
        QCOMPARE(built->topics.last().id, QString("resurrection"));
    }

    void theTableAnswersOnline()
    {
        AnalyzeDayRig rig;
        setBookInsightsIndexLoader(johnTopicIndex);
        // Only the rows of verse 16 may count. Faith stands at verse 17, inside the range asked
        // for below, and would appear if the whole range were read. The null confessions of grace
        // must not spoil the answer.
        rig.backend.seed("topic_verse_sources",
                         Json::array({attestationRow("love", "corpus-citation", 5), attestationRow("love", "confessional", 2),
                                      attestationRow("grace", "corpus-citation", Json()),
                                      attestationRow("faith", "confessional", 1, 17)}));
        // A range reads its first verse; the topic analysis keeps the range.
        const std::optional<FeaturedTopicVerse> topics =
            runWithin(resolveTopicAnalysisOfDay(dayVerse("john", "John", 3, 16, 18)), 10s);
        // Love and grace come from the table. The installed index would have given trinity and
        // love, so this also shows that it was not used.
        QCOMPARE(idsOf(topics), (QStringList{"love*", "grace"}));
        QCOMPARE(topics->ref.label(), QString("John 3:16–18"));
        // One request is enough for the whole answer, and its filter on the source already leaves
        // out other kinds of rows at the server.
        const QList<local::HttpRequest> reads = rig.backend.takeReads("topic_verse_sources");
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().queryValue("select"), QString("topic_id,source,letter_count,author_count,confession_count"));
        QCOMPARE(reads.first().queryValue("source"), QString("in.(confessional,corpus-citation)"));
        QCOMPARE(reads.first().queryValue("verse"), QString("eq.16"));

        // An answer without rows is no topic analysis, whatever the built-in index knows.
        QVERIFY(!runWithin(resolveTopicAnalysisOfDay(dayVerse("john", "John", 3, 20)), 10s));
    }

    void aBrokenAnswerFallsBackToTheVersesSources()
    {
        AnalyzeDayRig rig;
        setBookInsightsIndexLoader(johnTopicIndex);
        // One row without a topic id makes the whole answer unusable: the good row for love is not
        // kept on its own, and the index answers instead.
        rig.backend.seed("topic_verse_sources",
                         Json::array({attestationRow("love", "corpus-citation", 5), attestationRow(nullptr, "confessional")}));
        // Has to be set before the call that logs. Qt Test also fails the test if the message does
        // not arrive, so the warning itself is checked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TopicAnalysisOfDay: attestation query failed: "));
        // The index's llm tie never counts; the others come without counts, in the index's order.
        const std::optional<FeaturedTopicVerse> fallback =
            runWithin(resolveTopicAnalysisOfDay(dayVerse("john", "John", 3, 16)), 10s);
        // The confessional trinity moves ahead of love, although the index names love first.
        QCOMPARE(idsOf(fallback), (QStringList{"trinity*", "love"}));

        // Empties the record of the first half, so the last check sees only requests made after
        // going offline. It expects none: offline, the index is used without trying the table.
        rig.backend.takeReads("topic_verse_sources");
        rig.backend.setOffline();
        QCOMPARE(idsOf(runWithin(resolveTopicAnalysisOfDay(dayVerse("john", "John", 3, 16)), 10s)),
                 (QStringList{"trinity*", "love"}));
        QVERIFY(rig.backend.takeReads("topic_verse_sources").isEmpty());
    }

    void theLocalSourceGivesThreeTopics()
    {
        // Needs no rig or seeded table, since this source answers from local data.
        const LocalAnalyzeTopicOfDaySource local;
        const std::optional<FeaturedTopicVerse> topics =
            runWithin(local.resolve(dayVerse("romans", "Romans", 8, 28)), 5s);
        // Must come before the optional is read through the arrow below.
        QVERIFY(topics);
        QCOMPARE(topics->ref.label(), QString("Romans 8:28"));
        QCOMPARE(topics->totalTopics, 3);
        QStringList names;
        for (const AnalyzeFeaturedTopic &topic : topics->topics)
            names.append(topic.name);
        QCOMPARE(names, (QStringList{"Justification", "Union with Christ", "Sanctification"}));
        // The two confessional topics stand first and the other one last, the same ranking as for
        // records from the table.
        QCOMPARE(idsOf(topics), (QStringList{"justification*", "union-with-christ*", "sanctification"}));
    }
};

LECTORIO_TEST(AnalyzeTopicOfDayTest)
#include "analyze_topic_of_day_test.moc"
