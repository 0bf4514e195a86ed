#include "services/downloads/binary_download_client.h"
#include "services/downloads/catalog_file_store.h"
#include "support/file_bytes.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// "hello" compressed with gzip.
const QByteArray kHelloGz = QByteArray::fromHex("1f8b0800000000000203cb48cdc9c9070086a6103605000000");

// A gzip stream of one stored block of `length` bytes of 'n', without its
// trailer: every cut of it is a valid start, so only a stall can end it.
QByteArray storedGzipStart(quint16 length)
{
    QByteArray bytes = QByteArray::fromHex("1f8b08000000000000ff01");
    const quint16 complement = quint16(~length);
    for (const quint16 value : {length, complement}) {
        bytes.append(char(value & 0xff));
        bytes.append(char(value >> 8));
    }
    return bytes + QByteArray(length, 'n');
}

QStringList entriesOf(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class CatalogFileStoreTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { BinaryDownloadClient::setTimeLimits({5000ms, 300ms}); }
    void cleanup() { BinaryDownloadClient::setTimeLimits({}); }

    void storesPlainAndCompressed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withoutLength");
        QTest::addColumn<std::optional<qint64>>("expectedBytes");
        QTest::addColumn<QList<double>>("progress");
        // A stated size names the download or, for gzip, the unpacked file.
        QTest::newRow("gz, length announced, unpacked size stated")
            << "/data.json.gz" << false << std::optional<qint64>(5) << QList<double>{1.0, 1.0};
        QTest::newRow("gz, no length, download size stated")
            << "/data.json.gz" << true << std::optional<qint64>(kHelloGz.size()) << QList<double>{1.0, 1.0};
        QTest::newRow("GZ in capitals, no length") << "/data.JSON.GZ" << true << std::optional<qint64>()
                                                   << QList<double>{1.0};
        QTest::newRow("plain, no length") << "/data.json" << true << std::optional<qint64>() << QList<double>{};
        QTest::newRow("plain, no length, size stated") << "/data.json" << true << std::optional<qint64>(5)
                                                       << QList<double>{1.0};
        QTest::newRow("plain, length announced") << "/data.json" << false << std::optional<qint64>()
                                                 << QList<double>{1.0};
    }
    void storesPlainAndCompressed()
    {
        QFETCH(QString, path);
        QFETCH(bool, withoutLength);
        QFETCH(std::optional<qint64>, expectedBytes);
        QFETCH(QList<double>, progress);
        LoopbackHttpServer server([&](const HttpRequest &request) {
            HttpAnswer answer{200, request.path.toLower().endsWith(".gz") ? kHelloGz : QByteArray("hello")};
            answer.withoutLength = withoutLength;
            return answer;
        });
        QTemporaryDir dir;
        const QString target = dir.filePath("index.compact.json");
        QVERIFY(writeFileBytes(target, "old"));
        QList<double> reported;
        runToEnd(storeCatalogFile(server.url(path), target, expectedBytes, [&](double p) { reported.push_back(p); }));
        QCOMPARE(readFileBytes(target), QByteArray("hello"));
        QCOMPARE(reported, progress);
        QCOMPARE(entriesOf(dir), QStringList({"index.compact.json"}));
    }

    void failuresLeaveTheOldFileAndNoTemporaryFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("404 plain") << "/x.json" << 404 << "HTTP 404";
        QTest::newRow("404 gz") << "/x.json.gz" << 404 << "HTTP 404";
        QTest::newRow("stall plain") << "/x.json" << 200 << "Download stalled";
        QTest::newRow("stall gz") << "/x.json.gz" << 200 << "Download stalled";
        QTest::newRow("bad gzip") << "/bad.gz" << 200 << "not gzip data";
    }
    void failuresLeaveTheOldFileAndNoTemporaryFile()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, error);
        LoopbackHttpServer server([&](const HttpRequest &request) {
            HttpAnswer answer{status, request.path.endsWith(".json.gz") ? storedGzipStart(5000) : QByteArray(5000, 'n')};
            if (status == 200 && !request.path.startsWith("/bad"))
                answer.stallAfter = 1000;
            return answer;
        });
        QTemporaryDir dir;
        const QString target = dir.filePath("index.compact.json");
        QVERIFY(writeFileBytes(target, "the old document"));
        QCOMPARE(failureTextOf(storeCatalogFile(server.url(path), target)), error);
        QCOMPARE(readFileBytes(target), QByteArray("the old document"));
        QCOMPARE(entriesOf(dir), QStringList({"index.compact.json"}));
    }
};

LECTORIO_TEST(CatalogFileStoreTest)
#include "catalog_file_store_test.moc"
