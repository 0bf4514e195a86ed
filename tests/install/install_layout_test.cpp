/*
 * Installs the finished build into a temporary prefix and checks what arrives there. The set-up
 * runs `cmake --install` and takes one sorted listing of the prefix, and the layout, icon and
 * screenshot checks compare that listing with exact lists, so an extra entry at a compared level
 * fails as surely as a missing one. Other checks open the installed files, hand them to the
 * desktop's validators, or start the installed program on a data folder of its own. The local
 * backend check installs into a separate prefix.
 */
#include "installed_program.h"
#include "support/test_registry.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio::test;

namespace {

const QString kId = QStringLiteral(LECTORIO_APP_ID);
// The icon check compares for equality, so this list has to change together with the PNG sizes
// that are installed.
const QList<int> kIconSizes{16, 32, 48, 64, 128, 256, 512};

// The top of every path of a listing, down to the given depth.
QStringList topsOf(const QStringList &paths, const QString &under, int depth)
{
    QStringList tops;
    for (const QString &path : paths) {
        // The added slash keeps a sibling such as "libexec/x" out of "lib", and drops the folder's
        // own entry, which the listing also holds.
        if (!under.isEmpty() && !path.startsWith(under + QLatin1Char('/')))
            continue;
        // With `under` "share" and depth 1, "share/icons/hicolor" loses its first 6 characters,
        // splits into "icons" and "hicolor", and yields "icons". A path with fewer parts than
        // `depth` is kept whole, so depth 2 yields both a folder and its children.
        const QStringList parts = path.mid(under.isEmpty() ? 0 : under.size() + 1).split(QLatin1Char('/'));
        const QString top = parts.mid(0, depth).join(QLatin1Char('/'));
        if (!tops.contains(top))
            tops.append(top);
    }
    // QCOMPARE on lists is sensitive to order, so the expected lists have to be written in sorted
    // order too.
    tops.sort();
    return tops;
}

} // namespace

// `cmake --install` lays the program out as a desktop expects, its entry and
// metadata pass the desktop's validators, and the installed program starts on
// its own assets.
class InstallLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A failure in this function makes Qt Test skip the test functions, so none of them runs
        // on a half-made prefix.
        QVERIFY(_prefix.isValid());
        const ToolRun install = runTool(QStringLiteral(LECTORIO_CMAKE_COMMAND),
                                        {QStringLiteral("--install"), QStringLiteral(LECTORIO_BUILD_DIR),
                                         QStringLiteral("--prefix"), _prefix.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
        // Taken once, before the program is started from the prefix: files that a later run might
        // write there do not show up in the layout checks.
        _files = filesUnder(_prefix.path());
    }

    void installsOnlyTheDesktopFolders()
    {
        QStringList expectedTop{QStringLiteral("bin"), QStringLiteral("share")};
        if (LECTORIO_SHARED_LIBS) {
            // A shared-library build keeps its two libraries private to the program.
            expectedTop.prepend(QStringLiteral("lib"));
            // Depth 2 lists the private folder itself and then its direct children, hence three
            // entries for two libraries. A further file beside them, such as a versioned link,
            // would fail here.
            QCOMPARE(topsOf(_files, QStringLiteral("lib"), 2),
                     (QStringList{QStringLiteral("lectorio"), QStringLiteral("lectorio/liblectorio_core.so"),
                                  QStringLiteral("lectorio/liblectorio_ui.so")}));
        }
        expectedTop.sort();
        QCOMPARE(topsOf(_files, {}, 1), expectedTop);
        // The program alone: no test, benchmark or local backend.
        QCOMPARE(topsOf(_files, QStringLiteral("bin"), 1), QStringList{QStringLiteral("lectorio")});
        QCOMPARE(topsOf(_files, QStringLiteral("share"), 1),
                 (QStringList{QStringLiteral("applications"), QStringLiteral("doc"), QStringLiteral("icons"),
                              QStringLiteral("lectorio"), QStringLiteral("man"), QStringLiteral("metainfo")}));
        QCOMPARE(topsOf(_files, QStringLiteral("share/applications"), 1), QStringList{kId + QStringLiteral(".desktop")});
        QCOMPARE(topsOf(_files, QStringLiteral("share/metainfo"), 1), QStringList{kId + QStringLiteral(".metainfo.xml")});
        QCOMPARE(topsOf(_files, QStringLiteral("share/lectorio"), 1),
                 (QStringList{QStringLiteral("assets"), QStringLiteral("screenshots")}));
        // The imported Bible and the hand-made assets, without the build's stamps.
        for (const QString &asset : {QStringLiteral("bible/bible-index.json"), QStringLiteral("images/app_v5.png"),
                                     QStringLiteral("fonts/KJV1611.ttf")})
            QVERIFY2(_files.contains(QStringLiteral("share/lectorio/assets/") + asset), qPrintable(asset));
        QVERIFY(!_files.contains(QStringLiteral("share/lectorio/assets/bible/.imported")));
    }

    void iconsAtEveryThemeSize()
    {
        QStringList expected{QStringLiteral("scalable/apps/") + kId + QStringLiteral(".svg")};
        for (const int size : kIconSizes) {
            // Both %1 marks take the size and %2 the id, so 16 gives "16x16/apps/<id>.png",
            // relative to the hicolor folder.
            const QString path = QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(kId);
            expected.append(path);
            const QImage png(_prefix.filePath(QStringLiteral("share/icons/hicolor/") + path));
            // A missing or unreadable PNG loads as a null image of size 0x0, so this also proves
            // that the file exists and decodes.
            QCOMPARE(png.size(), QSize(size, size));
        }
        expected.sort();
        QCOMPARE(topsOf(_files, QStringLiteral("share/icons"), 1), QStringList{QStringLiteral("hicolor")});
        QStringList icons;
        // Depth 3 yields "16x16", "16x16/apps" and "16x16/apps/<id>.png" alike. Only the last has
        // two slashes, so the filter leaves out the folders on the way.
        for (const QString &path : topsOf(_files, QStringLiteral("share/icons/hicolor"), 3))
            if (path.count(QLatin1Char('/')) == 2)
                icons.append(path);
        QCOMPARE(icons, expected);
    }

    void entryAndMetadataPassTheValidators()
    {
        const QString entry = _prefix.filePath(QStringLiteral("share/applications/") + kId + QStringLiteral(".desktop"));
        const QString metainfo = _prefix.filePath(QStringLiteral("share/metainfo/") + kId + QStringLiteral(".metainfo.xml"));
        const ToolRun desktop = runTool(QStringLiteral("desktop-file-validate"), {entry});
        // Stricter than the exit code alone: a warning printed by a validator that still exits
        // with 0 fails the test as well.
        QVERIFY2(desktop.exitCode == 0 && desktop.output.trimmed().isEmpty(), qPrintable(desktop.output));
        const ToolRun appstream = runTool(QStringLiteral("appstreamcli"),
                                          {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
        QVERIFY2(appstream.exitCode == 0, qPrintable(appstream.output));

        // The entry starts the installed program and takes the program's links.
        QFile entryFile(entry);
        QVERIFY(entryFile.open(QIODevice::ReadOnly));
        const QString entryText = QString::fromUtf8(entryFile.readAll());
        // The line breaks on both sides pin the whole line, so another key ending in "Exec" or an
        // extra argument after %u does not match.
        QVERIFY(entryText.contains(QStringLiteral("\nExec=lectorio %u\n")));
        QVERIFY(entryText.contains(QStringLiteral("\nMimeType=x-scheme-handler/lectorio;\n")));

        // Each screenshot the metadata names ships under its name, and the release is this version.
        QFile metainfoFile(metainfo);
        QVERIFY(metainfoFile.open(QIODevice::ReadOnly));
        const QString metadata = QString::fromUtf8(metainfoFile.readAll());
        // The version macro is a string literal joined to its neighbours at compile time. The
        // closing quote stops a longer version that merely begins the same from matching.
        QVERIFY(metadata.contains(QStringLiteral("<release version=\"" LECTORIO_PACKAGE_VERSION "\"")));
        // Captures what follows "/screenshots/" in the address, which is the file name to look for
        // in the installed folder.
        static const QRegularExpression image(QStringLiteral("<image type=\"source\"[^>]*>[^<]*/screenshots/([^<]+)</image>"));
        QStringList named;
        for (auto it = image.globalMatch(metadata); it.hasNext();)
            named.append(it.next().captured(1));
        named.sort();
        // Without this, metadata naming no screenshot and an install shipping none would compare
        // as equal.
        QVERIFY(!named.isEmpty());
        // Works both ways: a shipped screenshot that the metadata does not name fails too. A name
        // given twice also fails, since `topsOf` drops duplicates and `named` keeps them.
        QCOMPARE(topsOf(_files, QStringLiteral("share/lectorio/screenshots"), 1), named);
    }

    void installedProgramStartsOnItsOwnAssets_data()
    {
        QTest::addColumn<bool>("onboarded");
        QTest::addColumn<QString>("route");
        QTest::newRow("fresh data folder") << false << QStringLiteral("/welcome");
        QTest::newRow("onboarding done") << true << QStringLiteral("/bible");
    }

    void installedProgramStartsOnItsOwnAssets()
    {
        QFETCH(bool, onboarded);
        QFETCH(QString, route);
        // A new folder for each row, so the onboarding mark of one row cannot reach the other.
        QTemporaryDir data;
        if (onboarded)
            completeOnboarding(data.path());
        const FirstScreen start = startInstalled(_prefix.filePath(QStringLiteral("bin/lectorio")), data.path());
        // Only the beginning has to match, so the route may carry more after "/bible". An empty
        // route, from a start that never painted, fails here and prints the collected lines.
        QVERIFY2(start.route.startsWith(route), qPrintable(start.lines.join(QLatin1Char('\n'))));
        QVERIFY2(troubleLines(start).isEmpty(), qPrintable(troubleLines(start).join(QLatin1Char('\n'))));
    }

    void localBackendInstallsOnlyWhenAskedFor()
    {
        QTemporaryDir prefix;
        const ToolRun install = runTool(QStringLiteral(LECTORIO_CMAKE_COMMAND),
                                        {QStringLiteral("--install"), QStringLiteral(LECTORIO_BUILD_DIR),
                                         QStringLiteral("--prefix"), prefix.path(), QStringLiteral("--component"),
                                         QStringLiteral("local_backend")});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
        // The listing includes folders, so "bin" stands beside the one program in it.
        QCOMPARE(filesUnder(prefix.path()),
                 (QStringList{QStringLiteral("bin"), QStringLiteral("bin/lectorio-local-backend")}));
    }

private:
    // Removes the installed tree when the test object is destroyed.
    QTemporaryDir _prefix;
    QStringList _files;
};

LECTORIO_TEST(InstallLayoutTest)
#include "install_layout_test.moc"
