/*
 * Reports the top match's location, guarding top() against an empty stack, which has no last
 * element.
 */
#include "shared/navigation/router_telemetry_location.h"

#include "shared/navigation/router.h"

namespace lectorio {

QString telemetryLocationOf(const Router &router)
{
    if (router.matches().isEmpty())
        return {};
    return router.top().state.location;
}

} // namespace lectorio
