#include "services/bible/masoretic_versification.h"
#include "services/bible/psalm_versification.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class VersificationTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toVulgate_data()
    {
        QTest::addColumn<int>("psalm");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("span");
        QTest::newRow("23:1") << 23 << 1 << "22:1";
        QTest::newRow("10:1") << 10 << 1 << "9:22";
        QTest::newRow("10:18") << 10 << 18 << "9:39";
        QTest::newRow("9:1") << 9 << 1 << "9:2";
        QTest::newRow("115:1") << 115 << 1 << "113:9";
        QTest::newRow("114:1") << 114 << 1 << "113:1";
        QTest::newRow("116:9") << 116 << 9 << "114:9";
        QTest::newRow("116:10") << 116 << 10 << "115:1";
        QTest::newRow("147:11") << 147 << 11 << "146:11";
        QTest::newRow("147:12") << 147 << 12 << "147:1";
        QTest::newRow("148:1") << 148 << 1 << "148:1";
        QTest::newRow("150:6") << 150 << 6 << "150:5";
        QTest::newRow("151:1") << 151 << 1 << "151:1";
        QTest::newRow("0:1") << 0 << 1 << "0:1";
        QTest::newRow("13:5") << 13 << 5 << "12:6";
        QTest::newRow("13:6") << 13 << 6 << "12:6";
        QTest::newRow("4:8 exception") << 4 << 8 << "4:9-10";
        QTest::newRow("51:3 offset 2") << 51 << 3 << "50:5";
    }

    void toVulgate()
    {
        QFETCH(int, psalm);
        QFETCH(int, verse);
        QFETCH(QString, span);
        QCOMPARE(PsalmVersification::toVulgate(psalm, verse).toString(), span);
    }

    void ranges()
    {
        QCOMPARE(PsalmVersification::toVulgateRange(115, 1, 18).toString(), QStringLiteral("113:9-26"));
        QCOMPARE(PsalmVersification::toVulgateRange(116, 8, 12).toString(), QStringLiteral("114:8"));
        QCOMPARE(PsalmVersification::toVulgateRange(23, 1, 3), (PsalmSpan{22, 1, 3}));
    }

    void resolveOnlyWhenNumberingDiffers()
    {
        QCOMPARE(PsalmVersification::resolve("psalms", 1, "vulgate", 6, 1), std::nullopt);
        QCOMPARE(PsalmVersification::resolve("psalms", 23, "kjv", 3, 1), std::nullopt);
        QCOMPARE(PsalmVersification::resolve("psalms", 23, "VULGATE", 3, 1), (PsalmSpan{22, 1, 3}));
        QCOMPARE(PsalmVersification::resolve("proverbs", 23, "vulgate", 3, 1), std::nullopt);
        QVERIFY(!PsalmVersification::usesVulgatePsalms("not-a-translation"));
    }

    void citation()
    {
        QCOMPARE(PsalmVersification::citationFor("Psalm 23:1-3", {22, 1, 3}), QStringLiteral("Psalm 22:1-3"));
        QCOMPARE(PsalmVersification::citationFor("23:1", {22, 1, 1}), QStringLiteral("22:1"));
        QCOMPARE(PsalmVersification::citationFor("", {22, 1, 1}), QStringLiteral("22:1"));
    }

    void spanHashAndEquality()
    {
        const PsalmSpan a{22, 1, 3};
        QCOMPARE(qHash(a), qHash(PsalmSpan{22, 1, 3}));
        QVERIFY(a != (PsalmSpan{22, 1, 4}));
    }

    void toCanonical_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QList<CanonicalVerse>>("expected");
        using V = QList<CanonicalVerse>;
        QTest::newRow("ps 51:1") << "psalms" << 51 << 1 << V{{51, 1}};
        QTest::newRow("ps 51:2") << "psalms" << 51 << 2 << V{{51, 1}};
        QTest::newRow("ps 51:3") << "psalms" << 51 << 3 << V{{51, 1}};
        QTest::newRow("ps 51:21") << "psalms" << 51 << 21 << V{{51, 19}};
        QTest::newRow("ps 13:6 split") << "psalms" << 13 << 6 << V{{13, 5}, {13, 6}};
        QTest::newRow("1ki 18:34 split") << "1-kings" << 18 << 34 << V{{18, 33}, {18, 34}};
        QTest::newRow("isa 63:19 split") << "isaiah" << 63 << 19 << V{{63, 19}, {64, 1}};
        QTest::newRow("joel 4:5") << "joel" << 4 << 5 << V{{3, 5}};
        QTest::newRow("mal 3:19") << "malachi" << 3 << 19 << V{{4, 1}};
        QTest::newRow("mal 3:18") << "malachi" << 3 << 18 << V{{3, 18}};
        QTest::newRow("gen 32:1") << "genesis" << 32 << 1 << V{{31, 55}};
        QTest::newRow("Genesis not lower case") << "Genesis" << 32 << 1 << V{{32, 1}};
        QTest::newRow("1ch 6:1") << "1-chronicles" << 6 << 1 << V{{6, 16}};
    }

    void toCanonical()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QList<CanonicalVerse>, expected);
        const auto got = MasoreticVersification::toCanonical(book, chapter, verse);
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].chapter, expected[i].chapter);
            QCOMPARE(got[i].verse, expected[i].verse);
        }
    }

    void masoreticTranslations()
    {
        QVERIFY(MasoreticVersification::usesMasoreticNumbering("WLC"));
        QVERIFY(MasoreticVersification::usesMasoreticNumbering("aleppo"));
        QVERIFY(!MasoreticVersification::usesMasoreticNumbering("kjv"));
    }
};

LECTORIO_TEST(VersificationTest)
#include "versification_test.moc"
