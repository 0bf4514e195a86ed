#pragma once

// Our router: path patterns with parameters and query keys matched in table
// order, a top-level redirect re-run on demand, and a stack of matches that
// `go` replaces and `push` grows. Pages are built by RouterView; the router
// itself never touches a widget.

#include "shared/navigation/app_router_transitions.h"
#include "shared/navigation/route_pattern.h"
#include "shared/navigation/route_state.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace lectorio {

class PageStack;
class Router;

// Where a route's page lives: over the whole window, or inside the drawer
// host (outer shell), or inside the tab shell within it (inner shell).
enum class RouteScope { root, outerShell, innerShell };

using ScreenBuilder = std::function<QWidget *(const RouteState &state, Router &router)>;
using RouteRedirect = std::function<std::optional<QString>(const RouteState &state)>;
// Builds a shell's frame around its nested navigator.
using ShellBuilder = std::function<QWidget *(PageStack *navigator, Router &router)>;
// Builds the tab frame a framed page brings around its screen.
using PageFrameBuilder = std::function<QWidget *(QWidget *screen, const PageSpec &spec, Router &router)>;

struct RouteEntry {
    QString path;
    QString name;
    RouteScope scope = RouteScope::outerShell;
    PageSpec page;
    QString screenName; // the screen the route shows, for placeholders and diagnostics
    ScreenBuilder build;
    RouteRedirect redirect; // runs after the top-level redirect, for this route only
    // The page stays when only the query changes; it reads the new query itself.
    bool keepsPageAcrossQuery = false;
    // Lets a navigation's query change the page (the diagram's "animate=1").
    std::function<void(PageSpec &page, const RouteState &state)> adjustPage;

    [[nodiscard]] PageSpec pageFor(const RouteState &state) const
    {
        PageSpec spec = page;
        if (adjustPage)
            adjustPage(spec, state);
        return spec;
    }
};

struct RouteMatch {
    RouteState state;
    int routeIndex = -1; // -1: nothing matched, or the redirects failed
    QString error;
    [[nodiscard]] bool isError() const { return routeIndex < 0; }
};

class Router final : public QObject {
    Q_OBJECT
public:
    struct Config {
        QList<RouteEntry> routes;
        RouteRedirect redirect;
        int redirectLimit = 5;
        QString initialLocation = QStringLiteral("/");
        ShellBuilder outerShell;
        ShellBuilder innerShell;
        PageFrameBuilder pageFrame;
    };

    // Throws std::invalid_argument when two routes share a name.
    explicit Router(Config config, QObject *parent = nullptr);
    // Pages still waiting for a result complete with none.
    ~Router() override;

    // Replaces the stack with the (redirected) match of the location.
    void go(const QString &location, const QVariant &extra = {});
    // Stacks a page for the (redirected) location above the current one.
    void push(const QString &location, const QVariant &extra = {});
    // Swaps the current page for a fresh one of the location; back leads where it did.
    void replace(const QString &location, const QVariant &extra = {});
    void pop();
    // A pushed page whose leaving completes `done`: with the value it pops
    // with, or none when it goes any other way (back, go, replace).
    using PageResult = std::function<void(std::optional<QVariant> value)>;
    void pushForResult(const QString &location, PageResult done, const QVariant &extra = {});
    // Pops the top page, completing its pushForResult with the value.
    void popWithResult(const QVariant &value);
    [[nodiscard]] bool canPop() const { return _stack.size() > 1; }
    // Applies the redirects again to the current location; moves when they lead elsewhere.
    void refresh();

    [[nodiscard]] const QList<RouteMatch> &matches() const { return _stack; }
    [[nodiscard]] const RouteMatch &top() const { return _stack.constLast(); }
    // The current full location (path and query).
    [[nodiscard]] QString location() const { return top().state.location; }
    [[nodiscard]] const QList<RouteEntry> &routes() const { return _config.routes; }
    [[nodiscard]] const RouteEntry *routeOf(const RouteMatch &match) const;
    [[nodiscard]] const RouteEntry *routeNamed(const QString &name) const;
    [[nodiscard]] const Config &config() const { return _config; }

    // Matches a location through the redirects, without navigating.
    [[nodiscard]] RouteMatch resolve(const QString &location, const QVariant &extra = {}) const;
    // The location of a named route with its parameters and query values
    // percent-encoded; none for an unknown name or a missing parameter.
    [[nodiscard]] std::optional<QString> namedLocation(const QString &name,
                                                       const QHash<QString, QString> &parameters = {},
                                                       const QueryItems &query = {}) const;

Q_SIGNALS:
    // The stack changed: go, push, pop or a redirect on refresh.
    void changed();

private:
    [[nodiscard]] RouteMatch matchOnce(const QString &location, const QVariant &extra) const;
    // A match of the location under a page key no page had before.
    [[nodiscard]] RouteMatch _freshPage(const QString &location, const QVariant &extra);

    // Completes, with none, the results of pages no longer on the stack.
    void settleResults();

    Config _config;
    QList<RouteMatch> _stack;
    int _pushCount = 0;
    QHash<QString, PageResult> _results; // by page key
};

// A full location: path and query split, the path normalised, the query decoded.
[[nodiscard]] RouteState parseLocation(const QString &location);

} // namespace lectorio
