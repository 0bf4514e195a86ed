/*
 * Checks where the sources of a verse's topic links come from: a book index handed over by a
 * loader, or, without one, the topic_verse_sources table of a test backend. Each test installs a
 * loader, asks through sourcesOf, and then looks at both the answer and the reads that reached the
 * backend. The loader is global state, so it has to be set before the question and is put back
 * after each test.
 */
#include "services/topics/book_insights_lookup.h"
#include "services/topics/verse_topic_sources.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "topic_backend.h"

#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Romans 8:28 tied by every link code; a topic met first as inferred, later as confessional.
QCoro::Task<std::optional<BookInsightsIndex>> romansSourcesIndex(QString bookId)
{
    BookInsightsIndex index;
    // Other books get an index that is present but empty, which is not the same as the nullopt of
    // noSourcesIndex.
    if (bookId == QLatin1String("romans"))
        index.topics[8][28] = {{"providence", "l"}, {"grace", "r"}, {"providence", "c"}, {"hope", "x"}};
    else if (bookId == QLatin1String("mark"))
        index.topics[1][1] = {{"gospel", "c"}};
    co_return index;
}

QCoro::Task<std::optional<BookInsightsIndex>> noSourcesIndex(QString) { co_return std::nullopt; }

Json sourceRow(const char *topic, const char *source, int verse = 16)
{
    // topicVerseRow leaves topic_id out, so it is added here; failuresAndOfflineGiveNothing uses
    // the bare row as a broken one.
    Json row = topicVerseRow("john", 3, verse, source);
    row["topic_id"] = topic;
    return row;
}

QList<VerseTopicSource> sourcesOf(const char *book, int chapter, int verse)
{
    return runWithin(verseTopicSources(book, chapter, verse), 10s);
}

} // namespace

class VerseTopicSourcesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after a failed test too, so a loader cannot leak into the next one.
    void cleanup() { setBookInsightsIndexLoader({}); }

    void theBookIndexAnswersFirstAndKeepsTheStrongest()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(romansSourcesIndex);
        // Providence is met with "l" and again with "c": it is listed once, keeps its first place
        // and takes confessional.
        const QList<VerseTopicSource> expected{
            {"providence", "confessional"}, {"grace", "corpus-citation"}, {"hope", "llm"}};
        QCOMPARE(sourcesOf("romans", 8, 28), expected);
        // A book with an index never asks the backend, even for a verse without links.
        QVERIFY(sourcesOf("mark", 1, 2).isEmpty());
        QVERIFY(backend.takeReads("topic_verse_sources").isEmpty());
    }

    void theTableAnswersWithoutAnIndex()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(noSourcesIndex);
        // Love rises from llm to corpus-citation, while trinity keeps corpus-citation although llm
        // follows. The grace row belongs to verse 17 and must not appear.
        backend.seed("topic_verse_sources",
                     Json::array({sourceRow("love", "llm"), sourceRow("trinity", "corpus-citation"),
                                  sourceRow("love", "corpus-citation"), sourceRow("trinity", "llm"),
                                  sourceRow("faith", "hymnal"), sourceRow("grace", "confessional", 17)}));
        const QList<VerseTopicSource> expected{
            {"love", "corpus-citation"}, {"trinity", "corpus-citation"}, {"faith", "hymnal"}};
        QCOMPARE(sourcesOf("john", 3, 16), expected);
        const QList<local::HttpRequest> reads = backend.takeReads("topic_verse_sources");
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().queryValue("select"), QString("topic_id,source"));
    }

    void failuresAndOfflineGiveNothing()
    {
        TopicBackend backend;
        setBookInsightsIndexLoader(noSourcesIndex);
        Json noTopic = topicVerseRow("john", 3, 16, "confessional");
        // One row without a topic spoils the whole answer: the valid love row is not returned
        // either.
        backend.seed("topic_verse_sources", Json::array({sourceRow("love", "confessional"), noTopic}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^VerseOrbit: topic sources failed: "));
        QVERIFY(sourcesOf("john", 3, 16).isEmpty());

        backend.server().failTable("topic_verse_sources", "GET", 500);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^VerseOrbit: topic sources failed: "));
        QVERIFY(sourcesOf("john", 3, 16).isEmpty());

        (void)backend.takeReads("topic_verse_sources");
        // The earlier reads were taken just before, so the last check counts the offline call
        // alone.
        backend.setOffline();
        QVERIFY(sourcesOf("john", 3, 16).isEmpty());
        QVERIFY(backend.takeReads("topic_verse_sources").isEmpty());
    }
};

LECTORIO_TEST(VerseTopicSourcesTest)
#include "verse_topic_sources_test.moc"
