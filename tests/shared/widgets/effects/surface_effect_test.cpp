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

// A card shows its children where they are, whether at rest, moved, or over
// children and faces with effects of their own (which Qt misplaces or clips
// when a widget is rendered straight onto another painter).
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
        QTest::newRow("a face between card and child") << "face" << false;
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
        QWidget *childParent = card;
        if (childEffect == QLatin1String("face")) {
            // A decorated face filling the card, with a surface of its own and one below it.
            auto *face = new Swatch(Qt::red, card);
            face->setGeometry(0, 0, 120, 80);
            auto *faceEffect = new SurfaceEffect(face);
            faceEffect->setShadows({BoxShadow{.color = QColor(0, 0, 0, 60), .offset = {0, 2}, .blurRadius = 6}});
            face->setGraphicsEffect(faceEffect);
            childParent = face;
        }
        auto *child = new Swatch(Qt::green, childParent);
        child->setGeometry(40, 30, 40, 20);
        if (childEffect == QLatin1String("face"))
            child->setGraphicsEffect(new SurfaceEffect(child));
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

    // A bare strip of a surface (room for a badge over the card's edge)
    // casts no shadow: the page shows through it as it is, and the card below
    // it still casts its own, whether drawn in place or through a picture.
    void aBareStripCastsNoShadow_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::newRow("in place") << false;
        QTest::newRow("through its picture") << true;
    }

    void aBareStripCastsNoShadow()
    {
        QFETCH(bool, moved);
        Swatch host(Qt::white, nullptr);
        host.resize(260, 220);
        auto *surface = new QWidget(&host);
        surface->setGeometry(40, 40, 180, 130);
        auto *card = new Swatch(Qt::white, surface);
        card->setGeometry(0, 20, 180, 110);
        auto *effect = new SurfaceEffect(surface);
        effect->setShadows({BoxShadow{.color = QColor(0, 0, 0, 72), .offset = {0, 7}, .blurRadius = 16}});
        effect->setShadowInsets(QMarginsF(0, 20, 0, 0));
        if (moved)
            effect->setOpacity(0.999);
        surface->setGraphicsEffect(effect);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const QImage shot = host.grab().toImage();
        for (const int x : {50, 130, 210})
            QVERIFY2(qGray(shot.pixel(x, 44)) >= 254, qPrintable(QString::number(qGray(shot.pixel(x, 44)))));
        QVERIFY(qGray(shot.pixel(130, 178)) < 240);
    }
};

LECTORIO_TEST(SurfaceEffectTest)
#include "surface_effect_test.moc"
