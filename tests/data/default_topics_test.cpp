/*
 * Checks the built-in topic list and how the study store hands it to a user. The list is made of
 * the canonical topics followed by the extended ones, and the tests cover its ids, names, colours,
 * sample counts and time stamps. The last test goes through the store itself: it loads, deletes a
 * topic, and loads again from the same preferences to see that the deletion lasts.
 */
#include "data/default_topics.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The 24 colours that extended topics may use. They are upper case because the comparison with
// topic.color is exact.
const QStringList kExtendedPalette{"#1ABC9C", "#95A5A6", "#27AE60", "#34495E", "#D35400", "#8E44AD",
                                   "#ECF0F1", "#C0392B", "#6C3483", "#2ECC71", "#2C3E50", "#E67E22",
                                   "#16A085", "#BDC3C7", "#7F8C8D", "#3498DB", "#117864", "#F39C12",
                                   "#9B59B6", "#F1C40F", "#A04000", "#2980B9", "#E74C3C", "#1F618D"};

// Keeps order and duplicates, so the result can serve both for order checks and for finding
// repeated ids.
QStringList topicIdsOf(const QList<Topic> &topics)
{
    QStringList ids;
    for (const Topic &topic : topics)
        ids.append(topic.id);
    return ids;
}

void loadStudyStore(BibleStudyStore &store)
{
    // The push target does nothing, so changes made in the test are not sent on. It is set before
    // initialize, so that it is in place from the start of loading.
    store.setPushTarget([](BibleStudySnapshot, QString) {});
    runWithin(BibleStudyStoreLifecycle::initialize(&store), 10s);
}

} // namespace

class DefaultTopicsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsTheCanonicalThenTheExtendedTopics()
    {
        const QList<Topic> &topics = defaultTopics();
        QCOMPARE(topics.size(), 531);
        QCOMPARE(extendedTopics().size(), 486);
        QCOMPARE(topics.at(0).id, QStringLiteral("trinity"));
        QCOMPARE(topics.at(45).id, QStringLiteral("eternal-security"));
        // The canonical topics take places 0 to 44 and the extended ones start at 45: 45 + 486 =
        // 531.
        QCOMPARE(topics.mid(45), extendedTopics());
        const QStringList ids = topicIdsOf(topics);
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
        // One id is the beginning of the other, and both must exist as separate topics.
        QVERIFY(ids.contains("communion") && ids.contains("communion-with-christ"));
    }

    void everyTopicHasAValidColourAndADescription()
    {
        static const QRegularExpression colour(QStringLiteral("^#[0-9A-F]{6}$"));
        static const QRegularExpression assetId(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
        for (const Topic &topic : defaultTopics()) {
            QVERIFY2(colour.match(topic.color).hasMatch(), qPrintable(topic.id));
            QVERIFY2(assetId.match(topic.id).hasMatch(), qPrintable(topic.id));
            QVERIFY2(topic.description && !topic.description->trimmed().isEmpty(), qPrintable(topic.id));
            QVERIFY(!topic.name.isEmpty());
            QVERIFY(!topic.isCustom);
        }
    }

    void extendedColoursComeFromThePaletteInBalancedNumbers()
    {
        QHash<QString, int> uses;
        for (const Topic &topic : extendedTopics()) {
            QVERIFY2(kExtendedPalette.contains(topic.color), qPrintable(topic.id));
            ++uses[topic.color];
            QCOMPARE(topic.passageCount, 0);
        }
        // Needed besides the loop below, which sees only colours that occur: a palette colour
        // never used would otherwise go unnoticed.
        QCOMPARE(uses.size(), kExtendedPalette.size());
        // 486 topics over 24 colours make about 20 each; 13 to 27 leaves room for an uneven
        // spread.
        for (auto it = uses.cbegin(); it != uses.cend(); ++it)
            QVERIFY2(it.value() >= 13 && it.value() <= 27, qPrintable(it.key()));
    }

    void namesAndSampleCountsFollowTheCatalogue_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("passageCount");
        QTest::newRow("canonical with a count") << "faith" << "Faith" << 16;
        QTest::newRow("canonical renamed") << "covenant" << "Covenants" << 5;
        QTest::newRow("small words stay low") << "son-of-man" << "Son of Man" << 0;
        QTest::newRow("listed exception") << "lord-s-supper" << "Lord's Supper" << 0;
        QTest::newRow("symbol name") << "lgbtq" << "LGBTQ+" << 0;
        QTest::newRow("first word small") << "the-father" << "The Father" << 0;
    }
    void namesAndSampleCountsFollowTheCatalogue()
    {
        QFETCH(QString, id);
        // The iterators come from separate calls, which works only because defaultTopics returns a
        // reference to one and the same list.
        const auto found = std::find_if(defaultTopics().cbegin(), defaultTopics().cend(),
                                        [&](const Topic &topic) { return topic.id == id; });
        QVERIFY(found != defaultTopics().cend());
        QTEST(found->name, "name");
        QTEST(found->passageCount, "passageCount");
    }

    void twoReadsGiveTheSameTopicsAndStamps()
    {
        const QList<Topic> first = defaultTopics();
        QCOMPARE(&defaultTopics(), &defaultTopics());
        // Building the list anew must give equal topics, stamps included, so the stamps have to
        // stay the same from one build to the next.
        QCOMPARE(buildDefaultTopics(), first);
        QCOMPARE(first.first().createdAt, sampleNow());
        QCOMPARE(first.first().updatedAt, sampleNow());
        QCOMPARE(first.last().createdAt, extendedTopicsNow());
        QVERIFY(sampleNow() > 0);
    }

    void aNewUserHasEveryBuiltInTopicAndADeletedOneStaysOut()
    {
        TempPreferences prefs;
        {
            // The inner scope destroys the first store before the second loads, so the deletion
            // can reach the second only through the preferences.
            BibleStudyStore store;
            loadStudyStore(store);
            QCOMPARE(topicIdsOf(store.topics()), topicIdsOf(defaultTopics()));
            runWithin(store.deleteTopic(QStringLiteral("tulip")), 10s);
            QVERIFY(!topicIdsOf(store.topics()).contains("tulip"));
        }
        BibleStudyStore reloaded;
        loadStudyStore(reloaded);
        // 531 built-in topics less the deleted one.
        QCOMPARE(reloaded.topics().size(), 530);
        QVERIFY(!topicIdsOf(reloaded.topics()).contains("tulip"));
        QVERIFY(topicIdsOf(reloaded.topics()).contains("trinity"));
    }
};

LECTORIO_TEST(DefaultTopicsTest)
#include "default_topics_test.moc"
