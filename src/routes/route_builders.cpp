/*
 * Assembles route entries and the argument lists handed to their placeholder screens. A table
 * describes the page with pageOf or framedPage and passes it to placeholderRoute, which attaches a
 * build function. argumentsOf joins the small part readers into the single reader placeholderRoute
 * accepts. Those readers run when a route is built, against the state of that navigation.
 */
#include "routes/route_builders.h"

namespace lectorio {

PageSpec pageOf(PageKind kind)
{
    PageSpec spec;
    spec.kind = kind;
    return spec;
}

PageSpec framedPage(std::optional<int> selectedIndex, std::initializer_list<PageOption> options)
{
    PageSpec spec = pageOf(PageKind::framed);
    spec.selectedIndexOverride = selectedIndex;
    // An option only sets its own field, so order and repeats do not matter, and fields not named
    // keep PageSpec's defaults.
    for (const PageOption option : options) {
        switch (option) {
        case PageOption::bar: spec.mobileBottomNav = true; break;
        case PageOption::dock: spec.ownsAudioDock = true; break;
        case PageOption::animate: spec.forceAnimate = true; break;
        case PageOption::expand: spec.transition = NestedPageTransition::expand; break;
        }
    }
    return spec;
}

RouteEntry placeholderRoute(const QString &path, const QString &name, const PageSpec &page, const QString &screenName,
                            ArgumentReader arguments, RouteScope scope)
{
    RouteEntry route;
    route.path = path;
    route.name = name;
    route.scope = scope;
    route.page = page;
    route.screenName = screenName;
    // The closure owns its copy of the name and the reader, since the parameters are gone when it
    // runs. The reader may be empty, which is its default, and calling an empty std::function
    // throws, hence the test.
    route.build = [screenName, arguments = std::move(arguments)](const RouteState &state, Router &) -> QWidget * {
        return new PlaceholderScreen(screenName, arguments ? arguments(state) : RouteArguments{});
    };
    return route;
}

ArgumentPart pathArgument(const QString &name)
{
    return [name](const RouteState &s) { return qMakePair(name, s.parameter(name)); };
}

ArgumentPart queryArgument(const QString &key)
{
    return [key](const RouteState &s) { return qMakePair(key, argumentText(s.queryValue(key))); };
}

ArgumentPart queryArgumentOr(const QString &key, const QString &fallback)
{
    // The fallback covers an absent key only; "?key=" still gives empty text.
    return [key, fallback](const RouteState &s) { return qMakePair(key, s.queryValueOr(key, fallback)); };
}

ArgumentPart queryIntArgument(const QString &key)
{
    return [key](const RouteState &s) { return qMakePair(key, argumentText(s.queryInt(key))); };
}

ArgumentPart queryIntArgumentOr(const QString &key, int fallback)
{
    // With fallback 1, "5" gives "5", while an absent or unreadable number gives "1".
    return [key, fallback](const RouteState &s) { return qMakePair(key, QString::number(s.queryInt(key).value_or(fallback))); };
}

ArgumentPart flagArgument(const QString &key, const QString &text)
{
    return [key, text](const RouteState &s) { return qMakePair(key, argumentText(s.queryFlag(key, text))); };
}

ArgumentReader argumentsOf(QList<ArgumentPart> parts)
{
    return [parts = std::move(parts)](const RouteState &s) {
        RouteArguments arguments;
        // Arguments come out in the order of the parts.
        for (const ArgumentPart &part : parts)
            arguments.append(part(s));
        return arguments;
    };
}

QString argumentText(const std::optional<QString> &value) { return value ? *value : QStringLiteral("none"); }

QString argumentText(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}

QString argumentText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace lectorio
