#include "services/downloads/gunzip_io.h"
#include "support/gzip_bytes.h"
#include "support/test_registry.h"

#include <QTest>


using namespace lectorio;


class GunzipTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrips_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray(R"({"id": "ruth"})");
        QByteArray large;
        for (int i = 0; i < 40000; ++i)
            large += QByteArray::number(i * 7919 % 10007) + ' ';
        QTest::newRow("larger than one buffer") << large;
    }

    void roundTrips()
    {
        QFETCH(QByteArray, plain);
        QCOMPARE(gunzip(lectorio::test::gzipped(plain)), plain);
    }

    void joinsMembers() { QCOMPARE(gunzip(lectorio::test::gzipped("first ") + lectorio::test::gzipped("second")), QByteArray("first second")); }

    void malformedDataThrows_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("plain text") << QByteArray("{\"id\": 1}");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << lectorio::test::gzipped(QByteArray(5000, 'a')).left(20);
        QByteArray corrupt = lectorio::test::gzipped("some text to corrupt in the middle");
        corrupt[12] = char(corrupt[12] ^ 0x5A);
        QTest::newRow("corrupt") << corrupt;
    }

    void malformedDataThrows()
    {
        QFETCH(QByteArray, data);
        QVERIFY_THROWS_EXCEPTION(GzipFormatError, (void)gunzip(data));
    }
};

LECTORIO_TEST(GunzipTest)
#include "gunzip_test.moc"
