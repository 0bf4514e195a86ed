#include "journey_boot.h"
#include "journey_window.h"

#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/map/topic_cloud_link_chip.h"
#include "features/topics/presentation/widgets/map/topics_cloud_card.h"
#include "features/topics/presentation/widgets/map/topics_cloud_section.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// The Topic Map on a narrower window: from the Topics tab, a tap on a sphere
// where it is drawn focuses that topic and its card, and a link chip of the
// card walks on to the next topic, the trail following.
class TopicMapJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tapASphereThenALink()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        const QString toTopics = journey->clickRailEntry(QStringLiteral("Topics"));
        QVERIFY2(toTopics.isEmpty(), qPrintable(toTopics));
        // Narrower than the desktop shell and tall enough to show the map without scrolling
        // (the wheel over the map zooms it).
        window.resize(700, 2200);
        TopicsCloudSection *section = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((section = shownWidgetOf<TopicsScreen>(window)
                                                ? shownWidgetOf<TopicsScreen>(window)->cloudSection()
                                                : nullptr)
                                     && section->view() && section->view()->isVisible(),
                                 30000);
        TopicCloudView *view = section->view();
        QTRY_VERIFY_WITH_TIMEOUT(drawnAtRest(view), 20000);
        // The intro's swoop lands; then the spheres the last frame drew are where a tap meets them.
        QTRY_VERIFY_WITH_TIMEOUT(!view->camera().flight() && view->hits().size() > 50, 20000);
        const TopicCloudHit *target = nullptr;
        for (const TopicCloudHit &hit : view->hits()) {
            if (hit.radius >= 6 && (!target || hit.depth < target->depth) &&
                view->rect().adjusted(40, 60, -40, -40).contains(hit.centre.toPoint()))
                target = &hit;
        }
        QVERIFY(target);
        const QString id = target->node->id;
        const QString clicked = clickDrawnAt(window, view, target->centre.toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY(section->selected() && section->selected()->id == id);
        QCOMPARE(section->trail().ids(), (QStringList{"*all", id}));
        QTRY_VERIFY(section->card() && !section->card()->chips().isEmpty() && section->card()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!view->camera().flight(), 10000); // the flight to the topic has landed
        QVERIFY(saveSettledShot(window, QStringLiteral("journey-topic-map-700x2200.png")));

        TopicCloudLinkChip *chip = section->card()->chips().first();
        QVERIFY(scrollIntoViewOnWindow(window, chip));
        const QString next = chip->link().targetId;
        JOURNEY_CLICK(window, chip);
        QTRY_VERIFY(section->selected() && section->selected()->id == next);
        QCOMPARE(section->trail().ids(), (QStringList{"*all", id, next}));
        QTRY_VERIFY(section->card() && section->card()->relation());

        // Back at the desktop size the tab carries on without the narrow map.
        window.resize(1280, 800);
        QTRY_VERIFY(!shownWidgetOf<TopicsScreen>(window)->cloudSection());
        QVERIFY(journey->saveScreen(QStringLiteral("topic-map")));
    }
};

LECTORIO_JOURNEY_STAGE("topic-map", TopicMapJourney)
namespace {
const bool kTopicMapJourney = registerJourney("topic-map", {QStringLiteral("topic-map")});
}
#include "topic_map_journey_test.moc"
