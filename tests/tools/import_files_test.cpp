#include "import_files.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <stdexcept>

using namespace lectorio::bible_import;
namespace fs = std::filesystem;

// The importer runs inside the build: when it cannot write, the build's log
// must say why, and what an earlier run wrote must stay whole.
class ImportFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void aWriteLandsWholeOrNotAtAll()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const fs::path path = fs::path(dir.path().toStdString()) / "deep" / "index.json";
        writeImportFile(path, "{\"first\":1}");
        QCOMPARE(QString::fromStdString(readImportFile(path)), QStringLiteral("{\"first\":1}"));
        QVERIFY(!fs::exists(path.string() + ".part"));
    }

    void aFailedWriteSaysWhyAndKeepsTheFileBefore()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const fs::path path = fs::path(dir.path().toStdString()) / "index.json";
        writeImportFile(path, "kept");
        // A folder where the temporary file would go makes its opening fail.
        fs::create_directory(path.string() + ".part");
        try {
            writeImportFile(path, "new");
            QFAIL("the write was reported as done");
        } catch (const std::runtime_error &error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.startsWith(QStringLiteral("cannot write ")), qPrintable(message));
            QVERIFY2(message.endsWith(QStringLiteral(": Is a directory")), qPrintable(message));
        }
        QCOMPARE(QString::fromStdString(readImportFile(path)), QStringLiteral("kept"));
    }
};

LECTORIO_TEST(ImportFilesTest)

#include "import_files_test.moc"
