/*
 * Passes the address to Qt's desktop services and returns their answer unchanged.
 */
#include "platform/desktop/url_launcher.h"

#include <QDesktopServices>

namespace lectorio {

bool openExternalUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace lectorio
