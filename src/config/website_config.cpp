#include "config/website_config.h"

#ifndef LECTORIO_WEBSITE_HOST
#define LECTORIO_WEBSITE_HOST "lectorio.app"
#endif

namespace lectorio {

QString websiteHost() { return QStringLiteral(LECTORIO_WEBSITE_HOST); }

} // namespace lectorio
