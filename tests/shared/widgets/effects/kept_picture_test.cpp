/*
 * Counts fresh paints to tell when a kept picture is used again and when it is made anew.
 * KeptSwatch draws through a KeptPicture of its own, SharedSwatch through a cache handed in by the
 * test, and a DesktopRailItem shows the same rules on a real control by comparing whole images.
 * The palette is shared by the application, so cleanup() returns to the dark one after each test,
 * also when a check has failed.
 */
#include "shared/state/nav_slot_option.h"
#include "shared/widgets/effects/kept_picture.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "support/channel_difference.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

// A widget that paints a colour through a kept picture and counts its fresh paints.
class KeptSwatch final : public QWidget {
public:
    QColor colour = Qt::red;
    int freshPaints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The colour is part of the key, so a new colour asks for a new picture. The count rises
        // just when the callback runs, not at each paint event.
        _picture.draw(painter, *this, colourKey({colour}), [this](QPainter &into) {
            ++freshPaints;
            into.fillRect(QRect(QPoint(), size()), colour);
        });
    }

private:
    KeptPicture _picture;
};

// Overlapping translucent shapes, painted straight onto a ground or through a
// picture shared by every swatch of the same key.
class SharedSwatch final : public QWidget {
public:
    // A null cache means painting straight. The swatch does not own the cache, which must outlive
    // it.
    explicit SharedSwatch(QCache<QString, QPixmap> *cache) : _cache(cache) { setAttribute(Qt::WA_TranslucentBackground); }
    int freshPaints = 0;

    void paintShapes(QPainter &painter)
    {
        ++freshPaints;
        painter.setRenderHint(QPainter::Antialiasing);
        // The opacity works on each shape by itself, so the ellipse shows through the rectangle
        // where they overlap.
        painter.setOpacity(0.55);
        painter.setBrush(QColor(20, 90, 200));
        painter.setPen(QPen(QColor(240, 230, 200), 3));
        painter.drawEllipse(QRectF(2.5, 2.5, width() - 12.0, height() - 8.0));
        painter.drawRoundedRect(QRectF(width() / 3.0, 4.2, width() / 2.0, height() / 2.0), 6, 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!_cache) {
            paintShapes(painter);
            return;
        }
        // The key is the same for every swatch, so size alone can tell their pictures apart.
        drawSharedPicture(painter, *this, *_cache, QStringLiteral("swatch"), [this](QPainter &into) { paintShapes(into); });
    }

private:
    QCache<QString, QPixmap> *_cache;
};

QImage onGround(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 60, 40));
    // Without DrawWindowBackground the ground stays visible under the translucent shapes.
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

QImage grabbed(QWidget &widget) { return widget.grab().toImage(); }

} // namespace

// Kept pictures: a repaint from below blits, any change of what was painted paints anew.
class KeptPictureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark"))); }

    void paintsAnewOnlyWhenKeyOrSizeChanges()
    {
        KeptSwatch swatch;
        swatch.resize(20, 10);
        QCOMPARE(grabbed(swatch).pixelColor(5, 5), QColor(Qt::red));
        grabbed(swatch);
        // Two grabs, one fresh paint: the second came from the kept picture.
        QCOMPARE(swatch.freshPaints, 1);

        swatch.colour = Qt::blue;
        QCOMPARE(grabbed(swatch).pixelColor(19, 9), QColor(Qt::blue));
        QCOMPARE(swatch.freshPaints, 2);

        swatch.resize(30, 12);
        const QImage wider = grabbed(swatch);
        // The last pixel of the wider swatch lies outside the old 20 by 10 picture, so a picture
        // kept from before could not fill it.
        QCOMPARE(wider.pixelColor(29, 11), QColor(Qt::blue));
        QCOMPARE(swatch.freshPaints, 3);
    }

    // The shared picture is blended onto a clear ground first and onto the real one after, which
    // may round once more than painting straight; hence a difference of up to 2 in a channel
    // passes.
    void sharedPictureIsPaintedOncePerKeyAndSizeAndLooksAsPaintedStraight()
    {
        // Declared before the swatches, so it is destroyed after them.
        QCache<QString, QPixmap> cache(1024 * 1024);
        SharedSwatch first(&cache), second(&cache), straight(nullptr);
        for (QWidget *swatch : {static_cast<QWidget *>(&first), static_cast<QWidget *>(&second),
                                static_cast<QWidget *>(&straight)})
            swatch->resize(60, 40);
        const QImage shared = onGround(first);
        // Makes sure that something was painted; two empty grounds would also be equal.
        QVERIFY(shared.pixelColor(30, 20) != QColor(200, 60, 40));
        QCOMPARE(onGround(second), shared);
        QCOMPARE(first.freshPaints + second.freshPaints, 1);
        // Over the same ground, the shapes look as painted one by one.
        QVERIFY(test::largestChannelDifference(shared, onGround(straight)) <= 2);

        second.resize(61, 40);
        (void)onGround(second);
        // Its first own paint: at 60 by 40 it had used the picture made for the first swatch.
        QCOMPARE(second.freshPaints, 1);
    }

    void railItemFollowsItsSelectionAndThePalette()
    {
        DesktopRailItem item(navSlotOptions().first());
        item.resize(224, 44);
        const QImage plain = grabbed(item);
        item.setSelected(true);
        const QImage selected = grabbed(item);
        QVERIFY(selected != plain);
        item.setSelected(false);
        // Back to the first state, the image must match to the pixel.
        QCOMPARE(grabbed(item), plain);

        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        // Selection and size are as in the plain image, so just the palette can make the
        // difference.
        QVERIFY(grabbed(item) != plain);
    }
};

LECTORIO_TEST(KeptPictureTest)

#include "kept_picture_test.moc"
