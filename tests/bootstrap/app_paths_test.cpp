/*
 * Points LECTORIO_ASSETS at a relative folder and checks that assetsDir() and assetPath() both
 * answer with absolute paths under the current directory.
 */
#include "config/app_paths.h"
#include "support/test_registry.h"

#include <QDir>
#include <QTest>

using namespace lectorio;

// The assets folder given on the command line's environment, as every reader of it sees it.
class AppPathsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aRelativeAssetsFolderIsMadeAbsolute()
    {
        const QByteArray previous = qgetenv("LECTORIO_ASSETS");
        // The "./" part covers path cleaning as well: build/./ci/assets has to come back ending in
        // build/ci/assets.
        qputenv("LECTORIO_ASSETS", "build/./ci/assets");
        const QString dir = assetsDir();
        const QString path = assetPath(QStringLiteral("lexicons/finder_index.json"));
        // Put back before the checks, because a failing QCOMPARE leaves the method at once.
        qputenv("LECTORIO_ASSETS", previous);
        QCOMPARE(dir, QDir::current().absoluteFilePath(QStringLiteral("build/ci/assets")));
        QVERIFY(QDir::isAbsolutePath(path));
        QCOMPARE(path, dir + QStringLiteral("/lexicons/finder_index.json"));
    }
};

LECTORIO_TEST(AppPathsTest)
#include "app_paths_test.moc"
