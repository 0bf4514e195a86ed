// The insights dashboard over the real boot and the real insight files:
// reached from the reader's insights button, its route's arguments, the
// scope bar, the topic map's focus and opening, with screenshots.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_text.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/insights_header.h"
#include "features/insights/presentation/widgets/topic_map_card.h"
#include "features/insights/presentation/widgets/topic_map_painter.h"
#include "shared/app/app_services.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/pills/open_hint_chip.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

InsightsScreen *shownInsights(QWidget &window) { return shownWidgetOf<InsightsScreen>(window); }

// The topic map shows a graph of the real Nave's links.
bool mapShowsTopics(InsightsScreen *screen)
{
    // The screen, the map and its graph arrive at different moments, so each is tested before the
    // next is used. This lets callers repeat the check while the page loads, starting from a null
    // screen.
    if (!screen || !screen->topicMap()->map() || screen->topicMap()->map()->graph().isEmpty())
        return false;
    // Laid out: the whole map lies inside its card.
    TopicMapView *map = screen->topicMap()->map();
    InsightsCard *card = screen->topicMap()->card();
    // The map may sit several widgets deep, so its corner is first translated into the card's
    // coordinates; only then can the two rectangles be compared.
    const QRect inCard(map->mapTo(card, QPoint(0, 0)), map->size());
    return map->height() == TopicMapView::kHeight && card->rect().contains(inCard);
}

} // namespace

// All tests share one booted window and one router, and each begins by going to a route of its
// own. What an earlier test left on screen can still be there for a moment, which is why the waits
// check which page is shown and not just that there is one.
class InsightsScreenBootTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        // The data directory has to be prepared before anything opens it: first this call, then
        // the preference below, then the window and the app.
        prepareBootedWindow(_data, ConnectionKind::none);
        {
            // The inner block closes this store before the app boots on the same directory. The
            // flag is already true by then, so the boot finds the coachmark marked as seen.
            auto prefs = PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")));
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
        }
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
    }

    void cleanupTestCase()
    {
        // The window goes before the boot's surroundings are released. After this _app must not be
        // used, as the tests hold it only as a bare pointer.
        _window.reset();
        releaseBootedWindow();
    }

    void theReadersInsightsButtonOpensTheChapter()
    {
        Router &router = _app->router();
        router.go(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        // The condition is evaluated again and again until it holds, so it has to cope with no
        // reader being shown yet; the book is compared so that a reader on another book doesn't
        // pass.
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<BibleScreen>(*_window)
                                     && shownWidgetOf<BibleScreen>(*_window)->bookId() == QLatin1String("john"),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<ReaderInsightsButton>(*_window), 10000);
        tap(shownWidgetOf<ReaderInsightsButton>(*_window));
        // The button carries over the book and chapter, while the translation of the reader's
        // route is not passed on.
        QTRY_COMPARE(router.location(), QStringLiteral("/insights/john?chapter=3"));
        QTRY_VERIFY_WITH_TIMEOUT(shownInsights(*_window), 10000);
        InsightsScreen *screen = shownInsights(*_window);
        QTRY_COMPARE(screen->header()->title(), QStringLiteral("John"));
        QCOMPARE(screen->scopeLabel(), QStringLiteral("John 3"));
        QCOMPARE(screen->scopeBar()->toggle()->selected(), QStringLiteral("chapter"));
        QCOMPARE(screen->scopeBar()->toggle()->labels(), (QStringList{"Whole book", "Chapter 3"}));
        QVERIFY(screen->header()->backButton());
        // The graph is filled in after the screen appears, so this has its own, longer wait. The
        // card's label, hint and picture are checked after it because they depend on the finished
        // graph.
        QTRY_VERIFY_WITH_TIMEOUT(mapShowsTopics(screen), 15000);
        InsightsCard *card = screen->topicMap()->card();
        QCOMPARE(card->title(), QStringLiteral("Topic Map"));
        // Taken as a copy, because the map widget is replaced later in this test while the node
        // labels and ids are still needed.
        const TopicGraph graph = screen->topicMap()->map()->graph();
        QVERIFY(graph.nodes.size() <= TopicGraph::kMaxNodes);
        // The expected label is built from the graph itself, so the test doesn't depend on how
        // many topics John 3 has in the data.
        QCOMPARE(card->scopeLabel(), QString::number(graph.nodes.size()) + QStringLiteral(" topics · ")
                                         + grouped(graph.links) + QStringLiteral(" verse links"));
        QCOMPARE(card->hint(), QStringLiteral("Tap a topic"));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("insights-john-3-1280x800.png")));

        // A topic focused: its chip, the focus line, and the chip inside the map.
        TopicMapView *map = screen->topicMap()->map();
        // The click goes to where the map says node 0 lies, in the map's own coordinates, so it
        // doesn't depend on the layout.
        QTest::mouseClick(map, Qt::LeftButton, {}, map->centreOf(0).toPoint());
        QTRY_COMPARE(screen->topicMap()->focusNode(), std::optional<int>(0));
        // The card makes its map again when the graph's cell settles.
        QTRY_VERIFY(screen->topicMap()->map()->hint() && screen->topicMap()->map()->hint()->chip()->isVisible());
        // The pointer from before the click may belong to a map that has since been replaced, so
        // it is fetched again; the same is done before the second click.
        map = screen->topicMap()->map();
        // The chip is placed relative to the map, so its geometry can be held against a rectangle
        // that starts at zero.
        QVERIFY(QRect(QPoint(), map->size()).contains(map->hint()->chip()->geometry()));
        QCOMPARE(card->hint(), QStringLiteral("Tap again to open"));
        QVERIFY(screen->topicMap()->focusLine().startsWith(graph.nodes[0].label + QStringLiteral(" shares ")));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("insights-john-3-topic-focus-1280x800.png")));

        // Tapping the focus again opens the topic's page; back returns.
        map = screen->topicMap()->map();
        QTest::mouseClick(map, Qt::LeftButton, {}, map->centreOf(0).toPoint());
        // The first tap gave focus and this one navigates. The address is built by the card's own
        // function, so the test fixes which topic is opened and not how the address is spelled.
        QTRY_COMPARE(router.location(), TopicMapCard::topicLocation(graph.nodes[0].id));
        router.pop();
        QTRY_COMPARE(router.location(), QStringLiteral("/insights/john?chapter=3"));

        // The steps and the toggle; whole book and back returns to the chapter.
        screen = shownInsights(*_window);
        // The steps go 3 to 4, then back twice to 2, then forward to 3, so the toggle below starts
        // from chapter 3 again.
        tap(screen->scopeBar()->nextStep());
        QCOMPARE(screen->scope(), InsightsScope("john", 4));
        tap(screen->scopeBar()->previousStep());
        tap(screen->scopeBar()->previousStep());
        QCOMPARE(screen->scope(), InsightsScope("john", 2));
        tap(screen->scopeBar()->nextStep());
        InsightsToggle *toggle = screen->scopeBar()->toggle();
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->optionRect(0).center());
        // A scope without a chapter stands for the whole book, and its label then tells the number
        // of chapters instead of a chapter's name.
        QCOMPARE(screen->scope(), InsightsScope("john"));
        QCOMPARE(screen->scopeLabel(), QStringLiteral("21 chapters"));
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->optionRect(1).center());
        // The whole-book scope holds no chapter, so the screen must have kept the 3 from before
        // the switch; otherwise the toggle would lead to chapter 1.
        QCOMPARE(screen->scope(), InsightsScope("john", 3));

        // Back pops to the reader.
        tap(screen->header()->backButton());
        // The reader was left on the stack when the button opened the dashboard, so going back
        // uncovers it.
        QTRY_VERIFY(router.location().startsWith(QStringLiteral("/bible")));
    }

    void routeArguments_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("chapterOption");
        QTest::addColumn<QString>("scopeLabel");
        QTest::addColumn<bool>("steps");
        // Without a chapter in the route the scope is the whole book. The toggle still needs a
        // chapter to offer and falls back to 1, and the step buttons stay hidden as there is no
        // chapter to step from.
        QTest::newRow("genesis") << "/insights/genesis" << "genesis" << "Chapter 1" << "50 chapters" << false;
        QTest::newRow("john 3") << "/insights/john?chapter=3" << "john 3" << "Chapter 3" << "John 3" << true;
        // A chapter that can't be read as a number is treated like a missing one, so the book
        // still opens.
        QTest::newRow("chapter not a number") << "/insights/john?chapter=abc" << "john" << "Chapter 1" << "21 chapters"
                                              << false;
        // The encoded slash doesn't split the path: "..%2Fjohn" arrives as the one book id
        // "../john". It matches no book, so the page opens with zero chapters and shows a note in
        // place of the map.
        QTest::newRow("outside the canon") << "/insights/..%2Fjohn" << "../john" << "Chapter 1" << "0 chapters" << false;
    }
    void routeArguments()
    {
        QFETCH(QString, location);
        QFETCH(QString, scope);
        QFETCH(QString, chapterOption);
        QFETCH(QString, scopeLabel);
        QFETCH(bool, steps);
        Router &router = _app->router();
        // The reader is put at the bottom first and the dashboard pushed over it, as when a user
        // comes from the reader.
        router.go(QStringLiteral("/bible?book=john&chapter=3"));
        router.push(location);
        // The scope is compared as well, since the previous row's dashboard may still be the one
        // shown.
        QTRY_VERIFY_WITH_TIMEOUT(shownInsights(*_window) && shownInsights(*_window)->scope().toString() == scope, 10000);
        InsightsScreen *screen = shownInsights(*_window);
        QCOMPARE(screen->scopeBar()->toggle()->labels().value(1), chapterOption);
        QTRY_COMPARE(screen->scopeLabel(), scopeLabel);
        QCOMPARE(screen->scopeBar()->nextStep()->isVisible(), steps);
        // The card's body changes from one widget to another while loading, so the cast is made
        // afresh at each attempt. While the body is no note the expression gives an empty string,
        // which fails the comparison and leads to another attempt instead of a null access.
        if (scope == QLatin1String("../john"))
            QTRY_COMPARE(qobject_cast<InsightsCardNote *>(screen->topicMap()->card()->body())
                             ? qobject_cast<InsightsCardNote *>(screen->topicMap()->card()->body())->text()
                             : QString(),
                         QStringLiteral("No topics are linked to this scope yet."));
        if (scope == QLatin1String("genesis")) {
            // The whole book of Genesis is the widest scope drawn in this table, so its map gets
            // the longer wait before the picture is taken.
            QTRY_VERIFY_WITH_TIMEOUT(mapShowsTopics(screen), 15000);
            QVERIFY(saveSettledShot(*_window, QStringLiteral("insights-genesis-1280x800.png")));
        }
    }

    void seedsResolveThroughTheLexicon_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("label");
        // The key in the route is turned into the lemma it stands for. The next row has a key with
        // no entry, which must be shown as it is rather than leave the seed without a label.
        QTest::newRow("a lemma") << "strong=G0026" << QStringLiteral("ἀγάπη");
        QTest::newRow("a key the lexicon lacks") << "strong=G99999" << "G99999";
        // An empty strong value must not hide the topic beside it. The label is made readable from
        // the id: hyphens, single or double, become one blank and each word gets a capital.
        QTest::newRow("a topic") << "strong=&topic=grace--of-god" << "Grace Of God";
    }
    void seedsResolveThroughTheLexicon()
    {
        QFETCH(QString, query);
        QFETCH(QString, label);
        Router &router = _app->router();
        router.go(QStringLiteral("/bible?book=romans&chapter=1"));
        // The dashboard of the previous row has to be gone first; its seed would otherwise satisfy
        // the wait below and the label of the wrong row would be compared.
        QTRY_VERIFY_WITH_TIMEOUT(!shownInsights(*_window), 10000);
        router.go(QStringLiteral("/insights/romans?") + query);
        // The first lemma reads the lexicon from disk.
        QTRY_VERIFY_WITH_TIMEOUT(shownInsights(*_window) && shownInsights(*_window)->seed(), 30000);
        QCOMPARE(shownInsights(*_window)->seed()->label, label);
    }

    void backWithoutAPageBelowGoesToTheReader()
    {
        Router &router = _app->router();
        // This uses go and not push, so the dashboard has no page beneath it. The check of canPop
        // further down makes sure of that before the back button is tried.
        router.go(QStringLiteral("/insights/john?chapter=3&focus=topics"));
        // Not the page the last test left, which is on its way out.
        QTRY_VERIFY_WITH_TIMEOUT(shownInsights(*_window) && shownInsights(*_window)->scope().bookId() == "john", 10000);
        InsightsScreen *screen = shownInsights(*_window);
        // The focus argument names a section, which must be scrolled into view without any input.
        QTRY_VERIFY(screen->sectionsInView().contains(QStringLiteral("topics")));
        QVERIFY(!router.canPop());
        tap(screen->header()->backButton());
        // With nothing to pop, the button has to choose a destination itself, and that is the
        // reader.
        QTRY_VERIFY(router.location().startsWith(QStringLiteral("/bible")));
        QVERIFY(!router.location().contains(QStringLiteral("insights")));
    }

    void aCompanionHasNoBackButton()
    {
        // The screen is built directly, outside the router and the window, with nothing but the
        // shared providers and its arguments. It has to outlive neither, as it lives on the stack
        // and ends with the test.
        InsightsScreen companion({.providers = &_window->services()->featureStore<InsightsProviders>()},
                                 {.bookId = "john", .chapter = 3, .companion = true});
        QVERIFY(!companion.header()->backButton());
        // A companion is painted in the surface colour.
        QCOMPARE(companion.palette().color(QPalette::Window), AppColors::surface());
    }

    void theNarrowWindow()
    {
        // The width is changed before the route is opened, so the page is laid out narrow from the
        // start. The wait also proves that the map still fits inside its card at 700 pixels.
        _window->resize(700, 1000);
        Router &router = _app->router();
        router.go(QStringLiteral("/bible?book=john&chapter=3"));
        router.push(QStringLiteral("/insights/john?chapter=3"));
        QTRY_VERIFY_WITH_TIMEOUT(shownInsights(*_window) && mapShowsTopics(shownInsights(*_window)), 15000);
        QVERIFY(saveSettledShot(*_window, QStringLiteral("insights-john-3-700x1000.png")));
        // The window is shared by the class, so it gets its wide size back.
        _window->resize(1280, 800);
    }

private:
    // Holds the preferences and other data of the boot. It is declared before the window, so the
    // directory is removed after the window has gone even if cleanup didn't run.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(InsightsScreenBootTest)
#include "insights_screen_boot_test.moc"
