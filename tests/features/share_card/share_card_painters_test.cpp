/*
 * Checks the painters behind the decorated card styles: stained glass, ornaments, border rules and
 * parchment. Where a painter exposes its geometry, the panes or spots are compared as numbers;
 * otherwise it draws into a transparent image and single pixels are read back. A second group of
 * tests counts drawings, through paints(), draws() and spotLayersMade(), to show that cached
 * layers are reused until something they depend on changes.
 */
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/share_card.h"
#include "features/share_card/presentation/styles/share_card_chi_rho.h"
#include "features/share_card/presentation/styles/share_card_glass.h"
#include "features/share_card/presentation/styles/share_card_illuminated.h"
#include "features/share_card/presentation/styles/share_card_ornaments.h"
#include "features/share_card/presentation/styles/share_card_parchment.h"
#include "features/share_card/presentation/styles/share_card_raster_cache.h"
#include "features/share_card/presentation/styles/share_card_stained.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace lectorio;

namespace {

const QSizeF kCard(360, 360);

// Callers look at paths and tones, not colours, so one fixed swatch will do.
QList<ShareCardGlassPane> glassPanes(int variant, QSizeF size = kCard)
{
    return ShareCardGlassPainter(shareCardSwatch(QStringLiteral("navy")), variant).panes(size);
}

QImage paintedBy(const ShareCardGroundPainter &painter, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents; without the fill the alpha checks would read garbage.
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    painter.paint(canvas, QSizeF(size));
    // Painting has to end before the image is returned, so that no painter is still active on it.
    canvas.end();
    return image;
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    // Any alpha above zero counts, so faint antialiased edge pixels are included.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

} // namespace

class ShareCardPaintersTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roseRingsAboveTheMiddle()
    {
        const QList<ShareCardGlassPane> panes = glassPanes(0);
        // Three rings of 18, 12 and 6 wedges, listed from the outside in.
        QCOMPARE(panes.size(), 18 + 12 + 6);
        for (const ShareCardGlassPane &pane : panes)
            QCOMPARE(QPointF(pane.path.elementAt(0)), QPointF(180, 0.42 * 360));
        // The outer ring's first wedge starts on the positive x axis at 0.62 of the longer side.
        QCOMPARE(QPointF(panes[0].path.elementAt(1)), QPointF(180 + 360 * 0.62, 0.42 * 360));
        // Tones climb in thirds and start over at the fourth wedge.
        QCOMPARE(panes[0].tone, 0.0);
        QCOMPARE(panes[1].tone, 1.0 / 3);
        QCOMPARE(panes[3].tone, 0.0);
        // Wedges of one ring turn clockwise: the first lies below the axis.
        QVERIFY(panes[0].path.boundingRect().bottom() > 0.42 * 360 + 1);
        // A small chip scales the rose with it.
        QCOMPARE(QPointF(glassPanes(0, QSizeF(40, 40))[0].path.elementAt(1)), QPointF(20 + 40 * 0.62, 0.42 * 40));
    }

    void lancetWindows()
    {
        const QList<ShareCardGlassPane> panes = glassPanes(1);
        QCOMPARE(panes.size(), 5);
        // Outer, middle and inner windows alternate in height: 0.16 of 360 starts at 57.6, 0.10 at
        // 36.
        const double tops[] = {0.16, 0.10, 0.16, 0.10, 0.16};
        for (int i = 0; i < 5; ++i) {
            const QRectF bounds = panes[i].path.boundingRect();
            QCOMPARE(bounds.top(), tops[i] * 360);
            // Each window has a fifth of the width, 72, less 3 on either side. Window 2 therefore
            // runs from 147 to 213, with a gap of 6 to its neighbour.
            QCOMPARE(bounds.left(), i * 72.0 + 3);
            QCOMPARE(bounds.right(), (i + 1) * 72.0 - 3);
            QCOMPARE(bounds.bottom(), 360.0);
            QCOMPARE(panes[i].tone, i / 5.0);
            // The arch: the top corners are cut, the bottom ones square.
            QVERIFY(!panes[i].path.contains(bounds.topLeft() + QPointF(1, 1)));
            // The sample lies half a pixel inside the corner, as a point exactly on the outline
            // may count as outside.
            QVERIFY(panes[i].path.contains(bounds.bottomLeft() + QPointF(0.5, -0.5)));
        }
    }

    void quatrefoilChevronAndDiamondTones()
    {
        const QList<ShareCardGlassPane> quatrefoil = glassPanes(2);
        // Centres 64 apart from -32 to 416 make 448 / 64 + 1 = 8 in each direction, so the pattern
        // also covers the card's edges.
        QCOMPARE(quatrefoil.size(), 8 * 8); // -32 to 416 both ways
        for (const ShareCardGlassPane &pane : quatrefoil)
            QVERIFY(pane.tone == 0.0 || qFuzzyCompare(pane.tone, 1.0 / 3) || qFuzzyCompare(pane.tone, 2.0 / 3));
        // The % operator would leave -64 here; lifted into the range 0 to 95 it is 32, a third of
        // 96.
        QCOMPARE(quatrefoil[0].tone, 32.0 / 96); // (-32 + -32) mod 96, taken non-negative

        const QList<ShareCardGlassPane> chevron = glassPanes(3);
        // 720 / 34 is a little over 21, so j runs from 0 to 21. Going to twice the height lets the
        // slanted bands cover the bottom too.
        QCOMPARE(chevron.size(), 22); // 34 × j below 720
        for (qsizetype j = 4; j < chevron.size(); ++j)
            QCOMPARE(chevron[j].tone, chevron[j - 4].tone);
        QVERIFY(chevron[1].tone != chevron[0].tone);
        // Band 2 starts at 2 × 34 = 68, and its peak rises 0.7 × 34 = 23.8 above that.
        QCOMPARE(chevron[2].path.elementAt(1).y, 68 - 23.8);

        const QList<ShareCardGlassPane> diamond = glassPanes(4);
        const int columns = 11; // -40 to 360 in steps of 40
        QCOMPARE(diamond.size() % columns, 0);
        for (qsizetype i = 0; i + 1 < diamond.size(); ++i) {
            // The last pane of a row and the first of the next follow each other in the list but
            // do not touch, so that pair is left out.
            if ((i + 1) % columns != 0)
                QVERIFY(diamond[i].tone != diamond[i + 1].tone);
            // Two rows down is the pane straight below, since the row between is offset. These two
            // meet at a corner and must differ as well.
            if (i + 2 * columns < diamond.size())
                QVERIFY(diamond[i].tone != diamond[i + 2 * columns].tone);
        }
        // Odd rows are offset by half a diamond.
        QCOMPARE(diamond[columns].path.elementAt(0).x - diamond[0].path.elementAt(0).x, 20.0);
        // Outside 0 to 4 the painter itself draws diamonds and does not wrap: 7 modulo 5 would be
        // the quatrefoil with its 64 panes.
        QCOMPARE(glassPanes(7).size(), diamond.size());
        QCOMPARE(glassPanes(-1)[5].path, diamond[5].path);
    }

    void glassStaysInsideItsArea()
    {
        QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before pixels are read from the image.
            QPainter canvas(&image);
            canvas.translate(20, 20);
            // After the translation the area covers 20 to 60 in both directions. The rose is wider
            // than that, so it has to be clipped to leave the pixels at 10 and 70 untouched.
            ShareCardGlassPainter(shareCardSwatch(QStringLiteral("oxblood")), 0).paint(canvas, QSizeF(40, 40));
        }
        QCOMPARE(qAlpha(image.pixel(10, 10)), 0);
        QCOMPARE(qAlpha(image.pixel(70, 70)), 0);
        QCOMPARE(qAlpha(image.pixel(40, 40)), 255);
        const ShareCardGlassPainter painter(shareCardSwatch(QStringLiteral("oxblood")), 0);
        // 0.12 and 0.26 of the way from #4A1220 to #D9A05B.
        QCOMPARE(painter.tint(0), QColor(91, 35, 39));
        // Green at this tone is 18 + 0.26 × 142 = 54.92, rounded to 55.
        QCOMPARE(painter.tint(1.0 / 3), QColor(111, 55, 47));
    }

    void ornamentsAndTheChiRho()
    {
        // The stroke is 0.13 of the size but at least 1.1. Size 11 gives 1.43, while 8 and 8.4
        // would give 1.04 and 1.092 and are lifted to the minimum.
        QCOMPARE(chiRhoStrokeWidth(11), 1.43);
        QCOMPARE(chiRhoStrokeWidth(8), 1.1);
        QCOMPARE(chiRhoStrokeWidth(8.4), 1.1);
        QCOMPARE(ShareCardColophon::boxSide(4), 22.0);
        QCOMPARE(ShareCardColophon::boxSide(0), 16.0);
        const ShareCardSwatch &navy = shareCardSwatch(QStringLiteral("navy"));
        // Each ornament draws something of its own; outside 0 to 4 it is the trefoil.
        QList<QImage> drawn;
        for (int variant = 0; variant <= 4; ++variant)
            drawn << paintedBy(OrnamentPainter(navy, variant), QSize(22, 22));
        for (int a = 0; a < drawn.size(); ++a) {
            QVERIFY(opaquePixels(drawn[a]) > 0);
            // Starting at a + 1 compares each pair once and never an image with itself.
            for (int b = a + 1; b < drawn.size(); ++b)
                QVERIFY2(drawn[a] != drawn[b], qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
        }
        QCOMPARE(paintedBy(OrnamentPainter(navy, 7), QSize(22, 22)), drawn[3]);
        // The rho's bowl bulges to the right of the stem.
        const QImage chiRho = paintedBy(OrnamentPainter(navy, 4), QSize(44, 44));
        // The centre is at 22, 22. Both samples lie 14 above it, 8 to the right and 8 to the left,
        // so paint on only one side shows that the bowl isn't mirrored.
        QVERIFY(qAlpha(chiRho.pixel(22 + 8, 22 - 14)) > 0);
        QCOMPARE(qAlpha(chiRho.pixel(22 - 8, 22 - 14)), 0);
    }

    void borderRulesFrameTheArea()
    {
        const QImage frame = paintedBy(BorderRulePainter(shareCardSwatch(QStringLiteral("ink"))), QSize(100, 100));
        // There are two rules, one at the very edge and one 5 pixels in. The pixel at 2 falls in
        // the gap, and the one at 50 shows that the middle stays empty.
        QVERIFY(qAlpha(frame.pixel(0, 50)) > 0);
        QVERIFY(qAlpha(frame.pixel(5, 50)) > 0);
        QCOMPARE(qAlpha(frame.pixel(2, 50)), 0);
        QCOMPARE(qAlpha(frame.pixel(50, 50)), 0);
    }

    void groundsRepaintOnlyWhenSwatchOrVariantChange()
    {
        ShareCard card({.text = QStringLiteral("Jesus wept."), .reference = QStringLiteral("John 11:35")},
                       {.style = ShareCardStyle::stained, .variant = 3});
        const auto *stained = qobject_cast<ShareCardStained *>(card.layoutView());
        QVERIFY(stained);
        QImage image(360, 360, QImage::Format_ARGB32_Premultiplied);
        card.render(&image);
        // Rendering twice without a change must use the ground painted the first time.
        card.render(&image);
        QCOMPARE(stained->ground().paints(), 1);
        // Neither the font nor a variant that wraps to the same pattern (8 modulo 5 is 3) alters
        // the ground, so both changes together cost no repaint.
        card.setConfig(card.config().copyWith({.fontId = QStringLiteral("Lora")}));
        card.setConfig(card.config().copyWith({.variant = 8})); // the same pattern as 3
        card.render(&image);
        QCOMPARE(stained->ground().paints(), 1);
        card.setConfig(card.config().copyWith({.variant = 1}));
        card.render(&image);
        QCOMPARE(stained->ground().paints(), 2);
        card.setConfig(card.config().copyWith({.swatchId = QStringLiteral("moss")}));
        card.render(&image);
        QCOMPARE(stained->ground().paints(), 3);

        card.setConfig(card.config().copyWith({.style = ShareCardStyle::illuminated}));
        // A new style brings a new layout view, so it is fetched again and the stained pointer is
        // not used from here on.
        const auto *illuminated = qobject_cast<ShareCardIlluminated *>(card.layoutView());
        QVERIFY(illuminated);
        card.render(&image);
        // The variant was still 1 from the earlier change. Moving to 4 redraws both ornaments but
        // not the frame, which doesn't depend on it.
        card.setConfig(card.config().copyWith({.variant = 4}));
        card.render(&image);
        QCOMPARE(illuminated->frame().paints(), 1);
        QCOMPARE(illuminated->ornaments().left.paints(), 2);
        QCOMPARE(illuminated->ornaments().right.paints(), 2);
    }

    void theRasterCacheDrawsOncePerScaleAndPhase()
    {
        ShareCardRasterCache cache;
        const auto draw = [](QPainter &canvas) {
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(QColor(0xE7B84B));
            canvas.drawEllipse(QRectF(1, 1, 18, 10));
        };
        // Each call starts with a blank image but shares the one cache, so draws() adds up over
        // all calls. The turn is in degrees.
        const auto paintAt = [&](double scale, QPointF at, double turn = 0) {
            QImage image(QSize(120, 120), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter canvas(&image);
            canvas.setRenderHint(QPainter::Antialiasing);
            canvas.scale(scale, scale);
            canvas.rotate(turn);
            cache.paint(canvas, at, QSizeF(20, 12), draw);
            return image;
        };
        const QImage first = paintAt(3, QPointF(4, 4));
        QCOMPARE(paintAt(3, QPointF(4, 4)), first);
        // The second, identical call was served from the cache.
        QCOMPARE(cache.draws(), 1);
        // The same pixels as drawing straight onto the canvas.
        QImage direct(QSize(120, 120), QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::transparent);
        {
            QPainter canvas(&direct);
            canvas.setRenderHint(QPainter::Antialiasing);
            canvas.scale(3, 3);
            canvas.translate(4, 4);
            draw(canvas);
        }
        // Compared pixel for pixel, so caching must not blur or shift the drawing.
        QCOMPARE(first, direct);
        (void)paintAt(3, QPointF(4.5, 4));
        // At scale 3 the position moves from 12 to 13.5 device pixels. The half pixel changes the
        // antialiasing, so the old raster can't be used.
        QCOMPARE(cache.draws(), 2);
        (void)paintAt(2, QPointF(4.5, 4));
        // 4.5 at scale 2 lands on a whole pixel again, but the raster was made for scale 3.
        QCOMPARE(cache.draws(), 3);
        (void)paintAt(2, QPointF(4.5, 4), 90);
        (void)paintAt(2, QPointF(4.5, 4), 90);
        QCOMPARE(cache.draws(), 5); // turned: painted straight through each time
        cache.invalidate();
        (void)paintAt(2, QPointF(4.5, 4));
        // Scale and position were cached before, so this extra drawing is due to invalidate()
        // alone.
        QCOMPARE(cache.draws(), 6);
    }

    void aGlassChipShowsItsPatternAtTheTileSize()
    {
        const ShareCardSwatch &sage = shareCardSwatch(QStringLiteral("sage"));
        // The chip has no parent here, so the test owns it and deletes it.
        std::unique_ptr<QWidget> chip(shareCardGlassChip(sage, 1));
        chip->resize(40, 40);
        const QImage tile = chip->grab().toImage();
        // The lancets' gaps show the ground; the windows show tints.
        QCOMPARE(tile.pixelColor(0, 30), QColor::fromRgba(sage.background));
        const QColor window = tile.pixelColor(4, 30);
        QVERIFY(window != QColor::fromRgba(sage.background));
    }

    void parchmentSpotsRepeatAndAreMadeOncePerSwatch()
    {
        const QList<ShareCardParchmentSpot> spots = ShareCardParchmentPainter::spots(kCard);
        QCOMPARE(spots.size(), 26);
        // A second call gives the same last spot, so the pattern doesn't jump from one paint to
        // the next.
        QCOMPARE(ShareCardParchmentPainter::spots(kCard).last().centre, spots.last().centre);
        for (const ShareCardParchmentSpot &spot : spots) {
            QVERIFY(spot.radius >= 4 && spot.radius < 20);
            QVERIFY(QRectF(QPointF(), kCard).contains(spot.centre));
        }
        QVERIFY(spots[0].centre != spots[1].centre);

        // The layers and their counter are shared by all parchment painters, so the test empties
        // the store and counts from the current value instead of from zero.
        ShareCardParchmentPainter::forgetSpotLayers();
        const int before = ShareCardParchmentPainter::spotLayersMade();
        const QImage vellum = ShareCardParchmentPainter::spotLayer(shareCardSwatch(QStringLiteral("vellum")));
        (void)ShareCardParchmentPainter::spotLayer(shareCardSwatch(QStringLiteral("vellum")));
        // Two requests for vellum make one layer; sand needs another because the layer depends on
        // the swatch.
        QCOMPARE(ShareCardParchmentPainter::spotLayersMade(), before + 1);
        (void)ShareCardParchmentPainter::spotLayer(shareCardSwatch(QStringLiteral("sand")));
        QCOMPARE(ShareCardParchmentPainter::spotLayersMade(), before + 2);
        // Blurred: the spot's edge fades instead of stopping.
        const QPoint centre = spots[0].centre.toPoint();
        QVERIFY(qAlpha(vellum.pixel(centre)) > 0);
        int partial = 0;
        for (int dx = 0; dx < 40; ++dx) {
            // The walk goes 40 pixels to the right, past the largest radius of 20. The minimum
            // keeps x inside the 360 wide layer when a spot lies near the edge.
            const int alpha = qAlpha(vellum.pixel(std::min(359, centre.x() + dx), centre.y()));
            partial += alpha > 0 && alpha < 255;
        }
        QVERIFY(partial > 10);
    }
};

LECTORIO_TEST(ShareCardPaintersTest)
#include "share_card_painters_test.moc"
