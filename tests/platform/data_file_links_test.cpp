/*
 * Runs each way of writing a data-folder file against a symbolic link planted at the name it uses,
 * once with the link's target present and once with it missing. The data function builds a table
 * of writer callbacks and doubles it into rows; the test function plants the link, calls the
 * writer, then looks at both ends of the link. Downloads are answered by one loopback server that
 * the rows share, and it has to be up before the table is built because the rows capture its URL.
 */
#include "app/window_placement.h"
#include "platform/single_instance.h"
#include "services/asset_packs/asset_pack_writes.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/catalog_file_store.h"
#include "services/hymns/playback/hymn_artwork_cache.h"
#include "services/library/installed_content_files.h"
#include "support/file_bytes.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWidget>

#include <functional>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One way the program writes a file of its data folder, given the folder.
using DataFileWrite = std::function<void(const QString &dataDir)>;

const QByteArray kOutside = "a file of the user's, outside the data folder\n";

// A new UUID for each call keeps the instance claim from meeting a socket of another run.
QString unusedSocketName()
{
    return QStringLiteral("lectorio-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

Q_DECLARE_METATYPE(DataFileWrite)

// A link planted at a data-folder file's name, to a file outside the folder or
// to nothing, is never written through: what it points at stays as it was.
class DataFileLinksTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before it asks for any data rows, so _server is ready when the data
    // function takes its URL.
    void initTestCase()
    {
        _server = std::make_unique<LoopbackHttpServer>([](const HttpRequest &) {
            return HttpAnswer{200, "downloaded"};
        });
    }

    void aLinkAtTheNameIsNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DataFileWrite>("write");
        // Where the written file lands, a file of its own; none when the write leaves the link standing.
        QTest::addColumn<QString>("landsAt");
        // The lambdas below capture this by value, since they run long after this function has
        // returned.
        const QString url = _server->url(QStringLiteral("/item.json"));
        // `name` is where the link is planted and `landsAt` where the finished file is looked for.
        // They differ for the download, whose link sits at GEN.json.part while the result is
        // expected at GEN.json. An empty landsAt, as for the lock and the marker, means the link
        // itself must still be there afterwards.
        const struct {
            const char *what;
            QString name;
            DataFileWrite write;
            QString landsAt;
        } writes[] = {
            {"the window's placement", "window-placement",
             [](const QString &dir) {
                 QWidget window;
                 window.setGeometry(100, 100, 640, 480);
                 keepMainWindowPlacement(window, QDir(dir).filePath("window-placement"));
             },
             "window-placement"},
            {"the single-instance lock",
             "lectorio.lock",
             [](const QString &dir) {
                 // Has to be set before the claim that logs the warning. Qt Test also fails the
                 // row if the message never arrives, so this checks the stated reason too.
                 QTest::ignoreMessage(QtWarningMsg,
                                      QRegularExpression("cannot take the single-instance lock: .*is a link"));
                 const InstanceClaimResult claim = claimDataFolder(dir, unusedSocketName(), std::nullopt, 0);
                 // A failed QVERIFY leaves only this lambda, which is why the test function looks
                 // at currentTestFailed() after the write.
                 QVERIFY(!claim.lock);
             },
             {}},
            {"a download's part file", "bibles/kjv/books/GEN.json.part",
             [url](const QString &dir) {
                 (void)runToEnd(
                     BinaryDownloadClient::download(url, QDir(dir).filePath("bibles/kjv/books/GEN.json"), 1024, 0));
             },
             "bibles/kjv/books/GEN.json"},
            {"a catalogue file", "hymnals/pdh/index.compact.json",
             [url](const QString &dir) {
                 runToEnd(storeCatalogFile(url, QDir(dir).filePath("hymnals/pdh/index.compact.json")));
             },
             "hymnals/pdh/index.compact.json"},
            {"a file written whole", "letters/ignatius/index.compact.json",
             [](const QString &dir) {
                 writeFileReplacing(QDir(dir).filePath("letters/ignatius/index.compact.json"), "{}");
             },
             "letters/ignatius/index.compact.json"},
            {"an asset pack's file", "asset_packs/plates/assets/plates/index.json",
             [](const QString &dir) {
                 writeThroughTmp(QDir(dir).filePath("asset_packs/plates/assets/plates/index.json"), "{}");
             },
             "asset_packs/plates/assets/plates/index.json"},
            {"an item folder's marker",
             "hymnals/pdh/.keep",
             [](const QString &dir) { makeItemFolder(QDir(dir).filePath("hymnals/pdh")); },
             {}},
            {"a hymn's artwork", QStringLiteral("artwork/hymn_art_%1.jpg").arg(artworkTextHash(url)),
             [url](const QString &dir) {
                 // The cache picks its own file name, so the row builds the same one from
                 // artworkTextHash(url); with another name the link would stand where nothing is
                 // written.
                 HymnArtworkCache cache(QDir(dir).filePath("artwork"));
                 QVERIFY(runToEnd(cache.resolve(url)));
             },
             QStringLiteral("artwork/hymn_art_%1.jpg").arg(artworkTextHash(url))},
        };
        for (const auto &write : writes) {
            // The wording of these tags matters: the test function tells the two cases apart by
            // the ending "to nothing".
            QTest::addRow("%s, a link to a file", write.what) << write.name << write.write << write.landsAt;
            QTest::addRow("%s, a link to nothing", write.what) << write.name << write.write << write.landsAt;
        }
    }
    void aLinkAtTheNameIsNeverWrittenThrough()
    {
        QFETCH(QString, name);
        QFETCH(DataFileWrite, write);
        QFETCH(QString, landsAt);
        const bool toNothing = QString::fromUtf8(QTest::currentDataTag()).endsWith(QLatin1String("to nothing"));
        QTemporaryDir data;
        // A second temporary directory, so the link's target is outside the folder handed to the
        // writer.
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath("kept");
        if (!toNothing)
            QVERIFY(writeFileBytes(outside, kOutside));
        const QString link = data.filePath(name);
        // A link can't be made in a folder that doesn't exist, and names such as
        // bibles/kjv/books/GEN.json.part lie several levels down.
        QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
        // The first argument is the target, the second the place of the link. The target need not
        // exist, which gives the dangling case.
        QVERIFY(QFile::link(outside, link));

        write(data.path());
        if (QTest::currentTestFailed())
            return;

        // Opening a dangling link for writing would create its target, so the mere existence of
        // `outside` shows a write through it. With a real target the bytes are compared instead.
        if (toNothing)
            QVERIFY2(!QFileInfo::exists(outside), "the write made a file outside the data folder");
        else
            QCOMPARE(readFileBytes(outside), kOutside);
        if (landsAt.isEmpty()) {
            QVERIFY(QFileInfo(link).isSymLink());
            return;
        }
        const QFileInfo landed(data.filePath(landsAt));
        // Checked apart from isFile(), which follows links and would also be true for a link to a
        // regular file.
        QVERIFY(!landed.isSymLink());
        QVERIFY(landed.isFile() && landed.size() > 0);
    }

private:
    std::unique_ptr<LoopbackHttpServer> _server;
};

LECTORIO_TEST(DataFileLinksTest)
#include "data_file_links_test.moc"
