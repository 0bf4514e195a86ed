/*
 * Checks how a rendered card leaves the app: as a temporary PNG for sharing and as a picture saved
 * to a gallery folder. Both paths build the file name from shareCardSlug, so the slug table comes
 * first and the later tests expect names such as lectorio-john-3-16.png. The temporary file tests
 * redirect the cache folder through OwnCacheFolder, while the gallery tests install a
 * FolderPictureGallery as the current gallery, save, and take it off again. Results are read back
 * from disk, not just from return values.
 */
#include "features/share_card/application/share_card_export.h"
#include "platform/picture_gallery.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A file that can't be opened gives an empty array, so comparing with the expected bytes fails
// without a separate open check.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user's cache folder in a folder of the test's own while it lives.
class OwnCacheFolder {
public:
    // The old value is captured in the initialiser list, before the body overwrites the variable.
    OwnCacheFolder() : _before(qgetenv("XDG_CACHE_HOME")) { qputenv("XDG_CACHE_HOME", _dir.path().toUtf8()); }
    // This body runs before _dir is destroyed, so the variable no longer names the folder when it
    // is removed.
    ~OwnCacheFolder() { qputenv("XDG_CACHE_HOME", _before); }
    [[nodiscard]] QString cardFolder() const
    {
        // Asked for at each call, because the answer depends on XDG_CACHE_HOME at that moment.
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/share-cards");
    }

private:
    QTemporaryDir _dir;
    QByteArray _before;
};

} // namespace

class ShareCardExportTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void slugs_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("slug");
        QTest::newRow("verse") << "John 3:16" << "john-3-16";
        QTest::newRow("range") << "Genesis 1:1\u20133" << "genesis-1-1-3";
        // A letter outside ASCII is dropped, not turned into its base letter, and leaves no hyphen
        // at the front.
        QTest::newRow("accented first letter") << "\u00c9xodo 3:14" << "xodo-3-14";
        QTest::newRow("greek book") << "\u0399\u03c9\u03ac\u03bd\u03bd\u03b7\u03c2 3:16" << "3-16";
        // An ellipsis leaves an empty slug, so the fixed word stands in and the file name never
        // ends in a bare hyphen.
        QTest::newRow("nothing left") << "\u2026" << "verse";
    }

    void slugs()
    {
        QFETCH(QString, reference);
        QFETCH(QString, slug);
        QCOMPARE(shareCardSlug(reference), slug);
    }

    void theTemporaryFileIsReusedPerReference()
    {
        const OwnCacheFolder cache;
        const std::optional<ShareCardFile> first = shareCardTempFile("first", QStringLiteral("\u2026"));
        QVERIFY(first);
        QCOMPARE(first->path, cache.cardFolder() + QStringLiteral("/lectorio-verse.png"));
        // The mask picks out read and write for group and others; comparing with an empty set
        // means none of the four bits may be set.
        QCOMPARE(QFileInfo(cache.cardFolder()).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                                QFileDevice::ReadGroup | QFileDevice::WriteGroup),
                 QFileDevice::Permissions());
        QCOMPARE(first->mimeType, QStringLiteral("image/png"));
        const std::optional<ShareCardFile> second = shareCardTempFile("second", QStringLiteral("\u2026"));
        // The same reference gives the same path, so the second card overwrites the first instead
        // of piling up beside it.
        QVERIFY(second && second->path == first->path);
        QFile file(second->path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second"));
        // Empty image data yields no file at all, even with a usable reference.
        QVERIFY(!shareCardTempFile({}, QStringLiteral("John 3:16")));
    }

    // A link planted where the card goes, in the shared temporary folder or
    // in the card's own, is replaced by the card; its target stays as it was.
    void aPlantedLinkIsNeverFollowed()
    {
        const OwnCacheFolder cache;
        QTemporaryDir victims;
        // This must equal the name made from "Planted Link 9:9" below, or the links would not lie
        // in the card's way.
        const QString name = QStringLiteral("lectorio-planted-link-9-9.png");
        QVERIFY(QDir().mkpath(cache.cardFolder()));
        const QStringList places{QDir(QDir::tempPath()).filePath(name), cache.cardFolder() + QLatin1Char('/') + name};
        for (qsizetype i = 0; i < places.size(); ++i) {
            const QString victim = victims.filePath(QString::number(i));
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("precious");
            file.close();
            // QFile::link doesn't overwrite an existing name, so a leftover from an earlier run
            // has to go first.
            QFile::remove(places[i]);
            QVERIFY(QFile::link(victim, places[i]));
        }
        const std::optional<ShareCardFile> card = shareCardTempFile("card", QStringLiteral("Planted Link 9:9"));
        // This link lies in the real shared temporary folder, so it is removed before the first
        // check that could end the test early.
        QFile::remove(places.first());
        QVERIFY(card);
        QCOMPARE(card->path, places.last());
        QVERIFY(!QFileInfo(card->path).isSymLink());
        QCOMPARE(fileBytes(card->path), QByteArray("card"));
        for (qsizetype i = 0; i < places.size(); ++i)
            QCOMPARE(fileBytes(victims.filePath(QString::number(i))), QByteArray("precious"));
    }

    void aFolderGalleryNeverReplacesAPicture()
    {
        QTemporaryDir dir;
        FolderPictureGallery gallery(dir.filePath(QStringLiteral("made/on/demand")));
        // saveCardToGallery takes no gallery argument; it finds this one through the current
        // gallery.
        PictureGallery::setCurrentForTesting(&gallery);
        // An empty optional means the save worked; a failure would carry the message to show.
        QCOMPARE(saveCardToGallery("one", QStringLiteral("John 3:16")), std::nullopt);
        QCOMPARE(saveCardToGallery("two", QStringLiteral("John 3:16")), std::nullopt);
        QCOMPARE(saveCardToGallery("three", QStringLiteral("John 3:16")), std::nullopt);
        PictureGallery::setCurrentForTesting(nullptr);
        const QDir folder(gallery.folder());
        // Numbering starts at 2. The plain name sorts last because a space comes before a full
        // stop in character order.
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name),
                 (QStringList{"lectorio-john-3-16 (2).png", "lectorio-john-3-16 (3).png", "lectorio-john-3-16.png"}));
        QFile first(folder.filePath(QStringLiteral("lectorio-john-3-16.png")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("one"));
    }

    void noFolderMeansNoLibrary()
    {
        QTemporaryDir dir;
        // A regular file stands where the gallery path needs a folder, so file/Pictures can't be
        // created.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FolderPictureGallery gallery(dir.filePath(QStringLiteral("file/Pictures")));
        PictureGallery::setCurrentForTesting(&gallery);
        QCOMPARE(saveCardToGallery("png", QStringLiteral("John 3:16")),
                 std::optional<QString>(QStringLiteral("This device can't save to a photo library")));
        PictureGallery::setCurrentForTesting(nullptr);
    }

    void aFolderGalleryNamesItsPlace_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("shown");
        const QString home = QDir::homePath();
        QTest::newRow("home itself") << home << "~";
        QTest::newRow("under home") << home + QStringLiteral("/Pictures/") << "~/Pictures";
        // Home plus "x" shares home's leading characters but is a different folder, so a bare
        // prefix comparison would wrongly shorten it to a tilde.
        QTest::newRow("a sibling of home") << home + QStringLiteral("x/Pictures") << home + QStringLiteral("x/Pictures");
        QTest::newRow("elsewhere") << QStringLiteral("/srv/cards") << "/srv/cards";
    }

    void aFolderGalleryNamesItsPlace()
    {
        QFETCH(QString, folder);
        QFETCH(QString, shown);
        QCOMPARE(FolderPictureGallery(folder).placeName(), shown);
    }
};

LECTORIO_TEST(ShareCardExportTest)
#include "share_card_export_test.moc"
