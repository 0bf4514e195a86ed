// A hero's picture file is decoded when first asked for, held until released,
// decoded anew after a release or a new path, and reported missing without
// being decoded; a picture taller than its box stands at the box's top or
// centre as asked.

#include "shared/widgets/images/hero_picture.h"
#include "support/test_registry.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;

namespace {

// Returns an empty path when saving fails. The suffix of the name picks the file format, and PNG
// keeps colours exactly, so the tests can compare pixels for equality.
QString writePicture(const QTemporaryDir &dir, const QString &name, QColor colour)
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = dir.filePath(name);
    if (!picture.save(path))
        return {};
    return path;
}

} // namespace

class HeroPictureFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesOnFirstAskAndAgainAfterARelease()
    {
        QTemporaryDir dir;
        const QString path = writePicture(dir, QStringLiteral("hero.png"), Qt::red);
        QVERIFY(!path.isEmpty());
        HeroPictureFile file(path);
        QVERIFY(file.exists());
        QVERIFY(!file.isDecoded()); // asking whether it exists reads no pixels

        // This copy shares its pixels with the one the file holds and stays valid after release(),
        // which allows the comparison further down.
        const QImage first = file.image();
        QVERIFY(file.isDecoded());
        QCOMPARE(first.size(), QSize(24, 16));
        QCOMPARE(first.pixelColor(3, 3), QColor(Qt::red));
        QCOMPARE(file.image().cacheKey(), first.cacheKey()); // held, not decoded twice

        file.release();
        QVERIFY(!file.isDecoded());
        QVERIFY(file.exists());
        const QImage again = file.image();
        // A cache key belongs to one set of pixels in memory, so a new key proves a second
        // decoding, while the next line compares the pixels themselves.
        QVERIFY(again.cacheKey() != first.cacheKey());
        QCOMPARE(again, first);
    }

    void aNewPathLetsTheOldPictureGo()
    {
        QTemporaryDir dir;
        const QString red = writePicture(dir, QStringLiteral("red.png"), Qt::red);
        const QString blue = writePicture(dir, QStringLiteral("blue.png"), Qt::blue);
        HeroPictureFile file(red);
        QCOMPARE(file.image().pixelColor(0, 0), QColor(Qt::red));
        file.setPath(blue);
        // The old picture goes as soon as the path changes, not when the new one is first asked
        // for.
        QVERIFY(!file.isDecoded());
        QCOMPARE(file.image().pixelColor(0, 0), QColor(Qt::blue));
        file.setPath(blue); // the same path keeps what is held
        QVERIFY(file.isDecoded());
    }

    void aMissingOrBrokenFileHasNoPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QStringLiteral("missing.png") << QByteArray();
        QTest::newRow("not a picture") << QStringLiteral("broken.png") << QByteArray("not a picture at all");
    }
    void aMissingOrBrokenFileHasNoPicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // Empty bytes mean that no file is written at all. The block also closes the written file,
        // so its bytes are on disk before HeroPictureFile looks.
        if (!bytes.isEmpty()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        HeroPictureFile file(path);
        // The broken file is on disk, yet exists() is false: it answers whether there is a picture
        // to read, not whether there is a file.
        QVERIFY(!file.exists());
        QVERIFY(file.image().isNull());
        // Asked again because the failed decoding in between must not change the answer.
        QVERIFY(!file.exists());
    }
};

class HeroPictureAnchorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A 10 × 40 picture, red over blue, covers a 20 × 20 box at twice its size: 80 rows tall.
    void aTallPictureStandsWhereItIsAnchored_data()
    {
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QColor>("top");
        QTest::addColumn<QColor>("bottom");
        QTest::newRow("top: its red top") << false << QColor(Qt::red) << QColor(Qt::red);
        // Of the 80 scaled rows 60 do not fit, 30 of them above the box, so it shows rows 30 to
        // 49. Red ends at scaled row 40, which is row 10 of the box.
        QTest::newRow("centre: where red meets blue") << true << QColor(Qt::red) << QColor(Qt::blue);
    }
    void aTallPictureStandsWhereItIsAnchored()
    {
        QFETCH(bool, centred);
        QFETCH(QColor, top);
        QFETCH(QColor, bottom);
        QImage picture(10, 40, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The temporary painter ends with this statement, so the picture is no longer being
        // painted on when it is drawn below.
        QPainter(&picture).fillRect(0, 0, 10, 20, Qt::red);
        QImage shown(20, 20, QImage::Format_RGB32);
        shown.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished before pixels are read
            // from the image.
            QPainter painter(&shown);
            paintHeroPicture(painter, QRectF(0, 0, 20, 20), picture, centred ? HeroAnchor::centre : HeroAnchor::top);
        }
        // Rows 2 and 17 lie well away from the colour seam at row 10, so blending from the scaling
        // cannot reach them. Centred, they are scaled rows 32 and 47, red and blue.
        QCOMPARE(shown.pixelColor(10, 2), top);
        QCOMPARE(shown.pixelColor(10, 17), bottom);
    }
};

LECTORIO_TEST(HeroPictureFileTest)
LECTORIO_TEST(HeroPictureAnchorTest)

#include "hero_picture_test.moc"
