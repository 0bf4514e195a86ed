/*
 * Drives the cloud view with taps, drags, pinches, wheel turns and hovering, and checks the
 * camera, selection and frame ticker that result. A rig holds the window, the view and its
 * controller and records the selections and hovers the view reports. The tests advance time by
 * ticking the rig, so flights, drift and the ticker's rest need no real waiting. Most tests open
 * the rig first, since the view takes no focus before its first layout, and then settle it to get
 * the intro out of the way. Motion preference and drawer state are shared by the process and are
 * put back after use.
 */
#include "features/topic_orbit/application/topic_cloud_framing.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_chrome.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_input.h"
#include "orbit_map_rig.h"
#include "platform/motion_preference.h"
#include "shared/state/drawer_animation_store.h"
#include "support/test_registry.h"
#include "support/topic_cloud_samples.h"
#include "topic_cloud_rig.h"

#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace lectorio;

// The macro specialises a Qt template and so has to stand at global scope, ahead of the test data
// column that carries the layout.
Q_DECLARE_METATYPE(lectorio::TopicCloudChromeLayout)
using namespace lectorio::test;

namespace {

// Leaving an id out of the names drops that topic, which the test of replacing the cloud uses.
TopicCloudPtr sixTopics(QHash<QString, QString> names = topicCloudNamesFor(sixTopicIds()))
{
    return TopicCloud::fromJson(sixTopicCloudJson(), names);
}

// The tolerance is absolute, so one unit means far more for a direction's dot product than for a
// distance in the hundreds.
bool near(double a, double b, double tolerance = 1e-6) { return std::abs(a - b) <= tolerance; }

void sendWheel(QWidget &widget, QPointF at, int angle)
{
    // The pixel delta is left empty, so the view has to work from the angle; 120 is one notch of
    // an ordinary wheel. sendEvent delivers before it returns, so the event can live on the stack
    // and its effect can be checked on the next line.
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

void hoverTo(QWidget &widget, QPointF at)
{
    // No button is held, so this is a hover and not a drag. It goes straight to the given widget,
    // passing by anything that lies over it.
    QMouseEvent event(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// A point of the view that no sphere covers.
QPointF emptyPoint(const TopicCloudView &view)
{
    // Searches from the bottom upwards on a 15 px grid and leaves out the top 60 px. A null point
    // means that no free place was found, so callers should check it before tapping there.
    for (int y = view.height() - 10; y > 60; y -= 15) {
        for (int x = 10; x < view.width() - 10; x += 15) {
            if (!view.hitAt(QPointF(x, y)))
                return QPointF(x, y);
        }
    }
    return {};
}

QPointingDevice *touchScreen()
{
    static QPointingDevice *touch = QTest::createTouchDevice(); // kept for the run, as Qt keeps devices
    return touch;
}

} // namespace

class TopicCloudViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test, even a failed one, so that reduced motion never leaks into the tests
    // that expect a flight.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void nothingFocusesBeforeTheFirstLayout()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        // Both routes are tried, through the controller and on the view itself, as neither may
        // start a flight while the view has no size.
        rig.controller.focus("faith");
        rig.view->focus("faith");
        QCoreApplication::processEvents();
        QVERIFY(rig.selected.isEmpty());
        QVERIFY(!rig.view->focused());
        QVERIFY(!rig.view->camera().flight());
        QVERIFY(rig.open());
        rig.view->focus("nobody");
        // Covers two things: an unknown id is ignored, and the focus asked for too early is not
        // reported late, once the window is open.
        QVERIFY(rig.selected.isEmpty());
    }

    void theIntroSwoopsInAndTheCloudThenDrifts()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        // The expected resting place is computed by the framing function itself, from the view's
        // real size, so no distance is written into the test.
        const OrbitView overview = topicCloudOverview(*rig.view->cloud(), rig.view->size(), topicCloudHomeDirection());
        QVERIFY(rig.view->camera().flight());
        // The swoop starts 1.8 times as far out as the overview and ends exactly on it.
        QVERIFY(near(rig.view->camera().distance, overview.distance * 1.8));
        QVERIFY(rig.view->frameTicker().isRunning());
        rig.tick(1.6);
        QVERIFY(!rig.view->camera().flight());
        QVERIFY(near(rig.view->camera().distance, overview.distance));
        // Kept to compare with later: the dot product of two unit directions is 1 while they agree
        // and falls below 1 as soon as the cloud has turned.
        const Vec3 rested = rig.view->camera().direction;
        rig.tick(1.0); // past 1.8 s of rest
        QVERIFY(Vec3::dot(rested, rig.view->camera().direction) < 1 - 1e-6);
        // 800 ÷ 22 is 36.4, rounded to 36.
        QCOMPARE(rig.view->labels().maxLabels, 36); // 800 ÷ 22
    }

    void aTapFocusesAndATapOnEmptySpaceKeepsIt()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        // The centre is optional, so it is checked before use; it is read after settling, since
        // spheres move on the screen during a flight.
        const std::optional<QPointF> faith = rig.centreOf("faith");
        QVERIFY(faith);
        tapOn(*rig.view, *faith);
        QCOMPARE(rig.selected, QStringList{"faith"});
        QCOMPARE(rig.view->focused()->id, QString("faith"));
        // The selection is reported at once, while the camera still has to travel.
        QVERIFY(rig.view->camera().flight());
        rig.settle();
        // The flight ends exactly on the topic's position, so plain equality holds.
        QCOMPARE(rig.view->camera().target, rig.view->focused()->position);
        // Looked for after the flight, because focusing has changed where the spheres lie.
        const QPointF empty = emptyPoint(*rig.view);
        QVERIFY(!empty.isNull());
        tapOn(*rig.view, empty);
        QCOMPARE(rig.view->focused()->id, QString("faith"));
        QCOMPARE(rig.selected, QStringList{"faith"});
    }

    void theNearerCentreWinsAndNearTiesGoToTheNearerSphere_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("expected"); // index into the hits, -1 for none
        // At 100.3 the two centres are 0.3 and 0.7 px away. The difference of 0.4 counts as a tie,
        // so the sphere with the smaller depth wins.
        QTest::newRow("within 0.5 px: the nearer sphere") << QPointF(100.3, 100) << 1;
        // At 99.5 they are 0.5 and 1.5 px away, a full pixel apart, so the closer centre wins
        // although its sphere lies deeper.
        QTest::newRow("a centre 1 px nearer") << QPointF(99.5, 100) << 0;
        // A tiny sphere can be hit well outside its drawn edge, up to and including 7.5 px from
        // its centre, so that it stays easy to tap.
        QTest::newRow("a 2 px sphere at 7.5 px") << QPointF(307.5, 100) << 2;
        QTest::newRow("a 2 px sphere at 7.6 px") << QPointF(307.6, 100) << -1;
        QTest::newRow("empty space") << QPointF(500, 500) << -1;
    }

    void theNearerCentreWinsAndNearTiesGoToTheNearerSphere()
    {
        QFETCH(QPointF, at);
        QFETCH(int, expected);
        // The nodes are null because hit testing works from centre, radius and depth alone. The
        // last field of each entry is the depth.
        const QList<TopicCloudHit> hits{{nullptr, QPointF(100, 100), 10, 500},
                                        {nullptr, QPointF(101, 100), 10, 400},
                                        {nullptr, QPointF(300, 100), 2, 450}};
        const TopicCloudHit *hit = topicCloudHitAt(hits, at);
        // The result points into the list that was passed in, so subtracting its start gives the
        // index, and the list has to outlive the pointer.
        QCOMPARE(hit ? int(hit - hits.constData()) : -1, expected);
    }

    void aFlingSpinsAndDecays_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("spin");
        // At this rate 2000 px/s would give 4.55, so the next two rows show the spin held at 2.4
        // in either direction.
        QTest::newRow("1000 px/s") << 1000.0 << 2.275;
        QTest::newRow("2000 px/s is held") << 2000.0 << 2.4;
        QTest::newRow("-2000 px/s is held") << -2000.0 << -2.4;
    }

    void aFlingSpinsAndDecays()
    {
        QFETCH(double, speed);
        QFETCH(double, spin);
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        rig.view->scaleStart();
        // The second argument is the number of fingers still down, and zero is what lets the cloud
        // spin.
        rig.view->scaleEnd(QPointF(speed, 0), 0);
        QVERIFY(near(rig.view->velocity().x(), spin, 1e-9));
        QCOMPARE(rig.view->velocity().y(), 0.0);
        // The spin falls to 1/e of its value in 0.55 s, from 2.275 to about 0.837. The tolerance
        // of 0.01 leaves room for decay that is worked out frame by frame.
        rig.tick(0.55);
        QVERIFY2(near(rig.view->velocity().x(), spin * std::exp(-1.0), 0.01), qPrintable(QString::number(rig.view->velocity().x())));
        // A finger still down leaves no spin.
        rig.view->scaleEnd(QPointF(speed, 0), 1);
        QVERIFY(near(rig.view->velocity().x(), spin * std::exp(-1.0), 0.01));
    }

    void aDragTurnsTheCloudAndFlingsIt()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        const Vec3 before = rig.view->camera().direction;
        // Moves 180 px to the right in three steps. A dot product under 0.99 then means a turn of
        // more than about 8 degrees.
        dragAlong(*rig.view, {{200, 300}, {260, 300}, {320, 300}, {380, 300}});
        QVERIFY(Vec3::dot(before, rig.view->camera().direction) < 0.99);
        QVERIFY(rig.view->velocity().x() > 0);
        QVERIFY(rig.selected.isEmpty()); // a drag is no tap
    }

    void aPinchToHalfTheSpreadDoublesTheDistance_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("expected");
        // The spread goes from 200 px to 100 px, so the distance doubles. From 1500 that would be
        // 3000, and the pinch holds it at 2000, a nearer limit than the 2400 of the zoom button.
        QTest::newRow("600 to 1200") << 600.0 << 1200.0;
        QTest::newRow("held at 2000") << 1500.0 << 2000.0;
    }

    void aPinchToHalfTheSpreadDoublesTheDistance()
    {
        QFETCH(double, start);
        QFETCH(double, expected);
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        // Set after settling, as a flight still running would overwrite it.
        rig.view->camera().distance = start;
        // The drawer store is a single shared object, so a drag begun in this test has to be ended
        // in it too.
        DrawerAnimationStore &drawer = DrawerAnimationStore::instance();
        const QPoint a(300, 300);
        const QPoint b(500, 300);
        // Each of these sequences is sent when its temporary object dies at the end of the
        // statement, so press, move and release stay separate events. The first move keeps both
        // fingers in place, and the second halves the spread.
        QTest::touchEvent(rig.view, touchScreen()).press(0, a, rig.view).press(1, b, rig.view);
        QTest::touchEvent(rig.view, touchScreen()).move(0, a, rig.view).move(1, b, rig.view);
        QTest::touchEvent(rig.view, touchScreen()).move(0, QPoint(350, 300), rig.view).move(1, QPoint(450, 300), rig.view);
        QVERIFY(near(rig.view->camera().distance, expected, 1e-6));
        drawer.startDrag(10);
        QVERIFY2(!drawer.isDragging(), "the drawer keeps out of a pinch");
        // The fingers lift one after the other. The one that stays has to be named as stationary,
        // since an event describes all the touch points.
        QTest::touchEvent(rig.view, touchScreen()).stationary(0).release(1, QPoint(450, 300), rig.view);
        QTest::touchEvent(rig.view, touchScreen()).release(0, QPoint(350, 300), rig.view);
        drawer.startDrag(10);
        QVERIFY(drawer.isDragging());
        drawer.endDrag(0);
        // Two fingers pressed and lifted must not be taken for a tap on a sphere.
        QVERIFY(rig.selected.isEmpty());
    }

    void closingDuringAPinchFreesTheDrawer()
    {
        DrawerAnimationStore &drawer = DrawerAnimationStore::instance();
        {
            // The inner scope destroys the view while both fingers are still down, so no release
            // ever reaches it. Its own teardown has to give the drawer back, or the drawer would
            // stay blocked for the rest of the run.
            TopicCloudRig rig(sixTopics(), {800, 600});
            QVERIFY(rig.open());
            QTest::touchEvent(rig.view, touchScreen()).press(0, QPoint(300, 300), rig.view).press(1, QPoint(500, 300), rig.view);
            drawer.startDrag(10);
            QVERIFY(!drawer.isDragging());
        }
        drawer.startDrag(10);
        QVERIFY(drawer.isDragging());
        drawer.endDrag(0);
    }

    void buttonsAndTheWheelZoomWithinTheirLimits()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        OrbitGlassPill *zoomOut = rig.view->chrome()->zoomOutButton();
        const double before = rig.view->camera().distance;
        QTest::mouseClick(zoomOut, Qt::LeftButton);
        // A click changes the distance at once by a factor of 1.28, with no flight to wait for.
        QVERIFY(near(rig.view->camera().distance, before * 1.28));
        // 1.28 to the power of 20 is about 139, far more than needed to reach the upper limit from
        // any overview of this cloud.
        for (int i = 0; i < 20; ++i)
            QTest::mouseClick(zoomOut, Qt::LeftButton);
        QCOMPARE(rig.view->camera().distance, 2400.0);
        sendWheel(*rig.view, {400, 300}, 120); // up: nearer, by e^(-120 × 0.0012)
        QVERIFY(near(rig.view->camera().distance, 2400.0 * std::exp(-0.144)));
        // From 2400 down to 40 is a factor of 60, which takes about 29 notches at e^-0.144 each,
        // so 40 are ample.
        for (int i = 0; i < 40; ++i)
            sendWheel(*rig.view, {400, 300}, 120);
        QCOMPARE(rig.view->camera().distance, 40.0);
        QTest::mouseClick(rig.view->chrome()->zoomInButton(), Qt::LeftButton);
        // At the lower limit a further step inwards changes nothing.
        QCOMPARE(rig.view->camera().distance, 40.0);
    }

    void allTopicsShowsOnlyWithAFocus()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        OrbitGlassPill *all = rig.view->chrome()->allTopicsButton();
        QVERIFY(!all->isVisible());
        rig.controller.focus("justification");
        // The button appears with the notification itself, before the flight has run.
        QVERIFY(all->isVisible());
        QCOMPARE(all->accessibleName(), QString("Show all topics"));
        rig.settle();
        QTest::mouseClick(all, Qt::LeftButton);
        // An empty string is how the view reports that nothing is selected any more.
        QCOMPARE(rig.selected, (QStringList{"justification", ""}));
        QVERIFY(!rig.view->focused());
        QVERIFY(!all->isVisible());
        rig.settle();
        // Returning to the overview keeps the direction the user was looking from, so the expected
        // distance is computed for the camera's present direction and not for the home direction.
        QVERIFY(near(rig.view->camera().distance,
                     topicCloudOverview(*rig.view->cloud(), rig.view->size(), rig.view->camera().direction).distance));
    }

    void showAllWinsOverAFocusInOneNotification()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        rig.controller.focus("faith");
        QCOMPARE(rig.view->focused()->id, QString("faith"));
        // With signals blocked the view does not hear of grace, so that request is still waiting
        // when showAll() notifies, and the view finds both at once.
        rig.controller.blockSignals(true);
        rig.controller.focus("grace");
        rig.controller.blockSignals(false);
        rig.controller.showAll();
        QVERIFY(!rig.view->focused());
        QCOMPARE(rig.selected, (QStringList{"faith", ""}));
        // The losing focus is taken and dropped. Were it left behind, the next notification of any
        // kind would carry it out.
        QCOMPARE(rig.controller.pendingFocus(), std::nullopt);
        // Focusing the same topic again notifies again.
        rig.controller.focus("faith");
        rig.controller.focus("faith");
        QCOMPARE(rig.selected, (QStringList{"faith", "", "faith", "faith"}));
    }

    void theSpotlightFollowsTheControllerUntilTheNextFocus()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        // The focus comes before the spotlight, because a focus clears whatever spotlight is set.
        rig.controller.focus("justification");
        rig.controller.spotlight(QStringLiteral("faith"));
        QCOMPARE(rig.view->spotlight(), std::optional<QString>("faith"));
        // The spotlight goes even though the new focus is the very topic it was on.
        rig.controller.focus("faith");
        QCOMPARE(rig.view->spotlight(), std::nullopt);
    }

    void theTickerRestsAfterItsAwakeWindow_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<double>("window");
        QTest::newRow("no focus: 30 s") << false << 30.0;
        QTest::newRow("a focus: 10 s") << true << 10.0;
    }

    void theTickerRestsAfterItsAwakeWindow()
    {
        QFETCH(bool, focused);
        QFETCH(double, window);
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        if (focused)
            rig.view->focus("hope");
        else
            rig.view->dolly(1.0); // any wake
        // The two ticks stand on either side of the limit: 29.5 s and 30.5 s without a focus, 9.5
        // s and 10.5 s with one.
        rig.tick(window - 0.5);
        QVERIFY(rig.view->frameTicker().isRunning());
        rig.tick(1.0);
        QVERIFY(!rig.view->frameTicker().isRunning());
        // The next wake starts it again.
        rig.view->scaleEnd(QPointF(2000, 0), 0);
        QVERIFY(rig.view->frameTicker().isRunning());
    }

    void reduceMotionJumpsWithoutSwoopOrDrift()
    {
        // Set before the rig opens, since the choice between swoop and jump is made at the first
        // layout.
        MotionPreference::instance().setAnimationsDisabled(true);
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        const OrbitView overview = topicCloudOverview(*rig.view->cloud(), rig.view->size(), topicCloudHomeDirection());
        QVERIFY(!rig.view->camera().flight());
        QVERIFY(near(rig.view->camera().distance, overview.distance));
        // Longer than the rest after which the cloud would otherwise start to drift.
        rig.tick(5.0);
        QVERIFY(near(Vec3::dot(rig.view->camera().direction, overview.direction), 1.0, 1e-12));
        rig.view->focus("faith");
        QVERIFY(!rig.view->camera().flight());
        // Checked without a tick: the camera has to be there as soon as focus() returns.
        QCOMPARE(rig.view->camera().target, rig.view->cloud()->byId("faith")->position);
        rig.view->showAll();
        QVERIFY(!rig.view->camera().flight());
        // The overview looks at the origin, so a default vector is the expected target.
        QCOMPARE(rig.view->camera().target, Vec3{});
    }

    void theSemanticsNameTheMapAndItsSelection()
    {
        QHash<QString, QString> names = topicCloudNamesFor(sixTopicIds());
        TopicCloudRig rig(sixTopics(names), {800, 600});
        QVERIFY(rig.open());
        // Without a selection the name is the count alone, with no trailing comma.
        QCOMPARE(rig.view->accessibleName(), QString("Map of 6 topics"));
        rig.view->focus("justification");
        QCOMPARE(rig.view->accessibleName(), QString("Map of 6 topics, Justification selected"));
    }

    void aPointerMovedOverTheWindowHoversTheSphereUnderTheChrome_data()
    {
        QTest::addColumn<TopicCloudChromeLayout>("layout");
        QTest::newRow("desktop") << TopicCloudChromeLayout::desktop;
        QTest::newRow("mobile") << TopicCloudChromeLayout::mobile;
    }

    void aPointerMovedOverTheWindowHoversTheSphereUnderTheChrome()
    {
        QFETCH(TopicCloudChromeLayout, layout);
        TopicCloudRig rig(sixTopics(), {800, 600}, layout);
        QVERIFY(rig.open());
        rig.settle();
        // Focusing a linked topic brings justification to a place where it can be pointed at.
        rig.view->focus("faith");
        rig.settle();
        const std::optional<QPointF> neighbour = rig.centreOf("justification");
        QVERIFY(neighbour);
        // The move is sent to the window, so the point is translated from the view's coordinates.
        const QPoint at = rig.view->mapTo(&rig.window, neighbour->toPoint());
        // States the condition the test depends on: the topmost widget at this place is the
        // chrome, so the move has to find its way through to the cloud beneath it.
        QCOMPARE(rig.window.childAt(at), static_cast<QWidget *>(rig.view->chrome())); // the chrome lies over the cloud
        QTest::mouseMove(rig.window.windowHandle(), QPoint(2, 2)); // a move to the same place is no move
        QTest::mouseMove(rig.window.windowHandle(), at);
        // Moves sent to a window handle pass through the event queue, so the check is repeated
        // until it holds or times out.
        QTRY_VERIFY(rig.view->hovered() && rig.view->hovered()->id == "justification");
        QVERIFY(!rig.hovers.isEmpty());
        QCOMPARE(rig.hovers.last().first, QString("justification"));
    }

    void anOverlayMovingOverTheCloudReusesItsLastFrame()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        rig.view->focus("faith");
        rig.settle();
        // The window is its parent and deletes it, so the test needs no cleanup.
        auto *overlay = new QWidget(&rig.window);
        overlay->setAttribute(Qt::WA_TranslucentBackground);
        overlay->setGeometry(100, 100, 200, 60);
        overlay->show();
        QCoreApplication::processEvents();
        // repaint() draws at once, unlike update(), so nothing pending can raise the frame count
        // after it is read.
        rig.view->repaint(); // whatever was still asked for is painted
        // Read before the grab, so the later comparison also requires the grab itself to be served
        // from the kept frame.
        const int painted = rig.view->framesPainted();
        const QImage before = rig.view->grab().toImage();
        for (int x = 120; x < 400; x += 40) {
            overlay->move(x, 140);
            // The strip covers both the old and the new place of the overlay: at x = 120 it runs
            // from 80 to 360 across and from 100 to 220 down.
            rig.view->repaint(QRect(x - 40, 100, 280, 120)); // what the move uncovers
        }
        QCOMPARE(rig.view->framesPainted(), painted);
        overlay->hide();
        // An unchanged frame count alone could hide a damaged picture, so the pixels are compared
        // as well.
        QCOMPARE(rig.view->grab().toImage(), before);
        rig.view->focus("hope"); // a change asks for a new frame
        rig.settle();
        QVERIFY(rig.view->framesPainted() > painted);
    }

    void anotherCloudKeepsTheFocusByIdAndDropsTheHover()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        rig.view->focus("faith");
        rig.settle();
        const std::optional<QPointF> neighbour = rig.centreOf("justification");
        QVERIFY(neighbour);
        hoverTo(*rig.view, *neighbour);
        QVERIFY(rig.view->hovered());
        // The cache has to hold something first, or the zero expected after the change would prove
        // nothing.
        QVERIFY(rig.view->labels().cachedCount() > 0);
        QHash<QString, QString> names = topicCloudNamesFor(sixTopicIds());
        names["faith"] = "Living Faith";
        rig.view->setCloud(sixTopics(names));
        // The focus is looked up again by id, so it now points to a node of the new cloud and
        // carries the new name.
        QCOMPARE(rig.view->focused()->name, QString("Living Faith"));
        // The hover is not carried over, because the spheres may have moved from under the
        // pointer.
        QVERIFY(!rig.view->hovered());
        QCOMPARE(rig.view->labels().cachedCount(), 0);
        // Without a name faith is no longer in the cloud, and a focus whose id is not found is
        // cleared.
        names.remove("faith");
        rig.view->setCloud(sixTopics(names));
        QVERIFY(!rig.view->focused());
    }

    void hoveringReportsTheSphereAndSetsTheCursor()
    {
        TopicCloudRig rig(sixTopics(), {800, 600});
        QVERIFY(rig.open());
        rig.settle();
        QVERIFY(rig.centreOf("hope"));
        const QPointF hope = *rig.centreOf("hope");
        hoverTo(*rig.view, hope);
        QCOMPARE(rig.view->hovered()->id, QString("hope"));
        QCOMPARE(rig.view->cursor().shape(), Qt::PointingHandCursor);
        // The report carries a place together with the id. The pointer was put exactly on the
        // centre, so the expected point is that centre.
        QCOMPARE(rig.hovers.constLast(), (std::pair<QString, QPointF>{"hope", hope}));
        // Searched for in the settled view, where the hover has not moved the camera.
        const QPointF empty = emptyPoint(*rig.view);
        hoverTo(*rig.view, empty);
        QCOMPARE(rig.view->cursor().shape(), Qt::OpenHandCursor);
        QVERIFY(!rig.view->hovered());
        const qsizetype told = rig.hovers.size();
        // Leaving a sphere is reported too, with an empty id.
        QCOMPARE(rig.hovers.constLast().first, QString());
        // Moves one pixel within empty space: the view reports a change of what is hovered there,
        // not each movement of the pointer.
        hoverTo(*rig.view, empty + QPointF(1, 0));
        QCOMPARE(rig.hovers.size(), told); // nothing new to tell
    }
};

// Registers the class with the test runner; the moc include below supplies the meta-object code
// its slots are called through.
LECTORIO_TEST(TopicCloudViewTest)
#include "topic_cloud_view_test.moc"
