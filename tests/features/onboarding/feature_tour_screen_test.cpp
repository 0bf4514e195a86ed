/*
 * Tests the feature tour screen in three settings: on its own with a router, reached by its route
 * inside a RouterView, and opened from the hero button. The screen leaves through the router,
 * popping when there is a page beneath it and going to the Bible otherwise, so most tests first
 * arrange the router's stack and then read its location. The number of slides decides the layout:
 * one slide has no carousel or footer, while several bring both. Tests with a RouterView also
 * check the page transition, which depends on the shared motion preference.
 */
#include "services/onboarding/onboarding_store.h"
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "shared/widgets/buttons/feature_tour_hero_button.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "platform/motion_preference.h"
#include "routes/app_router.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/placeholder_screen.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The order of the members matters: the temporary preferences exist before the onboarding store,
// and the router, built on that store, is destroyed before both.
struct TourRig {
    TourRig()
    {
        // Onboarding is marked complete before the router is built on it, as the tests expect to
        // arrive at locations such as /library or /settings.
        onboarding.setCompleted(true);
        router = buildRouter(onboarding);
    }
    TempPreferences prefs;
    OnboardingStore onboarding;
    std::unique_ptr<Router> router;
};

} // namespace

class FeatureTourScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Undoes the reduced motion test, which leaves animations off when it ends.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void aSingleSlideTourShowsItsTitleAndNoPager()
    {
        TourRig rig;
        FeatureTourScreen screen(FeatureTour::widgets, rig.router.get());
        screen.resize(1280, 800);
        screen.show();
        QCOMPARE(screen.topBar()->title()->text(), QStringLiteral("About Widgets"));
        QCOMPARE(screen.topBar()->closeButton()->toolTip(), QStringLiteral("Close"));
        QCOMPARE(screen.topBar()->closeButton()->size(), QSize(44, 44));
        QCOMPARE(screen.slideViews().size(), 1);
        QVERIFY(!screen.carousel());
        QVERIFY(!screen.footer());
        // Searching the children also finds a widget that was built but is not reachable through
        // the accessors above.
        QVERIFY(!screen.findChild<SetupProgressDots *>());
        QVERIFY(!screen.findChild<WelcomeButton *>());
        // The slide fills the space below the bar.
        QWidget *slide = screen.slideViews().constFirst();
        QVERIFY(slide->isVisible());
        // QRect::bottom() is the last row inside the rectangle, so the next free row is one
        // further: a bar of height 60 at the top has its bottom at 59, and the slide starts at 60.
        QCOMPARE(slide->mapTo(&screen, QPoint(0, 0)).y(), screen.topBar()->geometry().bottom() + 1);
    }

    void theBackdropCarriesTheSlidesTint_data()
    {
        QTest::addColumn<int>("tour");
        QTest::addColumn<quint32>("tint");
        // The colours are written as alpha, red, green and blue, the layout QColor::rgba()
        // returns.
        QTest::newRow("widgets") << int(FeatureTour::widgets) << quint32(0xFF2E8C55);
        QTest::newRow("studies") << int(FeatureTour::studies) << quint32(0xFF4F6DB8);
        QTest::newRow("library") << int(FeatureTour::library) << quint32(0xFFB07E2E);
    }
    void theBackdropCarriesTheSlidesTint()
    {
        QFETCH(int, tour);
        QFETCH(quint32, tint);
        TourRig rig;
        FeatureTourScreen screen(FeatureTour(tour), rig.router.get());
        QStringList keys;
        for (TourSlide slide : screen._slides())
            keys << tourSlideTintKey(slide);
        // The tint follows from the slides' keys and the page position, here the first page, so
        // the screen need not be shown.
        QCOMPARE(WelcomeSlideTintBackdrop::tintAt(keys, carouselPage(*screen.pageController())).rgba(), QRgb(tint));
        QCOMPARE(screen.backdrop()->parentWidget(), &screen);
    }

    void closePopsBackToTheOpener()
    {
        TourRig rig;
        rig.router->go(QStringLiteral("/library"));
        // The push puts the tour above /library. The screen below is built by hand and not by the
        // route, but it shares the router, so its close acts on this stack.
        rig.router->push(QStringLiteral("/tour/library"));
        FeatureTourScreen screen(FeatureTour::library, rig.router.get());
        screen.resize(800, 600);
        screen.show();
        tap(screen.topBar()->closeButton());
        QCOMPARE(rig.router->location(), QStringLiteral("/library"));
        // One entry left means the tour was popped, and not that /library was pushed again above
        // it.
        QCOMPARE(rig.router->matches().size(), 1);
    }

    void aTourOpenedFirstClosesToTheBible()
    {
        TourRig rig;
        rig.router->go(QStringLiteral("/tour/studies"));
        // Going to the tour replaces the stack, so there is nothing beneath it to return to and
        // the close has to pick a place itself.
        QVERIFY(!rig.router->canPop());
        FeatureTourScreen screen(FeatureTour::studies, rig.router.get());
        screen._close();
        QCOMPARE(rig.router->location(), QStringLiteral("/bible"));
        // Escape leaves it the same way.
        rig.router->go(QStringLiteral("/tour/widgets"));
        // The router has moved off /bible before this second screen is closed; otherwise the last
        // check would pass even if Escape did nothing.
        FeatureTourScreen again(FeatureTour::widgets, rig.router.get());
        again.show();
        QTest::keyClick(&again, Qt::Key_Escape);
        QCOMPARE(rig.router->location(), QStringLiteral("/bible"));
    }

    void aTwoSlideTourPagesWithNextThenDone()
    {
        TourRig rig;
        rig.router->go(QStringLiteral("/settings"));
        rig.router->push(QStringLiteral("/tour/widgets"));
        // The title and the slides come from this constructor. The widgets route pushed above only
        // gives the router a page that the close can pop.
        FeatureTourScreen screen(QStringLiteral("Sample"), {TourSlide::studies, TourSlide::widgets}, rig.router.get());
        screen.resize(1280, 800);
        screen.show();
        QVERIFY(screen.carousel());
        QVERIFY(screen.footer());
        QCOMPARE(screen.carousel()->slides().size(), 2);
        QCOMPARE(screen.footer()->button()->text(), QStringLiteral("Next"));
        QVERIFY(!screen.footer()->skipLink());
        QVERIFY(!screen._onLastSlide());
        screen.footer()->button()->press();
        QTRY_COMPARE(screen.currentIndex(), 1);
        // The index can change before the slide has come to rest, so the second press waits for
        // both.
        QTRY_VERIFY(!screen.pageController()->isMoving());
        QVERIFY(screen._onLastSlide());
        QCOMPARE(screen.footer()->button()->text(), QStringLiteral("Done"));
        // The first press only turned the page; the router has not moved.
        QCOMPARE(rig.router->location(), QStringLiteral("/tour/widgets"));
        // On the last slide the same button closes the tour, and the location has changed by the
        // time the press returns.
        screen.footer()->button()->press();
        QCOMPARE(rig.router->location(), QStringLiteral("/settings"));
    }

    void theRouteBuildsTheBuiltToursAndKeepsThePlaceholderForTheRest_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("built");
        QTest::newRow("studies") << "/tour/studies" << true;
        QTest::newRow("library") << "/tour/library" << true;
        QTest::newRow("widgets") << "/tour/widgets" << true;
        QTest::newRow("topics") << "/tour/topics" << true;
        QTest::newRow("devotional") << "/tour/devotional" << true;
        QTest::newRow("analyze") << "/tour/analyze" << true;
        QTest::newRow("journal") << "/tour/journal" << true;
        QTest::newRow("paths") << "/tour/paths" << true;
    }
    void theRouteBuildsTheBuiltToursAndKeepsThePlaceholderForTheRest()
    {
        QFETCH(QString, location);
        QFETCH(bool, built);
        TourRig rig;
        RouterView view(*rig.router);
        view.resize(1000, 700);
        view.show();
        rig.router->go(location);
        // The view may need the event loop to bring its page up, so this waits before looking
        // inside it.
        QTRY_VERIFY(view.currentPage());
        // Both lookups are compared with the flag, so exactly one of the two screens has to be in
        // the page.
        QCOMPARE(view.currentPage()->findChild<FeatureTourScreen *>() != nullptr, built);
        QCOMPARE(view.currentPage()->findChild<PlaceholderScreen *>() != nullptr, !built);
    }

    void thePageSlidesUpOverTheOpener()
    {
        TourRig rig;
        RouterView view(*rig.router);
        view.resize(1000, 700);
        view.show();
        rig.router->go(QStringLiteral("/settings"));
        // Lets the first page settle, so that the animation seen after the push belongs to the
        // tour alone.
        QTRY_VERIFY(!view.rootNavigator()->isAnimating());
        rig.router->push(QStringLiteral("/tour/widgets"));
        PageStack *stack = view.rootNavigator();
        QCOMPARE(stack->lastTransition().style, TransitionStyle::slideFromBottom);
        QCOMPARE(stack->lastTransition().forwardMs, 300);
        QCOMPARE(stack->lastTransition().reverseMs, 300);
        QVERIFY(stack->isAnimating());
        auto *screen = view.findChild<FeatureTourScreen *>();
        QVERIFY(screen);
        // Read straight after the push, while the page is still below its final place; at rest its
        // top is at 0.
        QVERIFY(screen->mapTo(stack, QPoint(0, 0)).y() > 0);
        QTRY_VERIFY(!stack->isAnimating());
        QCOMPARE(screen->mapTo(stack, QPoint(0, 0)).y(), 0);
        // Closing slides it back down.
        screen->_close();
        // Closing reports the same style as opening, and the stack is animating again until the
        // opener is back.
        QCOMPARE(stack->lastTransition().style, TransitionStyle::slideFromBottom);
        QVERIFY(stack->isAnimating());
        QTRY_VERIFY(!stack->isAnimating());
        QCOMPARE(rig.router->location(), QStringLiteral("/settings"));
    }

    void withReducedMotionThePageIsThereAtOnce()
    {
        // Comes before the view is built, so no page change in this test starts with animations
        // on.
        MotionPreference::instance().setAnimationsDisabled(true);
        TourRig rig;
        RouterView view(*rig.router);
        view.resize(1000, 700);
        view.show();
        rig.router->go(QStringLiteral("/settings"));
        rig.router->push(QStringLiteral("/tour/library"));
        // There is no waiting on purpose: the page has to be in place when push returns.
        QVERIFY(!view.rootNavigator()->isAnimating());
        auto *screen = view.findChild<FeatureTourScreen *>();
        QVERIFY(screen && screen->isVisible());
        // Maps the screen into the navigator's coordinates, so this checks place and size
        // together: the tour covers the navigator completely.
        QCOMPARE(QRect(screen->mapTo(view.rootNavigator(), QPoint(0, 0)), screen->size()), view.rootNavigator()->rect());
        rig.router->pop();
        QVERIFY(!view.rootNavigator()->isAnimating());
    }

    void theHeroButtonOpensTheTopicsTour()
    {
        TourRig rig;
        rig.router->go(QStringLiteral("/topics"));
        FeatureTourHeroButton hero(FeatureTour::topics, rig.router.get());
        QCOMPARE(hero.toolTip(), QStringLiteral("About Topics"));
        hero.show();
        QTest::mouseClick(&hero, Qt::LeftButton);
        QCOMPARE(rig.router->location(), QStringLiteral("/tour/topics"));
        // The button pushes the tour instead of going to it, which leaves /topics beneath for the
        // tour to close back to.
        QVERIFY(rig.router->canPop());
    }
};

LECTORIO_TEST(FeatureTourScreenTest)
#include "feature_tour_screen_test.moc"
