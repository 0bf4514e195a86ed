/*
 * Compares a shadow drawn by a separate sibling widget with the one a SurfaceEffect draws around
 * the same box, then checks that the sibling follows its box through moving, hiding, restacking,
 * reparenting and deletion. Each test acts only on the box once the shadow exists, so whatever the
 * shadow does afterwards comes from its own tracking of that box.
 */
#include "shared/widgets/effects/cast_shadow.h"
#include "shared/widgets/effects/surface_effect.h"
#include "support/channel_difference.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>

using namespace lectorio;

namespace {

class CastShadowSwatch final : public QWidget {
public:
    CastShadowSwatch(QColor colour, QWidget *parent) : QWidget(parent), _colour(colour) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), _colour); }

private:
    QColor _colour;
};

// The function itself is handed to CastShadow, while the effect takes the list it returns, so both
// draw the same two layers.
QList<BoxShadow> castShadowSample()
{
    return {BoxShadow{.color = QColor(0, 0, 0, 90), .offset = {0, 4}, .blurRadius = 12},
            BoxShadow{.color = QColor(0, 0, 0, 40), .offset = {0, 1}, .blurRadius = 3}};
}


} // namespace

// A box's shadow painted by a sibling looks as the shadow a surface effect
// draws around it, goes where the box goes, and never takes the pointer.
class CastShadowTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void looksAsTheEffectsShadowWhereverTheBoxGoes_data()
    {
        QTest::addColumn<QRect>("moveTo");
        // A null rectangle marks the row that leaves the box where it was made.
        QTest::newRow("where it was made") << QRect();
        QTest::newRow("moved") << QRect(30, 20, 120, 80);
        QTest::newRow("resized") << QRect(60, 70, 150, 100);
    }

    void looksAsTheEffectsShadowWhereverTheBoxGoes()
    {
        QFETCH(QRect, moveTo);
        const CornerRadii radii = CornerRadii::all(12);
        CastShadowSwatch withEffect(Qt::white, nullptr);
        CastShadowSwatch withSibling(Qt::white, nullptr);
        for (CastShadowSwatch *host : {&withEffect, &withSibling})
            host->resize(260, 220);
        auto *effectBox = new CastShadowSwatch(Qt::red, &withEffect);
        effectBox->setGeometry(60, 70, 120, 80);
        auto *effect = new SurfaceEffect(effectBox);
        effect->setShadows(castShadowSample());
        effect->setCornerRadii(radii);
        // The widget takes ownership of the effect here, so the test never deletes it.
        effectBox->setGraphicsEffect(effect);
        auto *siblingBox = new CastShadowSwatch(Qt::red, &withSibling);
        siblingBox->setGeometry(60, 70, 120, 80);
        auto *shadow = new CastShadow(*siblingBox, castShadowSample, radii);
        // The move comes after the shadow was made, so a shadow that read the geometry only once
        // would fail.
        if (!moveTo.isNull()) {
            effectBox->setGeometry(moveTo);
            siblingBox->setGeometry(moveTo);
        }
        withEffect.show();
        withSibling.show();
        QVERIFY(QTest::qWaitForWindowExposed(&withSibling));

        // The box's rectangle is given in the shadow's own coordinates: a shadow at (40, 50) with
        // its box at (60, 70) would report (20, 20) and the box's size.
        QCOMPARE(shadow->boxRect(), QRectF(siblingBox->pos() - shadow->pos(), QSizeF(siblingBox->size())));
        const QImage expected = withEffect.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage painted = withSibling.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The shadow is there: below the box the page is darker than far from it.
        const QRect box = siblingBox->geometry();
        // For the box at (60, 70, 120, 80) the bottom row is 149, so this samples y = 155, where
        // the bare page would be 255.
        QVERIFY(qRed(painted.pixel(box.center().x(), box.bottom() + 6)) < 250);
        QCOMPARE(painted.pixelColor(box.center()), QColor(Qt::red));
        QVERIFY2(test::largestChannelDifference(expected, painted) <= 2, "the sibling's shadow differs from the effect's");
    }

    void hidesWithTheBoxLetsThePointerThroughAndGoesWithIt()
    {
        CastShadowSwatch host(Qt::white, nullptr);
        host.resize(260, 220);
        auto *box = new CastShadowSwatch(Qt::red, &host);
        box->setGeometry(60, 70, 120, 80);
        // QPointer turns null when the widget is destroyed, which lets the end of the test observe
        // a deletion it doesn't perform itself.
        QPointer<CastShadow> shadow = new CastShadow(*box, castShadowSample, CornerRadii::all(12));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(shadow->isVisible());
        // Beneath the box, and the box still takes the pointer over it.
        QCOMPARE(host.childAt(box->geometry().center()), box);
        // The point lies within the drawn shadow, yet no child is found there, so clicks go to the
        // host.
        QCOMPARE(host.childAt(QPoint(box->geometry().center().x(), box->geometry().bottom() + 6)), nullptr);
        box->raise();
        // Later children are stacked higher. Raising the box moves it to the end of the list, and
        // the shadow has to stay somewhere before it.
        QVERIFY(host.children().indexOf(shadow) < host.children().indexOf(box));

        box->hide();
        QVERIFY(!shadow->isVisible());
        box->show();
        QVERIFY(shadow->isVisible());

        delete box;
        // Waits with the event loop running, since the shadow may go only through a deferred
        // delete.
        QTRY_VERIFY(shadow.isNull());
    }

    void aBoxPlacedLaterBringsItsShadowAlong()
    {
        CastShadowSwatch host(Qt::white, nullptr);
        host.resize(260, 220);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *box = new CastShadowSwatch(Qt::red, nullptr);
        auto *shadow = new CastShadow(*box, castShadowSample, CornerRadii::all(12));
        QVERIFY(!shadow->isVisible());
        // Changing the parent hides a widget, so the box needs the explicit show() below before
        // its shadow can appear.
        box->setParent(&host);
        box->setGeometry(40, 40, 100, 60);
        box->show();
        QCOMPARE(shadow->parentWidget(), &host);
        QVERIFY(shadow->isVisible());
        QVERIFY(shadow->geometry().contains(box->geometry()));
        // Together with the containment above, this means the shadow reaches beyond the box on at
        // least one side.
        QVERIFY(shadow->geometry() != box->geometry());
    }
};

LECTORIO_TEST(CastShadowTest)
#include "cast_shadow_test.moc"
