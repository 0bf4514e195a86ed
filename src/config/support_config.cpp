/*
 * Returns the support address and build number compiled in, each a quoted string that the build
 * may define.
 */
#include "config/support_config.h"

#ifndef LECTORIO_SUPPORT_EMAIL
#define LECTORIO_SUPPORT_EMAIL "support@lectorio.app"
#endif
#ifndef LECTORIO_BUILD_NUMBER
#define LECTORIO_BUILD_NUMBER "102"
#endif

namespace lectorio {

QString supportEmailAddress() { return QStringLiteral(LECTORIO_SUPPORT_EMAIL); }

QString appBuildNumber() { return QStringLiteral(LECTORIO_BUILD_NUMBER); }

} // namespace lectorio
