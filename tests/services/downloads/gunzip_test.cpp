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

    // A small file that unpacks to far more than any real item stops at
    // the bound, and never holds more than one step of it at a time.
    void unpackingStopsAtTheBound_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<bool>("fits");
        const QByteArray bomb = lectorio::test::gzipped(QByteArray(16 * 1024 * 1024, '\0'));
        QTest::newRow("16 MB of zeros, 1 MB bound") << bomb << qint64(1024 * 1024) << false;
        QTest::newRow("16 MB of zeros, 16 MB bound") << bomb << qint64(16 * 1024 * 1024) << true;
        QTest::newRow("two members past the bound")
            << lectorio::test::gzipped(QByteArray(600, 'a')) + lectorio::test::gzipped(QByteArray(600, 'b')) << qint64(1000) << false;
    }
    void unpackingStopsAtTheBound()
    {
        QFETCH(QByteArray, data);
        QFETCH(qint64, bound);
        QFETCH(bool, fits);
        qint64 total = 0;
        qsizetype largestStep = 0;
        GzipInflater inflater(bound, [&](const QByteArray &plain) {
            total += plain.size();
            largestStep = std::max(largestStep, plain.size());
        });
        // Fed as a download arrives.
        const auto feedAll = [&] {
            for (qsizetype at = 0; at < data.size(); at += 4096)
                inflater.feed(data.mid(at, 4096));
            inflater.finish();
        };
        if (fits) {
            feedAll();
            QCOMPARE(total, bound);
        } else {
            QVERIFY_THROWS_EXCEPTION(GzipTooLarge, feedAll());
            QVERIFY(total <= bound);
            QVERIFY_THROWS_EXCEPTION(GzipTooLarge, (void)gunzip(data, bound));
        }
        QVERIFY(largestStep <= 64 * 1024);
    }
};

LECTORIO_TEST(GunzipTest)
#include "gunzip_test.moc"
