/*
 * Tests how RouterView turns the router's matches into widgets: which screen and shell a location
 * gets, which arguments the screen receives, and how pages animate, leave and pass on keyboard
 * focus. The tests navigate through the Router and then inspect the view, mostly by way of
 * PlaceholderScreen, which exposes its object name and arguments. The admin gate is tested on its
 * own with small coroutines as its access check. Transitions and deletions finish in the event
 * loop, so tests that depend on them wait for the animation and flush deferred deletes before the
 * last checks.
 */
#include "services/onboarding/onboarding_store.h"
#include "shared/navigation/admin_gate_screen.h"
#include "routes/app_router.h"
#include "shared/navigation/app_router_pages.h"
#include "shared/navigation/page_leave.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/placeholder_screen.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

namespace {

// Finds the placeholder inside the page now shown. It returns null when there is no page, and also
// when the page holds a screen of another type, so callers check the result or use locations known
// to give placeholders.
PlaceholderScreen *screenOf(RouterView &view)
{
    QWidget *page = view.currentPage();
    return page ? page->findChild<PlaceholderScreen *>() : nullptr;
}

QCoro::Task<bool> answer(bool value) { co_return value; }
// The co_return is never reached, but it makes this function a coroutine. The exception is
// therefore kept in the task and appears when the task is awaited; without it the call itself
// would throw.
QCoro::Task<bool> failing()
{
    throw std::runtime_error("offline");
    co_return true;
}

} // namespace

class RouterViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsPagesInsideTheirShells()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        RouterView view(*router);
        view.resize(900, 700);
        view.show();
        router->go(QStringLiteral("/bible?book=john"));
        PlaceholderScreen *bible = screenOf(view);
        QVERIFY(bible);
        QCOMPARE(bible->objectName(), QStringLiteral("BibleScreen"));
        QCOMPARE(bible->argument(QStringLiteral("book")), QStringLiteral("john"));
        QVERIFY(view.findChild<QWidget *>(QStringLiteral("DrawerHostShell")));
        QVERIFY(view.findChild<QWidget *>(QStringLiteral("TabScaffold")));

        router->push(QStringLiteral("/settings"));
        QCOMPARE(screenOf(view)->objectName(), QStringLiteral("SettingsScreen"));
        // inherits() compares class names from the meta-object, so the name needs its namespace.
        QVERIFY(screenOf(view)->parentWidget()->inherits("lectorio::DesktopShellPage"));
        QVERIFY(!bible->isVisible()); // covered, but kept
        router->pop();
        // The same pointer proves that the covered page was kept and shown again. A rebuilt page
        // would have the right name too, but would have lost its state.
        QCOMPARE(screenOf(view), bible);

        router->go(QStringLiteral("/now-playing?play=7"));
        QCOMPARE(screenOf(view)->objectName(), QStringLiteral("HymnNowPlayingScreen"));
        // The old shell may go only on a later pass of the event loop, so its absence is polled
        // for and not checked at once.
        QTRY_VERIFY(!view.findChild<QWidget *>(QStringLiteral("TabScaffold")));
    }

    void routeArguments_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("value");
        // Values that do not fit fall back to a default: an index of "x" becomes 1, as an unknown
        // diagram mode becomes "reference" and an unknown history kind "person".
        QTest::newRow("path index not a number") << "/paths/grace/x" << "PathSessionScreen" << "index" << "1";
        QTest::newRow("path index") << "/paths/grace/4" << "PathSessionScreen" << "index" << "4";
        // "topics" is a second spelling of "topic-weight"; both must reach the screen as the same
        // mode.
        QTest::newRow("diagram topics") << "/diagram/d1?mode=topics" << "DiagramScreen" << "mode" << "topic-weight";
        QTest::newRow("diagram weight") << "/diagram/d1?mode=topic-weight" << "DiagramScreen" << "mode" << "topic-weight";
        QTest::newRow("diagram other") << "/diagram/d1?mode=zzz" << "DiagramScreen" << "mode" << "reference";
        QTest::newRow("history hymn") << "/library/history/hymn/5" << "LibraryHistoryScreen" << "kind" << "hymn";
        QTest::newRow("history unknown") << "/library/history/saint/5" << "LibraryHistoryScreen" << "kind" << "person";
        QTest::newRow("verify flow") << "/verify-email" << "VerifyEmailScreen" << "flow" << "signup";
        QTest::newRow("verify email") << "/verify-email" << "VerifyEmailScreen" << "email" << "";
        QTest::newRow("westminster") << "/confessions/westminster?section=4" << "ConfessionReaderScreen" << "documentId"
                                     << "westminster-confession";
        QTest::newRow("westminster section") << "/confessions/westminster?section=4" << "ConfessionReaderScreen"
                                             << "section" << "4";
        // The two flags read their query differently: autoplay is on for "true" and off for "1",
        // while hard, below, is on for "1" and off for "true". Sharing one parser between them
        // would break two of these four rows.
        QTest::newRow("autoplay true") << "/hymns/score-demo?autoplay=true" << "HymnScoreDemoScreen" << "autoplay" << "true";
        QTest::newRow("autoplay 1") << "/hymns/score-demo?autoplay=1" << "HymnScoreDemoScreen" << "autoplay" << "false";
        QTest::newRow("hard 1") << "/devotional/synthesis?hard=1" << "DevotionalSynthesisScreen" << "hard" << "true";
        QTest::newRow("hard true") << "/devotional/synthesis?hard=true" << "DevotionalSynthesisScreen" << "hard" << "false";
        // Only the start of a verse range is passed on: "16-18" arrives as 16.
        QTest::newRow("verse range") << "/devotional/synthesis?verse=16-18" << "DevotionalSynthesisScreen" << "verse" << "16";
        QTest::newRow("level default") << "/devotional/session" << "DevotionalSessionScreen" << "level" << "1";
        QTest::newRow("stub title") << "/analyze/stub" << "AnalyzeStubScreen" << "title" << "Coming soon";
        QTest::newRow("see all") << "/analyze/see-all/other" << "AnalyzeSeeAllScreen" << "kind" << "pairs";
        // A chapter that is not a number is treated as absent, not as chapter 1; the screen's
        // argument then reads "none".
        QTest::newRow("insights chapter") << "/insights/john?chapter=x" << "InsightsScreen" << "chapter" << "none";
    }
    void routeArguments()
    {
        QFETCH(QString, location);
        QFETCH(QString, screen);
        QFETCH(QString, argument);
        QFETCH(QString, value);
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        RouterView view(*router);
        router->go(location);
        // The view is never shown in this test. The page has to be built by the navigation itself,
        // without waiting for a paint or show event.
        PlaceholderScreen *shown = screenOf(view);
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), screen);
        QCOMPARE(shown->argument(argument), value);
    }

    void everyRouteBuildsItsNamedScreen()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        for (const RouteEntry &route : router->routes()) {
            QString location = route.path;
            // Turns each pattern into a location that can be opened, for example "/topics/:id"
            // into "/topics/x". The expression covers letters only, so a parameter name with a
            // digit or underscore would be replaced just in part.
            location.replace(QRegularExpression(QStringLiteral(":[A-Za-z]+")), QStringLiteral("x"));
            const RouteMatch match = router->resolve(location);
            if (match.state.name != route.name)
                continue; // redirected (tour, profile setup) or shadowed
            // The page is built without a parent, so the unique_ptr owns it and deletes it at the
            // end of each round.
            std::unique_ptr<QWidget> page(buildRoutePage(*router, match));
            // Screens that need no services are built for real; the rest stand as placeholders.
            QWidget *screen = route.name == QLatin1String("admin-billing")
                ? static_cast<QWidget *>(page->findChild<AdminGateScreen *>())
                : page->findChild<QWidget *>(route.screenName);
            QVERIFY2(screen, qPrintable(route.name));
            // These three routes yield real widgets, so the check for a placeholder leaves them
            // out. A route that gets a real screen has to be added here.
            if (route.name != QLatin1String("admin-billing") && route.name != QLatin1String("about") &&
                route.name != QLatin1String("chronology-era"))
                QVERIFY2(qobject_cast<PlaceholderScreen *>(screen), qPrintable(route.name));
        }
    }

    void unknownLocationOffersTheWayBack()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        RouterView view(*router);
        view.show();
        router->go(QStringLiteral("/no/such/page"));
        QVERIFY(router->top().isError());
        auto *back = view.currentPage()->findChild<QPushButton *>(QStringLiteral("backToBible"));
        QVERIFY(back);
        back->click();
        // Polled, so the test holds whether the click navigates at once or through the event loop.
        QTRY_COMPARE(router->location(), QStringLiteral("/bible"));
    }

    void adminDashboardNeedsATrueAnswer_data()
    {
        QTest::addColumn<int>("check"); // 0 none, 1 false, 2 throws, 3 true
        QTest::addColumn<bool>("granted");
        QTest::newRow("no check") << 0 << false;
        QTest::newRow("says no") << 1 << false;
        QTest::newRow("fails") << 2 << false;
        QTest::newRow("says yes") << 3 << true;
    }
    void adminDashboardNeedsATrueAnswer()
    {
        QFETCH(int, check);
        QFETCH(bool, granted);
        // Left empty when check is 0. The gate must take a missing check as a refusal and still
        // settle, not wait forever.
        AdminAccessCheck access;
        if (check == 1)
            access = [] { return answer(false); };
        if (check == 2)
            access = [] { return failing(); };
        if (check == 3)
            access = [] { return answer(true); };
        AdminGateScreen gate(access, [] { return new PlaceholderScreen(QStringLiteral("AdminBillingScreen"), {}); });
        // The spy counts from here on, so the gate must not settle inside its constructor, even
        // with no check or with a task that is already done.
        QSignalSpy settled(&gate, &AdminGateScreen::settled);
        QTRY_COMPARE(settled.count(), 1);
        QCOMPARE(gate.granted(), granted);
        // A refused gate must not merely hide the dashboard: the widget may not exist at all. So
        // the builder passed to the gate can run only after a true answer.
        QCOMPARE(gate.findChild<PlaceholderScreen *>() != nullptr, granted);
    }

    void pushAnimatesAndPopReverses()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        RouterView view(*router);
        view.resize(800, 600);
        view.show();
        router->go(QStringLiteral("/bible"));
        router->push(QStringLiteral("/theologian/calvin"));
        // The search goes through the shell to get the stack that lives inside it, whose
        // lastTransition() and isAnimating() tell what the push did.
        auto *outer = view.findChild<QWidget *>(QStringLiteral("DrawerHostShell"))->findChild<PageStack *>();
        QVERIFY(outer);
        QCOMPARE(outer->lastTransition().style, TransitionStyle::slideFromRight);
        QCOMPARE(outer->lastTransition().forwardMs, 240);
        // The slide has to end before the next push, so that each transition is looked at alone.
        QTRY_VERIFY(!outer->isAnimating());
        // The rectangle travels as the route's extra and turns the slide into an expand. Its times
        // differ by direction, 420 ms forward and 300 ms back.
        router->push(QStringLiteral("/lexicon/G26"), QRectF(10, 20, 40, 40));
        QCOMPARE(outer->lastTransition().style, TransitionStyle::expand);
        QCOMPARE(outer->lastTransition().forwardMs, 420);
        router->pop(); // finishes the expand at once, then plays it backwards
        QCOMPARE(outer->lastTransition().style, TransitionStyle::expand);
        QCOMPARE(outer->lastTransition().reverseMs, 300);
        QTRY_VERIFY(!outer->isAnimating());
        QCOMPARE(screenOf(view)->objectName(), QStringLiteral("TheologianScreen"));
    }

    // A page taken off its navigator hears it at once, while the page below is still hidden
    // (what it ends then is over when that page shows); one covered by another does not.
    void aPageTakenOffHearsItBeforeThePageBelowShows_data()
    {
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("back, sliding away") << QStringLiteral("pop");
        QTest::newRow("to the tab, replacing the stack") << QStringLiteral("go");
        QTest::newRow("covered by another page") << QStringLiteral("push");
    }
    void aPageTakenOffHearsItBeforeThePageBelowShows()
    {
        QFETCH(QString, leaveBy);
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        RouterView view(*router);
        view.resize(800, 600);
        view.show();
        router->go(QStringLiteral("/bible"));
        QWidget *below = view.currentPage();
        router->push(QStringLiteral("/theologian/calvin"));
        auto *outer = view.findChild<QWidget *>(QStringLiteral("DrawerHostShell"))->findChild<PageStack *>();
        QTRY_VERIFY(!outer->isAnimating());
        // A QPointer becomes null when its widget is deleted. That lets the later check show that
        // the page was told while it still existed, not from its destructor.
        QPointer<QWidget> leaving = screenOf(view);
        // The page below must be hidden at the start, or its visibility inside the callback would
        // prove nothing.
        QVERIFY(leaving && below && !below->isVisible());
        int heard = 0;
        bool belowShownThen = false;
        whenPageLeaves(leaving, [&] {
            ++heard;
            // Visibility is sampled inside the callback, because by the time the router call
            // returns the page below may already be showing.
            belowShownThen = below->isVisible();
        });
        if (leaveBy == QStringLiteral("pop"))
            router->pop();
        else if (leaveBy == QStringLiteral("go"))
            router->go(QStringLiteral("/bible"));
        else
            router->push(QStringLiteral("/lexicon/G26"));
        // Checked before the event loop runs again, so the callback has to come from within the
        // router call itself. For a push the count stays 0, as the covered page remains on the
        // stack.
        QCOMPARE(heard, leaveBy == QStringLiteral("push") ? 0 : 1);
        QVERIFY(!belowShownThen);
        QVERIFY(leaving);
        QTRY_VERIFY(!outer->isAnimating());
        // Pages removed with deleteLater() are destroyed here. The count is then compared again,
        // since neither the end of the animation nor the deletion may notify a second time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(heard, leaveBy == QStringLiteral("push") ? 0 : 1);
    }

    // A page that leaves with the keys gives them up, for the page shown to take: Qt's focus
    // chain would hand them to whatever comes next, a rail entry beside the pages.
    void aPageLeavingGivesUpTheKeys()
    {
        OnboardingStore onboarding;
        onboarding.setCompleted(true);
        auto router = buildRouter(onboarding);
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *rail = new QPushButton(QStringLiteral("Account"));
        // The button stands beside the view as a focusable neighbour, a likely place for Qt to
        // move the focus when the focused field is hidden or deleted.
        row->addWidget(rail);
        auto *view = new RouterView(*router);
        row->addWidget(view, 1);
        window.resize(900, 700);
        window.show();
        // hasFocus() is true only in the active window, so without this wait the check on the
        // field could fail for reasons unrelated to the router.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        router->go(QStringLiteral("/bible"));
        // Two ways to lose the page: in the first round it is covered by a push, in the second it
        // is removed by a pop. Both start from "/bible".
        for (const bool pushed : {true, false}) {
            router->push(QStringLiteral("/settings"));
            auto *field = new QLineEdit(screenOf(*view));
            // A child added to a parent that is already visible stays hidden until shown, and a
            // hidden widget does not receive focus.
            field->show();
            field->setFocus();
            QVERIFY(field->hasFocus());
            if (pushed)
                router->push(QStringLiteral("/theologian/calvin"));
            else
                router->pop();
            auto *outer = view->findChild<QWidget *>(QStringLiteral("DrawerHostShell"))->findChild<PageStack *>();
            QTRY_VERIFY(!outer->isAnimating());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Only the rail button is ruled out. The focus may be on the page shown or nowhere,
            // and the deletes are flushed first because destroying the field can move it as well.
            QVERIFY2(QApplication::focusWidget() != rail, pushed ? "push" : "pop");
            if (pushed) {
                // Takes off the theologian page and then settings, so the next round finds the
                // stack back at "/bible".
                router->pop();
                router->pop();
            }
        }
    }
};

LECTORIO_TEST(RouterViewTest)
#include "router_view_test.moc"
