/*
 * Checks the text formatDownloadSize gives for byte counts at and around the unit borders, with
 * units of 1024: kilobytes and gigabytes to one decimal, megabytes to none. One more test
 * contrasts it with formatByteSize.
 */
#include "support/test_registry.h"
#include "utils/byte_size.h"
#include "utils/download_size.h"

#include <QTest>

using namespace lectorio;

class DownloadSizeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatsAtTheUnitEdges_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("negative") << qint64(-5) << "-5 B";
        QTest::newRow("below a kilobyte") << qint64(1023) << "1023 B";
        QTest::newRow("one kilobyte") << qint64(1024) << "1.0 KB";
        QTest::newRow("half rounds up") << qint64(1536) << "1.5 KB";
        // The unit is chosen from the bytes before rounding: 1048575 / 1024 is 1023.999, shown as
        // 1024.0 KB and not as 1 MB.
        QTest::newRow("last kilobyte count") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("one megabyte") << qint64(1048576) << "1 MB";
        // 1572864 bytes are exactly 1.5 MB, and the half goes up to 2.
        QTest::newRow("megabytes rounded") << qint64(1572864) << "2 MB";
        QTest::newRow("last megabyte count") << qint64(1073741823) << "1024 MB";
        QTest::newRow("one gigabyte") << qint64(1073741824) << "1.0 GB";
        QTest::newRow("audio Bible") << qint64(1288490189) << "1.2 GB";
    }
    void formatsAtTheUnitEdges()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(formatDownloadSize(bytes), expected);
    }

    // The library's own formatter keeps its decimal megabytes.
    void differsFromTheByteSizeFormatterInMegabytes()
    {
        QCOMPARE(formatDownloadSize(5 * 1048576), QStringLiteral("5 MB"));
        QCOMPARE(formatByteSize(5 * 1048576), QStringLiteral("5.0 MB"));
    }
};

LECTORIO_TEST(DownloadSizeTest)
#include "download_size_test.moc"
