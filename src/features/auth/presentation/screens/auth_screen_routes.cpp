/*
 * Gives the routes it knows by name a builder that makes their page, in a list supplied by the
 * caller. The builders are only stored here; when one is called, it gets the route state and the
 * router of that moment. All but the two legal ones also hold the services by reference, so
 * services must outlive the route list and any copy of those builders.
 */
#include "features/auth/presentation/screens/auth_screen_routes.h"

#include "features/auth/domain/legal_documents.h"
#include "features/auth/presentation/screens/account_screen.h"
#include "features/auth/presentation/screens/forgot_password_screen.h"
#include "features/auth/presentation/screens/legal_document_screen.h"
#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/screens/sign_up_screen.h"
#include "features/auth/presentation/screens/verify_email_screen.h"
#include "shared/navigation/router.h"

namespace lectorio {

void installAuthScreens(QList<RouteEntry> &routes, AppServices &services)
{
    // Goes through the list by reference, since a copy would lose the new builder. A route with
    // another name keeps the builder it had, and a name missing from the list is passed over
    // without a report.
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("sign-in"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return new SignInScreen(services, router, state.queryValue(QStringLiteral("notice")));
            };
        else if (route.name == QLatin1String("verify-email"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // Without a flow in the query the page gets "signup", and without an email an
                // empty string.
                return new VerifyEmailScreen(services, router, state.queryValueOr(QStringLiteral("email"), QString()),
                                             state.queryValueOr(QStringLiteral("flow"), QStringLiteral("signup")));
            };
        else if (route.name == QLatin1String("forgot-password"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new ForgotPasswordScreen(services, router);
            };
        else if (route.name == QLatin1String("sign-up"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new SignUpScreen(services, router);
            };
        else if (route.name == QLatin1String("account"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new AccountScreen(services, router);
            };
        else if (route.name == QLatin1String("legal-terms"))
            route.build = [](const RouteState &, Router &router) -> QWidget * {
                // The document is a static object, so this page needs no services.
                return new LegalDocumentScreen(termsOfService(), &router);
            };
        else if (route.name == QLatin1String("legal-privacy"))
            route.build = [](const RouteState &, Router &router) -> QWidget * {
                return new LegalDocumentScreen(privacyPolicy(), &router);
            };
    }
}

} // namespace lectorio
