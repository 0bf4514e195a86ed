#include "config/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace lectorio {

QString appDataDir()
{
    const QString overridden = qEnvironmentVariable("LECTORIO_DATA_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString assetsDir()
{
    // A folder given relative to where the program starts is made absolute, so
    // that every reader of the assets, whatever it does with a path, finds them.
    const QString overridden = qEnvironmentVariable("LECTORIO_ASSETS");
    if (!overridden.isEmpty())
        return QDir::cleanPath(QDir(overridden).absolutePath());
    const QDir exeDir(QCoreApplication::applicationDirPath());
    for (const QString &candidate : {QStringLiteral("assets"), QStringLiteral(LECTORIO_INSTALLED_ASSETS),
                                     QStringLiteral("../assets")}) {
        if (exeDir.exists(candidate))
            return QDir::cleanPath(exeDir.absoluteFilePath(candidate));
    }
    return exeDir.absoluteFilePath(QStringLiteral("assets"));
}

QString assetPath(const QString &relative) { return QDir(assetsDir()).filePath(relative); }

QString preferencesPath() { return QDir(appDataDir()).filePath(QStringLiteral("preferences.sqlite")); }

} // namespace lectorio
