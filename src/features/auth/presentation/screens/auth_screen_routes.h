#pragma once

#include <QList>

namespace lectorio {

class AppServices;
struct RouteEntry;

// Builds the sign-in, sign-up, verification, password-reset, account and
// legal document routes from their pages.
void installAuthScreens(QList<RouteEntry> &routes, AppServices &services);

} // namespace lectorio
