/*
 * Checks how verse rows for a topic become sorted citation lists, and where the queries get those
 * rows. parseTopicScriptureRows and fetchPagedRows are tested directly; the TopicScriptureQueries
 * tests then vary the backend, the detail file and the book index to see which is asked first and
 * what replaces it on failure. The book index loader is a global that TopicBackend does not
 * restore, so a test that sets it also clears it at its end.
 */
#include "services/topics/topic_backend_reads.h"
#include "services/topics/topic_scripture_queries.h"
#include "services/topics/topic_scripture_rows.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "topic_backend.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// QTest can carry a Json through addColumn and QFETCH only if the type is known to Qt's meta-type
// system.
Q_DECLARE_METATYPE(Json)

namespace {

QStringList citationsOf(const QList<TopicVerseRef> &refs)
{
    QStringList out;
    for (const TopicVerseRef &ref : refs)
        out.append(ref.citation());
    return out;
}

// Gives each row a verse of its own, 100 to a chapter: row 250 is chapter 3, verse 51. With no two
// rows alike in chapter and verse, the order used for paging is unambiguous.
Json numberedVerseRows(const char *topicId, int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        Json row = topicVerseRow("psalms", 1 + i / 100, 1 + i % 100, "llm", 1, 1, 0);
        row["topic_id"] = topicId;
        rows.push_back(row);
    }
    return rows;
}

// The page reader handed to fetchPagedRows; both bounds are inclusive. Sorting by chapter and then
// verse keeps the order the same between requests, without which pages could overlap or leave rows
// out. The topic id must match the one the test seeds.
QCoro::Task<Json> readVersePage(int first, int last)
{
    QCoro::Task<Json> read = topicTable("topic_verse_sources")
                                 .select("book_id,chapter,verse,source")
                                 .eq("topic_id", "many")
                                 .order("chapter")
                                 .order("verse")
                                 .range(first, last)
                                 .execute();
    co_return co_await std::move(read);
}

// John 3:16 linked to three topics; other books hold no links.
QCoro::Task<std::optional<BookInsightsIndex>> sampleBookIndex(QString bookId)
{
    // For a book other than John this returns an index without links, which is not the same as no
    // index at all: noBookIndex covers that case. Of the three topics, the queries are expected to
    // return trinity and love but not hope.
    BookInsightsIndex index;
    if (bookId == QLatin1String("john"))
        index.topics[3][16] = {{"trinity", "c"}, {"love", "r"}, {"hope", "l"}};
    co_return index;
}

// No book has an index: the queries ask the backend.
QCoro::Task<std::optional<BookInsightsIndex>> noBookIndex(QString) { co_return std::nullopt; }

} // namespace

class TopicScriptureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsMergePerVerseIntoBuckets_data()
    {
        QTest::addColumn<Json>("rows");
        QTest::addColumn<QStringList>("confessional");
        QTest::addColumn<QStringList>("cited");
        QTest::addColumn<QStringList>("aiTagged");
        QTest::addColumn<int>("firstLetterCount");
        QTest::addColumn<int>("skipped");

        // Two rows for one verse become one entry, placed by its strongest source whatever the row
        // order. The second row's letter count is null, so the 2 from the first remains.
        QTest::newRow("confessional wins over llm")
            << Json::array({topicVerseRow("john", 3, 16, "llm", 2), topicVerseRow("john", 3, 16, "confessional", Json(), Json(), 1)})
            << QStringList{"John 3:16"} << QStringList{} << QStringList{} << 2 << 0;
        // The count drops from 4 to 2 because the later row wins, not the larger number. The
        // weaker source of that row does not move the verse out of the cited list.
        QTest::newRow("a later count replaces the earlier")
            << Json::array({topicVerseRow("romans", 8, 28, "corpus-citation", 4, 1), topicVerseRow("romans", 8, 28, "llm", 2)})
            << QStringList{} << QStringList{"Romans 8:28"} << QStringList{} << 2 << 0;
        QTest::newRow("a later row without a count keeps it")
            << Json::array({topicVerseRow("romans", 8, 28, "corpus-citation", 4, 1), topicVerseRow("romans", 8, 28, "llm")})
            << QStringList{} << QStringList{"Romans 8:28"} << QStringList{} << 4 << 0;
        // Compared as text, "1-john" comes before "acts" because digits sort before letters, and
        // Acts comes before Genesis, unlike the order in a Bible. Within a book, chapter and verse
        // decide.
        QTest::newRow("book ids sort as text")
            << Json::array({topicVerseRow("genesis", 1, 1, "confessional"), topicVerseRow("acts", 2, 1, "confessional"),
                            topicVerseRow("1-john", 4, 8, "confessional"), topicVerseRow("acts", 1, 8, "confessional")})
            << QStringList{"1 John 4:8", "Acts 1:8", "Acts 2:1", "Genesis 1:1"} << QStringList{} << QStringList{} << 0 << 0;
        // Job 2:2 leads with 5 authors although it has only 1 letter. The other two tie at 3
        // authors, so 12 letters go before 9.
        QTest::newRow("cited by authors then letters")
            << Json::array({topicVerseRow("job", 1, 1, "corpus-citation", 9, 3), topicVerseRow("job", 2, 2, "corpus-citation", 1, 5),
                            topicVerseRow("job", 3, 3, "corpus-citation", 12, 3)})
            << QStringList{} << QStringList{"Job 2:2", "Job 3:3", "Job 1:1"} << QStringList{} << 1 << 0;
        // A source the parser does not know is treated like "llm" and not dropped. Neither row has
        // a letter count, which reads as 0.
        QTest::newRow("unknown sources are ai-tagged")
            << Json::array({topicVerseRow("song-of-solomon", 2, 4, "guess"), topicVerseRow("mark", 1, 1, "llm")})
            << QStringList{} << QStringList{} << QStringList{"Mark 1:1", "Song of Solomon 2:4"} << 0 << 0;
        // Three rows each have one value of the wrong type: chapter as text, source as a number,
        // letter count as text. Each is skipped by itself, and the good row after them is still
        // read.
        QTest::newRow("malformed rows are skipped")
            << Json::array({Json{{"book_id", "john"}, {"chapter", "3"}, {"verse", 16}, {"source", "confessional"}},
                            Json{{"book_id", "john"}, {"chapter", 3}, {"verse", 17}, {"source", 5}},
                            topicVerseRow("john", 3, 18, "corpus-citation", "many"),
                            topicVerseRow("john", 1, 1, "confessional")})
            << QStringList{"John 1:1"} << QStringList{} << QStringList{} << 0 << 3;
    }
    void rowsMergePerVerseIntoBuckets()
    {
        QFETCH(Json, rows);
        QFETCH(int, firstLetterCount);
        QFETCH(int, skipped);
        // One ignoreMessage call covers one warning, so it is repeated for every row expected to
        // be skipped.
        for (int i = 0; i < skipped; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TopicScriptureQueries: row skipped: "));
        const TopicScriptureSources sources = parseTopicScriptureRows(rows);
        QTEST(citationsOf(sources.confessional), "confessional");
        QTEST(citationsOf(sources.cited), "cited");
        QTEST(citationsOf(sources.aiTagged), "aiTagged");
        QVERIFY(sources.scanCited.isEmpty());
        // Joined in the order confessional, cited, AI-tagged, so first() is the top verse of the
        // first list that is not empty. Each data row must therefore leave at least one verse.
        const QList<TopicVerseRef> all = sources.confessional + sources.cited + sources.aiTagged;
        QCOMPARE(all.first().letterCount, firstLetterCount);
    }

    // 4000 rows fill four pages, and only the empty fifth shows that the end is reached. With 7000
    // rows the reading stops after five pages, so 5000 come back and the rest are left out without
    // an error.
    void pagedReadsStopAtAShortPageOrFivePages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("requests");
        QTest::newRow("four full pages and an empty one") << 4000 << 4000 << 5;
        QTest::newRow("capped at five pages") << 7000 << 5000 << 5;
        QTest::newRow("one short page") << 30 << 30 << 1;
    }
    void pagedReadsStopAtAShortPageOrFivePages()
    {
        QFETCH(int, rows);
        TopicBackend backend;
        backend.seed("topic_verse_sources", numberedVerseRows("many", rows));
        const Json all = runWithin(fetchPagedRows(readVersePage), 60s);
        QTEST(int(all.size()), "read");
        QTEST(int(backend.takeReads("topic_verse_sources").size()), "requests");
        // The first row is chapter 1, verse 1, so paging starts at the very beginning and keeps
        // the order.
        QCOMPARE(all.front()["verse"], Json(1));
    }

    // With rows in both places the backend's win and the file's are not mixed in: James is
    // returned, Hebrews is not. The file answers once the backend fails.
    void sourcesPreferTheBackendAndFallBackToTheFile()
    {
        TopicBackend backend;
        backend.putAsset("topics/detail/faith.json",
                         QByteArray::fromStdString(Json{{"scripture", Json::array({topicVerseRow("hebrews", 11, 1, "corpus-citation", 0, 1)})}}.dump()));
        Json online = Json::array({topicVerseRow("james", 2, 17, "confessional", Json(), Json(), 2)});
        online[0]["topic_id"] = "faith";
        backend.seed("topic_verse_sources", online);
        TopicScriptureSources sources = runWithin(TopicScriptureQueries::scriptureSourcesForTopic("faith"), 10s);
        QCOMPARE(citationsOf(sources.confessional), QStringList({"James 2:17"}));
        QVERIFY(sources.cited.isEmpty());

        // This topic has neither backend rows nor a file, which gives an empty result and no
        // warning to expect.
        sources = runWithin(TopicScriptureQueries::scriptureSourcesForTopic("hope"), 10s);
        QVERIFY(sources.isEmpty());
        // Valid JSON whose "scripture" is not a list must give an empty result too.
        backend.putAsset("topics/detail/grace.json", R"({"scripture": "not a list"})");
        QVERIFY(runWithin(TopicScriptureQueries::scriptureSourcesForTopic("grace"), 10s).isEmpty());

        // The same topic is asked again and now gives the file's verse, so the earlier backend
        // answer was not kept.
        backend.server().failTable("topic_verse_sources", "GET", 500);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TopicScriptureQueries: scriptureSources failed: "));
        sources = runWithin(TopicScriptureQueries::scriptureSourcesForTopic("faith"), 10s);
        QCOMPARE(citationsOf(sources.cited), QStringList({"Hebrews 11:1"}));
    }

    void aMalformedBackendRowIsSkippedNotFatal()
    {
        TopicBackend backend;
        Json rows = Json::array({topicVerseRow("john", 3, 16, "confessional"), topicVerseRow("john", 3, 17, "corpus-citation")});
        rows[0]["topic_id"] = "love";
        rows[1]["topic_id"] = "love";
        // Put in afterwards because topicVerseRow takes the book id as a C string and cannot
        // produce a JSON null.
        rows[1]["book_id"] = nullptr;
        backend.seed("topic_verse_sources", rows);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TopicScriptureQueries: row skipped: "));
        const TopicScriptureSources sources = runWithin(TopicScriptureQueries::scriptureSourcesForTopic("love"), 10s);
        QCOMPARE(citationsOf(sources.confessional), QStringList({"John 3:16"}));
        QVERIFY(sources.cited.isEmpty());
    }

    // Candidates reverse the preference of scriptureSourcesForTopic: the built-in file comes
    // first, and a topic that has one causes no request.
    void candidatesPreferTheFileAndAskOnlyWithoutIt()
    {
        TopicBackend backend;
        backend.putAsset("topics/detail/faith.json",
                         QByteArray::fromStdString(Json{{"scripture", Json::array({topicVerseRow("hebrews", 11, 1, "corpus-citation", 0, 1)})}}.dump()));
        Json online = Json::array();
        for (int i = 1; i <= 70; ++i) {
            // Verses 1 to 5 are confessional and the other 65 are llm. The query returns 5 and 55,
            // so it stops at 60 of the 70 rows in a single request, and the confessional ones are
            // all among them.
            Json row = topicVerseRow("psalms", 23, i, i <= 5 ? "confessional" : "llm", i, 0, i <= 5 ? 1 : 0);
            row["topic_id"] = "hope";
            online.push_back(row);
        }
        backend.seed("topic_verse_sources", online);
        TopicScriptureSources sources = runWithin(TopicScriptureQueries::scriptureCandidatesForTopic("faith"), 10s);
        QCOMPARE(citationsOf(sources.cited), QStringList({"Hebrews 11:1"}));
        QVERIFY(backend.takeReads("topic_verse_sources").isEmpty());

        sources = runWithin(TopicScriptureQueries::scriptureCandidatesForTopic("hope"), 10s);
        QCOMPARE(sources.confessional.size(), 5);
        QCOMPARE(sources.aiTagged.size(), 55);
        QCOMPARE(backend.takeReads("topic_verse_sources").size(), 1);
    }

    // Authoritative means confessional or cited: the llm link to "hope" is left out, and so is
    // "grace", which belongs to the next verse.
    void authoritativeTopicsOfAVerse()
    {
        TopicBackend backend;
        Json rows = Json::array();
        for (const auto &[topic, source] : {std::pair{"trinity", "confessional"}, std::pair{"love", "corpus-citation"},
                                            std::pair{"hope", "llm"}}) {
            Json row = topicVerseRow("john", 3, 16, source);
            row["topic_id"] = topic;
            rows.push_back(row);
        }
        Json other = topicVerseRow("john", 3, 17, "confessional");
        other["topic_id"] = "grace";
        rows.push_back(other);
        backend.seed("topic_verse_sources", rows);
        // The built-in index has links for John and would answer before the backend, so it is
        // switched off here.
        setBookInsightsIndexLoader(noBookIndex);

        QCOMPARE(runWithin(TopicScriptureQueries::authoritativeTopicIdsForVerse("john", 3, 16), 10s),
                 QSet<QString>({"trinity", "love"}));
        backend.setOffline();
        QVERIFY(runWithin(TopicScriptureQueries::authoritativeTopicIdsForVerse("john", 3, 16), 10s).isEmpty());
        // Back online, so that the next empty answer comes from the failing table and not from the
        // lost connection.
        backend.network().setCurrent({ConnectionKind::wifi});
        backend.server().failTable("topic_verse_sources", "GET", 500);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TopicScriptureQueries: authoritativeTopicIds failed: "));
        QVERIFY(runWithin(TopicScriptureQueries::authoritativeTopicIdsForVerse("john", 3, 16), 10s).isEmpty());
        // Hands the lookup back to the built-in index, which theBuiltInIndexAnswersJohn relies on.
        setBookInsightsIndexLoader({});
    }

    // No rows are seeded and no loader is set, so a non-empty answer can only come from the
    // built-in index.
    void theBuiltInIndexAnswersJohn()
    {
        TopicBackend backend;
        // The built insight file links John 3:16 to its confessional and cited topics.
        QVERIFY(!runWithin(TopicScriptureQueries::authoritativeTopicIdsForVerse("john", 3, 16), 10s).isEmpty());
        QVERIFY(backend.takeReads("topic_verse_sources").isEmpty());
    }

    void aBookIndexAnswersWithoutAQuery()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(sampleBookIndex);
        QCOMPARE(runWithin(TopicScriptureQueries::authoritativeTopicIdsForVerse("john", 3, 16), 10s),
                 QSet<QString>({"trinity", "love"}));
        // John has links at 3:16 only. Once a book's index holds any links, a verse without one is
        // answered as empty, with no request.
        QVERIFY(runWithin(TopicScriptureQueries::authoritativeTopicIdsForVerse("john", 3, 17), 10s).isEmpty());
        QVERIFY(backend.takeReads("topic_verse_sources").isEmpty());
        // A book whose index holds no links asks the backend.
        (void)runWithin(TopicScriptureQueries::authoritativeTopicIdsForVerse("mark", 1, 1), 10s);
        QCOMPARE(backend.takeReads("topic_verse_sources").size(), 1);
        setBookInsightsIndexLoader({});
    }

    // The label is made from the id alone: hyphens become spaces and each word gets a capital,
    // except "of". A leading number stays in front, so 1-kings gives 1 Kings.
    void verseLabels_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("citation");
        QTest::newRow("of stays low") << "song-of-solomon" << "Song of Solomon 3:16";
        QTest::newRow("numbered book") << "1-kings" << "1 Kings 3:16";
        QTest::newRow("plain") << "john" << "John 3:16";
    }
    void verseLabels()
    {
        QFETCH(QString, bookId);
        const TopicVerseRef ref{.bookId = bookId, .chapter = 3, .verse = 16};
        QTEST(ref.citation(), "citation");
    }
};

LECTORIO_TEST(TopicScriptureTest)
#include "topic_scripture_test.moc"
