/*
 * Compares icons painted by paintIcon() with the same ligatures drawn as ordinary centred text,
 * pixel for pixel. Both helpers use equal white canvases, the same colour, transform and
 * antialiasing, so a difference points to how the glyph is placed or shaped. One slot goes through
 * names, sizes, positions and a scale, painting each icon twice. The other paints different names
 * and sizes in turn to show that one icon leaves the next unchanged.
 */
#include "shared/widgets/navigation/nav_icon.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

// Large enough for all the cases: the one that reaches furthest starts at 50 and is 22 px high, so
// its square ends at 72.
constexpr int kCanvas = 96;

QImage blankCanvas()
{
    QImage image(kCanvas, kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The ligature drawn as text centred in the icon's square, in its font.
QImage iconAsText(const QString &name, const QRectF &square, double size, const QTransform &transform)
{
    QImage image = blankCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    painter.setPen(QColor(0xB3, 0x3A, 0x3A));
    painter.setFont(iconFont(name, size));
    // The rectangle is widened by the icon's size on both sides, which keeps its centre and gives
    // a wide glyph room without clipping. A 20 px icon at x = 26 gets the span from 6 to 66, still
    // centred on 36.
    painter.drawText(square.adjusted(-size, 0, size, 0), Qt::AlignCenter, iconGlyphFor(name).ligature);
    return image;
}

QImage iconPainted(const QString &name, const QRectF &square, double size, const QTransform &transform)
{
    QImage image = blankCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    paintIcon(painter, square, name, std::nullopt, QColor(0xB3, 0x3A, 0x3A), size);
    return image;
}

// Scales about the middle of the canvas, as the last translation applies to a point first. The
// point (48, 48) stays where it is, while x = 0 moves to 48 - 0.97 * 48 = 1.44.
QTransform pressedScale()
{
    QTransform transform;
    transform.translate(kCanvas / 2.0, kCanvas / 2.0);
    transform.scale(0.97, 0.97);
    transform.translate(-kCanvas / 2.0, -kCanvas / 2.0);
    return transform;
}

} // namespace

// Font icons: painted icons look exactly like their ligature drawn as centred text, however often painted.
class NavIconTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void glyphIconsMatchCentredText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("chevron on whole pixels") << QStringLiteral("chevron_right") << 22.0 << QPointF(20, 30) << false;
        // Fractional positions matter because they change the grey edge pixels of the antialiased
        // glyph, where a rounded position would show.
        QTest::newRow("tag between pixels") << QStringLiteral("sell") << 20.0 << QPointF(17.5, 21.25) << false;
        QTest::newRow("outlined icon") << QStringLiteral("favorite_border_outlined") << 26.0 << QPointF(12.3, 40.7) << false;
        // Glyphs that reach past their advance are centred on the advance, as text is.
        QTest::newRow("glyph wider than its advance") << QStringLiteral("groups_outlined") << 20.0 << QPointF(26, 19) << false;
        QTest::newRow("small wide glyph") << QStringLiteral("groups_outlined") << 14.0 << QPointF(10, 12) << false;
        QTest::newRow("cloud") << QStringLiteral("cloud_outlined") << 20.0 << QPointF(14.5, 30) << false;
        QTest::newRow("rounded icon") << QStringLiteral("bookmark_rounded") << 18.0 << QPointF(33, 8) << false;
        QTest::newRow("aliased ligature") << QStringLiteral("keyboard_control") << 24.0 << QPointF(30, 30) << false;
        QTest::newRow("pressed card's scale") << QStringLiteral("chevron_right") << 22.0 << QPointF(40.5, 50) << true;
        QTest::newRow("fractional size") << QStringLiteral("sell") << 19.6 << QPointF(10, 10) << false;
    }

    void glyphIconsMatchCentredText()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        QFETCH(QPointF, at);
        QFETCH(bool, scaled);
        // The square's side equals the font size, so the glyph is centred in a box of its own
        // size.
        const QRectF square(at, QSizeF(size, size));
        const QTransform transform = scaled ? pressedScale() : QTransform();
        const QImage expected = iconAsText(name, square, size, transform);
        // Were the font missing, both ways of drawing could leave a blank canvas and the
        // comparison would still pass.
        QVERIFY2(expected != blankCanvas(), "the icon font drew nothing");
        // The first paint and a later one (which reuses the shaped ligature) alike.
        QCOMPARE(iconPainted(name, square, size, transform), expected);
        QCOMPARE(iconPainted(name, square, size, transform), expected);
    }

    void sizesAndNamesDoNotShareAShape()
    {
        // The chevron is painted at 24 px first and again at the end. In between come another name
        // at the same size and the same name at 16 px, so a shape kept for the wrong name or size
        // would show up in a comparison.
        const QRectF square(20, 20, 24, 24);
        const QImage chevron = iconPainted(QStringLiteral("chevron_right"), square, 24, {});
        QCOMPARE(iconPainted(QStringLiteral("sell"), square, 24, {}), iconAsText(QStringLiteral("sell"), square, 24, {}));
        // Also makes sure that the two names give different pictures; otherwise a mixed-up shape
        // could go unnoticed.
        QVERIFY(iconPainted(QStringLiteral("sell"), square, 24, {}) != chevron);
        // Only the font size falls to 16; the square stays at 24, so the smaller glyph has to sit
        // in its middle.
        QCOMPARE(iconPainted(QStringLiteral("chevron_right"), square, 16, {}),
                 iconAsText(QStringLiteral("chevron_right"), square, 16, {}));
        QCOMPARE(iconPainted(QStringLiteral("chevron_right"), square, 24, {}), chevron);
    }
};

LECTORIO_TEST(NavIconTest)
#include "nav_icon_test.moc"
