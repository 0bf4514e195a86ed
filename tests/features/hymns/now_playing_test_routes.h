/*
 * Builds a router that starts at a given location and whose routes come from path and name pairs,
 * each opening an empty widget, so a test can follow navigation by location without building real
 * screens.
 */
#pragma once

// A router of blank pages for the now-playing surfaces' tests.

#include "shared/navigation/router.h"

#include <QWidget>

#include <memory>
#include <utility>

namespace lectorio::test {

inline std::unique_ptr<Router> blankPagesRouter(std::initializer_list<std::pair<QString, QString>> pathsAndNames,
                                                const QString &initial)
{
    Router::Config config;
    for (const auto &[path, name] : pathsAndNames) {
        RouteEntry route;
        route.path = path;
        route.name = name;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes << route;
    }
    config.initialLocation = initial;
    return std::make_unique<Router>(config);
}

} // namespace lectorio::test
