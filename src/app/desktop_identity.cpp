#include "app/desktop_identity.h"

#include "config/app_paths.h"

#include <QGuiApplication>
#include <QIcon>

namespace lectorio {

void applyDesktopIdentity()
{
    QGuiApplication::setApplicationName(QStringLiteral(LECTORIO_APP_NAME));
    QGuiApplication::setApplicationDisplayName(QStringLiteral(LECTORIO_APP_NAME));
    QGuiApplication::setApplicationVersion(QStringLiteral(LECTORIO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(LECTORIO_APP_ID));
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(LECTORIO_APP_ID), QIcon(assetPath(QStringLiteral("images/app_v5.png")))));
}

} // namespace lectorio
