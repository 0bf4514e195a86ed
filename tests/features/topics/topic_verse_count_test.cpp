// A topic's page and the Topic Map count the same thing for every built-in
// topic: its verses in Scripture, confessional proof texts among them.

#include "config/app_paths.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topics/application/topic_detail_model.h"
#include "services/bible/bible_canon.h"
#include "services/session/supabase_service.h"
#include "services/topics/topic_scripture_queries.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class TopicVerseCountTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The built-in detail files, not the server's rows.
        SupabaseService::instance().resetForTesting();
        runToEnd(BibleCanon::instance().books());
    }

    // Makes one row for each topic in the cloud file, so a topic added there is checked without a
    // change here.
    void thePageCountsTheVersesTheMapCounts_data()
    {
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<int>("mapCount");
        QFile file(assetPath(QStringLiteral("topics/topic_cloud.json")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const TopicCloudJson asset = decodeTopicCloudJson(QString::fromUtf8(file.readAll()));
        const auto topics = asset->find("topics");
        // An empty or missing list would leave no topic to compare, so it fails here. The iterator
        // points into the decoded asset, which has to stay alive through the loop.
        QVERIFY(topics != asset->end() && topics->is_array() && !topics->empty());
        for (const Json &topic : *topics)
            QTest::newRow(topic.value("id", "").c_str())
                << QString::fromStdString(topic.value("id", "")) << topic.value("n", -1);
    }

    void thePageCountsTheVersesTheMapCounts()
    {
        QFETCH(QString, topicId);
        QFETCH(int, mapCount);
        // Counts the verses from the topic's own sources and holds that against the number stored
        // for the map.
        const TopicScriptureSources sources = runToEnd(TopicScriptureQueries::scriptureSourcesForTopic(topicId));
        QCOMPARE(topicVerseCount(sources), mapCount);
        // With no studies the text is the verse count alone: 1 gives "1 verse", any other number
        // the plural.
        QCOMPARE(topicVerseCountText(topicVerseCount(sources), 0),
                 QString::number(mapCount) + (mapCount == 1 ? QStringLiteral(" verse") : QStringLiteral(" verses")));
    }

    void theUsersStudiesAreCountedApart_data()
    {
        QTest::addColumn<int>("verses");
        QTest::addColumn<int>("studies");
        QTest::addColumn<QString>("said");
        // Zero studies drop out of the text, while zero verses are still said, in the plural. Each
        // count picks its own singular, as in "1 verse" beside "2 studies".
        QTest::newRow("no study") << 106 << 0 << QStringLiteral("106 verses");
        QTest::newRow("one study") << 106 << 1 << QStringLiteral("106 verses \u00b7 1 study");
        QTest::newRow("two studies") << 1 << 2 << QStringLiteral("1 verse \u00b7 2 studies");
        QTest::newRow("a topic of the user's own") << 0 << 3 << QStringLiteral("0 verses \u00b7 3 studies");
    }

    void theUsersStudiesAreCountedApart()
    {
        QFETCH(int, verses);
        QFETCH(int, studies);
        QFETCH(QString, said);
        QCOMPARE(topicVerseCountText(verses, studies), said);
    }
};

LECTORIO_TEST(TopicVerseCountTest)
#include "topic_verse_count_test.moc"
