#pragma once

#include <QDir>
#include <QString>

namespace lectorio::test {

// A file in the screens folder beside the build's assets.
inline QString pathsScreenPath(const QString &name)
{
    QDir dir(qEnvironmentVariable("LECTORIO_ASSETS"));
    dir.cdUp();
    dir.mkpath(QStringLiteral("screens"));
    return dir.filePath(QStringLiteral("screens/") + name);
}

} // namespace lectorio::test
