#include "installed_program.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace lectorio::test;

// `cpack -G DEB` makes the Debian package, which declares what the program
// needs and starts once unpacked.
class DebianPackageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_out.isValid());
        // The package staging and the package itself stay in the temporary folder. The test
        // build's half a gigabyte of sanitizer libraries, with millions of relocations, would
        // keep dpkg-shlibdeps and strip busy for minutes: here the package is made without
        // them, and `linkedLibrariesAreFoundByShlibdeps` reads the program's own links.
        const ToolRun cpack = runTool(QStringLiteral(LECTORIO_CPACK_COMMAND),
                                      {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                       QStringLiteral(LECTORIO_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                                       _out.path(), QStringLiteral("-D"), QStringLiteral("CPACK_DEBIAN_COMPRESSION_TYPE=zstd"),
                                       QStringLiteral("-D"), QStringLiteral("CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF"),
                                       QStringLiteral("-D"), QStringLiteral("CPACK_STRIP_FILES=OFF")});
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
        _package = _out.filePath(QStringLiteral("lectorio_" LECTORIO_PACKAGE_VERSION "_amd64.deb"));
        QVERIFY2(QFileInfo::exists(_package), qPrintable(cpack.output));
    }

    void declaresItsFieldsAndDependencies()
    {
        const ToolRun info = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--info"), _package});
        QVERIFY2(info.exitCode == 0, qPrintable(info.output));
        QMap<QString, QString> fields;
        static const QRegularExpression field(QStringLiteral("^ ([A-Za-z-]+): (.*)$"), QRegularExpression::MultilineOption);
        for (auto it = field.globalMatch(info.output); it.hasNext();) {
            const auto match = it.next();
            fields.insert(match.captured(1), match.captured(2));
        }
        QCOMPARE(fields.value(QStringLiteral("Package")), QStringLiteral("lectorio"));
        QCOMPARE(fields.value(QStringLiteral("Version")), QStringLiteral(LECTORIO_PACKAGE_VERSION));
        QCOMPARE(fields.value(QStringLiteral("Architecture")), QStringLiteral("amd64"));
        QCOMPARE(fields.value(QStringLiteral("Section")), QStringLiteral("education"));
        QVERIFY2(fields.value(QStringLiteral("Maintainer")).contains(QLatin1Char('@')), qPrintable(info.output));
        const QStringList depends = fields.value(QStringLiteral("Depends")).split(QStringLiteral(", "));
        // The fonts read by family name, and the image plugin that decodes WebP note pictures.
        for (const QString &package : {QStringLiteral("fonts-noto-core"), QStringLiteral("fonts-noto-color-emoji"),
                                       QStringLiteral("fonts-dejavu-core"), QStringLiteral("qt6-image-formats-plugins")})
            QVERIFY2(depends.contains(package), qPrintable(info.output));
    }

    // What the package's own scan declares: dpkg-shlibdeps, as CPack runs it,
    // over the program the install put in bin/, finds its Qt and SQLite
    // packages, each with its least version.
    void linkedLibrariesAreFoundByShlibdeps()
    {
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("debian")));
        QFile control(work.filePath(QStringLiteral("debian/control")));
        QVERIFY(control.open(QIODevice::WriteOnly));
        control.write("Source: lectorio\n\nPackage: lectorio\nArchitecture: any\n");
        control.close();
        ToolRun scan = runTool(QStringLiteral("dpkg-shlibdeps"),
                               {QStringLiteral("-O"), QStringLiteral("--ignore-missing-info"),
                                QStringLiteral("-l" LECTORIO_LIBRARY_DIR), QStringLiteral(LECTORIO_PROGRAM_PATH)},
                               work.path());
        QVERIFY2(scan.exitCode == 0, qPrintable(scan.output));
        const QString depends = scan.output.section(QStringLiteral("shlibs:Depends="), 1).section(QLatin1Char('\n'), 0, 0);
        for (const QString &library : {QStringLiteral("libqt6widgets6"), QStringLiteral("libqt6core6"),
                                       QStringLiteral("libc6")})
            QVERIFY2(depends.contains(library + QStringLiteral(" (>= ")), qPrintable(scan.output));
    }

    void unpackedProgramReachesTheReader()
    {
        QTemporaryDir root;
        const ToolRun unpack = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), _package, root.path()});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
        // The package holds what `cmake --install` installs, under /usr.
        const QStringList files = filesUnder(root.filePath(QStringLiteral("usr")));
        QVERIFY(files.contains(QStringLiteral("share/applications/" LECTORIO_APP_ID ".desktop")));
        QVERIFY(!files.contains(QStringLiteral("bin/lectorio-local-backend")));

        QTemporaryDir data;
        completeOnboarding(data.path());
        const FirstScreen start = startInstalled(root.filePath(QStringLiteral("usr/bin/lectorio")), data.path());
        QVERIFY2(start.route.startsWith(QStringLiteral("/bible")), qPrintable(start.lines.join(QLatin1Char('\n'))));
        QVERIFY2(troubleLines(start).isEmpty(), qPrintable(troubleLines(start).join(QLatin1Char('\n'))));
    }

private:
    QTemporaryDir _out;
    QString _package;
};

LECTORIO_TEST(DebianPackageTest)
#include "debian_package_test.moc"
