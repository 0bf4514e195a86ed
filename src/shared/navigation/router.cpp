/*
 * Turns locations into route matches and keeps them as a stack, announcing each change of it with
 * one signal. Locations navigated to pass through resolve, which follows redirects and yields an
 * error match when no route fits or the redirects do not settle, so an error takes a place on the
 * stack like a page. Callbacks waiting for a page's result are stored under its page key. After a
 * change that can drop pages, those whose key has left the stack are called without a value.
 */
#include "shared/navigation/router.h"

#include <algorithm>

#include <QSet>

#include <stdexcept>

namespace lectorio {

// Brings a location to one spelling, so that places can be compared as text: "a/b/?x=1#top" gives
// the path "/a/b" and the location "/a/b?x=1". The query's own text is kept as written.
RouteState parseLocation(const QString &location)
{
    QString text = location;
    // Cut off first, so that a "?" inside the fragment is not taken for the start of a query.
    if (const qsizetype hash = text.indexOf(QLatin1Char('#')); hash >= 0)
        text.truncate(hash);
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    const QString path = question < 0 ? text : text.left(question);
    const QString query = question < 0 ? QString() : text.mid(question + 1);

    RouteState state;
    state.matchedLocation = normalizedPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    state.query = decodeQuery(query);
    state.location = query.isEmpty() ? state.matchedLocation : state.matchedLocation + QLatin1Char('?') + query;
    return state;
}

Router::Router(Config config, QObject *parent) : QObject(parent), _config(std::move(config))
{
    QSet<QString> names;
    for (const RouteEntry &route : std::as_const(_config.routes)) {
        // A lookup by name returns the first hit, so a second route of the same name could never
        // be reached by it.
        if (route.name.isEmpty() || names.contains(route.name))
            throw std::invalid_argument("route names must be unique and not empty: " + route.name.toStdString());
        names.insert(route.name);
    }
    RouteMatch initial = resolve(_config.initialLocation);
    initial.state.pageKey = initial.state.matchedLocation;
    _stack.append(std::move(initial));
}

const RouteEntry *Router::routeOf(const RouteMatch &match) const
{
    if (match.routeIndex < 0 || match.routeIndex >= _config.routes.size())
        return nullptr;
    return &_config.routes[match.routeIndex];
}

const RouteEntry *Router::routeNamed(const QString &name) const
{
    for (const RouteEntry &route : _config.routes)
        if (route.name == name)
            return &route;
    return nullptr;
}

RouteMatch Router::matchOnce(const QString &location, const QVariant &extra) const
{
    RouteMatch match;
    match.state = parseLocation(location);
    match.state.extra = extra;
    // The first fit wins, so a literal path such as "/notes/new" has to be listed before
    // "/notes/:id", which would take it too.
    for (int i = 0; i < _config.routes.size(); ++i) {
        const RouteEntry &route = _config.routes[i];
        if (auto parameters = RoutePattern(route.path).match(match.state.matchedLocation)) {
            match.routeIndex = i;
            match.state.name = route.name;
            match.state.pathParameters = std::move(*parameters);
            break;
        }
    }
    return match;
}

RouteMatch Router::resolve(const QString &location, const QVariant &extra) const
{
    QString current = location;
    QStringList visited{parseLocation(current).location};
    for (int redirects = 0;;) {
        RouteMatch match = matchOnce(current, extra);
        std::optional<QString> next;
        if (_config.redirect)
            next = _config.redirect(match.state);
        // The route's own redirect is asked only when the general one leaves the location as it
        // is. An answer naming the current location counts as none; otherwise a rule that sends
        // everything to one page would never settle on that page.
        if ((!next || parseLocation(*next).location == match.state.location) && !match.isError()) {
            const RouteEntry &route = _config.routes[match.routeIndex];
            if (route.redirect)
                next = route.redirect(match.state);
        }
        if (!next || parseLocation(*next).location == match.state.location) {
            if (match.isError())
                match.error = QStringLiteral("No page for %1").arg(match.state.location);
            return match;
        }
        const QString target = parseLocation(*next).location;
        // With a limit of 5, five redirects are followed and a sixth fails. Coming back to a
        // location already seen, as in "/a" to "/b" to "/a", fails without waiting for the limit.
        if (++redirects > _config.redirectLimit || visited.contains(target)) {
            RouteMatch failed;
            // The error carries the location first asked for, not the one where the chain broke
            // off.
            failed.state = parseLocation(location);
            failed.state.extra = extra;
            failed.error = QStringLiteral("Too many redirects from %1").arg(failed.state.location);
            return failed;
        }
        visited.append(target);
        current = target;
    }
}

void Router::go(const QString &location, const QVariant &extra)
{
    RouteMatch match = resolve(location, extra);
    // The key is the path alone, so going to the same path with another query gives the same key
    // again.
    match.state.pageKey = match.state.matchedLocation;
    _stack = {std::move(match)};
    Q_EMIT changed();
    settleResults();
}

RouteMatch Router::_freshPage(const QString &location, const QVariant &extra)
{
    RouteMatch match = resolve(location, extra);
    // The count keeps two pushes of one path apart, as "/a-p1" and "/a-p2", so each has a key of
    // its own for its result.
    match.state.pageKey = QStringLiteral("%1-p%2").arg(match.state.matchedLocation).arg(++_pushCount);
    return match;
}

void Router::push(const QString &location, const QVariant &extra)
{
    _stack.append(_freshPage(location, extra));
    Q_EMIT changed();
}

void Router::replace(const QString &location, const QVariant &extra)
{
    _stack.last() = _freshPage(location, extra);
    Q_EMIT changed();
    // The new page has a new key even for the same location, so a callback waiting on the replaced
    // page is answered here with no value.
    settleResults();
}

void Router::pop()
{
    if (!canPop())
        return;
    _stack.removeLast();
    Q_EMIT changed();
    settleResults();
}

void Router::pushForResult(const QString &location, PageResult done, const QVariant &extra)
{
    RouteMatch match = _freshPage(location, extra);
    // Stored before the signal, so that a listener which pops the page straight away still finds
    // its callback.
    if (done)
        _results.insert(match.state.pageKey, std::move(done));
    _stack.append(std::move(match));
    Q_EMIT changed();
}

void Router::popWithResult(const QVariant &value)
{
    if (!canPop())
        return;
    // Taken out before the page goes, or settling the results would answer it a second time
    // without the value.
    const PageResult done = _results.take(top().state.pageKey);
    _stack.removeLast();
    Q_EMIT changed();
    if (done)
        done(value);
    settleResults();
}

void Router::settleResults()
{
    // Callbacks are collected and removed before the first one runs, since one may navigate and so
    // come back here during the walk.
    QList<PageResult> gone;
    for (auto it = _results.begin(); it != _results.end();) {
        const bool shown = std::any_of(_stack.cbegin(), _stack.cend(),
                                       [&it](const RouteMatch &match) { return match.state.pageKey == it.key(); });
        if (shown) {
            ++it;
            continue;
        }
        gone.append(std::move(it.value()));
        it = _results.erase(it);
    }
    for (const PageResult &done : gone)
        done(std::nullopt);
}

Router::~Router()
{
    // Whoever still waits is answered with no value, so that no result stays open after the
    // router.
    const QList<PageResult> waiting = _results.values();
    _results.clear();
    for (const PageResult &done : waiting)
        done(std::nullopt);
}

// Runs the redirects again for the top page. If they now lead elsewhere, the whole stack is
// replaced by the outcome, not just its top.
void Router::refresh()
{
    const RouteMatch &current = top();
    const RouteMatch again = resolve(current.state.location, current.state.extra);
    if (again.state.location == current.state.location && again.routeIndex == current.routeIndex)
        return;
    go(again.state.location, current.state.extra);
}

std::optional<QString> Router::namedLocation(const QString &name, const QHash<QString, QString> &parameters,
                                             const QueryItems &query) const
{
    // An unknown name gives none, as does a parameter that is missing or empty.
    const RouteEntry *route = routeNamed(name);
    if (!route)
        return std::nullopt;
    auto path = RoutePattern(route->path).build(parameters);
    if (!path)
        return std::nullopt;
    if (query.isEmpty())
        return path;
    return *path + QLatin1Char('?') + encodeQuery(query);
}

} // namespace lectorio
