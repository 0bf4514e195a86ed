/*
 * Checks two ways of drawing straight into pixels: MaxCoverageLayer, where crossing lines keep the
 * strongest coverage instead of adding up, and the disc functions fillDisc and blendDisc. A layer
 * gathers its lines and hands out a picture through image(), while the disc functions change the
 * QImage they are given, so the order of the calls decides what ends on top. Alpha and
 * premultiplied colour are compared with values worked out by hand, and the disc's rim also with
 * QPainter's antialiasing.
 */
#include "features/topic_orbit/presentation/widgets/disc_layer.h"
#include "features/topic_orbit/presentation/widgets/max_coverage_layer.h"
#include "support/test_registry.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace lectorio;

namespace {

// Gives the covered area in pixels: an opaque pixel adds 1 and a half covered one about 0.5. This
// lets a disc be compared with πr².
double alphaSum(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

} // namespace

class CloudRasterizersTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLineKeepsItsOpacityWhereItCrossesAnother()
    {
        // At 30.5 a line runs through the middle of pixel row 30 and covers it fully, so its alpha
        // is 0.4 × 255 = 102. All three lines meet at (30, 30) and it must still be 102; laying
        // them over each other would give 1 − 0.6³, about 200.
        MaxCoverageLayer layer(QRect(0, 0, 60, 60), 1.0, QColor(20, 40, 60));
        layer.line(QLineF(0, 30.5, 60, 30.5), 0.4);
        layer.line(QLineF(30.5, 0, 30.5, 60), 0.4);
        layer.line(QLineF(0, 0, 60, 60), 0.4);
        const QImage image = layer.image();
        const int single = qAlpha(image.pixel(10, 30));
        QCOMPARE(single, 102);
        QCOMPARE(qAlpha(image.pixel(30, 30)), single);
        QCOMPARE(qAlpha(image.pixel(30, 10)), single);
        // The colour is premultiplied: red 20 at alpha 102.
        QCOMPARE(qRed(image.pixel(10, 30)), 8);
        QCOMPARE(qAlpha(image.pixel(10, 5)), 0);
    }

    void aLineBetweenPixelRowsSharesItsCoverage()
    {
        // y = 10.0 is the border between rows 9 and 10, so each gets half of the line: 127.5,
        // which may round either way.
        MaxCoverageLayer layer(QRect(0, 0, 20, 20), 1.0, Qt::black);
        layer.line(QLineF(0, 10.0, 20, 10.0), 1.0);
        const QImage image = layer.image();
        QVERIFY(std::abs(qAlpha(image.pixel(5, 9)) - 128) <= 1);
        QVERIFY(std::abs(qAlpha(image.pixel(5, 10)) - 128) <= 1);
    }

    void linesOutsideOrBrokenDrawNothing()
    {
        // The layer starts at (100, 100) with two pixels per unit, so its 40 units make 80 pixels
        // and the point (120, 120) falls on pixel (40, 40).
        MaxCoverageLayer layer(QRect(100, 100, 40, 40), 2.0, Qt::black);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        layer.line(QLineF(0, 0, 90, 90), 1.0);
        layer.line(QLineF(nan, 120, 130, 120), 1.0);
        // Two billion units long, yet only 40 of them lie in the layer. The line has to be cut to
        // the layer before it is drawn, or the walk along it would take far too long.
        layer.line(QLineF(-1e9, 120, 1e9, 121), 1.0);
        layer.line(QLineF(120, -1e9, 121, 1e9), 1.0);
        const QImage image = layer.image();
        QCOMPARE(image.size(), QSize(80, 80));
        QCOMPARE(image.devicePixelRatio(), 2.0);
        // The two long lines cross the layer; the others leave it empty.
        QVERIFY(qAlpha(image.pixel(40, 40)) > 0);
        QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
    }

    // Translucent discs lay over what is there: alone at their alpha, where
    // two overlap at 1 − (1 − a)², over an opaque ground its mix.
    void translucentDiscsDarkenWhereTheyOverlap()
    {
        // The centres are 20 apart with radius 14. Pixel 20 lies in the first disc only, 0.13 ×
        // 255 = 33, and pixel 40 in both, (1 − 0.87²) × 255 = 62.
        QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QRgb colour = qRgb(200, 100, 50);
        blendDisc(image, QPointF(30, 20), 14, colour, 0.13);
        blendDisc(image, QPointF(50, 20), 14, colour, 0.13);
        QVERIFY(std::abs(qAlpha(image.pixel(20, 20)) - 33) <= 1);
        QVERIFY(std::abs(qAlpha(image.pixel(40, 20)) - 62) <= 1);
        QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
        // Premultiplied: red 200 at alpha 33.
        QVERIFY(std::abs(qRed(image.pixel(20, 20)) - 26) <= 1);

        QImage ground(20, 20, QImage::Format_ARGB32_Premultiplied);
        ground.fill(qRgb(0, 0, 255));
        blendDisc(ground, QPointF(10, 10), 8, qRgb(255, 0, 0), 0.5);
        const QRgb mixed = ground.pixel(10, 10);
        QCOMPARE(qAlpha(mixed), 255);
        QVERIFY(std::abs(qRed(mixed) - 128) <= 1 && std::abs(qBlue(mixed) - 127) <= 1);
    }

    void aDiscCoversItsAreaWithASoftRim()
    {
        QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QRgb colour = qRgb(200, 100, 50);
        // The centre is off the pixel grid on purpose, so the rim is uneven. The expected area is
        // π × 17.2², about 929 pixels.
        fillDisc(image, QPointF(40.3, 39.6), 17.2, colour);
        QCOMPARE(image.pixel(40, 40), colour);
        QVERIFY(std::abs(alphaSum(image) - std::numbers::pi * 17.2 * 17.2) < 6);
        // Row 40 crosses the edge twice, near x = 23.1 and x = 57.5. A rim one pixel wide leaves
        // one partly covered pixel at each crossing.
        int rim = 0;
        for (int x = 0; x < 80; ++x)
            if (const int a = qAlpha(image.pixel(x, 40)); a > 0 && a < 255)
                ++rim;
        QCOMPARE(rim, 2);
        // As a painter's antialiased ellipse covers it, within a little at the rim.
        QImage painted(80, 80, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(colour));
        painter.drawEllipse(QPointF(40.3, 39.6), 17.2, 17.2);
        painter.end();
        int worst = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                worst = std::max(worst, std::abs(qAlpha(image.pixel(x, y)) - qAlpha(painted.pixel(x, y))));
        QVERIFY2(worst <= 40, qPrintable(QString::number(worst)));
    }

    void aNearerDiscCoversAFarOneAndDiscsOffTheImageAreCut()
    {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // fillDisc replaces what is there, so the far disc has to be drawn before the near one.
        // Pixel (20, 12) is about 7.5 from the centre: outside the radius of 6, inside that of 10.
        fillDisc(image, QPointF(20, 20), 10, qRgb(255, 0, 0));
        fillDisc(image, QPointF(20, 20), 6, qRgb(0, 0, 255));
        QCOMPARE(image.pixel(20, 20), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(20, 12), qRgb(255, 0, 0));
        // The centre is outside the image, but pixel (0, 39) is about 7.8 away and within the
        // radius of 12, so the visible part is still drawn. The radii 0 and −3 must draw nothing,
        // which leaves the middle blue.
        fillDisc(image, QPointF(-5, 45), 12, qRgb(0, 255, 0));
        fillDisc(image, QPointF(20, 20), 0, qRgb(0, 255, 0));
        fillDisc(image, QPointF(20, 20), -3, qRgb(0, 255, 0));
        QCOMPARE(image.pixel(0, 39), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(20, 20), qRgb(0, 0, 255));
    }
};

LECTORIO_TEST(CloudRasterizersTest)
#include "cloud_rasterizers_test.moc"
