#include "journey_boot.h"
#include "journey_topics.h"
#include "journey_window.h"

#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/map/topic_cloud_link_chip.h"
#include "features/topics/presentation/widgets/map/topics_cloud_card.h"
#include "features/topics/presentation/widgets/map/topics_cloud_section.h"
#include "features/topics/presentation/widgets/map/topics_map_desktop.h"
#include "features/topics/presentation/widgets/map/topics_map_info_button.h"
#include "features/topics/presentation/widgets/map/topics_map_info_card.h"
#include "features/topics/presentation/widgets/map/topics_map_panel.h"
#include "features/topics/presentation/widgets/map/topics_map_panel_parts.h"
#include "features/topics/presentation/widgets/map/topics_map_search.h"
#include "features/topics/presentation/widgets/map/topics_map_stage.h"
#include "features/topics/presentation/widgets/map/topics_map_tooltip.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/application/topic_map_rules.h"

#include <QLineEdit>
#include <QScrollBar>
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The nearest well-sized sphere the last frame drew inside the view's inner area, other than `skip`.
const TopicCloudHit *sphereToPoint(TopicCloudView *view, const QString &skip = {})
{
    const TopicCloudHit *target = nullptr;
    for (const TopicCloudHit &hit : view->hits()) {
        if (hit.radius >= 6 && hit.node->id != skip && (!target || hit.depth < target->depth) &&
            view->rect().adjusted(80, 80, -80, -60).contains(hit.centre.toPoint()))
            target = &hit;
    }
    return target;
}

} // namespace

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

        // A phone-sized window keeps the narrow map, its trail and card.
        window.resize(420, 900);
        QTRY_VERIFY(shownWidgetOf<TopicsScreen>(window)->cloudSection() &&
                    !shownWidgetOf<TopicsScreen>(window)->cloudSection()->isDesktop());
        section = shownWidgetOf<TopicsScreen>(window)->cloudSection();
        QTRY_VERIFY(section->view() && section->view()->height() == TopicsCloudSection::narrowMapHeight);
        QTRY_VERIFY(section->card() && section->card()->isVisible());
        JOURNEY_CHECK(wheelPageToShow(window, section)); // the cloud, its key, the trail and the card
        QTRY_VERIFY_WITH_TIMEOUT(!section->view()->camera().flight(), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-map-420x900.png")));

        // Back at the desktop size the tab shows the desktop map instead.
        window.resize(1280, 800);
        QTRY_VERIFY(shownWidgetOf<TopicsScreen>(window)->cloudSection() &&
                    shownWidgetOf<TopicsScreen>(window)->cloudSection()->isDesktop());
        QVERIFY(journey->saveScreen(QStringLiteral("topic-map")));
    }
};

// On the desktop shell the map opens on Justification beside its panel;
// hovering a sphere shows its tooltip, a click selects it and the panel
// follows, the info button explains the map, "Back" returns, the search flies
// to a topic and "Open topic" opens its page.
class TopicMapDesktopJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromHoverToTheTopicPage()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        window.resize(1280, 800);
        const QString toTopics = journey->clickRailEntry(QStringLiteral("Topics"));
        QVERIFY2(toTopics.isEmpty(), qPrintable(toTopics));
        TopicsMapDesktop *map = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<TopicsScreen>(window) && shownWidgetOf<TopicsScreen>(window)->cloudSection() &&
                                     (map = shownWidgetOf<TopicsScreen>(window)->cloudSection()->desktopMap()),
                                 30000);
        TopicsMapStage *stage = map->stage();
        TopicCloudView *view = stage->view();
        JOURNEY_CHECK(wheelPageToShow(window, map));
        QTRY_VERIFY_WITH_TIMEOUT(map->selected() && map->selected()->id == "justification", 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!view->camera().flight() && view->hits().size() > 50, 20000);
        QCOMPARE(map->panel()->width(), TopicsMapPanel::panelWidth);
        QTRY_VERIFY_WITH_TIMEOUT(map->panel()->keyVerses(), 20000); // the panel's data arrived
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-map-1280x800.png")));

        // Hovering a sphere where it is drawn shows its tooltip beside the pointer.
        const TopicCloudHit *hovered = sphereToPoint(view, QStringLiteral("justification"));
        QVERIFY(hovered);
        const QString hoveredId = hovered->node->id;
        const QPoint over = view->mapTo(&window, hovered->centre.toPoint());
        QTest::mouseMove(window.windowHandle(), over);
        QTRY_VERIFY(map->hover().value() && map->hover().value()->node->id == hoveredId);
        QTRY_VERIFY(stage->tooltip()->isVisible());
        QCOMPARE(stage->tooltip()->lines().first(), hovered->node->name);
        QVERIFY(!stage->tooltip()->geometry().contains(view->mapTo(stage, hovered->centre.toPoint())));
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-map-tooltip-1280x800.png")));

        // A click on it selects it and the panel follows.
        const QString clicked = clickDrawnAt(window, view, view->mapFrom(&window, over));
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY(map->selected() && map->selected()->id == hoveredId);
        QCOMPARE(map->history().ids(), (QStringList{"justification", hoveredId}));
        QTRY_VERIFY(map->panel()->texts().contains(map->selected()->name));
        QVERIFY(map->panel()->footer()->backButton()->isOn());

        // The info button opens "How the map is drawn"; its close button shuts it.
        QTest::mouseMove(window.windowHandle(), map->mapTo(&window, QPoint(map->width() - 50, map->height() - 30)));
        JOURNEY_CLICK(window, stage->infoButton());
        QTRY_VERIFY(stage->infoCard() && stage->infoCard()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!view->camera().flight(), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-map-info-1280x800.png")));
        JOURNEY_CLICK(window, stage->infoCard()->closeButton());
        QTRY_VERIFY(!stage->infoCard());

        // "Back" returns to Justification without growing the history.
        JOURNEY_CHECK(wheelPageToShow(window, map)); // the tab's sections above may have grown
        JOURNEY_CLICK(window, map->panel()->footer()->backButton());
        QTRY_VERIFY(map->selected() && map->selected()->id == "justification");
        QCOMPARE(map->history().ids(), QStringList{"justification"});

        // "Find a topic": typed letters and Enter fly to the first match.
        JOURNEY_CLICK(window, stage->search()->field());
        QTRY_VERIFY(stage->search()->field()->hasFocus());
        typeOnWindow(window, QStringLiteral("sanct"));
        QTRY_VERIFY(stage->search()->resultsOpen() && !stage->search()->rows().isEmpty());
        QVERIFY(saveSettledShot(window, QStringLiteral("topics-map-search-1280x800.png")));
        const QString found = topicsMapRank(*view->cloud(), QStringLiteral("sanct")).first()->id;
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(map->selected() && map->selected()->id == found);

        // A click on a result row chooses that topic and empties the field.
        JOURNEY_CLICK(window, stage->search()->field());
        QTRY_VERIFY(stage->search()->field()->hasFocus());
        typeOnWindow(window, QStringLiteral("gr"));
        QTRY_VERIFY(stage->search()->resultsOpen() && !stage->search()->rows().isEmpty());
        QWidget *row = stage->search()->rows().constLast();
        const QString rowId = row->objectName();
        QVERIFY(!rowId.isEmpty() && rowId != found);
        QVERIFY(saveSettledShot(window, QStringLiteral("topic-map-search-click-1280x800.png")));
        JOURNEY_CLICK(window, row);
        QTRY_VERIFY(map->selected() && map->selected()->id == rowId);
        QVERIFY(stage->search()->field()->text().isEmpty());
        QVERIFY(!stage->search()->resultsOpen());

        // "Open topic" reaches the topic's page.
        QTRY_VERIFY(map->panel()->footer()->openButton()->isOn());
        JOURNEY_CHECK(wheelPageToShow(window, map));
        JOURNEY_CLICK(window, map->panel()->footer()->openButton());
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<TopicDetailScreen>(window), 20000);
    }
};

LECTORIO_JOURNEY_STAGE("topic-map", TopicMapJourney)
LECTORIO_JOURNEY_STAGE("topic-map-desktop", TopicMapDesktopJourney)
namespace {
const bool kTopicMapJourney =
    registerJourney("topic-map", {QStringLiteral("topic-map"), QStringLiteral("topic-map-desktop")});
}
#include "topic_map_journey_test.moc"
