// Cards painted on their parent's paint, their shadows with them: they reach
// past their rectangle, stack as siblings do, and leave nothing behind when
// they move, hide or leave;
// shadows painted under an opaque box match the whole shadow covered by it;
// pictures are filtered only where they land off the pixel grid.

#include "shared/widgets/cards/painted_card.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/painted_list_card.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <optional>

using namespace lectorio;

namespace {

// A card of one colour with a band of another 10 px below it, outside its rectangle.
class BandedCard final : public PaintedCard {
public:
    BandedCard(QColor face, QColor band, QWidget *parent)
        : PaintedCard({}, CornerRadii::all(0), {}, parent, Shadows::withTheCard), _face(face), _band(band)
    {
    }

    [[nodiscard]] QRectF paintedRect() const override { return PaintedCard::paintedRect().adjusted(0, 0, 0, 10); }

protected:
    void paintFace(QPainter &painter, const QRectF &face) const override
    {
        painter.fillRect(QRectF(face.left(), face.bottom(), face.width(), 10), _band);
        painter.fillRect(face, _face);
    }

private:
    QColor _face;
    QColor _band;
};

// Neither white nor the band's blue: what a shadow leaves on the white page.
bool isShadowGrey(QColor colour) { return colour.red() == colour.blue() && colour.red() < 255; }

struct CardHost {
    QWidget host;
    CardHost()
    {
        host.resize(200, 200);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, Qt::white);
        host.setPalette(palette);
        host.setAutoFillBackground(true);
    }
    QColor at(int x, int y) { return host.grab().toImage().pixelColor(x, y); }
};

} // namespace

class PaintedCardOnParentTest final : public QObject {
    Q_OBJECT
private slots:
    void paintsPastItsRectangleAndLeavesNothingBehind()
    {
        CardHost page;
        auto *card = new BandedCard(Qt::red, Qt::blue, &page.host);
        card->setGeometry(20, 20, 100, 50);
        page.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.host));
        QCOMPARE(page.at(70, 40), QColor(Qt::red));
        QCOMPARE(page.at(70, 75), QColor(Qt::blue)); // below the card, in its parent
        QVERIFY(isShadowGrey(page.at(70, 85)));      // the band ends, the card's shadow goes on

        card->move(20, 120);
        QCoreApplication::processEvents();
        QCOMPARE(page.at(70, 40), QColor(Qt::white));
        QCOMPARE(page.at(70, 75), QColor(Qt::white));
        QCOMPARE(page.at(70, 175), QColor(Qt::blue));
        QVERIFY(isShadowGrey(page.at(70, 185)));

        card->hide();
        QCoreApplication::processEvents();
        QCOMPARE(page.at(70, 140), QColor(Qt::white));
        QCOMPARE(page.at(70, 175), QColor(Qt::white));
        QCOMPARE(page.at(70, 185), QColor(Qt::white));
    }

    // The card fades as one picture, its shadows in it: half faded, a shadow
    // is half as dark, not faded twice.
    void aFadingCardFadesItsShadowsOnce()
    {
        CardHost page;
        auto *card = new BandedCard(Qt::red, Qt::blue, &page.host);
        card->setGeometry(20, 20, 100, 50);
        page.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.host));
        const int whole = 255 - page.at(70, 82).red();
        QVERIFY(whole > 20);
        card->setEntrance(0.5, 0);
        QCoreApplication::processEvents();
        const int half = 255 - page.at(70, 82).red();
        QVERIFY2(std::abs(half - whole / 2) <= 3, qPrintable(QStringLiteral("%1 of %2").arg(half).arg(whole)));
    }

    void cardsStackAsTheirSiblingOrderSaysAndFollowANewParent()
    {
        CardHost page;
        auto *first = new BandedCard(Qt::red, Qt::red, &page.host);
        auto *second = new BandedCard(Qt::green, Qt::green, &page.host);
        first->setGeometry(10, 10, 100, 100);
        second->setGeometry(60, 60, 100, 100);
        page.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.host));
        QCOMPARE(page.at(80, 80), QColor(Qt::green));
        // The card stacked above casts its shadow over the one beneath.
        const QColor firstBesideSecond = page.at(50, 80);
        QVERIFY(firstBesideSecond.red() < 255 && firstBesideSecond.green() == 0);
        first->raise();
        QCoreApplication::processEvents();
        QCOMPARE(page.at(80, 80), QColor(Qt::red));
        QCOMPARE(page.at(50, 80), QColor(Qt::red));

        // Moved into another parent, the card paints there and no longer here.
        QWidget other(&page.host);
        other.setGeometry(0, 0, 200, 200);
        other.show();
        QCoreApplication::processEvents();
        const QColor without = page.at(185, 175);
        auto *third = new BandedCard(Qt::blue, Qt::blue, nullptr);
        third->setGeometry(170, 150, 25, 20);
        third->setParent(&other);
        third->show();
        QCoreApplication::processEvents();
        QCOMPARE(page.at(185, 165), QColor(Qt::blue));
        QVERIFY(page.at(185, 175) != without);
        third->setParent(nullptr);
        QCoreApplication::processEvents();
        QCOMPARE(page.at(185, 175), without);
        QVERIFY(page.at(185, 165) != QColor(Qt::blue));
        delete third;
    }

    void shadowsUnderAnOpaqueBoxMatchTheWholeShadowCovered_data()
    {
        QTest::addColumn<QPointF>("shift");
        QTest::newRow("whole pixels") << QPointF(0, 0);
        QTest::newRow("lifted by a fraction") << QPointF(0, -1.4);
    }

    void shadowsUnderAnOpaqueBoxMatchTheWholeShadowCovered()
    {
        QFETCH(QPointF, shift);
        const QList<BoxShadow> shadows{{QColor::fromRgba(0x59000000), QPointF(0, 12), 22, -4},
                                       {QColor::fromRgba(0x40000000), QPointF(0, 5), 8, -1}};
        const QRectF box(60, 40, 180, 90);
        const CornerRadii radii = CornerRadii::all(14);
        const auto picture = [&](bool under) {
            QImage image(300, 220, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(shift);
            if (under)
                paintBoxShadowsUnder(painter, box, radii, shadows);
            else
                paintBoxShadows(painter, box, radii, shadows);
            painter.fillPath(roundedPath(box, radii), QColor(30, 40, 60));
            return image;
        };
        const QImage whole = picture(false);
        QCOMPARE(picture(true), whole);
        // The shadow is there at all: darker below the box than far from it.
        QVERIFY(whole.pixelColor(150, 140).lightness() < whole.pixelColor(150, 215).lightness());
    }

    void picturesAreFilteredOnlyOffThePixelGrid_data()
    {
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("resting, whole pixels") << QTransform::fromTranslate(12, 30) << false;
        QTest::newRow("lifted by a fraction") << QTransform::fromTranslate(12, 28.6) << true;
        QTest::newRow("pressed, scaled") << QTransform::fromScale(0.98, 0.98) << true;
    }

    void picturesAreFilteredOnlyOffThePixelGrid()
    {
        QFETCH(QTransform, transform);
        QFETCH(bool, filtered);
        QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(200, 60, 40, 180));
            p.drawEllipse(QRectF(2.5, 3.5, 33, 22));
        }
        const auto drawn = [&](std::optional<bool> smooth) {
            QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setTransform(transform);
            if (smooth)
                painter.setRenderHint(QPainter::SmoothPixmapTransform, *smooth);
            else
                filterPicturesOffPixelGrid(painter);
            const bool hint = painter.testRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QPointF(5, 7), picture);
            painter.end();
            return std::make_pair(hint, image);
        };
        const auto [hint, image] = drawn(std::nullopt);
        QCOMPARE(hint, filtered);
        // On the grid the unfiltered picture is the filtered one, pixel for pixel.
        QCOMPARE(image, drawn(true).second);
    }
};

LECTORIO_TEST(PaintedCardOnParentTest)
#include "painted_card_on_parent_test.moc"
