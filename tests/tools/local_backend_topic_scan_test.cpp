/*
 * Tests the pattern that local::topicScanPattern builds from a topic's name by matching it against
 * single lines of verse, with no server or database. Only whether there is a match is compared,
 * not where it lies or which word caused it.
 */
#include "topic_scan_kinds.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// The local backend's topic scan matches the words of the topic's name, so a
// renamed "Faith & Trust" still finds the verses of faith and of trust.
class LocalBackendTopicScanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theNamesWordsMatch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("one word") << "Faith" << "For by grace are ye saved through faith" << true;
        QTest::newRow("any case") << "faith" << "FAITH cometh by hearing" << true;
        QTest::newRow("a renamed topic, first word") << "Faith & Trust" << "the just shall live by faith" << true;
        QTest::newRow("a renamed topic, second word") << "Faith & Trust" << "Trust in the LORD with all thine heart" << true;
        QTest::newRow("whole words only") << "Faith" << "a faithful saying" << false;
        // The text does contain "the", so the row passes only if the name's joining words are left
        // out of the pattern.
        QTest::newRow("joining words match nothing") << "The Fear of the Lord" << "and the earth was without form" << false;
        QTest::newRow("its longer words do") << "The Fear of the Lord" << "the fear of the LORD is the beginning" << true;
        // Both words are short, and leaving them out would leave nothing to look for.
        QTest::newRow("a name of short words is taken whole") << "I Am" << "I AM THAT I AM" << true;
        // Read as a pattern, ".*" would match any text, so no match shows that signs in a name do
        // not act as one.
        QTest::newRow("signs are no pattern") << "Grace (.*)" << "anything at all" << false;
    }

    void theNamesWordsMatch()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(local::topicScanPattern(name).match(text).hasMatch(), matches);
    }
};

LECTORIO_TEST(LocalBackendTopicScanTest)
#include "local_backend_topic_scan_test.moc"
