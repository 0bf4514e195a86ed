#include "services/downloads/gunzip_io.h"
#include "support/test_registry.h"

#include <QTest>

#include <zlib.h>

using namespace lectorio;

namespace {

QByteArray gzip(const QByteArray &plain)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(plain.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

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
        QCOMPARE(gunzip(gzip(plain)), plain);
    }

    void joinsMembers() { QCOMPARE(gunzip(gzip("first ") + gzip("second")), QByteArray("first second")); }

    void malformedDataThrows_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("plain text") << QByteArray("{\"id\": 1}");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << gzip(QByteArray(5000, 'a')).left(20);
        QByteArray corrupt = gzip("some text to corrupt in the middle");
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
