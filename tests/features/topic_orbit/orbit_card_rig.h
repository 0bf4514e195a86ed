/*
 * Building an OrbitCardRig gives a test a router that starts at "/" and a study store whose
 * initialization was given up to ten seconds to run, so cards can act on both straight away.
 */
#pragma once

// What the orbit cards reach: a router with the places their actions go to,
// and a loaded study store over temporary preferences.

#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "shared/navigation/router.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"

#include <memory>

namespace lectorio::test {

inline std::unique_ptr<Router> orbitCardRouter()
{
    Router::Config config;
    for (const auto &[path, name] :
         {std::pair{"/", "home"}, std::pair{"/bible", "bible"}, std::pair{"/now-playing", "now-playing"},
          std::pair{"/letters/:id", "letter-reader"}, std::pair{"/topics/:id", "topic-detail"},
          std::pair{"/lexicon/:strong", "lexeme"}}) {
        RouteEntry route;
        route.path = QLatin1String(path);
        route.name = QLatin1String(name);
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/");
    return std::make_unique<Router>(config);
}

struct OrbitCardRig {
    // Members are built in this order and destroyed in reverse, so the temporary preferences exist
    // before the study store and outlive it.
    TempPreferences prefs;
    BibleStudyStore study{std::function<QList<Topic>()>{}};
    std::unique_ptr<Router> router = orbitCardRouter();

    OrbitCardRig()
    {
        // Set before initialize() runs, so a push made during loading already lands in this empty
        // target.
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        runWithin(BibleStudyStoreLifecycle::initialize(&study), std::chrono::seconds(10));
    }
};

} // namespace lectorio::test
