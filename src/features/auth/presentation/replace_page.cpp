/*
 * Pops, then pushes, when the router can pop; otherwise go() opens the location directly.
 */
#include "features/auth/presentation/replace_page.h"

#include "shared/navigation/router.h"

namespace lectorio {

void replacePage(Router &router, const QString &location)
{
    if (router.canPop()) {
        router.pop();
        router.push(location);
    } else {
        router.go(location);
    }
}

} // namespace lectorio
