/*
 * Maps a platform name to an icon name by exact, case-sensitive match; the form without arguments
 * passes in Qt's product type.
 */
#include "shared/widgets/icons/share_icon.h"

#include <QSysInfo>

namespace lectorio {

QString shareIconFor(const QString &platform)
{
    const bool apple = platform == QLatin1String("ios") || platform == QLatin1String("macos") ||
                       platform == QLatin1String("darwin");
    return apple ? QStringLiteral("ios_share") : QStringLiteral("share");
}

QString shareIconForThisPlatform() { return shareIconFor(QSysInfo::productType()); }

} // namespace lectorio
