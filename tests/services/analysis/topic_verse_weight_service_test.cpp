#include "services/analysis/topic_verse_weight_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class TopicVerseWeightLatestTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsTheLatestResultPerReference()
    {
        TopicVerseWeightService &service = TopicVerseWeightService::instance();
        QVERIFY(!service.latestForReference(QStringLiteral("Psalms 119:105")));
        const TopicVerseWeight first{{{QStringLiteral("Light"), 60, {}, {}}}, QStringLiteral("first")};
        const TopicVerseWeight second{{{QStringLiteral("Word"), 80, {}, {{QStringLiteral("lamp"), 0.9}}}}, {}};
        service.recordLatest(QStringLiteral("Psalms 119:105"), first);
        QCOMPARE(*service.latestForReference(QStringLiteral("Psalms 119:105")), first);
        // A later run for the reference, in whatever translation, replaces it.
        service.recordLatest(QStringLiteral("Psalms 119:105"), second);
        QCOMPARE(*service.latestForReference(QStringLiteral("Psalms 119:105")), second);
        QVERIFY(!service.latestForReference(QStringLiteral("Psalm 119:105")));
    }
};

LECTORIO_TEST(TopicVerseWeightLatestTest)
#include "topic_verse_weight_service_test.moc"
