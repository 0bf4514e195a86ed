/*
 * Checks how artwork references become local files: web pictures are downloaded, bundled assets
 * are turned into PNGs 512 pixels wide, existing local files are used as they are, and failures
 * give a fallback picture. File names are built from a hash of the reference, which is how a later
 * process finds a prepared asset. A local server records reads, so the tests can tell a download
 * from a reuse. For reuse across processes, the test program starts itself again in a child mode
 * registered here.
 */
#include "services/hymns/playback/hymn_artwork_cache.h"
#include "local_backend.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// Encodes a plain one-colour picture in memory. The tests look at size, format and file name, so
// the content does not matter.
QByteArray pictureBytes(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x2B, 0x3F, 0x73));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// "--child artwork-resolve FOLDER REFERENCE": resolves once in a fresh
// process and prints the file it got.
const bool kArtworkChildRegistered = test::registerChildMode("artwork-resolve", [](const QStringList &args) {
    // The first argument is the cache folder and the second the reference, in the order the parent
    // test passes them.
    HymnArtworkCache cache(args.value(0));
    const auto url = test::runWithin(cache.resolve(args.value(1)), 10s);
    // The parent reads this line and the exit code: a path with 0, or "none" with 1.
    std::printf("%s\n", url ? qPrintable(url->toLocalFile()) : "none");
    return url ? 0 : 1;
});

} // namespace

class HymnArtworkCacheTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The hash is part of the cached file names, so a changed result would make prepared files
    // impossible to find. For empty text no round runs, and the FNV-1a starting value 2166136261
    // comes back.
    void textHashIsFnv1a()
    {
        QCOMPARE(artworkTextHash(QString()), 2166136261u);
        QCOMPARE(artworkTextHash(QStringLiteral("a")), 0xe40c292cu);
        QCOMPARE(artworkTextHash(QStringLiteral("foobar")), 0xbf9cf968u);
    }

    // Within one cache object the second resolve is answered from memory: both calls give the same
    // file and the server sees one read.
    void aWebPictureIsDownloadedOncePerRun()
    {
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        server.registerBucket(QStringLiteral("hymnal-covers"), true);
        QVERIFY(server.start());
        server.putObject(QStringLiteral("hymnal-covers"), QStringLiteral("watts.jpg"), pictureBytes(300, 200, "JPG"),
                         QStringLiteral("image/jpeg"));
        const QString url = server.url().toString() + QStringLiteral("/storage/v1/object/public/hymnal-covers/watts.jpg");
        QTemporaryDir folder;
        HymnArtworkCache cache(folder.path());
        const auto first = test::runWithin(cache.resolve(url), 10s);
        const auto second = test::runWithin(cache.resolve(url), 10s);
        QVERIFY(first);
        QCOMPARE(second, first);
        QCOMPARE(first->toLocalFile(), folder.filePath(QStringLiteral("hymn_art_%1.jpg").arg(artworkTextHash(url))));
        QCOMPARE(server.takePublicReads(), QStringList{QStringLiteral("hymnal-covers/watts.jpg")});

        // A second cache object on the same folder acts like a restart. takePublicReads() has
        // already handed over the first read, so the 1 below is a new download.
        HymnArtworkCache restarted(folder.path());
        QVERIFY(test::runWithin(restarted.resolve(url), 10s));
        QCOMPARE(server.takePublicReads().size(), 1); // downloads are not looked up on disk
    }

    // Failures are not remembered. Two resolves of the missing web picture cause two reads, and a
    // local file that turns up later is picked up by the next call.
    void aMissingPictureGivesTheFallbackAndIsRetried()
    {
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        server.registerBucket(QStringLiteral("hymnal-covers"), true);
        QVERIFY(server.start());
        const QString url = server.url().toString() + QStringLiteral("/storage/v1/object/public/hymnal-covers/none.jpg");
        QTemporaryDir folder;
        HymnArtworkCache cache(folder.path());
        test::runWithin(cache.loadFallback(), 10s);
        // Without this check the comparisons below could pass with two empty values, because
        // resolve() and fallback() would both hold nothing.
        QVERIFY(cache.fallback());
        QCOMPARE(test::runWithin(cache.resolve(url), 10s), cache.fallback());
        QCOMPARE(test::runWithin(cache.resolve(url), 10s), cache.fallback());
        QCOMPARE(server.takePublicReads().size(), 2);

        const QString missing = folder.filePath(QStringLiteral("later.png"));
        QCOMPARE(test::runWithin(cache.resolve(missing), 10s), cache.fallback());
        QFile file(missing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pictureBytes(10, 10, "PNG"));
        file.close();
        // An existing local file is returned under its own path, with no scaled copy made.
        QCOMPARE(test::runWithin(cache.resolve(missing), 10s), QUrl::fromLocalFile(missing));
        QCOMPARE(test::runWithin(cache.resolve(std::nullopt), 10s), cache.fallback());
    }

    // The height follows the width to keep the proportions: 1000 * 512 / 2000 = 256, and 300 * 512
    // / 200 = 768. The second row shows that narrow pictures are enlarged too.
    void assetsBecome512WidePngs_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("scaledHeight");
        QTest::newRow("wider") << 2000 << 1000 << 256;
        QTest::newRow("narrower") << 200 << 300 << 768;
    }

    void assetsBecome512WidePngs()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, scaledHeight);
        test::FixtureAssets assets;
        const QString reference = QStringLiteral("assets/images/cover_%1.jpg").arg(width);
        // mid(7) cuts off the leading "assets/", because the fixture takes paths relative to the
        // asset folder while the cache takes the full reference.
        assets.write(reference.mid(7), pictureBytes(width, height, "JPG"));
        QTemporaryDir folder;
        HymnArtworkCache cache(folder.path());
        const auto url = test::runWithin(cache.resolve(reference), 10s);
        QVERIFY(url);
        QCOMPARE(url->toLocalFile(),
                 folder.filePath(QStringLiteral("art_%1_512.png").arg(artworkTextHash(reference))));
        QImageReader reader(url->toLocalFile());
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), QSize(512, scaledHeight));
    }

    // Prepared assets are looked up on disk by name, unlike web downloads. A real second process
    // is used so that nothing can come from memory.
    void anotherProcessReusesThePreparedAsset()
    {
        test::FixtureAssets assets;
        const QString reference = QStringLiteral("assets/images/reuse.png");
        assets.write(QStringLiteral("images/reuse.png"), pictureBytes(640, 640, "PNG"));
        QTemporaryDir folder;
        const QString prepared = folder.filePath(QStringLiteral("art_%1_512.png").arg(artworkTextHash(reference)));
        {
            // The block ends the first cache before its file is overwritten with the marker.
            HymnArtworkCache cache(folder.path());
            QCOMPARE(test::runWithin(cache.resolve(reference), 10s), QUrl::fromLocalFile(prepared));
        }
        // Marks the prepared file: a decoding run would overwrite it.
        QFile mark(prepared);
        QVERIFY(mark.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mark.write("prepared earlier");
        mark.close();

        QProcess child;
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        // Starts this same test program in the child mode registered above. The 30 s wait leaves
        // room for the child's own limit of 10 s.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("artwork-resolve"), folder.path(), reference});
        QVERIFY(child.waitForFinished(30'000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), prepared);
        QVERIFY(mark.open(QIODevice::ReadOnly));
        // The marker text is not a picture, so the child must have accepted the file because it
        // exists, without decoding or rewriting it.
        QCOMPARE(mark.readAll(), QByteArray("prepared earlier"));
    }

    // fallback() has a value once loadFallback() has finished, and it points to a file on disk
    // like other artwork.
    void theFallbackIsTheProgramIcon()
    {
        QTemporaryDir folder;
        HymnArtworkCache cache(folder.path());
        test::runWithin(cache.loadFallback(), 10s);
        QVERIFY(cache.fallback());
        QImageReader reader(cache.fallback()->toLocalFile());
        QCOMPARE(reader.size(), QSize(512, 512));
    }
};

LECTORIO_TEST(HymnArtworkCacheTest)
#include "hymn_artwork_cache_test.moc"
