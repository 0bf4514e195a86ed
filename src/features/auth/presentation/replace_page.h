#pragma once

#include <QString>

namespace lectorio {

class Router;

// Puts the location in place of the top page, so that going back skips it.
void replacePage(Router &router, const QString &location);

} // namespace lectorio
