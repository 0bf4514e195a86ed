/*
 * Puts a studies screen in a test window over a filled or an empty study store, and separately
 * reaches that screen through the rail of a booted window. The constructor prepares the store, the
 * router and an empty layout, and openTab() then builds the screen from them.
 * openStudiesFromRail() uses no rig and reports failure as null, whereas openTab() ends the whole
 * run if the window is not exposed.
 */
#include "studies_rig.h"

#include "services/bible/bible_json_service.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"

#include <QTest>
#include <QVBoxLayout>

namespace lectorio::test {

namespace {

RouteEntry plainRoute(const QString &path, const QString &name)
{
    RouteEntry route;
    route.path = path;
    route.name = name;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

} // namespace

StudiesRig::StudiesRig(QSize windowSize, bool withStudies)
{
    // Exactly one of the two optionals is filled here. store() relies on that when it falls back
    // to empty without checking it.
    if (withStudies) {
        fixture.emplace();
    } else {
        loadKjv();
        empty.emplace();
        empty->load();
    }
    Router::Config config;
    config.routes = {plainRoute(QStringLiteral("/"), QStringLiteral("home")),
                     plainRoute(QStringLiteral("/studies"), QStringLiteral("studies")),
                     plainRoute(QStringLiteral("/diagram/:id"), QStringLiteral("diagram")),
                     plainRoute(QStringLiteral("/topics/:id"), QStringLiteral("topic-detail"))};
    config.initialLocation = QStringLiteral("/studies");
    router = std::make_unique<Router>(config);
    window.resize(windowSize);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Only direct children are listed, because deleting one also deletes the widgets nested in it.
StudiesRig::~StudiesRig()
{
    // Sheets and dialogs go before the store they show.
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
}

BibleStudyStore &StudiesRig::store() { return fixture ? fixture->harness.store : empty->store; }

ReadScreen &StudiesRig::openTab()
{
    screen = new ReadScreen(store(), BibleJsonService::instance(), *router, visibility);
    // The layout makes the window the parent of the screen, so the window owns it and the member
    // is only a borrowed pointer.
    window.layout()->addWidget(screen);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the studies window was not shown");
    return *screen;
}

ReadScreen *openStudiesFromRail(QWidget &window)
{
    DesktopNavigationRail *rail = nullptr;
    // Each poll assigns rail afresh, so once the wait succeeds it points to the rail that was
    // found visible.
    if (!QTest::qWaitFor([&] { return (rail = shownIn<DesktopNavigationRail>(window)) != nullptr; }, 10000))
        return nullptr;
    DesktopRailItem *studies = nullptr;
    for (DesktopRailItem *item : rail->items())
        if (item->item().label == QStringLiteral("Studies"))
            studies = item;
    if (!studies || !QTest::qWaitFor([studies] { return tappable(studies); }, 5000))
        return nullptr;
    QTest::mouseClick(studies, Qt::LeftButton, {}, studies->rect().center());
    // The outcome of the wait can be dropped because tab itself carries it: it stays null when no
    // screen shows in time.
    ReadScreen *tab = nullptr;
    (void)QTest::qWaitFor([&] { return (tab = shownIn<ReadScreen>(window)) != nullptr; }, 10000);
    return tab;
}

} // namespace lectorio::test
