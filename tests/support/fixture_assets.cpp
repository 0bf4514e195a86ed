#include "support/fixture_assets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lectorio::test {

FixtureAssets::FixtureAssets() : _previous(qgetenv("LECTORIO_ASSETS"))
{
    qputenv("LECTORIO_ASSETS", _dir.path().toUtf8());
}

FixtureAssets::~FixtureAssets() { qputenv("LECTORIO_ASSETS", _previous); }

void FixtureAssets::write(const QString &relative, const QByteArray &bytes)
{
    const QString target = _dir.filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace lectorio::test
