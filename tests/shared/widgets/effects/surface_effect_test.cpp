#include "shared/widgets/effects/surface_effect.h"
#include "support/test_registry.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

// A filled rectangle of one colour.
class Swatch final : public QWidget {
public:
    Swatch(QColor colour, QWidget *parent) : QWidget(parent), _colour(colour) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), _colour); }

private:
    QColor _colour;
};

// Draws its widget from the widget's picture, as the kit's own effects do.
class PictureEffect final : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        painter->drawPixmap(offset, picture);
    }
};

} // namespace

// A card at rest paints itself in place, and keeps to its picture when a
// child carries an effect of its own, which Qt would misplace.
class SurfaceEffectTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCardAtRestShowsItsChildrenWhereTheyAre_data()
    {
        QTest::addColumn<QString>("childEffect");
        QTest::addColumn<bool>("moved");
        QTest::newRow("at rest") << "" << false;
        QTest::newRow("child drawn from its picture") << "picture" << false;
        QTest::newRow("child surface at rest") << "surface" << false;
        QTest::newRow("moved") << "" << true;
    }

    void aCardAtRestShowsItsChildrenWhereTheyAre()
    {
        QFETCH(QString, childEffect);
        QFETCH(bool, moved);
        Swatch host(Qt::white, nullptr);
        host.resize(240, 200);
        auto *card = new Swatch(Qt::red, &host);
        card->setGeometry(60, 70, 120, 80);
        auto *effect = new SurfaceEffect(card);
        effect->setShadows({BoxShadow{.color = QColor(0, 0, 0, 90), .offset = {0, 4}, .blurRadius = 12}});
        if (moved)
            effect->setTranslation({0, 10});
        card->setGraphicsEffect(effect);
        auto *child = new Swatch(Qt::green, card);
        child->setGeometry(40, 30, 40, 20);
        if (childEffect == QLatin1String("picture"))
            child->setGraphicsEffect(new PictureEffect(child));
        else if (childEffect == QLatin1String("surface"))
            child->setGraphicsEffect(new SurfaceEffect(child));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const int shift = moved ? 10 : 0;
        for (const QImage &image : {host.grab().toImage(), [&host] {
                 QImage drawn(host.size(), QImage::Format_ARGB32_Premultiplied);
                 host.render(&drawn);
                 return drawn;
             }()}) {
            QCOMPARE(image.pixelColor(60 + 60, 70 + 40 + shift), QColor(Qt::green));
            QCOMPARE(image.pixelColor(60 + 5, 70 + 5 + shift), QColor(Qt::red));
            QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
            // Twice the child's offset, where a misplaced drawing would land, stays the card's.
            QCOMPARE(image.pixelColor(60 + 90, 70 + 65 + shift), QColor(Qt::red));
        }
    }
};

LECTORIO_TEST(SurfaceEffectTest)
#include "surface_effect_test.moc"
