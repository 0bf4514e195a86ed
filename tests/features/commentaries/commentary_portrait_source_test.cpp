/*
 * Checks which portrait names may be loaded and what loading gives back. The first test classifies
 * a name as asset, network, file or placeholder, using temporary data and documents folders
 * announced through environment variables. The second sends unusual files through the loader and
 * expects one null image for each, then loads an ordinary file for contrast.
 */
#include "features/commentaries/application/commentary_portrait_source.h"
#include "features/commentaries/presentation/widgets/commentary_portrait.h"
#include "support/file_bytes.h"
#include "support/image_bytes.h"
#include "support/odd_data_file.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using PortraitKind = CommentaryPortraitSource::Kind;

class CommentaryPortraitSourceTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsOnlyWhatThePortraitMayName()
    {
        test::TempDataDir data;
        QTemporaryDir documents;
        QTemporaryDir elsewhere;
        const QByteArray previous = qgetenv("LECTORIO_DOCUMENTS_DIR");
        // Set before any name is classified, because local paths are judged against this folder
        // and the data folder. The earlier value is kept and written back at the end, since the
        // environment is shared by the whole process.
        qputenv("LECTORIO_DOCUMENTS_DIR", documents.path().toUtf8());
        const auto touch = [](const QString &path) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        const QString inData = qEnvironmentVariable("LECTORIO_DATA_DIR") + QStringLiteral("/spurgeon.png");
        const QString inDocuments = documents.filePath(QStringLiteral("henry.png"));
        const QString outside = elsewhere.filePath(QStringLiteral("x.png"));
        // The files really exist, so a refusal below is due to where they are and not to their
        // absence.
        touch(inData);
        touch(inDocuments);
        touch(outside);
        const QString link = documents.filePath(QStringLiteral("link.png"));
        // The link lies in the documents folder but points outside it. Comparing path prefixes
        // alone would accept it, so it is refused only if the target is resolved.
        QVERIFY(QFile::link(outside, link));

        QCOMPARE(commentaryPortraitSource(QStringLiteral("assets/portraits/a.png")),
                 (CommentaryPortraitSource{PortraitKind::asset, QStringLiteral("assets/portraits/a.png")}));
        // Starting with "assets/" is not enough: a ".." step makes the name a placeholder.
        QCOMPARE(commentaryPortraitSource(QStringLiteral("assets/../secret")).kind, PortraitKind::placeholder);
        // Surrounding spaces are trimmed before the name is classified, and the stored value is
        // the trimmed one.
        QCOMPARE(commentaryPortraitSource(QStringLiteral(" https://example.org/p.jpg ")),
                 (CommentaryPortraitSource{PortraitKind::network, QStringLiteral("https://example.org/p.jpg")}));
        QCOMPARE(commentaryPortraitSource(inData).kind, PortraitKind::file);
        QCOMPARE(commentaryPortraitSource(inDocuments).kind, PortraitKind::file);
        for (const QString &refused : {outside, link, QStringLiteral("file://") + inData, QStringLiteral("\\\\host\\share\\p.png"),
                                       QStringLiteral("//host/share/p.png"), QStringLiteral("portraits/p.png"),
                                       QStringLiteral("ftp://example.org/p.png"), QString()})
            QVERIFY2(commentaryPortraitSource(refused).kind == PortraitKind::placeholder, qPrintable(refused));
        qputenv("LECTORIO_DOCUMENTS_DIR", previous);
    }

    // A portrait file of the data folder that is no portrait-sized regular file shows the
    // placeholder; a FIFO is never waited on.
    void aPortraitThatIsNoRegularFileShowsThePlaceholder_data() { test::addOddDataFileRows(kMaxPortraitFileBytes); }
    void aPortraitThatIsNoRegularFileShowsThePlaceholder()
    {
        QFETCH(test::OddDataFile, kind);
        test::TempDataDir data;
        const QString path = qEnvironmentVariable("LECTORIO_DATA_DIR") + QStringLiteral("/portraits/calvin.png");
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QList<QImage> shown;
        {
            // The odd file exists in the form under test while this object lives, so the load
            // takes place inside the same block.
            const test::OddDataFileAt odd(kind, path, kMaxPortraitFileBytes, test::encodedImage(picture));
            QVERIFY(odd.made());
            loadCommentaryPortrait(nullptr, path, [&](const QImage &image) { shown.push_back(image); });
        }
        // Compared without running the event loop, so the callback must have been called before
        // the loader returned, and exactly once. Failure arrives as a null image, not as a missing
        // call.
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().isNull());
        QVERIFY(QFileInfo::exists(path));
        // The same picture as a file is shown.
        const QString kept = qEnvironmentVariable("LECTORIO_DATA_DIR") + QStringLiteral("/portraits/knox.png");
        // The same bytes at a normal path must decode, which shows that the null image came from
        // the kind of file and not from its contents.
        QVERIFY(test::writeFileBytes(kept, test::encodedImage(picture)));
        loadCommentaryPortrait(nullptr, kept, [&](const QImage &image) { shown.push_back(image); });
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last().pixelColor(0, 0), QColor(Qt::darkRed));
    }
};

LECTORIO_TEST(CommentaryPortraitSourceTest)
#include "commentary_portrait_source_test.moc"
