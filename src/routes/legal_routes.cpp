/*
 * Declares two root-scope legal pages that share one screen name and differ in path, route name
 * and document argument.
 */
#include "routes/route_builders.h"
#include "routes/route_groups.h"

namespace lectorio {

QList<RouteEntry> buildLegalRoutes()
{
    auto document = [](const char *which) {
        // The pointer is captured by value because the returned function runs after document() has
        // ended. Pass string literals only, as they stay valid for the whole run.
        return [which](const RouteState &) { return RouteArguments{{QStringLiteral("document"), QString::fromLatin1(which)}}; };
    };
    return {
        placeholderRoute(QStringLiteral("/legal/terms"), QStringLiteral("legal-terms"), pageOf(PageKind::standard),
                         QStringLiteral("LegalDocumentScreen"), document("terms of service"), RouteScope::root),
        placeholderRoute(QStringLiteral("/legal/privacy"), QStringLiteral("legal-privacy"), pageOf(PageKind::standard),
                         QStringLiteral("LegalDocumentScreen"), document("privacy policy"), RouteScope::root),
    };
}

} // namespace lectorio
