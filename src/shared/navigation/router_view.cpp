/*
 * Rebuilds nested page stacks from the router's flat list of matches whenever the router reports a
 * change. One pass sorts the matches into root, outer and inner page lists, which are then handed
 * over from the outside in, because a shell's navigator is registered only when the create
 * function of its frame runs. The page found under the top match's key becomes the current one.
 */
#include "shared/navigation/router_view.h"

#include "shared/navigation/app_router_pages.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"
#include "theme/even_gradient.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

PageEntry pageEntryFor(Router &router, const RouteMatch &match)
{
    PageEntry entry;
    entry.key = match.state.pageKey;
    // Location and error together, so the signature changes when a match keeps its key but carries
    // another query or error.
    entry.signature = match.state.location + QLatin1Char('|') + match.error;
    const RouteEntry *route = router.routeOf(match);
    // matchedLocation takes the place of the full location, so a change of the query alone leaves
    // the signature as it was.
    if (route && route->keepsPageAcrossQuery)
        entry.signature = match.state.matchedLocation + QLatin1Char('|') + match.error;
    if (route)
        entry.transition = pageTransitionFor(route->pageFor(match.state), match.state.extra);
    // The match is captured by value, since the router's list may have changed by the time the
    // page is built; the router is held by reference and must outlive the entry.
    entry.create = [&router, match] { return buildRoutePage(router, match); };
    return entry;
}

RouteScope scopeOf(Router &router, const RouteMatch &match)
{
    // A match without a route, such as a failed one, goes over the whole window, outside both
    // shells.
    const RouteEntry *route = router.routeOf(match);
    return route ? route->scope : RouteScope::root;
}

} // namespace

RouterView::RouterView(Router &router, QWidget *parent) : QWidget(parent), _router(router)
{
    auto *layout = flushColumn(this);
    _root = new PageStack(this);
    layout->addWidget(_root);
    // The router may already hold matches whose signal went out before this connection, so the
    // first build is called directly.
    connect(&_router, &Router::changed, this, &RouterView::rebuild);
    rebuild();
}

QWidget *RouterView::currentPage() const { return _current; }

void RouterView::setPaintsGradient(bool paints)
{
    _paintsGradient = paints;
    update();
}

void RouterView::rebuild()
{
    struct Shell {
        QString key;
        QList<PageEntry> pages;
    };
    QList<PageEntry> rootPages;
    QList<Shell> outerShells;
    QList<Shell> innerShells;
    QHash<QString, QString> innerParent; // inner shell key -> outer shell key
    bool inOuter = false;
    bool inInner = false;
    QString currentKey;

    // Creating the frame also registers its navigator under the shell's key; the lookups after
    // setPages depend on that.
    auto shellEntry = [this](const QString &key, const ShellBuilder &builder, const QString &name) {
        PageEntry entry;
        entry.key = key;
        entry.create = [this, key, builder, name] {
            auto *navigator = new PageStack;
            _navigators.insert(key, navigator);
            if (builder)
                return builder(navigator, _router);
            return buildPlainShellFrame(navigator, name);
        };
        return entry;
    };

    // Matches run from the bottom of the stack to the top, and neighbours share a shell. Scopes
    // outer, inner, inner, root, outer give the root list outer-shell#0, the root page and
    // outer-shell#1; outer-shell#0 holds its own page and then inner-shell#0 with two pages.
    for (const RouteMatch &match : _router.matches()) {
        const RouteScope scope = scopeOf(_router, match);
        currentKey = match.state.pageKey;
        if (scope == RouteScope::root) {
            rootPages.append(pageEntryFor(_router, match));
            inOuter = inInner = false;
            continue;
        }
        if (!inOuter) {
            // Numbered by position within this pass, so an unchanged arrangement yields the same
            // keys again and finds the navigators registered under them.
            const QString key = QStringLiteral("outer-shell#%1").arg(outerShells.size());
            outerShells.append({key, {}});
            rootPages.append(shellEntry(key, _router.config().outerShell, QStringLiteral("DrawerHostShell")));
            inOuter = true;
            inInner = false;
        }
        if (scope == RouteScope::outerShell) {
            outerShells.last().pages.append(pageEntryFor(_router, match));
            // An outer page closes the inner shell, so that a later inner match opens a new one
            // above it and the stacking order holds.
            inInner = false;
            continue;
        }
        if (!inInner) {
            const QString key = QStringLiteral("inner-shell#%1").arg(innerShells.size());
            innerShells.append({key, {}});
            innerParent.insert(key, outerShells.last().key);
            outerShells.last().pages.append(shellEntry(key, _router.config().innerShell, QStringLiteral("TabScaffold")));
            inInner = true;
        }
        innerShells.last().pages.append(pageEntryFor(_router, match));
    }

    // The order matters: setting the root pages can create the outer navigators, and setting the
    // outer pages the inner ones, which the next loop looks up.
    _root->setPages(rootPages);
    QHash<QString, PageStack *> live;
    for (const Shell &shell : std::as_const(outerShells))
        if (PageStack *navigator = _navigators.value(shell.key)) {
            navigator->setPages(shell.pages);
            live.insert(shell.key, navigator);
        }
    for (const Shell &shell : std::as_const(innerShells))
        if (PageStack *navigator = _navigators.value(shell.key)) {
            navigator->setPages(shell.pages);
            live.insert(shell.key, navigator);
        }
    // Forgets navigators that were destroyed, which the QPointer shows as null, and those whose
    // shell is no longer in the stack.
    for (auto it = _navigators.begin(); it != _navigators.end();)
        it = (!it.value() || !live.contains(it.key())) ? _navigators.erase(it) : std::next(it);

    QWidget *previous = _current;
    _current = nullptr;
    QList<PageStack *> navigators{_root};
    for (PageStack *navigator : std::as_const(live))
        navigators.append(navigator);
    for (PageStack *navigator : navigators)
        if (QWidget *page = navigator->page(currentKey))
            _current = page;
    // A page kept across a query change repaints what it changes itself, not the whole window.
    if (_current != previous)
        update();
}

void RouterView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto &gradient = AppColors::gradient();
    if (gradient && !gradient->isEmpty()) {
        if (!_paintsGradient)
            return;
        painter.fillRect(rect(), evenLinearGradient(*gradient, rect().topLeft(), rect().bottomRight()));
        return;
    }
    painter.fillRect(rect(), AppColors::background());
}

} // namespace lectorio
