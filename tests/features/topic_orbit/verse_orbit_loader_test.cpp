/*
 * Runs the verse orbit loader against a local topic backend and checks the graph it builds around
 * Romans 8:28. A test seeds the backend tables and chooses what the built-in book index answers,
 * then loads through one helper that blocks until the coroutine ends. The result is read by node
 * id prefix: "v" is the verse, "t:" topics, "p:" passages and "l:" letters. The book index loader
 * and the letter service are process-wide, so they are set before a load and put back after each
 * test.
 */
#include "features/topic_orbit/application/verse_orbit_loader.h"
#include "models/letters/downloaded_letter.h"
#include "services/letters/downloaded_letter_source.h"
#include "services/letters/letter_data_service.h"
#include "services/topics/book_insights_lookup.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_backend_reads.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "topic_backend.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Answers nullopt for every book, so a test that uses it gets its verse ties from the seeded
// topic_verse_sources rows alone.
QCoro::Task<std::optional<BookInsightsIndex>> noLoaderBookIndex(QString) { co_return std::nullopt; }

// Romans 8:28 tied to grace by a citation and an AI tag, to hope by an AI tag alone.
QCoro::Task<std::optional<BookInsightsIndex>> romansLoaderIndex(QString bookId)
{
    // Any other book gets no index, so ties for it would have to come from the backend.
    if (bookId != QLatin1String("romans"))
        co_return std::nullopt;
    BookInsightsIndex index;
    // Keyed by chapter, then verse. Grace is listed twice on purpose, the weaker "l" before the
    // stronger "r", so taking the first entry would give the wrong source.
    index.topics[8][28] = {{"grace", "l"}, {"grace", "r"}, {"hope", "l"}};
    co_return index;
}

Topic topic(const char *id, const char *name) { return Topic{.id = id, .name = name}; }

// QHash::insert overwrites, so a later topic with the same id replaces the earlier one. The hash
// keeps no order, so the orders the tests expect must come from elsewhere than the study list.
QHash<QString, Topic> studyTopicsById(const QList<Topic> &topics)
{
    QHash<QString, Topic> byId;
    for (const Topic &t : topics)
        byId.insert(t.id, t);
    return byId;
}

// The shared row helper is not given a topic, so the id is added here; without it the row could
// not be matched to a study topic.
Json loaderTie(const char *topicId, const char *book, int chapter, int verse, const char *source)
{
    Json row = topicVerseRow(book, chapter, verse, source);
    row["topic_id"] = topicId;
    return row;
}

// The year is taken as Json and not as int so that a test can pass nullptr, which stores a null
// year_written for an undated letter.
Json hostedLetter(const std::string &id, const std::string &author, Json year)
{
    return Json{{"id", id},         {"title", "Letter of " + author}, {"author", author},
                {"year_written", year}, {"tradition", "Reformed"},     {"full_text_url", "https://example.org/" + id}};
}

// Start and end are the same verse, so the reference covers exactly one. The letter id is not
// checked against any catalog, which lets tests seed a reference whose letter does not exist.
Json citation(const std::string &letterId, const char *book, int chapter, int verse)
{
    return Json{{"letter_id", letterId}, {"book_id", book},      {"chapter_start", chapter},
                {"verse_start", verse},  {"verse_end", verse}, {"ref_type", "explicit"}};
}

// Saved letters count as installed.
class SavedLetters final : public DownloadedLetterSource {
public:
    [[nodiscard]] QList<DownloadedLetter> all() const override { return letters; }
    // Public so that a test can fill it directly; all() hands out a copy of whatever it holds at
    // that moment.
    QList<DownloadedLetter> letters;
};

// Blocks until the load finishes or 20 seconds pass. Tests that leave out the limits run with the
// loader's defaults; only the stalled read test passes its own.
VerseOrbitResult loadVerse(const VerseOrbitRequest &request, VerseOrbitLimits limits = {})
{
    return runWithin(VerseOrbitLoader(limits).load(request), 20s);
}

// The study topics become an id lookup, while the user topics stay a list and keep the order they
// were given in, which the expected node order relies on.
VerseOrbitRequest romans828(QList<Topic> study, QList<Topic> userTopics = {})
{
    return {.bookId = "romans",
            .bookLabel = "Romans",
            .chapter = 8,
            .verse = 28,
            .topicsById = studyTopicsById(study),
            .userTopics = std::move(userTopics)};
}

// Ids come back in the graph's own node order, so comparing the list checks the order of the nodes
// as well as which ones are there.
QStringList idsOf(const OrbitGraph &graph, const QString &prefix)
{
    QStringList ids;
    for (const OrbitNode &node : graph.nodes())
        if (node.id.startsWith(prefix))
            ids.append(node.id);
    return ids;
}

// Direction matters: an edge stored from "to" to "from" is not counted. Returning a count and not
// a bool lets a test catch an edge drawn twice.
int edgesBetween(const OrbitGraph &graph, const QString &from, const QString &to)
{
    return int(std::count_if(graph.edges().begin(), graph.edges().end(),
                             [&](const OrbitEdge &edge) { return edge.from == from && edge.to == to; }));
}

} // namespace

class VerseOrbitLoaderTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function, also after one that a failed QCOMPARE ended
    // early, so neither the index loader nor letter state reaches the next test.
    void cleanup()
    {
        setBookInsightsIndexLoader({});
        LetterDataService::instance().resetForTesting();
    }

    void aVerseWithNothingTiedIsItsRootAlone()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(noLoaderBookIndex);
        // Grace is a study topic here but nothing ties it to the verse, so it must not appear:
        // being known is not enough to get a node.
        const VerseOrbitResult result = loadVerse(romans828({topic("grace", "Grace")}));
        QCOMPARE(result.graph->nodes().size(), 1);
        QCOMPARE(result.graph->rootId(), QStringLiteral("v"));
        QCOMPARE(result.graph->root()->label, QStringLiteral("Romans 8:28"));
        QCOMPARE(result.graph->root()->sublabel, QStringLiteral("This verse"));
        QCOMPARE(result.topicCount, 0);
        QCOMPARE(result.letterCount, 0);
    }

    // The built-in index answers: the backend's table is never asked, even failing.
    void theBookIndexTiesTopicsWithTheirStrongestSource()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(romansLoaderIndex);
        // Every GET on the table now answers 500. Had the loader needed it for the verse's ties,
        // the log line checked below would show the failure.
        backend.server().failTable("topic_verse_sources", "GET", 500);
        ConsoleCapture console;
        const VerseOrbitResult result = loadVerse(romans828({topic("grace", "Grace"), topic("hope", "Hope")}));
        const OrbitNode *grace = result.graph->byId("t:grace");
        QVERIFY(grace);
        // Grace carries both "l" and "r"; the citation wins, so the node says "Cited" and not
        // "AI-tagged".
        QCOMPARE(grace->sublabel, QStringLiteral("Cited"));
        QCOMPARE(orbitPayloadAs<OrbitTopicPayload>(grace->payload)->why, QStringLiteral("Cited by the Reformers"));
        QCOMPARE(result.graph->byId("t:hope")->sublabel, QStringLiteral("AI-tagged"));
        for (const OrbitEdge &edge : result.graph->edges())
            if (edge.to == QLatin1String("t:hope"))
                QVERIFY(edge.dashed && edge.label == QStringLiteral("AI-tagged: Rom 8:28 speaks to Hope"));
        QCOMPARE(result.topicCount, 2);
        QVERIFY(console.linesStartingWith("VerseOrbit: topic sources failed").isEmpty());
        // Other reads of this table are allowed. What must not occur is one narrowed to a single
        // book, which shows as a book_id value starting with "eq.".
        const QList<local::HttpRequest> reads = backend.takeReads("topic_verse_sources");
        for (const local::HttpRequest &read : reads)
            QVERIFY2(!read.queryValue("book_id").startsWith("eq."), qPrintable(read.queryValue("book_id")));
    }

    // The user's own topics first, each topic once, six at most.
    void userTopicsComeFirstAndSixAreShown()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(noLoaderBookIndex);
        QList<Topic> study;
        Json ties = Json::array();
        for (int i = 0; i < 9; ++i) {
            const std::string id = "t" + std::to_string(i);
            study.append(Topic{.id = QString::fromStdString(id), .name = QStringLiteral("Topic %1").arg(i)});
            // Even numbers are cited and odd ones AI-tagged, so t0, t2, t4, t6 and t8 are the
            // stronger ties and t1, t3, t5 and t7 the weaker.
            ties.push_back(loaderTie(id.c_str(), "romans", 8, 28, i % 2 ? "llm" : "corpus-citation"));
        }
        backend.seed("topic_verse_sources", ties);
        // One user topic is AI-tagged (t7) and one cited (t8). Both are tied to the verse as well,
        // so either would be drawn twice if the two sources were not merged by id.
        const VerseOrbitResult result = loadVerse(romans828(study, {study[7], study[8]}));
        // Nine topics are tied: two user topics and the first four cited ones fill the six places,
        // which leaves out t1, t3 and t5.
        QCOMPARE(result.topicCount, 6);
        // Users' 7 and 8, then the cited even ones, then the AI-tagged odd ones.
        QCOMPARE(idsOf(*result.graph, "t:"), QStringList({"t:t7", "t:t8", "t:t0", "t:t2", "t:t4", "t:t6"}));
        // The label of a user topic replaces the one its tie would give: t7 is only AI-tagged and
        // t8 is cited, yet both read the same.
        QCOMPARE(result.graph->byId("t:t7")->sublabel, QStringLiteral("Your topic"));
        QCOMPARE(result.graph->byId("t:t8")->sublabel, QStringLiteral("Your topic"));
        QCOMPARE(edgesBetween(*result.graph, "v", "t:t7"), 1);
    }

    // Two topics sharing Romans 5:1 draw it once, joined to both; the verse is never its own passage.
    void passagesAreSharedAndNeverTheVerseItself()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(noLoaderBookIndex);
        // Both topics are tied to the verse itself and to Romans 5:1, and only grace to Ephesians
        // 2:8. The rows for 8:28 put the topics on the map and must not come back as a passage.
        backend.seed("topic_verse_sources",
                     Json::array({loaderTie("grace", "romans", 8, 28, "corpus-citation"), loaderTie("faith", "romans", 8, 28, "llm"),
                                  loaderTie("grace", "romans", 5, 1, "corpus-citation"), loaderTie("faith", "romans", 5, 1, "llm"),
                                  loaderTie("grace", "ephesians", 2, 8, "corpus-citation")}));
        const VerseOrbitResult result = loadVerse(romans828({topic("grace", "Grace"), topic("faith", "Faith")}));
        const QStringList passages = idsOf(*result.graph, "p:");
        QVERIFY2(!passages.contains("p:romans|8|28"), qPrintable(passages.join(' ')));
        QVERIFY(passages.contains("p:romans|5|1"));
        // The exact list also proves there is no second node for Romans 5:1, although two rows
        // name it.
        QCOMPARE(passages, QStringList({"p:romans|5|1", "p:ephesians|2|8"}));
        QCOMPARE(edgesBetween(*result.graph, "t:grace", "p:romans|5|1"), 1);
        QCOMPARE(edgesBetween(*result.graph, "t:faith", "p:romans|5|1"), 1);
        const OrbitNode *shared = result.graph->byId("p:romans|5|1");
        QCOMPARE(shared->label, QStringLiteral("Rom 5:1"));
        // The note names one topic although two share the passage: grace, whose tie is a citation,
        // and not faith, whose tie is AI-tagged.
        QCOMPARE(orbitPayloadAs<OrbitVersePayload>(shared->payload)->note, QStringLiteral("Cited \u00B7 Grace"));
        // Laid out from the verse's key: the same inputs, the same places.
        const VerseOrbitResult again = loadVerse(romans828({topic("grace", "Grace"), topic("faith", "Faith")}));
        for (const OrbitNode &node : result.graph->nodes())
            QCOMPARE(again.graph->byId(node.id)->position, node.position);
    }

    // Five authors cite the verse: four shown, earliest first, the undated last;
    // the letter both installed and hosted counts once, as installed.
    void citingLettersOnePerAuthorEarliestFirst()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(noLoaderBookIndex);
        // The letter service is given the address of this local object, so the pointer has to be
        // taken back before the object goes out of scope at the end of the test.
        SavedLetters saved;
        // Has the same id as a hosted letter below but another title, which is how the test tells
        // which copy was used. Its own scripture_refs make it cite the verse, and its own topics
        // tie it to grace.
        saved.letters.append(DownloadedLetter{
            .raw = Json{{"id", "calvin-1536"}, {"title", "Installed letter"}, {"author", "John Calvin"},
                        {"year_written", 1536}, {"tradition", "Reformed"},
                        {"scripture_refs", Json::array({Json{{"book_id", "romans"}, {"chapter_start", 8},
                                                             {"verse_start", 28}, {"verse_end", 28}}})},
                        {"topics", Json::array({"grace"})}},
            .portraitUrl = std::nullopt,
            .sizeBytes = 1,
            .downloadedAtMs = 1});
        LetterDataService::instance().setDownloadedLetterSource(&saved);
        backend.seed("letters_catalog",
                     Json::array({hostedLetter("athanasius-397", "Athanasius of Alexandria", 397),
                                  hostedLetter("gregory", "Gregory the Great", 595),
                                  hostedLetter("calvin-1536", "John Calvin", 1536),
                                  hostedLetter("undated", "An Elder", nullptr),
                                  hostedLetter("luther", "Martin Luther", 1520)}));
        // Five rows cite Romans 8:28 with a letter behind them. The others must not count: one
        // names a letter the catalog lacks, one cites 8:29 and one cites John 3:16.
        backend.seed("letter_scripture_refs",
                     Json::array({citation("athanasius-397", "romans", 8, 28), citation("gregory", "romans", 8, 28),
                                  citation("calvin-1536", "romans", 8, 28), citation("undated", "romans", 8, 28),
                                  citation("luther", "romans", 8, 28),
                                  citation("missing-letter", "romans", 8, 28), citation("luther", "romans", 8, 29),
                                  citation("athanasius-397", "john", 3, 16)}));
        // A hosted letter's topics come from the loaded tag maps.
        backend.seed("letter_topics", Json::array({Json{{"letter_id", "gregory"}, {"topic_id", "grace"}}}));
        // Has to finish before the load, since the link from Gregory's letter to grace is taken
        // from these maps.
        runWithin(TopicAssociationsService::instance().ensureLoaded(), 10s);
        QVERIFY(TopicAssociationsService::instance().isLoaded());
        // No topic_verse_sources rows are seeded, so grace is on the map only because it is passed
        // as a user topic too. Without its node the letter-to-topic edges would have nothing to
        // join.
        const VerseOrbitResult result = loadVerse(romans828({topic("grace", "Grace")}, {topic("grace", "Grace")}));
        QCOMPARE(result.letterCount, 5); // the row without its letter is dropped by the join
        // The count covers all five citing letters while only four are drawn. By year they run
        // 397, 595, 1520, 1536, and the undated one falls off the end.
        QCOMPARE(idsOf(*result.graph, "l:"), QStringList({"l:0", "l:1", "l:2", "l:3"}));
        const auto letterAt = [&](int i) { return orbitPayloadAs<OrbitLetterPayload>(result.graph->byId(QStringLiteral("l:%1").arg(i))->payload); };
        QCOMPARE(letterAt(0)->author, QStringLiteral("Athanasius of Alexandria"));
        QCOMPARE(result.graph->byId("l:0")->label, QStringLiteral("Athanasius"));
        QCOMPARE(result.graph->byId("l:0")->sublabel, QStringLiteral("AD 397"));
        QCOMPARE(letterAt(1)->author, QStringLiteral("Gregory the Great"));
        QCOMPARE(letterAt(2)->author, QStringLiteral("Martin Luther"));
        QCOMPARE(letterAt(3)->author, QStringLiteral("John Calvin"));
        // The hosted copy would read "Letter of John Calvin", so this title shows that the
        // installed copy won.
        QCOMPARE(letterAt(3)->title, QStringLiteral("Installed letter"));
        QCOMPARE(letterAt(3)->why, QStringLiteral("This letter cites Romans 8:28."));
        QCOMPARE(edgesBetween(*result.graph, "l:0", "v"), 1);
        // The installed letter's topics join it to the topic node.
        QCOMPARE(edgesBetween(*result.graph, "l:3", "t:grace"), 1);
        // Athanasius has no tag row, so his letter joins the verse but not the topic.
        QCOMPARE(edgesBetween(*result.graph, "l:0", "t:grace"), 0);
        QCOMPARE(edgesBetween(*result.graph, "l:1", "t:grace"), 1);
        // The hosted refs of the chosen hosted letters are read by id.
        const QList<local::HttpRequest> reads = backend.takeReads("letter_scripture_refs");
        // One read finds the references to the verse, the second fetches those of the letters that
        // were picked.
        QCOMPARE(reads.size(), 2);
        // Calvin is missing from the list because his letter is installed and brings its own
        // references; the undated letter is missing because it was not picked.
        QCOMPARE(reads.last().queryValue("letter_id"), QStringLiteral("in.(athanasius-397,gregory,luther)"));
        LetterDataService::instance().setDownloadedLetterSource(nullptr);
    }

    // The backend's refs embed their letter; "!inner" drops a ref without one.
    void hostedRefsEmbedTheirLetterAndTheInnerFormDropsOrphans()
    {
        TopicBackend backend;
        backend.seed("letters_catalog", Json::array({hostedLetter("gregory", "Gregory the Great", 595)}));
        backend.seed("letter_scripture_refs",
                     Json::array({citation("gregory", "romans", 8, 28), citation("missing-letter", "romans", 8, 28)}));
        // Both forms go through the same filter and differ only in the select text, so a different
        // row count can come only from the embedding.
        const auto read = [](const QString &select) {
            return runWithin(topicTable("letter_scripture_refs").select(select).eq("book_id", QString("romans")).execute(), 10s);
        };
        // The plain embed keeps both rows and gives null for the letter that is not in the
        // catalog.
        const Json outer = read("letter_id,letters_catalog(id,author)");
        QCOMPARE(outer.size(), size_t(2));
        QVERIFY(outer[1]["letters_catalog"].is_null());
        // With "!inner" the row without a letter is dropped, so two references become one.
        const Json inner = read("letter_id,chapter_start,letters_catalog!inner(id,author,full_text_url,is_public_domain)");
        QCOMPARE(inner.size(), size_t(1));
        QCOMPARE(inner[0]["letter_id"], Json("gregory"));
        QCOMPARE(inner[0]["chapter_start"], Json(8));
        QCOMPARE(inner[0]["letters_catalog"]["author"], Json("Gregory the Great"));
        // Read-only for the program.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 runWithin(topicTable("letter_scripture_refs").insert(Json::array({citation("x", "john", 3, 16)})).execute(), 10s));
    }

    void pickCitingLettersKeepsTheFirstOfEachAuthorByYear()
    {
        const auto letter = [](const char *id, const char *author, std::optional<int> year) {
            return Letter{.id = id, .title = id, .author = author, .yearWritten = year, .tradition = "x"};
        };
        // Author B is represented by b2, as 1400 is earlier than 1500. The years then run 100,
        // 300, 1400, 2000, and the undated letter of author A would be fifth, one more than the
        // four kept.
        const QList<Letter> picked = pickCitingLetters({letter("a", "A", std::nullopt), letter("b", "B", 1500),
                                                        letter("b2", "B", 1400), letter("c", "C", 300),
                                                        letter("d", "D", 2000), letter("e", "E", 100)});
        QStringList ids;
        for (const Letter &l : picked)
            ids.append(l.id);
        QCOMPARE(ids, QStringList({"e", "c", "b2", "d"}));
    }

    // A stalled read is given up at the loader's limit; the rest of the graph still comes.
    void aStalledLetterReadIsGivenUpAtItsLimit()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(romansLoaderIndex);
        // The server accepts the request but leaves it unanswered until the table is released, so
        // nothing except the loader's own limit can end the wait.
        backend.server().holdTable("letter_scripture_refs", "GET");
        ConsoleCapture console;
        const VerseOrbitResult result = loadVerse(romans828({topic("grace", "Grace")}),
                                                  {.tableRead = 300ms, .letterLibrary = 2s, .topicCandidates = 2s});
        // The read is still unanswered: the loader gave it up at its own limit.
        QCOMPARE(backend.server().heldRequests("letter_scripture_refs", "GET"), 1);
        // Grace comes from the built-in index and does not depend on the letter read, so it must
        // survive that read's failure.
        QVERIFY(result.graph->byId("t:grace"));
        QVERIFY(idsOf(*result.graph, "l:").isEmpty());
        QCOMPARE(result.letterCount, 0);
        const QStringList failed = console.linesStartingWith("VerseOrbit: hosted letter refs failed: ");
        QCOMPARE(failed, QStringList{"VerseOrbit: hosted letter refs failed: timed out after 300 ms"});
        backend.server().releaseTable("letter_scripture_refs", "GET");
        // One stalled read logs one line: the timeout is not reported again, and no other part of
        // the load has failed.
        QCOMPARE(console.linesStartingWith("VerseOrbit: ").size(), 1);
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc file included after the class, or its
// meta-object would be left undefined at link time.
LECTORIO_TEST(VerseOrbitLoaderTest)
#include "verse_orbit_loader_test.moc"
