/*
 * Checks how cards and stained-glass panes are decorated, from the numeric helpers up to painted
 * pixels. The early tests call the painter's static functions with fixed inputs. The later ones
 * apply a palette through AppColors, then build decorations and compare their colours, gradients,
 * images and shadows with values worked out from that palette. The applied palette, the texture
 * cache and its render counter are shared by the whole process, so a test must apply its palette
 * before it builds a decoration, and must read the counter as a difference.
 */
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/stained_glass_band.h"
#include "shared/widgets/effects/stained_glass_swatch.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

const BibleThemePalette &themePalette(const char *id) { return BibleThemePalette::byId(QString::fromLatin1(id)); }

// A palette with the given gradient and otherwise "dark".
BibleThemePalette withGradient(std::optional<QList<QColor>> gradient)
{
    // This is a copy, so replacing the gradient leaves the shared "dark" palette as it was for the
    // other tests.
    BibleThemePalette palette = themePalette("dark");
    palette.id = QStringLiteral("gradient-test");
    palette.gradient = std::move(gradient);
    return palette;
}

// Stacks the cards in one column, card i starting at y = height * i, so 100 cards of 200x60 fill a
// 200x6000 image. The decoration is built anew for each card from the palette in force, which is
// what lets the caller count how many textures that costs.
QImage paintedCards(int count, const QSize &card)
{
    QImage image(card.width(), card.height() * count, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size holds uninitialised pixels, so without this fill the areas outside
    // the rounded corners would be random.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int i = 0; i < count; ++i)
        paintBoxDecoration(painter, QRectF(QPointF(0, card.height() * i), card.toSizeF()), gradientCardDecoration(12));
    return image;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Because the Q_OBJECT class lives in a .cpp file, its moc output has to be included
// at the end of that file.
class CardDecorationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test, and after each data row, even when one failed, so a
    // palette applied by one test doesn't leak into the next.
    void cleanup() { AppColors::applyPalette(themePalette("dark")); }

    void gridIsClampedToItsRange_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // The first two rows pin the limits: at least 8 columns by 3 rows, at most 48 by 10. The
        // header band lies between them in both directions, with cells 15 wide and 12 high (300 /
        // 20 and 60 / 5).
        QTest::newRow("tiny band") << QSizeF(40, 10) << 8 << 3;
        QTest::newRow("huge band") << QSizeF(2000, 500) << 48 << 10;
        QTest::newRow("texture") << QSizeF(360, 360) << 24 << 10;
        QTest::newRow("header band") << QSizeF(300, 60) << 20 << 5;
    }
    void gridIsClampedToItsRange()
    {
        QFETCH(QSizeF, size);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const auto grid = StainedGlassPainter::gridFor(size);
        QCOMPARE(grid.columns, columns);
        QCOMPARE(grid.rows, rows);
    }

    void noiseStaysInUnitInterval()
    {
        QCOMPARE(StainedGlassPainter::noise(0), 0.0);
        // The step of 7 samples both signs without testing every integer. The upper bound is
        // exclusive, so a result rounded up to 1.0 fails.
        for (int n = -5000; n <= 5000; n += 7) {
            const double value = StainedGlassPainter::noise(n);
            QVERIFY2(value >= 0.0 && value < 1.0, qPrintable(QString::number(n)));
        }
        // Negative products keep the fractional part above zero, not below.
        const double x = std::sin(-3 * 12.9898) * 43758.5453;
        // Subtracting the floor differs from cutting off the whole part: -2.25 gives -2.25 - (-3)
        // = 0.75, not -0.25.
        QCOMPARE(StainedGlassPainter::noise(-3), x - std::floor(x));
    }

    void channelScaleDropsAlphaAndRounds_data()
    {
        QTest::addColumn<uint>("colour");
        QTest::addColumn<double>("factor");
        QTest::addColumn<uint>("expected");
        // 255 * 0.8 = 204 = 0xCC, and the alpha of 0x80 comes back as 0xFF.
        QTest::newRow("darken translucent red") << 0x80FF0000u << 0.8 << 0xFFCC0000u;
        // 128 * 1.12 = 143.36, which rounds to 143 = 0x8F.
        QTest::newRow("brighten grey") << 0xFF808080u << 1.12 << 0xFF8F8F8Fu;
        QTest::newRow("clamped at white") << 0xFFF0F0F0u << 1.5 << 0xFFFFFFFFu;
        // 1 * 0.5 sits exactly on the half, so truncation would give 0 here where rounding gives
        // 1.
        QTest::newRow("half rounds up") << 0xFF010101u << 0.5 << 0xFF010101u;
    }
    void channelScaleDropsAlphaAndRounds()
    {
        QFETCH(uint, colour);
        QFETCH(double, factor);
        QFETCH(uint, expected);
        QCOMPARE(StainedGlassPainter::_scale(colour, factor), QRgb(expected));
    }

    void tintAndJewelPalettes()
    {
        const QList<QRgb> tint = StainedGlassPainter::_tintPalette(0xFF808080);
        QCOMPARE(tint.size(), 5);
        QCOMPARE(tint[0], QRgb(0xFF808080));
        // At 0x80 a channel becomes 128 * 0.8 = 102.4, so this pane is 0xFF666666.
        QCOMPARE(tint[1], StainedGlassPainter::_scale(0xFF808080, 0.8));
        QCOMPARE(tint[3], lerpColor(QColor(0x80, 0x80, 0x80), QColor::fromRgba(0xFF120A24), 0.4).rgba());
        const QList<QRgb> cool = StainedGlassPainter::jewelPalette(QStringLiteral("cool"));
        QCOMPARE(cool.first(), QRgb(0xFFB3122B));
        // A missing mix kind and an unrecognised one both fall back to the cool panes, so neither
        // leaves the painter with an empty list.
        QCOMPARE(StainedGlassPainter::jewelPalette(std::nullopt), cool);
        QCOMPARE(StainedGlassPainter::jewelPalette(QStringLiteral("unknown")), cool);
        QCOMPARE(StainedGlassPainter::jewelPalette(QStringLiteral("fire")).first(), QRgb(0xFFC0142A));
        // No colour and no mix kind: the cool panes.
        QCOMPARE(StainedGlassPainter(3, std::nullopt, std::nullopt).panePalette(), cool);
    }

    void samePatternGivesSamePixels()
    {
        const StainedGlassTexture a{QColor::fromRgba(0xFF1D3260), 7, 120};
        const StainedGlassTexture b{QColor::fromRgba(0xFF1D3260), 7, 120};
        // QImage compares by content, so two separately built textures with equal colour, seed and
        // size have to match pixel for pixel. Any randomness outside the seed would break this.
        QCOMPARE(a._render(), b._render());
        const StainedGlassTexture otherSeed{QColor::fromRgba(0xFF1D3260), 8, 120};
        QVERIFY(a._render() != otherSeed._render());
        // Edge points stay on the edge: every corner pixel is covered.
        const QImage image = a._render();
        for (const QPoint corner : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 119), QPoint(119, 119)})
            QCOMPARE(qAlpha(image.pixel(corner)), 255);
    }

    void bandRepaintsOnlyForANewPattern()
    {
        StainedGlassPainter old(7, QColor(Qt::red), std::nullopt);
        QVERIFY(!StainedGlassPainter(7, QColor(Qt::red), std::nullopt).shouldRepaint(old));
        QVERIFY(StainedGlassPainter(8, QColor(Qt::red), std::nullopt).shouldRepaint(old));
        QVERIFY(StainedGlassPainter(7, QColor(Qt::blue), std::nullopt).shouldRepaint(old));
        // Here colour and mix kind change together while the seed stays the same.
        QVERIFY(StainedGlassPainter(7, std::nullopt, QStringLiteral("cool")).shouldRepaint(old));

        StainedGlassBand band(7, std::nullopt, QStringLiteral("warm"));
        band.resize(300, 80);
        QImage target(300, 80, QImage::Format_ARGB32_Premultiplied);
        band.render(&target);
        band.render(&target);
        // The second render at the same size reuses the pattern painted by the first, so the
        // counter stays at 1.
        QCOMPARE(band.patternPaints(), 1);
        // Setting equal values must not discard the kept pattern; only the change to "wine" below
        // costs another paint.
        band.setPattern(7, std::nullopt, QStringLiteral("warm"));
        band.render(&target);
        QCOMPARE(band.patternPaints(), 1);
        band.setPattern(7, std::nullopt, QStringLiteral("wine"));
        band.render(&target);
        QCOMPARE(band.patternPaints(), 2);
    }

    void textureRendersOncePerColour()
    {
        AppColors::applyPalette(themePalette("cathedral"));
        // Clearing first forces a render in this test even if an earlier one left the same texture
        // cached. The counter is then read as a starting point, not assumed to be zero.
        StainedGlassTexture::clearCache();
        const int before = StainedGlassTexture::renderCount();
        const auto overlay = stainedGlassCardOverlay();
        QVERIFY(overlay);
        QCOMPARE(overlay->opacity, 0.3);
        QCOMPARE(overlay->texture.seed, 7);
        QCOMPARE(overlay->texture.size, 360);
        QCOMPARE(overlay->texture.color, lerpColor(AppColors::primary(), QColor::fromRgba(0xFF0A0A14), 0.66));

        const QImage cards = paintedCards(100, QSize(200, 60));
        QCOMPARE(StainedGlassTexture::renderCount(), before + 1);
        // The overlay really is on the cards: not the plain surface everywhere.
        QVERIFY(cards.pixel(100, 30) != AppColors::surface().rgba());

        StainedGlassTexture translucent = overlay->texture;
        // Alpha is part of a texture's identity: the translucent variant costs one render of its
        // own, and the original is still cached afterwards, so asking for it again adds none.
        translucent.color.setAlpha(0x80);
        QVERIFY(!(translucent == overlay->texture));
        (void)translucent.image();
        QCOMPARE(StainedGlassTexture::renderCount(), before + 2);
        (void)overlay->texture.image();
        QCOMPARE(StainedGlassTexture::renderCount(), before + 2);
    }

    void swatchOverlayFollowsThePalette()
    {
        StainedGlassSwatchOverlay rosette(themePalette("rosette"));
        QVERIFY(rosette.showsGlass());
        QCOMPARE(rosette.pattern()->seed(), 774);
        QVERIFY(!rosette.pattern()->color());
        QCOMPARE(rosette.pattern()->panePalette(), StainedGlassPainter::jewelPalette(QStringLiteral("cool")));

        StainedGlassSwatchOverlay cathedral(themePalette("cathedral"));
        QCOMPARE(cathedral.pattern()->color()->rgba(), themePalette("cathedral").primary.rgba());

        QWidget host;
        auto *plain = new StainedGlassSwatchOverlay(themePalette("light"), &host);
        // Showing a parent also shows its children unless they were hidden explicitly, so the
        // overlay being invisible after this proves that it hid itself.
        host.show();
        QVERIFY(!plain->showsGlass());
        QVERIFY(!plain->isVisible());
        QCOMPARE(plain->sizeHint(), QSize(0, 0));
    }

    void plainPaletteHasNoOverlay()
    {
        AppColors::applyPalette(themePalette("light"));
        QVERIFY(!stainedGlassCardOverlay());
        const BoxDecoration card = gradientCardDecoration(14);
        QVERIFY(!card.image);
        QCOMPARE(*card.color, AppColors::surface());
        QCOMPARE(*card.borderColor, AppColors::border());
        QCOMPARE(card.radii, CornerRadii::all(14));
        QCOMPARE(card.shadows, QList<BoxShadow>{cardShadow()});
        // 0x59 is 89 of 255, a black of about 35 percent.
        QCOMPARE(cardShadow().color.rgba(), QRgb(0x59000000));
        // Options left out keep their defaults: the shadow stays on and the border takes the
        // palette's colour.
        QVERIFY(gradientCardDecoration(14, {.borderColor = QColor(Qt::red), .shadow = false}).shadows.isEmpty());
        QCOMPARE(*gradientCardDecoration(14, {.borderColor = QColor(Qt::red)}).borderColor, QColor(Qt::red));
    }

    void oneColourGradientIsNoGradient()
    {
        // Passing false selects the mobile chrome, where a full gradient would tint the cards. The
        // missing gradient is therefore due to its single stop and not to the chrome.
        AppColors::applyPalette(withGradient(QList<QColor>{QColor(Qt::darkBlue)}), false);
        QVERIFY(!deepenedCardGradient());
        QVERIFY(!stainedGlassCardGradient());
        const BoxDecoration card = gradientCardDecoration(12);
        QVERIFY(!card.gradient);
        QCOMPARE(*card.color, AppColors::surface());
        AppColors::applyPalette(withGradient(std::nullopt), false);
        QVERIFY(!deepenedCardGradient());
    }

    void deepeningFollowsTheGradientChrome()
    {
        const BibleThemePalette cathedral = themePalette("cathedral");
        const QList<QColor> stops = *cathedral.gradient;

        // The same stops are darkened by 0.18 under the mobile chrome and by 0.4 under the desktop
        // one: a channel of 200 becomes 164 or 120.
        AppColors::applyPalette(cathedral, false);
        QVERIFY(AppColors::usesMobileGradientChrome());
        const auto mobile = deepenedCardGradient();
        QVERIFY(mobile);
        for (qsizetype i = 0; i < stops.size(); ++i)
            QCOMPARE(mobile->at(i), lerpColor(stops[i], Qt::black, 0.18));
        QCOMPARE(stainedGlassCardGradient()->colors, *mobile);
        const BoxDecoration tinted = gradientCardDecoration(12);
        QVERIFY(tinted.gradient);
        // Gradient and flat colour exclude each other: a tinted card has no colour, and the
        // desktop card below has a colour and no gradient.
        QVERIFY(!tinted.color);
        QCOMPARE(tinted.gradient->begin, QPointF(0, 0));
        QCOMPARE(tinted.gradient->end, QPointF(1, 1));

        AppColors::applyPalette(cathedral);
        const auto desktop = deepenedCardGradient();
        for (qsizetype i = 0; i < stops.size(); ++i)
            QCOMPARE(desktop->at(i), lerpColor(stops[i], Qt::black, 0.4));
        // The deepened gradient still exists on the desktop, but cards don't use it; they take the
        // flat surface with the glass image over it.
        QVERIFY(!stainedGlassCardGradient());
        const BoxDecoration card = gradientCardDecoration(12);
        QVERIFY(!card.gradient);
        QCOMPARE(*card.color, AppColors::surface());
        QVERIFY(card.image);
    }

    void smallDecorations()
    {
        AppColors::applyPalette(themePalette("dark"));
        const BoxDecoration inset = frostedInsetDecoration();
        QCOMPARE(inset.radii, CornerRadii::all(12));
        QCOMPARE(inset.color->alpha(), 128);
        QVERIFY(!inset.borderColor && inset.shadows.isEmpty());
        QCOMPARE(plainCardColor(), lerpColor(AppColors::background(), Qt::black, 0.35));
        // The highlight is blended to an opaque colour instead of being made translucent, and at
        // strength 0 it is exactly the surface.
        QCOMPARE(textHighlightColor(QColor(Qt::white), 0.5).alpha(), 255);
        QCOMPARE(textHighlightColor(QColor(Qt::white), 0.0), AppColors::surface());
        AppColors::applyPalette(themePalette("light"));
        QCOMPARE(plainCardColor(), AppColors::background());
    }

    void accentCardTakesTheLookOfTheBackground()
    {
        // The comparison is strict, so 0.5 itself keeps the dark look.
        QVERIFY(!accentCardUsesLightLook(0.5));
        QVERIFY(accentCardUsesLightLook(0.5000001));
        const QColor accent = QColor::fromRgba(0xFF3B82F6);

        AppColors::applyPalette(themePalette("light"));
        const BoxDecoration light = accentCardDecoration(accent, 14);
        // On a light background the accent is darkened into opaque stops; on the dark one below it
        // keeps its hue and only its alpha falls, from 0.4 to 0.15, with no shadow.
        QCOMPARE(light.gradient->colors,
                 (QList<QColor>{lerpColor(accent, Qt::black, 0.22), lerpColor(accent, Qt::black, 0.46)}));
        QCOMPARE(light.gradient->begin, QPointF(0.5, 0));
        QCOMPARE(*light.borderColor, lerpColor(accent, Qt::white, 0.12));
        QCOMPARE(light.shadows.size(), 1);

        AppColors::applyPalette(themePalette("cathedral"));
        const BoxDecoration dark = accentCardDecoration(accent, 14);
        QCOMPARE(dark.gradient->colors, (QList<QColor>{withAlpha(accent, 0.4), withAlpha(accent, 0.15)}));
        QVERIFY(dark.shadows.isEmpty());
        QVERIFY(dark.image);
        // The last argument turns off the glass image even under a palette that has one.
        QVERIFY(!accentCardDecoration(accent, 14, false).image);
    }
};

LECTORIO_TEST(CardDecorationsTest)
#include "card_decorations_test.moc"
