#include "features/commentaries/application/commentary_portrait_source.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QFile>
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
        qputenv("LECTORIO_DOCUMENTS_DIR", documents.path().toUtf8());
        const auto touch = [](const QString &path) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        const QString inData = qEnvironmentVariable("LECTORIO_DATA_DIR") + QStringLiteral("/spurgeon.png");
        const QString inDocuments = documents.filePath(QStringLiteral("henry.png"));
        const QString outside = elsewhere.filePath(QStringLiteral("x.png"));
        touch(inData);
        touch(inDocuments);
        touch(outside);
        const QString link = documents.filePath(QStringLiteral("link.png"));
        QVERIFY(QFile::link(outside, link));

        QCOMPARE(commentaryPortraitSource(QStringLiteral("assets/portraits/a.png")),
                 (CommentaryPortraitSource{PortraitKind::asset, QStringLiteral("assets/portraits/a.png")}));
        QCOMPARE(commentaryPortraitSource(QStringLiteral("assets/../secret")).kind, PortraitKind::placeholder);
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
};

LECTORIO_TEST(CommentaryPortraitSourceTest)
#include "commentary_portrait_source_test.moc"
