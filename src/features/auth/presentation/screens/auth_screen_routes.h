#pragma once

#include <QList>

namespace lectorio {

class AppServices;
struct RouteEntry;

// Builds "/sign-in", "/verify-email" and "/forgot-password" from their pages.
void installAuthScreens(QList<RouteEntry> &routes, AppServices &services);

} // namespace lectorio
