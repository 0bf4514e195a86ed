// Two confession documents side by side.

#include "confessions_env.h"
#include "features/confessions/presentation/screens/confession_compare_screen.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "support/booted_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The one route doubles as the initial location, and an empty widget is enough for it. Tests
// declare the router before the screen that uses it, so that it is destroyed after the screen.
std::unique_ptr<Router> compareRouter()
{
    Router::Config config;
    RouteEntry route;
    route.path = QStringLiteral("/confessions");
    route.name = route.path;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    config.routes.append(route);
    config.initialLocation = route.path;
    return std::make_unique<Router>(std::move(config));
}

// The list is captured by value, but the coroutine reads it from the closure, so the loader has to
// exist for as long as its task is running.
ConfessionCompareScreen::Loader compareLoader(QList<ConfessionDocument> documents)
{
    return [documents]() -> QCoro::Task<QList<ConfessionDocument>> { co_return documents; };
}

QList<ConfessionDocument> threeDocuments()
{
    ConfessionDocument empty = markedTestDocument(QStringLiteral("empty"), 0);
    // A document without chapters offers no section to select, which is the case the blank column
    // needs.
    empty.chapters.clear();
    return {markedTestDocument(QStringLiteral("one"), 3), markedTestDocument(QStringLiteral("two"), 4), empty};
}

} // namespace

class ConfessionCompareTest final : public QObject {
    Q_OBJECT
private slots:
    void sidesDefaultSwapAndResetIndependently()
    {
        auto router = compareRouter();
        ConfessionCompareScreen screen(std::nullopt, std::nullopt, *router, compareLoader(threeDocuments()));
        screen.resize(1280, 800);
        // Loading is asynchronous, so the sides can't be read until the screen reports ready; this
        // macro keeps events running while it waits.
        QTRY_VERIFY(screen.isReady());
        // No ids were asked for, so the sides take the first two loaded documents.
        QCOMPARE(screen.first().document->meta.id, QStringLiteral("one"));
        QCOMPARE(screen.second().document->meta.id, QStringLiteral("two"));
        QCOMPARE(screen.header(), QStringLiteral("1  /  1"));

        screen.chooseSection(0, QStringLiteral("one-3"));
        screen.chooseSection(1, QStringLiteral("two-2"));
        // A swap moves each document together with its chosen section: "two" arrives on the first
        // side still at "two-2", and a second swap restores the start.
        screen._swap();
        QCOMPARE(screen.first().document->meta.id, QStringLiteral("two"));
        QCOMPARE(screen.first().sectionId, std::optional<QString>(QStringLiteral("two-2")));
        screen._swap();
        QCOMPARE(screen.first().document->meta.id, QStringLiteral("one"));
        QCOMPARE(screen.first().sectionId, std::optional<QString>(QStringLiteral("one-3")));
        QCOMPARE(screen.second().sectionId, std::optional<QString>(QStringLiteral("two-2")));

        // Choosing a document touches its own side only. "empty" has no section, so the second
        // side loses its text and picker and the header's right half is blank, while the first
        // stays at "one-3".
        screen.chooseDocument(1, QStringLiteral("empty"));
        QVERIFY(!screen.second().sectionId);
        QCOMPARE(screen.first().sectionId, std::optional<QString>(QStringLiteral("one-3")));
        QCOMPARE(screen.columns().at(1)->shownText(), QString());
        QVERIFY(!screen.columns().at(1)->sectionPicker());
        QCOMPARE(screen.header(), QStringLiteral("3  /  "));
    }

    void unknownIdsFallBackAndWidthDecidesTheLayout()
    {
        auto router = compareRouter();
        // "nope" matches no document, so the first side falls back to the first one loaded. The
        // second asks for "one" by id, and both sides may show the same document.
        ConfessionCompareScreen screen(QStringLiteral("nope"), QStringLiteral("one"), *router,
                                       compareLoader(threeDocuments()));
        // The widths 639 and 640 lie on either side of the switch: at 640 the columns already
        // stand next to each other.
        screen.resize(639, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_VERIFY(screen.isReady());
        QCOMPARE(screen.first().document->meta.id, QStringLiteral("one"));
        QCOMPARE(screen.second().document->meta.id, QStringLiteral("one"));
        QVERIFY(!screen.sideBySide());
        screen.resize(640, 800);
        QVERIFY(screen.sideBySide());

        ConfessionCompareScreen failed(std::nullopt, std::nullopt, *router,
                                       []() -> QCoro::Task<QList<ConfessionDocument>> {
                                           // The co_return below is never reached, but it makes
                                           // the lambda a coroutine, so the exception ends up in
                                           // the task instead of being thrown at the caller.
                                           throw std::runtime_error("offline");
                                           co_return {};
                                       });
        QTRY_COMPARE(failed.message(), QStringLiteral("Unable to load confessions."));
        // An empty list is not a failure: the screen stays unready and shows no message.
        ConfessionCompareScreen empty(std::nullopt, std::nullopt, *router, compareLoader({}));
        // There is no change of state to wait for, so the pending events are run once before
        // checking.
        QCoreApplication::processEvents();
        QVERIFY(!empty.isReady());
        QVERIFY(empty.message().isEmpty());
    }

    void builtInDocumentsSideBySide()
    {
        ConfessionsEnv env;
        // The library service is a shared instance; resetting it here and at the end keeps loaded
        // documents from passing between tests.
        ConfessionLibraryService::instance().resetForTesting();
        auto router = compareRouter();
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette shades = window.palette();
        shades.setColor(QPalette::Window, AppColors::scaffold());
        window.setPalette(shades);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // No loader is passed, so the screen uses its default one, and the wait below is longer.
        auto *screen = new ConfessionCompareScreen(QStringLiteral("westminster-shorter-catechism"),
                                                   QStringLiteral("apostles-creed"), *router);
        // Adding the screen to the layout makes the window its parent, which then deletes it.
        layout->addWidget(screen);
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(screen->isReady(), 20000);
        QVERIFY(screen->sideBySide());
        // The catechism side shows a question number; the creed side has no number, though it does
        // have text.
        QCOMPARE(screen->header(), QStringLiteral("Q. 1  /  "));
        QVERIFY(screen->columns().at(1)->shownText().startsWith(QStringLiteral("I believe in God")));
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(window, QStringLiteral("confession-compare-1280x800.png")));
        ConfessionLibraryService::instance().resetForTesting();
    }
};

LECTORIO_TEST(ConfessionCompareTest)

#include "confession_compare_test.moc"
