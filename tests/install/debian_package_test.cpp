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
        // dpkg-shlibdeps names libcurl4 with its least version; named here too, it would be listed twice.
        QVERIFY2(!depends.contains(QStringLiteral("libcurl4")), qPrintable(info.output));
        // The session is kept without a keyring: one is only suggested, and pulls in no PAM module.
        QVERIFY2(!fields.value(QStringLiteral("Recommends")).contains(QStringLiteral("keyring")),
                 qPrintable(info.output));
        QVERIFY2(fields.value(QStringLiteral("Suggests")).contains(QStringLiteral("gnome-keyring")),
                 qPrintable(info.output));
    }

    // A font face a Debian font package holds is not shipped again: the package links to that
    // package's file and depends on it.
    void fontsOfDebianPackagesAreLinkedNotCopied()
    {
        const ToolRun list = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), _package});
        QVERIFY2(list.exitCode == 0, qPrintable(list.output));
        const ToolRun info =
            runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), _package, QStringLiteral("Depends")});
        const QStringList depends = info.output.trimmed().split(QStringLiteral(", "));
        int linked = 0;
        for (const QString &line : list.output.split(QLatin1Char('\n'))) {
            static const QRegularExpression face(
                QStringLiteral("\\.(/usr/share/lectorio/assets/fonts/\\S+/)([^/ ]+\\.(?:ttf|otf))(?: -> (\\S+))?$"));
            const QRegularExpressionMatch match = face.match(line);
            if (!match.hasMatch())
                continue;
            const ToolRun system = runTool(QStringLiteral("find"), {QStringLiteral("/usr/share/fonts"),
                                                                    QStringLiteral("-name"), match.captured(2)});
            const QString systemFile = system.output.section(QLatin1Char('\n'), 0, 0).trimmed();
            if (systemFile.isEmpty())
                continue;
            // A relative link, as Debian's policy wants inside /usr.
            const QString target = match.captured(3);
            QVERIFY2(line.startsWith(QLatin1Char('l')) && QDir::isRelativePath(target) &&
                         QDir::cleanPath(match.captured(1) + target) == systemFile,
                     qPrintable(line));
            const ToolRun owner = runTool(QStringLiteral("dpkg"), {QStringLiteral("-S"), systemFile});
            const QString package = owner.output.section(QLatin1Char(':'), 0, 0).trimmed();
            QVERIFY2(depends.contains(package), qPrintable(package + QStringLiteral(" is not in ") + info.output));
            ++linked;
        }
        QVERIFY2(linked > 0, qPrintable(list.output.left(4000)));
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
