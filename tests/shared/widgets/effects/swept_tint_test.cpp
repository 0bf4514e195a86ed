/*
 * Checks SweptPixels against a plain calculation made here one pixel at a time with byteMul and
 * sourceOver, and checks that the part within() cuts out tints its pixels just as the whole does.
 * The first test feeds the same random pixels to a SweptPixels and to a simple list, then tints at
 * three turns and compares. Both tests fill the picture with a marker colour beforehand, so that a
 * write outside the added pixels shows up as well as a wrong tint.
 */
#include "shared/widgets/effects/swept_tint.h"
#include "support/test_registry.h"
#include "utils/premultiplied_pixel.h"

#include <QRandomGenerator>
#include <QTest>

using namespace lectorio;

namespace {

// A premultiplied colour: no channel above its alpha.
QRgb premultipliedColour(QRandomGenerator &random)
{
    const int alpha = random.bounded(256);
    // The bound of bounded() is exclusive, so alpha + 1 lets a channel reach its alpha but not
    // pass it.
    const auto channel = [&] { return alpha == 0 ? 0 : random.bounded(alpha + 1); };
    return qRgba(channel(), channel(), channel(), alpha);
}

// Coverage, with the bare and full values a ring's edges and middle hold.
quint8 someCoverage(QRandomGenerator &random)
{
    // One pick in six gives 0 and one gives 255; an even draw over the bytes would give each only
    // once in 256.
    const int pick = random.bounded(6);
    return pick == 0 ? 0 : pick == 1 ? 255 : quint8(random.bounded(256));
}

} // namespace

class SweptTintTest final : public QObject {
    Q_OBJECT

private slots:
    // Every pixel of every run gets the glow, the outline over it and the
    // ring over both, blended as a pixel alone would be, however long its run
    // and wherever the turn sends its place on the sweep.
    void eachPixelIsTintedAsAlone_data()
    {
        QTest::addColumn<QList<int>>("runs");
        QTest::addColumn<bool>("ring");
        QTest::newRow("glow, short runs") << QList<int>{1, 3, 7} << false;
        QTest::newRow("glow, runs about eight") << QList<int>{8, 9, 15, 16, 17} << false;
        QTest::newRow("glow, a long row") << QList<int>{203} << false;
        QTest::newRow("ring, short runs") << QList<int>{1, 2, 5, 7} << true;
        QTest::newRow("ring, runs about eight") << QList<int>{8, 9, 16, 23} << true;
        QTest::newRow("ring, a long row") << QList<int>{131} << true;
    }

    void eachPixelIsTintedAsAlone()
    {
        QFETCH(QList<int>, runs);
        QFETCH(bool, ring);
        // The fixed seed gives a row the same pixels on each run, so a failure can be repeated.
        QRandomGenerator random(7);
        std::vector<QRgb> soft(kSweepSteps);
        std::vector<QRgb> sweep(kSweepSteps);
        for (int i = 0; i < kSweepSteps; ++i) {
            soft[size_t(i)] = premultipliedColour(random);
            sweep[size_t(i)] = premultipliedColour(random);
        }
        struct Pixel {
            quint32 offset;
            quint16 place;
            quint8 glow;
            quint8 ring;
            QRgb outline;
        };
        std::vector<Pixel> pixels;
        SweptPixels swept;
        // Starting past 0 leaves pixels before the first run that must keep the marker.
        quint32 offset = 5;
        for (const int length : runs) {
            // The offset goes on with the loop, so a run's pixels are neighbours. Runs of 1, 3 and
            // 7 take offsets 5, 9 to 11 and 15 to 21.
            for (int i = 0; i < length; ++i, ++offset) {
                const Pixel pixel{offset, quint16(random.bounded(65536)), someCoverage(random), someCoverage(random),
                                  random.bounded(3) == 0 ? 0 : premultipliedColour(random)};
                pixels.push_back(pixel);
                if (ring)
                    swept.addRing(pixel.offset, pixel.place, pixel.glow, pixel.ring, pixel.outline);
                else
                    swept.addGlow(pixel.offset, pixel.place, pixel.glow);
            }
            offset += 3; // a gap between runs, left as it was
        }
        QCOMPARE(swept.size(), pixels.size());

        // With no turn no place wraps; at 65535 each place but 0 does.
        for (const quint16 turn : {quint16(0), quint16(40000), quint16(65535)}) {
            // The offset is already 3 past the last run, so 11 marker pixels follow it.
            std::vector<QRgb> picture(offset + 8, 0xdeadbeef);
            swept.tint(picture.data(), soft.data(), sweep.data(), turn);
            std::vector<QRgb> expected(offset + 8, 0xdeadbeef);
            for (const Pixel &pixel : pixels) {
                // The sum is an int and is wrapped only by the modulo. Place 60000 at turn 40000
                // gives 100000, then 34464, a step just over half way along the sweep.
                const int step = ((pixel.place + turn) % 65536) * kSweepSteps / 65536;
                // The marker plays no part in the expected colour: a tinted pixel replaces what
                // the picture held.
                QRgb colour = byteMul(soft[size_t(step)], pixel.glow);
                if (ring)
                    colour = sourceOver(byteMul(sweep[size_t(step)], pixel.ring), sourceOver(pixel.outline, colour));
                expected[pixel.offset] = colour;
            }
            for (size_t i = 0; i < picture.size(); ++i)
                QVERIFY2(picture[i] == expected[i], qPrintable(QStringLiteral("pixel %1 at turn %2: %3 against %4")
                                                                   .arg(i)
                                                                   .arg(turn)
                                                                   .arg(picture[i], 8, 16, QLatin1Char('0'))
                                                                   .arg(expected[i], 8, 16, QLatin1Char('0'))));
        }
    }

    // The pixels within an area are tinted as before, and no others.
    void thoseWithinAnAreaAreTintedAsBefore()
    {
        constexpr quint32 width = 12;
        // One run will cover offsets 8 to 47. Its places wrap past 65535 from offset 44 on, where
        // 44 * 1500 is 66000.
        SweptPixels swept;
        // A ring's pixels on rows 0 to 3, a run going on from one row's end to the next row's start.
        for (quint32 offset = 8; offset < 4 * width; ++offset)
            swept.addRing(offset, quint16(offset * 1500), quint8(offset * 5), quint8(200 - offset), qRgba(10, 20, 30, 60));
        // Columns 2 to 10 of rows 1 and 2, which are offsets 14 to 22 and 26 to 34. The ring
        // covers them all, so exactly 18 pixels must remain.
        const QRect area(2, 1, 9, 2);
        const SweptPixels within = swept.within(area, width);
        QCOMPARE(within.size(), size_t(area.width() * area.height()));
        std::vector<QRgb> soft(kSweepSteps, qRgba(40, 0, 80, 128));
        std::vector<QRgb> sweep(kSweepSteps);
        // The sweep's colour changes from each step to the next, so a pixel kept with the wrong
        // place would show.
        for (int i = 0; i < kSweepSteps; ++i)
            sweep[size_t(i)] = qRgba(i % 256, 255 - i % 256, 0, 255);
        std::vector<QRgb> all(4 * width, 0xdeadbeef);
        std::vector<QRgb> some(4 * width, 0xdeadbeef);
        swept.tint(all.data(), soft.data(), sweep.data(), 3000);
        within.tint(some.data(), soft.data(), sweep.data(), 3000);
        for (quint32 i = 0; i < some.size(); ++i) {
            // Offset 14 is column 2 of row 1, inside; offset 23 is column 11 of the same row,
            // outside.
            const bool inside = area.contains(int(i % width), int(i / width));
            QCOMPARE(some[i], inside ? all[i] : QRgb(0xdeadbeef));
        }
    }
};

LECTORIO_TEST(SweptTintTest)
#include "swept_tint_test.moc"
