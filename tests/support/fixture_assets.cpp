#include "support/fixture_assets.h"

#include "services/asset_packs/asset_pack_bundle_probe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace lectorio::test {

FixtureAssets::FixtureAssets() : _previous(qgetenv("LECTORIO_ASSETS"))
{
    qputenv("LECTORIO_ASSETS", _dir.path().toUtf8());
}

FixtureAssets::FixtureAssets(const QStringList &builtInExcept) : FixtureAssets()
{
    // Each file linked in a folder of its own, never a folder linked: the listing of the
    // built-in assets does not follow links to folders, and no fixture writes into the build's.
    const QDir built(QString::fromUtf8(_previous));
    QDirIterator files(built.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = built.relativeFilePath(file);
        if (builtInExcept.contains(relative.section(QLatin1Char('/'), 0, 0)))
            continue;
        const QString target = _dir.filePath(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::link(file, target);
    }
    AssetPackBundleProbe::resetForTesting();
}

FixtureAssets::~FixtureAssets()
{
    qputenv("LECTORIO_ASSETS", _previous);
    AssetPackBundleProbe::resetForTesting();
}

void FixtureAssets::write(const QString &relative, const QByteArray &bytes)
{
    const QString target = _dir.filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace lectorio::test
