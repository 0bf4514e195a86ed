/*
 * Checks the name distinctScanTopicName gives a scan's new topic beside existing ones: a free name
 * is kept, a taken one gets "(AI scan)", and a number joins the mark when the marked name is taken
 * too.
 */
#include "features/topics/application/topic_scan_topic_name.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// A scan's new topic is told apart from the topics whose name it shares.
class TopicScanTopicNameTest : public QObject {
    Q_OBJECT
private slots:
    void aSharedNameIsMarkedAsTheScans_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("given");
        QTest::newRow("free") << "Grace" << QStringList{"Faith"} << "Grace";
        QTest::newRow("the built-in Faith") << "Faith" << QStringList{"Faith", "Hope"} << "Faith (AI scan)";
        // Names are compared without regard to case, but the answer keeps the case that was asked
        // for.
        QTest::newRow("letter case aside") << "faith" << QStringList{"Faith"} << "faith (AI scan)";
        // The numbering starts at 2, as the unnumbered mark stands for the first scan.
        QTest::newRow("a second scan") << "Faith" << QStringList{"Faith", "Faith (AI scan)"} << "Faith (AI scan 2)";
    }
    void aSharedNameIsMarkedAsTheScans()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, existing);
        QFETCH(QString, given);
        QList<Topic> topics;
        // Only id and name are filled in.
        for (const QString &topicName : existing)
            topics.push_back(Topic{.id = topicName.toLower(), .name = topicName});
        QCOMPARE(distinctScanTopicName(name, topics), given);
    }
};

LECTORIO_TEST(TopicScanTopicNameTest)
#include "topic_scan_topic_name_test.moc"
