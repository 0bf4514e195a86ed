#pragma once

#include "shared/navigation/router.h"

namespace lectorio {

class AppServices;

// The drawer host around the outer shell, the tab scaffold around the inner
// one and around every framed page; the container outlives the router.
void installAppShells(Router::Config &config, AppServices &services);

} // namespace lectorio
