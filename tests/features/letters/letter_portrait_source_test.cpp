// Which portrait values of the catalogue are read: web addresses and files
// inside the documents folder only; anything else shows the letter mark.

#include "features/letters/application/letter_portrait_source.h"
#include "features/letters/letters_env.h"
#include "features/letters/presentation/widgets/letter_author_avatar.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class LetterPortraitSourceTest final : public QObject {
    Q_OBJECT
private slots:
    void onlyWebAddressesAndOwnFilesAreRead()
    {
        LettersEnv env;
        using Kind = LetterPortraitSource::Kind;
        QCOMPARE(letterPortraitSource(QStringLiteral("https://example.org/a.png")).kind, Kind::network);
        QCOMPARE(letterPortraitSource(QStringLiteral("http://example.org/a.png")).kind, Kind::network);
        for (const char *refused : {"httpfoo", "http:/etc/hosts", "file:///etc/hosts", "/etc/hosts", "relative/a.png",
                                    "//host/share/a.png", ""})
            QCOMPARE(letterPortraitSource(QString::fromLatin1(refused)).kind, Kind::letterMark);
        QCOMPARE(letterPortraitSource(std::nullopt).kind, Kind::letterMark);

        const QString own = env.documentsPath(QStringLiteral("letters/portraits/calvin.png"));
        QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
        QFile file(own);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png");
        file.close();
        QCOMPARE(letterPortraitSource(own).kind, Kind::file);
        // A way out of the documents folder is refused.
        QCOMPARE(letterPortraitSource(env.documentsPath(QStringLiteral("../../../../etc/hosts"))).kind, Kind::letterMark);
    }

    // The small avatar of other pages keeps to the same rule.
    void theAvatarReadsOnlyItsOwnFiles()
    {
        LettersEnv env;
        const QString own = env.documentsPath(QStringLiteral("letters/portraits/luther.png"));
        QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(own));
        QVERIFY(LetterAuthorAvatar(own, Qt::blue, 40, true).showsPortrait());
        const QString outside = QDir::temp().filePath(QStringLiteral("lectorio-avatar-outside.png"));
        QVERIFY(picture.save(outside));
        QVERIFY(!LetterAuthorAvatar(outside, Qt::blue, 40, true).showsPortrait());
        QVERIFY(!LetterAuthorAvatar(QStringLiteral("file://") + outside, Qt::blue, 40, true).showsPortrait());
        QFile::remove(outside);
    }

    // A close crop keeps the top of the picture in view and zooms about it; no focus covers from the centre.
    void theCoverKeepsTheFocusInView()
    {
        // Left half red, right half blue; a band of green across the top tenth.
        QImage picture(100, 200, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 200; ++y)
            for (int x = 50; x < 100; ++x)
                picture.setPixelColor(x, y, Qt::blue);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x)
                picture.setPixelColor(x, y, Qt::green);

        const QImage centred = letterPortraitCover(picture, 40, LetterPortraitFocus{});
        QCOMPARE(centred.size(), QSize(40, 40));
        QCOMPARE(centred.pixelColor(2, 2), QColor(Qt::red)); // the middle of the picture, no top band
        QCOMPARE(centred.pixelColor(37, 37), QColor(Qt::blue));

        const QImage close = letterPortraitCover(picture, 40, LetterPortraitFocus{.alignment = {0.5, 0.0}, .scale = 3.1});
        QCOMPARE(close.size(), QSize(40, 40));
        QCOMPARE(close.pixelColor(20, 5), QColor(Qt::green)); // the top band stays in view
        // Zoomed 3.1 times about the top centre: the band runs a quarter down, the halves meet mid-square.
        QCOMPARE(close.pixelColor(5, 18), QColor(Qt::green));
        QCOMPARE(close.pixelColor(5, 32), QColor(Qt::red));
        QCOMPARE(close.pixelColor(35, 32), QColor(Qt::blue));
    }
};

LECTORIO_TEST(LetterPortraitSourceTest)

#include "letter_portrait_source_test.moc"
