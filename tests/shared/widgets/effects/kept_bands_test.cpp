/*
 * Paints a tall widget strip by strip through KeptBands and looks at which bands were painted and
 * what came out. KeptStripes notes the band of each fresh paint in a list that is not cleared, so
 * the tests compare its length before and after a render. The stripes are placed by the widget's
 * coordinates alone, so a band painted at any time fits its neighbours.
 */
#include "shared/widgets/effects/kept_bands.h"
#include "support/channel_difference.h"
#include "support/test_registry.h"

#include <QPainter>
#include <QPaintEvent>
#include <QTest>

#include <algorithm>

using namespace lectorio;

namespace {

const QColor kGround(200, 60, 40);

// Antialiased shapes and text over the whole height, across any band's edge.
void paintStripes(QPainter &painter, QSize size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(240, 230, 200), 2.5));
    painter.setBrush(QColor(20, 90, 200, 140));
    // The ellipses are 61.7 high but start 37 apart, so neighbours overlap and their translucent
    // fill shows any part painted twice or left out.
    for (int y = -30; y < size.height(); y += 37) {
        painter.drawEllipse(QRectF(3.3, y + 0.4, size.width() - 7.1, 61.7));
        painter.drawText(QPointF(6.5, y + 20.25), QStringLiteral("Kept %1").arg(y));
    }
}

// A tall widget that paints through kept bands, noting the band of every fresh paint.
class KeptStripes final : public QWidget {
public:
    QString key = QStringLiteral("a");
    QList<QRectF> painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        // The callback paints the stripes of the whole widget whatever the band; the band is just
        // noted.
        _bands.draw(painter, *this, event->rect(), key, [this](QPainter &into, const QRectF &band) {
            painted.append(band);
            paintStripes(into, size());
        });
    }

private:
    KeptBands _bands;
};

QImage rendered(QWidget &widget, const QRect &part, QImage image)
{
    // The offset puts the part at its own place in the image. DrawChildren alone leaves out the
    // window background, so the ground shows through.
    widget.render(&image, part.topLeft(), QRegion(part), QWidget::DrawChildren);
    return image;
}

QImage ground(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kGround);
    return image;
}

} // namespace

// Kept bands: a paint makes only the bands it shows, once each, and together they look as one picture.
class KeptBandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makesOnlyTheBandsAPaintShowsAndEachOnce()
    {
        KeptStripes stripes;
        stripes.resize(90, 700);
        (void)rendered(stripes, QRect(0, 10, 90, 30), ground(stripes.size()));
        QCOMPARE(stripes.painted.size(), 1);
        QCOMPARE(stripes.painted.first().top(), 0.0);
        QVERIFY(stripes.painted.first().bottom() < 700);

        (void)rendered(stripes, QRect(0, 650, 90, 40), ground(stripes.size()));
        QCOMPARE(stripes.painted.size(), 2);
        // The last band ends at the widget's height.
        QVERIFY(stripes.painted.last().top() <= 650 && stripes.painted.last().bottom() == 700);

        (void)rendered(stripes, stripes.rect(), ground(stripes.size()));
        (void)rendered(stripes, stripes.rect(), ground(stripes.size()));
        // The bands made lie edge to edge over the whole height, none made twice.
        QList<QRectF> bands = stripes.painted;
        // The top band was made first, then the bottom one, then those between, so they need
        // sorting before neighbours are compared.
        std::ranges::sort(bands, {}, &QRectF::top);
        QVERIFY(bands.size() > 2);
        QCOMPARE(bands.first().top(), 0.0);
        for (qsizetype i = 1; i < bands.size(); ++i)
            QCOMPARE(bands.at(i).top(), bands.at(i - 1).bottom());
        QCOMPARE(bands.last().bottom(), 700.0);

        const qsizetype made = stripes.painted.size();
        stripes.key = QStringLiteral("b");
        (void)rendered(stripes, QRect(0, 10, 90, 30), ground(stripes.size()));
        // The same strip under a new key costs one fresh band; a new height with the same key
        // costs another.
        QCOMPARE(stripes.painted.size(), made + 1);
        stripes.resize(90, 710);
        (void)rendered(stripes, QRect(0, 10, 90, 30), ground(stripes.size()));
        QCOMPARE(stripes.painted.size(), made + 2);
    }

    void bandsMadeFromStripsLookAsOnePicture()
    {
        KeptStripes stripes;
        stripes.resize(90, 700);
        QImage banded = ground(stripes.size());
        // Sixteen strips; the last starts at 675 and runs 20 px past the bottom.
        for (int y = 0; y < 700; y += 45)
            banded = rendered(stripes, QRect(0, y, 90, 45), banded);

        QPixmap whole(stripes.size());
        whole.fill(Qt::transparent);
        {
            // The painter must end before the pixmap is drawn, hence the block.
            QPainter into(&whole);
            // A painter on a pixmap does not start with the widget's font, as one on the widget
            // does; without this the text could differ.
            into.setFont(stripes.font());
            paintStripes(into, stripes.size());
        }
        QImage reference = ground(stripes.size());
        QPainter(&reference).drawPixmap(0, 0, whole);
        QCOMPARE(test::largestChannelDifference(banded, reference), 0);
    }
};

LECTORIO_TEST(KeptBandsTest)

#include "kept_bands_test.moc"
