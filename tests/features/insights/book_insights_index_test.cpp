// The book insights index: tolerant parsing of the insight file, verse
// order, and the online fallback when the file is missing.

#include "services/connectivity/connectivity_service.h"
#include "services/backend/session_vault.h"
#include "services/insights/book_insights_index.h"
#include "services/session/supabase_service.h"
#include "support/local_backend_env.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// Checks how a book's insight index is read and where it comes from. The first slot feeds one
// hand-made text to the parser and reads the result through the lookups; nothing is loaded, so it
// needs no set-up. The second starts a local backend and scripts the connection, then loads a book
// whose asset file does not exist. That slot works on process-wide state (environment variables,
// service singletons, remembered loads), so it sets this up before the first load and puts it back
// at the end.
class BookInsightsIndexTest final : public QObject {
    Q_OBJECT
private slots:
    void parsingDropsWhatDoesNotRead()
    {
        const BookInsightsIndex index = BookInsightsIndex::parse(R"({"topics": {
            "x": {"1": [["grace", "c"]]},
            "3": {"16": [["love", "r", "extra"], ["lonely"]], "17": [["one"]], "v": [["a", "c"]], "18": [[7, ""]]},
            "10": {"2": [["hope", "l"]]}, "2": {"1": [["faith", "c"]]}},
          "commentary": {"byAuthor": [["a", 2.9], ["b"], ["c", "n"]], "authorBits": {"3": {"16": 1, "x": 2}},
                         "byVerse": {"3": {"16": {"18": 1}}}}})");
        // Items after the second are ignored, so love keeps its r, while a link with a single item
        // is dropped.
        QCOMPARE(index.linksFor(3, 16), (QList<VerseTopicLink>{{"love", "r"}}));
        QVERIFY(index.linksFor(3, 17).isEmpty());
        // Verse 17 lost its one link but still counts as a verse beside 16 and 18. The key v is no
        // number and is left out.
        QCOMPARE(index.verses(3).size(), 3);
        // A number in the topic's place is read as text. An empty source code is kept too and
        // reads as inferred, with weight 0.3.
        QCOMPARE(index.linksFor(3, 18), (QList<VerseTopicLink>{{"7", ""}}));
        QCOMPARE(index.linksFor(3, 18).first().provenance(), TopicProvenance::inferred);
        QCOMPARE(index.linksFor(3, 18).first().weight(), 0.3);
        // Counts are cut, not rounded: 2.9 gives 2. Entries b and c have no usable number and go.
        // The text has no total, yet it comes out as 1, the number of authors kept.
        QCOMPARE(index.commentary.byAuthor, (QList<CommentatorNotes>{{"a", 2}}));
        QCOMPARE(index.commentary.total, 1);
        QCOMPARE(index.commentary.authorBits.at(3).size(), std::size_t(1));
        QCOMPARE(index.commentary.byVerse.at(3).at(16).at(18), 1);
        // Chapters in numeric order, 2 before 10.
        QList<int> chapters;
        // Just neighbouring repeats are folded, so a chapter whose verses were split by another
        // would show up twice in the list.
        for (const ChapterVerse &place : index.verses())
            if (chapters.isEmpty() || chapters.last() != place.chapter)
                chapters.push_back(place.chapter);
        QCOMPARE(chapters, (QList<int>{2, 3, 10}));
        QVERIFY(index.verses(4).isEmpty());
        QVERIFY(BookInsightsIndex::parse("[1]").isEmpty());
    }

    void aMissingFileFallsBackToTheBackend()
    {
        QTemporaryDir assets;
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        LocalBackendEnv backend;
        auto network = std::make_shared<ScriptedConnectivitySource>();
        SupabaseService::instance().resetForTesting();
        const QByteArray previousUrl = qgetenv("SUPABASE_URL");
        qputenv("SUPABASE_URL", backend.server().url().toString().toUtf8());
        runToEnd(SupabaseService::instance().initialize(backend.config(), std::make_shared<MemorySessionVault>()));
        ConnectivityService::instance().setSourceForTesting(network);
        // Loads are remembered across tests in a process, so an earlier ruth must be forgotten for
        // this one to start afresh.
        BookInsightsIndex::resetLoadsForTesting();

        // Offline: nothing, and the next load asks again.
        network->setCurrent({ConnectionKind::none});
        QVERIFY(runWithin(BookInsightsIndex::load("ruth"), 10s).isEmpty());
        network->setCurrent({ConnectionKind::wifi});
        backend.server().seedRows("topic_verse_sources",
                                  Json::array({Json{{"id", "r1"}, {"topic_id", "grace"}, {"book_id", "ruth"}, {"chapter", 1},
                                                    {"verse", 16}, {"source", "corpus-citation"}},
                                               Json{{"id", "r2"}, {"topic_id", "grace"}, {"book_id", "ruth"}, {"chapter", 1},
                                                    {"verse", 16}, {"source", "confessional"}}}));
        // The same id now finds the rows, so the empty offline answer was not kept. Both rows put
        // grace on 1:16 with different sources, and they merge into one link.
        const BookInsightsIndex online = runWithin(BookInsightsIndex::load("ruth"), 10s);
        QCOMPARE(online.linksFor(1, 16), (QList<VerseTopicLink>{{"grace", "r"}}));
        // Ids outside the canon read nothing.
        QVERIFY(runWithin(BookInsightsIndex::load("../ruth"), 10s).isEmpty());

        BookInsightsIndex::resetLoadsForTesting();
        ConnectivityService::instance().setSourceForTesting(nullptr);
        SupabaseService::instance().resetForTesting();
        qputenv("SUPABASE_URL", previousUrl);
        qunsetenv("LECTORIO_ASSETS");
    }
};

LECTORIO_TEST(BookInsightsIndexTest)
#include "book_insights_index_test.moc"
