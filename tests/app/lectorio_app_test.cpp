/*
 * Checks that links given to the process-wide DeepLinkSource end up as router locations, both one
 * set before LectorioApp is constructed and ones delivered while it lives. Completed onboarding
 * decides whether a link may navigate at all.
 */
#include "app/lectorio_app.h"
#include "bootstrap/app_composition.h"
#include "services/onboarding/onboarding_store.h"
#include "platform/deep_link_source.h"
#include "routes/app_router.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class LectorioAppTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The source outlives each test, so a leftover initial link would steer the next app.
    void cleanup() { DeepLinkSource::instance().setInitialLink(std::nullopt); }

    void deepLinksNavigate()
    {
        TempPreferences prefs;
        AppServices services;
        composeAppServices(services);
        // Without this the router would stay at /welcome, as the next test shows.
        services.onboardingStore().setCompleted(true);
        std::shared_ptr<Router> router = buildRouter(services);
        // Set before the app is constructed, since the location is compared right after the
        // constructor.
        DeepLinkSource::instance().setInitialLink(QStringLiteral("lectorio://topics?id=grace"));
        LectorioApp app(router, services);
        QCOMPARE(router->location(), QStringLiteral("/topics/grace"));

        DeepLinkSource::instance().deliver(QStringLiteral("lectorio://bible?book=john&chapter=3&verse=16"));
        QCOMPARE(router->location(), QStringLiteral("/bible?book=john&chapter=3&verse=16"));
        // A hymns link leads nowhere here, and the reader's location has to survive it.
        DeepLinkSource::instance().deliver(QStringLiteral("lectorio://hymns?id=1"));
        QCOMPARE(router->location(), QStringLiteral("/bible?book=john&chapter=3&verse=16"));
    }

    void deepLinksKeepToOnboarding()
    {
        TempPreferences prefs;
        AppServices services;
        composeAppServices(services);
        std::shared_ptr<Router> router = buildRouter(services);
        LectorioApp app(router, services);
        DeepLinkSource::instance().deliver(QStringLiteral("lectorio://confessions?id=a%20b"));
        QCOMPARE(router->location(), QStringLiteral("/welcome"));
    }
};

LECTORIO_TEST(LectorioAppTest)
#include "lectorio_app_test.moc"
