// A box with several shadows keeps one picture of them together, not also a
// picture of each shadow; a box with one shadow keeps that shadow's picture;
// painting either again makes and keeps nothing new.

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/kept_shadow_pictures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

// Sizes no other test paints, so that every picture here is new to the caches.
constexpr QSizeF kOneShadowBox(331, 97);
constexpr QSizeF kTwoShadowBox(331, 98);

const BoxShadow kWide{.color = QColor(0, 0, 0, 90), .offset = {0, 4}, .blurRadius = 12};
const BoxShadow kNear{.color = QColor(0, 0, 0, 40), .offset = {0, 1}, .blurRadius = 3};

qsizetype keptAfterPainting(const QSizeF &box, const QList<BoxShadow> &shadows)
{
    QImage canvas(420, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    paintBoxShadows(painter, QRectF(QPointF(40, 40), box), CornerRadii::all(12), shadows);
    return keptShadowPictureBytes();
}

} // namespace

class KeptShadowPicturesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBoxKeepsOnePictureOfItsShadows()
    {
        const qsizetype start = keptShadowPictureBytes();
        const qsizetype oneWide = keptAfterPainting(kOneShadowBox, {kWide}) - start;
        QVERIFY(oneWide > 0);
        QCOMPARE(keptAfterPainting(kOneShadowBox, {kWide}) - start, oneWide);

        const qsizetype before = keptShadowPictureBytes();
        const qsizetype both = keptAfterPainting(kTwoShadowBox, {kWide, kNear}) - before;
        // The picture of both together is about as large as the wider shadow's;
        // the shadows' own pictures kept besides would come to twice that or more.
        QVERIFY2(both > 0 && both < oneWide * 3 / 2, qPrintable(QStringLiteral("%1 for one, %2 for both").arg(oneWide).arg(both)));
        QCOMPARE(keptAfterPainting(kTwoShadowBox, {kWide, kNear}) - before, both);
    }
};

LECTORIO_TEST(KeptShadowPicturesTest)

#include "kept_shadow_pictures_test.moc"
