/*
 * Builds the whole topic section on top of a test rig and checks what a reader sees and when the
 * graph behind it is rebuilt. Each test first adds a topic to the rig's study and waits up to five
 * seconds for it, then hands that stored topic to the section together with the rig's router and
 * study. Results are read through the map panel and its current card, or through the note that
 * replaces the panel. Later edits go to the study, not to the section, which has to notice them
 * itself.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/topic_orbit_section.h"
#include "orbit_card_rig.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::OrbitCardRig;

namespace {

// One cited verse, two letters and one hymn: these amounts come back in the root card's sentence
// and in the cache key, so changing them here breaks both checks.
TopicOrbitSectionData graceData(const Topic &topic)
{
    TopicOrbitSectionData data;
    data.topic = topic;
    data.scripture.cited = {TopicVerseRef{.bookId = "romans", .chapter = 8, .verse = 28, .letterCount = 2, .authorCount = 2}};
    data.letters = {TopicLetterSummary{.id = "calvin", .title = "On grace", .shortTitle = std::nullopt,
                                       .author = "John Calvin", .yearWritten = 1536, .tradition = "Reformed",
                                       .attestationKind = QString("word")},
                    TopicLetterSummary{.id = "gregory", .title = "Pastoral care", .shortTitle = std::nullopt,
                                       .author = "Gregory the Great", .yearWritten = 591, .tradition = "Catholic",
                                       .attestationKind = std::nullopt}};
    TopicHymnSummary hymn;
    hymn.id = "amazing";
    hymn.title = "Amazing Grace";
    data.hymns = {hymn};
    return data;
}

// Returns null when there is no panel or when the panel's present card is of another type. Ask
// again after a change instead of keeping the pointer, as the card may have been replaced.
OrbitNodeCard *rootCard(const TopicOrbitSection &section)
{
    return section.mapPanel() ? qobject_cast<OrbitNodeCard *>(section.mapPanel()->card()) : nullptr;
}

} // namespace

class TopicOrbitSectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTopicWithNothingConnectedSaysSo()
    {
        // The rig is declared before the section, so it is destroyed after it and its router and
        // study outlive the widget that uses them.
        OrbitCardRig rig;
        const Topic topic = lectorio::test::runWithin(rig.study.addTopic("Lonely", "#336699"), std::chrono::seconds(5));
        TopicOrbitSection section({.topic = topic, .scripture = {}, .letters = {}, .hymns = {}, .letterRefs = {}},
                                  *rig.router, rig.study);
        // Panel and note exclude each other here: with no connections there is no map at all, not
        // an empty one.
        QVERIFY(!section.mapPanel());
        QVERIFY(section.emptyNote());
        QCOMPARE(qobject_cast<KitText *>(section.emptyNote())->text(), TopicOrbitSection::kEmpty);
    }

    void theRootCardCountsEveryLetterAndHymn()
    {
        OrbitCardRig rig;
        const Topic topic = lectorio::test::runWithin(rig.study.addTopic("Grace", "#336699"), std::chrono::seconds(5));
        TopicOrbitSection section(graceData(topic), *rig.router, rig.study);
        QVERIFY(section.mapPanel());
        QCOMPARE(section.mapPanel()->mapView() != nullptr, true);
        OrbitNodeCard *card = rootCard(section);
        QVERIFY(card);
        // The numbers come from the full data lists, not from the nodes that found a place on the
        // map.
        QVERIFY(card->texts().contains(QString::fromUtf8("2 letters \u00B7 1 hymns are tagged with this topic. The map "
                                                         "shows a few of each; the lists below have them all.")));
    }

    void onlyACountedChangeBuildsTheGraphAgain()
    {
        OrbitCardRig rig;
        const Topic topic = lectorio::test::runWithin(rig.study.addTopic("Grace", "#336699"), std::chrono::seconds(5));
        TopicOrbitSection section(graceData(topic), *rig.router, rig.study);
        const OrbitGraphPtr built = section.graph();
        const QString key = section.cacheKey();
        // The 1, 2 and 1 agree with the one cited verse, two letters and one hymn of graceData.
        // Only the start of the key is compared; what follows the last bar is left open.
        QVERIFY(key.startsWith(topic.id + "|0|1|0|0|2|1|0|"));

        // A new name counts nothing new: the graph stays and the root card follows the name.
        lectorio::test::runWithin(rig.study.updateTopic(topic.id, QString("Sovereign grace")), std::chrono::seconds(5));
        // The graph is compared by pointer, so an equal but newly built one would fail. The card
        // may catch up later, so QTRY_VERIFY retries and calls rootCard afresh each time.
        QCOMPARE(section.graph(), built);
        QTRY_VERIFY(rootCard(section) && rootCard(section)->texts().contains("Sovereign grace"));

        // Another study topic is counted: the graph is built again.
        lectorio::test::runWithin(rig.study.addTopic("Faith", "#aa3366"), std::chrono::seconds(5));
        // Faith is tagged on nothing in the data, yet its arrival changes the key. There is no
        // retry, so the rebuild must be done by the time the wait for addTopic returns.
        QVERIFY(section.graph() != built);
        QVERIFY(section.cacheKey() != key);
    }
};

LECTORIO_TEST(TopicOrbitSectionTest)
#include "topic_orbit_section_test.moc"
