// A tint on a ground it nearly matches takes the palette's variant for it
// (darker on light grounds, lighter on dark ones) and then stands out; a
// tint that already stands out is kept as it is.

#include "support/test_registry.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QTest>

using namespace lectorio;

class TintOnTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTintStandsOutOnItsGround_data()
    {
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QColor>("expected");
        const QColor cloud(0xEC, 0xF0, 0xF1); // "The Father", "Adversary"
        const QColor peach(0xFF, 0xE9, 0xDC);
        const QColor night(0x1B, 0x28, 0x38);
        const QColor midnightBlue(0x2C, 0x3E, 0x50);
        const QColor red(0xC0, 0x39, 0x2B);
        QTest::newRow("pale on a light card: darker") << cloud << peach << lerpColor(cloud, Qt::black, 0.45);
        QTest::newRow("pale on a dark card: kept") << cloud << night << cloud;
        QTest::newRow("deep on a dark card: lighter") << midnightBlue << night << lerpColor(midnightBlue, Qt::white, 0.55);
        QTest::newRow("red on a light card: kept") << red << peach << red;
    }

    void aTintStandsOutOnItsGround()
    {
        QFETCH(QColor, tint);
        QFETCH(QColor, ground);
        QFETCH(QColor, expected);
        const QColor shown = tintOn(tint, ground);
        QCOMPARE(shown, expected);
        QVERIFY2(contrastRatio(shown, ground) >= 3.0, qPrintable(QString::number(contrastRatio(shown, ground))));
    }
};

LECTORIO_TEST(TintOnTest)
#include "tint_on_test.moc"
