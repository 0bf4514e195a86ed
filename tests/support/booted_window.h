#pragma once

// Screen tests over the real boot: a data folder past onboarding (or a fresh
// one), the connectivity they ask for, and the folder their screenshots go to.

#include "platform/preference_store.h"
#include "services/connectivity/connectivity_service.h"
#include "support/scripted_connectivity_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace lectorio::test {

// build/<preset>/screens/<name>, the folder made when missing.
inline QString screenShotPath(const QString &name)
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screens"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// Points the boot at the data folder as it is, with one connection kind: a
// fresh folder boots as a new installation would.
inline void prepareFreshBootedWindow(const QString &dataPath, ConnectionKind connection)
{
    qputenv("LECTORIO_DATA_DIR", dataPath.toUtf8());
    ConnectivityService::instance().setSourceForTesting(
        std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{connection}));
}

// Points the boot at `data`, marked past onboarding, with one connection kind.
inline void prepareBootedWindow(const QTemporaryDir &data, ConnectionKind connection)
{
    {
        auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
        prefs->setBool(QStringLiteral("intro_completed_v1"), true);
    }
    prepareFreshBootedWindow(data.path(), connection);
}

inline void releaseBootedWindow()
{
    qunsetenv("LECTORIO_DATA_DIR");
    ConnectivityService::instance().setSourceForTesting(nullptr);
}

} // namespace lectorio::test
