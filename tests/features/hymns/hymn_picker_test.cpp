// The hymn picker over the installed public-domain test hymnals: paging,
// search over title, author and first line, a hymnal installed meanwhile,
// nothing installed, and the picked hymn handed back.

#include "features/hymns/presentation/screens/hymn_picker_screen.h"
#include "hymn_score_catalog_env.h"
#include "shared/navigation/router.h"
#include "services/hymns/hymn_test_support.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;

namespace {

std::unique_ptr<Router> hymnPickerRouter()
{
    Router::Config config;
    for (const char *path : {"/notes", "/hymns/pick"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        // The router serves only for its locations and results, so blank widgets do; the picker
        // itself is built in open().
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/notes");
    return std::make_unique<Router>(std::move(config));
}

// Members are destroyed in reverse order, so the screen goes before the router it was given by
// reference.
struct HymnPickerPage {
    HymnScoreCatalogEnv env;
    std::unique_ptr<Router> router = hymnPickerRouter();
    // The outer optional is empty until the route's callback has run; the inner one is empty when
    // the route closed without a value. The two cases can thus be told apart.
    std::optional<std::optional<QVariant>> result;
    std::unique_ptr<HymnPickerScreen> screen;

    void open()
    {
        // Pushed before the screen exists, so that a pick has a route to close and a callback to
        // receive the hymn.
        router->pushForResult(QStringLiteral("/hymns/pick"), [this](std::optional<QVariant> value) { result = value; });
        screen = std::make_unique<HymnPickerScreen>(QStringLiteral("Insert into a note"), *router);
        screen->resize(420, 860);
        screen->show();
    }
    bool loaded() { return QTest::qWaitFor([this] { return !screen->isLoading(); }); }
    void search(const QString &text)
    {
        screen->searchField()->setText(text);
        // The search runs behind a timer; once that has stopped, the shown ids and the message
        // belong to the new text.
        QVERIFY(QTest::qWaitFor([this] { return !screen->searchTimer()->isActive(); }));
    }
};

} // namespace

class HymnPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesThroughSixtyHymns()
    {
        HymnPickerPage page;
        installPublicDomainHymnals(page.env.content(), true, false);
        page.open();
        QVERIFY(page.loaded());
        QVERIFY(page.screen->searchShown());
        // The sixty hymns arrive in steps of 25: 25 at first, then 50, then the last ten make 60
        // and the loading row goes away.
        QCOMPARE(page.screen->shownIds().size(), 25);
        QVERIFY(page.screen->loadingRowShown());
        QScrollBar *bar = page.screen->list()->verticalScrollBar();
        // Zero lets the first wait in the loop pass as soon as the first 25 rows are taller than
        // the view.
        int end = 0;
        // Each step adds rows under those shown: the list is not built again.
        const QPointer<QWidget> body = page.screen->list()->widget();
        for (const int expected : {50, 60}) {
            // The rows a step added lengthen the list once laid out.
            QTRY_VERIFY(bar->maximum() > end);
            // Kept for the next round, which must see a larger maximum before it scrolls;
            // otherwise it could jump to the old bottom, short of the rows just added.
            end = bar->maximum();
            bar->setValue(bar->maximum());
            // Reaching the bottom only arms the timer; the rows come when it fires, so the count
            // is read after it has stopped.
            QVERIFY(page.screen->pageTimer()->isActive());
            QCOMPARE(page.screen->pageTimer()->interval(), 350);
            QVERIFY(QTest::qWaitFor([&] { return !page.screen->pageTimer()->isActive(); }));
            QCOMPARE(page.screen->shownIds().size(), expected);
            // A QPointer turns null when its widget is deleted, so a rebuilt body is noticed even
            // if the new one were placed at the same address.
            QVERIFY2(body && page.screen->list()->widget() == body, "the list was built again");
        }
        QVERIFY(!page.screen->loadingRowShown());
    }

    void searchAndPick()
    {
        HymnPickerPage page;
        installPublicDomainHymnals(page.env.content(), true, false);
        page.open();
        QVERIFY(page.loaded());
        page.search(QStringLiteral("   "));
        // Blanks alone count as no query, so the first page of the whole list stays.
        QCOMPARE(page.screen->query(), QString());
        QCOMPARE(page.screen->shownIds().size(), 25);
        // Only the author's name holds "tindley".
        page.search(QStringLiteral("TINDLEY"));
        // The capitals show that case is ignored, and the comparison fixes the order of the
        // results as well.
        QCOMPARE(page.screen->shownIds(), QStringList({"pd-stand-by-me", "pd-we-ll-understand-it-better-by-and-by"}));
        // A first line alone.
        page.search(QStringLiteral("israel was in egypt"));
        QCOMPARE(page.screen->shownIds(), QStringList{"pd-go-down-moses"});
        page.search(QStringLiteral("zzz"));
        QCOMPARE(page.screen->message(), QStringLiteral("No hymns match your filter."));

        // Narrowing the list first puts the wanted card among those shown, whatever page it would
        // otherwise be on.
        page.search(QStringLiteral("newton"));
        tap(page.screen->findChild<QWidget *>(QStringLiteral("HymnPickerCard:pd-amazing-grace")));
        QTRY_VERIFY(page.result);
        // The line above waits for the route to close; this one checks that it closed with a
        // value.
        QVERIFY(*page.result);
        const Hymn picked = (*page.result)->value<Hymn>();
        QCOMPARE(picked.title, QStringLiteral("Amazing Grace"));
        QCOMPARE(picked.author, std::optional<QString>("John Newton"));
        // The pick also closed the pushed route, which brings the router back to where it started.
        QCOMPARE(page.router->location(), QStringLiteral("/notes"));
    }

    void nothingInstalledThenAHymnalArrives()
    {
        HymnPickerPage page;
        page.open();
        QVERIFY(page.loaded());
        QCOMPARE(page.screen->message(), QStringLiteral("No hymnals are installed. Install one from Library first, then "
                                                        "come back here to reference a hymn."));
        QVERIFY(!page.screen->searchShown());
        installPublicDomainHymnals(page.env.content(), true, false);
        // The open screen has to notice the new hymnal by itself: nothing reopens or reloads it
        // here.
        QTRY_VERIFY(page.screen->searchShown());
        page.search(QStringLiteral("thomas ken"));
        QCOMPARE(page.screen->shownIds().size(), 2);
        installHymnalFixture(page.env.content(), QStringLiteral("praise"), QStringLiteral("Hymns of Praise"),
                             QStringLiteral("hymns_of_praise.json"));
        // Installing a second hymnal runs the current search again, taking the matches from two to
        // three, while the query and the typed text stay as they were.
        QTRY_COMPARE(page.screen->shownIds().size(), 3);
        QCOMPARE(page.screen->query(), QStringLiteral("thomas ken"));
        QCOMPARE(page.screen->searchField()->text(), QStringLiteral("thomas ken"));
    }
};

LECTORIO_TEST(HymnPickerTest)

#include "hymn_picker_test.moc"
