/*
 * Checks plain functions without a window or backend: the colour a tradition name maps to, the
 * order in which lists of traditions are put, and the wording of download sizes. The colour and
 * size tests are driven by tables. Qt Test runs the slot once for each row its _data partner adds,
 * and QFETCH reads the columns by name.
 */
#include "constants/letter_traditions.h"
#include "features/letters/application/letter_download_sizes.h"
#include "support/test_registry.h"
#include "theme/tradition_colors.h"

#include <QTest>

using namespace lectorio;

class LetterTraditionsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void traditionColours_data()
    {
        QTest::addColumn<QString>("tradition");
        QTest::addColumn<QString>("colour");
        QTest::newRow("reformed") << "Reformed" << "#3b7dd8";
        QTest::newRow("capitals") << "REFORMED" << "#3b7dd8";
        // The blank is not trimmed, so this name misses the Reformed colour and gets #2da66f, as
        // the empty name does. Capitals alone make no difference.
        QTest::newRow("leading blank") << " reformed" << "#2da66f";
        QTest::newRow("roman catholic") << "Roman Catholic" << "#a0344b";
        QTest::newRow("catholic") << "Catholic" << "#a0344b";
        // Also #2da66f rather than the Catholic #a0344b, though isCatholicTradition accepts this
        // same name.
        QTest::newRow("anglo-catholic") << "Anglo-Catholic" << "#2da66f";
        QTest::newRow("lutheran") << "Lutheran" << "#c97a2f";
        QTest::newRow("anglican") << "Anglican" << "#0d7377";
        QTest::newRow("patristic") << "Patristic" << "#9a6b2d";
        QTest::newRow("african american") << "African American" << "#7a3fc9";
        QTest::newRow("african_american") << "african_american" << "#7a3fc9";
        QTest::newRow("orthodox") << "Orthodox" << "#5a5fa8";
        QTest::newRow("empty") << "" << "#2da66f";
    }

    void traditionColours()
    {
        QFETCH(QString, tradition);
        QFETCH(QString, colour);
        QCOMPARE(traditionColor(tradition).name(), colour);
        // QColor::name() gives only #rrggbb, so full opacity needs a check of its own.
        QCOMPARE(traditionColor(tradition).alpha(), 255);
    }

    void traditionOrder()
    {
        QCOMPARE(orderedTraditions({"Catholic", "Reformed", "Puritan", "Patristic"}),
                 QStringList({"Patristic", "Reformed", "Puritan", "Catholic"}));
        QCOMPARE(orderedTraditions({"Anglo-Catholic", "reformed", "Anglican", "Puritan"}),
                 QStringList({"Anglican", "reformed", "Puritan", "Anglo-Catholic"}));
        QVERIFY(isCatholicTradition(QStringLiteral("Anglo-Catholic")));
        QVERIFY(!isCatholicTradition(QStringLiteral("Reformed")));
        // Only the Catholic names move to the end; both groups keep the order they came in.
        QCOMPARE(catholicTraditionsLast({"Roman Catholic", "Lutheran", "Catholic", "Orthodox"}),
                 QStringList({"Lutheran", "Orthodox", "Roman Catholic", "Catholic"}));
    }

    void downloadSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0 KB";
        QTest::newRow("negative") << qint64(-5) << "0 KB";
        QTest::newRow("one byte") << qint64(1) << "0 KB";
        QTest::newRow("2,000") << qint64(2000) << "2 KB";
        QTest::newRow("50,000") << qint64(50000) << "49 KB";
        // A megabyte is 1,048,576 bytes here: a tenth of it is 104,857.6, and this is the first
        // whole count past that.
        QTest::newRow("104,858") << qint64(104858) << "0.1 MB";
        QTest::newRow("1,500,000") << qint64(1500000) << "1.4 MB";
        // 15,000,000 / 1,048,576 is about 14.3, shown without the decimal that "1.4 MB" keeps.
        QTest::newRow("15,000,000") << qint64(15000000) << "14 MB";
    }

    void downloadSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatLetterDownloadBytes(bytes), text);
    }

    void savedLettersSummaries()
    {
        QCOMPARE(savedLettersSummary(1, 2000), QStringLiteral("1 letter · 2 KB"));
        QCOMPARE(savedLettersSummary(2, 1500000), QStringLiteral("2 letters · 1.4 MB"));
    }
};

LECTORIO_TEST(LetterTraditionsTest)
#include "letter_traditions_test.moc"
