/*
 * Builds scenes of flat-coloured widgets under SurfaceEffect, changes something in them and
 * compares single pixels or whole images with what should show. Three routes deliver the pixels: a
 * grab, a render into an image and a capture of the screen. Grab and render are read straight
 * after a change, before the event loop can deliver a repaint; the screen is polled, because it
 * follows only once the window has painted. Most cases therefore show the host and wait for its
 * exposure first, and probe points are given in host coordinates.
 */
#include "shared/widgets/effects/surface_effect.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace lectorio;

namespace {

// A rectangle of one colour that counts its paints.
class CardPatch final : public QWidget {
public:
    CardPatch(QColor colour, QWidget *parent) : QWidget(parent), _colour(colour) {}

    // update() only asks for a later repaint, and Qt ignores it while the widget is hidden. The
    // cases that recolour a hidden widget rely on that.
    void setColour(QColor colour)
    {
        _colour = colour;
        update();
    }
    [[nodiscard]] QColor colour() const { return _colour; }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), _colour);
    }

private:
    QColor _colour;
};

// Paints the window colour of its palette.
class PalettePatch final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The colour is looked up at paint time, so a palette set on an ancestor shows here once this
    // widget is painted again.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), palette().color(QPalette::Window)); }
};

// A thin stripe of blue at its left edge, half a point wide, over green.
class HairlinePatch final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::green);
        // Half a point is exactly one device pixel at a pixel ratio of 2, which makes the stripe a
        // test of the ratio a picture was drawn at.
        painter.fillRect(QRectF(0, 0, 0.5, height()), Qt::blue);
    }
};

// The widget takes ownership of the effect through setGraphicsEffect(); the returned pointer is
// for adjusting it and must not outlive the widget.
SurfaceEffect *giveSurface(QWidget *widget)
{
    auto *effect = new SurfaceEffect(widget);
    effect->setShadows({BoxShadow{.color = QColor(0, 0, 0, 90), .offset = {0, 4}, .blurRadius = 12}});
    widget->setGraphicsEffect(effect);
    return effect;
}

// A white host holding a red card with children of every kind, one nested
// card among them. Points are in the host.
struct CardScene {
    // Built before the host is shown, so host.show() brings up the children too, except the one
    // hidden explicitly. The heap widgets hang below the host and are deleted with it.
    CardScene()
    {
        host.resize(360, 300);
        card = new CardPatch(Qt::red, &host);
        card->setGeometry(40, 40, 260, 200);
        effect = giveSurface(card);
        child = new CardPatch(Qt::green, card);
        child->setGeometry(10, 10, 40, 30);
        // A plain container between the card and the deep patch, so that a change two levels down
        // is covered as well.
        auto *box = new QWidget(card);
        box->setGeometry(60, 10, 60, 60);
        deep = new CardPatch(Qt::darkGreen, box);
        deep->setGeometry(10, 10, 40, 30);
        spare = new CardPatch(Qt::yellow, card);
        spare->setGeometry(10, 150, 40, 30);
        // An explicit hide survives host.show(); the "child shown" row is what reveals this patch.
        spare->hide();
        painted = new PalettePatch(card);
        painted->setGeometry(60, 150, 40, 30);
        inner = new CardPatch(Qt::darkRed, card);
        inner->setGeometry(130, 10, 60, 60);
        innerEffect = giveSurface(inner);
        innerChild = new CardPatch(Qt::green, inner);
        innerChild->setGeometry(10, 10, 40, 30);
        auto *area = new QScrollArea(card);
        area->setGeometry(200, 10, 50, 60);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Made without a parent because setWidget() below hands it to the scroll area. It is 200
        // high in a view of 60, so scrolling can go up to 140.
        auto *column = new CardPatch(Qt::cyan, nullptr);
        column->resize(50, 200);
        (new CardPatch(Qt::magenta, column))->setGeometry(0, 100, 50, 100);
        area->setWidget(column);
        scroller = area;
        label = new QLabel(QStringLiteral("Grace"), card);
        label->setGeometry(130, 100, 120, 40);
        // A style sheet of its own keeps the label's colour and text size fixed.
        label->setStyleSheet(QStringLiteral("color: white; font-size: 20px;"));
    }

    // Works from widget geometry alone: a shift made by an effect is not included and has to be
    // added by the caller. For the child this gives x = 40 + 10 + 19 = 69 and y = 40 + 10 + 14 =
    // 64, as the centre of a 40 by 30 rectangle is (19, 14).
    static QPoint centreIn(const QWidget *widget, const QWidget &host)
    {
        return widget->mapTo(&host, widget->rect().center());
    }

    // Declared first and held by value, so it exists before the constructor body parents the card
    // to it. The pointers below do not own anything: after a case deletes one of these widgets,
    // its pointer must not be used.
    CardPatch host{Qt::white, nullptr};
    CardPatch *card;
    SurfaceEffect *effect;
    CardPatch *child;
    CardPatch *deep;
    CardPatch *spare;
    PalettePatch *painted;
    CardPatch *inner;
    SurfaceEffect *innerEffect;
    CardPatch *innerChild;
    QScrollArea *scroller;
    QLabel *label;
};

QImage grabbedView(QWidget &host) { return host.grab().toImage(); }

QImage renderedView(QWidget &host)
{
    QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
    // Black marks whatever the render leaves unpainted, so a gap cannot pass for the white host.
    image.fill(Qt::black);
    host.render(&image);
    return image;
}

// What the window's own paint left on the screen.
QImage screenView(QWidget &host) { return host.screen()->grabWindow(host.winId()).toImage(); }

// A point in the host and the colour expected there. The point is used directly as a pixel index,
// so points and pixels have to coincide in the image examined.
struct Probe {
    QPoint at;
    QColor colour;
};

} // namespace

// A card keeps its picture while nothing inside it changes, and shows every
// change inside it, on the screen and in the next grab or render.
class SurfaceEffectPictureTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program's style sheet, left by other tests, would set the palettes these widgets paint with.
    void init()
    {
        // Paired with cleanup(), which puts the sheet back. Both run around each data row, not
        // just once per test function.
        _sheet = qApp->styleSheet();
        qApp->setStyleSheet(QString());
    }
    void cleanup() { qApp->setStyleSheet(_sheet); }

    void showsAChangeInsideItAtOnce_data()
    {
        // The row's name doubles as the value that picks the branch in the test, so the two
        // spellings have to match exactly; without a matching branch there would be no probes to
        // check.
        QTest::addColumn<QString>("change");
        for (const char *change :
             {"child recoloured", "descendant recoloured", "card resized", "child moved", "child hidden", "child shown",
              "child deleted", "child added", "palette changed", "card hidden, changed and shown",
              "window hidden, changed and shown", "scrolled inside", "nested card's child recoloured",
              "nested card moved by its effect", "child animated"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }

    void showsAChangeInsideItAtOnce()
    {
        QFETCH(QString, change);
        CardScene scene;
        scene.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene.host));
        // Taken before the change, because some rows move or delete the child and then still need
        // its old place.
        const QPoint child = CardScene::centreIn(scene.child, scene.host);
        // Waits until the first paint is on the screen. The grab and render that follow then draw
        // the unchanged scene, so the change meets a card already drawn by each route.
        QTRY_COMPARE(screenView(scene.host).pixelColor(child), QColor(Qt::green));
        (void)grabbedView(scene.host);
        (void)renderedView(scene.host);

        QList<Probe> probes;
        if (change == QLatin1String("child recoloured")) {
            scene.child->setColour(Qt::blue);
            probes = {{child, Qt::blue}};
        } else if (change == QLatin1String("descendant recoloured")) {
            scene.deep->setColour(Qt::blue);
            probes = {{CardScene::centreIn(scene.deep, scene.host), Qt::blue}};
        } else if (change == QLatin1String("card resized")) {
            scene.card->resize(300, 240);
            // The point (330, 270) lies inside the resized card, which ends at (340, 280), but
            // outside the old one, which ended at (300, 240).
            probes = {{QPoint(40 + 290, 40 + 230), Qt::red}};
        } else if (change == QLatin1String("child moved")) {
            scene.child->move(10, 90);
            // Two probes: the old place must turn back to the card's red, and the new one, 80
            // lower, must show the child.
            probes = {{child, Qt::red}, {CardScene::centreIn(scene.child, scene.host), Qt::green}};
        } else if (change == QLatin1String("child hidden")) {
            scene.child->hide();
            probes = {{child, Qt::red}};
        } else if (change == QLatin1String("child shown")) {
            scene.spare->show();
            probes = {{CardScene::centreIn(scene.spare, scene.host), Qt::yellow}};
        } else if (change == QLatin1String("child deleted")) {
            delete scene.child;
            probes = {{child, Qt::red}};
        } else if (change == QLatin1String("child added")) {
            auto *added = new CardPatch(Qt::blue, scene.card);
            added->setGeometry(10, 100, 40, 30);
            // A child added to a parent that is already visible stays hidden until shown.
            added->show();
            probes = {{CardScene::centreIn(added, scene.host), Qt::blue}};
        } else if (change == QLatin1String("palette changed")) {
            QPalette palette = scene.card->palette();
            palette.setColor(QPalette::Window, Qt::magenta);
            // Set on the card but probed on its child, which inherits the window colour.
            scene.card->setPalette(palette);
            probes = {{CardScene::centreIn(scene.painted, scene.host), Qt::magenta}};
        } else if (change == QLatin1String("card hidden, changed and shown")) {
            scene.card->hide();
            // Changed between hide and show, when the child's update() has no effect; showing the
            // card has to bring the new colour.
            scene.child->setColour(Qt::blue);
            scene.card->show();
            probes = {{child, Qt::blue}};
        } else if (change == QLatin1String("window hidden, changed and shown")) {
            scene.host.hide();
            scene.child->setColour(Qt::blue);
            scene.host.show();
            probes = {{child, Qt::blue}};
        } else if (change == QLatin1String("scrolled inside")) {
            const QPoint inside = CardScene::centreIn(scene.scroller, scene.host);
            // Confirms the starting picture: row 29 of the column is in view and cyan. Scrolled by
            // 100, the same point shows row 129, in the magenta half that starts at 100.
            QCOMPARE(grabbedView(scene.host).pixelColor(inside), QColor(Qt::cyan));
            scene.scroller->verticalScrollBar()->setValue(100);
            probes = {{inside, Qt::magenta}};
        } else if (change == QLatin1String("nested card's child recoloured")) {
            scene.innerChild->setColour(Qt::blue);
            probes = {{CardScene::centreIn(scene.innerChild, scene.host), Qt::blue}};
        } else if (change == QLatin1String("nested card moved by its effect")) {
            const QPoint before = CardScene::centreIn(scene.innerChild, scene.host);
            scene.innerEffect->setTranslation({0, 45});
            // The child's centre goes from (199, 74) to (199, 119). The nested card's top edge
            // goes from 50 to 95, far enough for the old point to be plain card red with no shadow
            // on it.
            probes = {{before, Qt::red}, {before + QPoint(0, 45), Qt::green}};
        } else if (change == QLatin1String("child animated")) {
            QTimer ticks;
            const QList<QColor> colours{Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow};
            int tick = 0;
            // The counter is raised before it is used, so the first tick paints cyan, at index 1,
            // and blue comes on the fourth.
            connect(&ticks, &QTimer::timeout, &scene.host, [&] { scene.child->setColour(colours[++tick % 4]); });
            ticks.start(0);
            for (int frame = 1; frame <= 6; ++frame) {
                // Turns the event loop until three more ticks are due per round, 18 by the last.
                // The checks below do not return to the loop, so the colour cannot change between
                // drawing and comparing.
                QTRY_VERIFY(tick >= frame * 3);
                // Between two ticks: what a grab shows is the colour of this moment.
                QCOMPARE(grabbedView(scene.host).pixelColor(child), scene.child->colour());
                QCOMPARE(renderedView(scene.host).pixelColor(child), scene.child->colour());
            }
            // Stopped before the colour is noted, since the screen check at the end turns the
            // event loop again and more ticks would change it.
            ticks.stop();
            probes = {{child, scene.child->colour()}};
        }

        // Grab and render are checked for all probes before the screen is. Waiting for the screen
        // turns the event loop, and the repaint delivered there could hide an outdated picture.
        for (const Probe &probe : probes) {
            QCOMPARE(grabbedView(scene.host).pixelColor(probe.at), probe.colour);
            QCOMPARE(renderedView(scene.host).pixelColor(probe.at), probe.colour);
        }
        for (const Probe &probe : probes)
            QTRY_COMPARE(screenView(scene.host).pixelColor(probe.at), probe.colour);
    }

    // On the screen a card that only casts shadows draws itself straight over them: it
    // must look as its grab does, shadows, nested cards and children included.
    void looksOnScreenAsInItsGrab_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::newRow("with a shadowed card inside") << true;
        QTest::newRow("with plain children only") << false;
    }

    void looksOnScreenAsInItsGrab()
    {
        QFETCH(bool, nested);
        CardScene scene;
        // Takes the nested card's effect and child along, so neither inner, innerEffect nor
        // innerChild may be touched afterwards.
        if (!nested)
            delete scene.inner;
        scene.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene.host));
        QTRY_COMPARE(screenView(scene.host).pixelColor(CardScene::centreIn(scene.child, scene.host)), QColor(Qt::green));
        // Taken once and not polled, which is why the child's green is awaited first. Both images
        // are brought to one format so that their channels compare directly.
        const QImage screen = screenView(scene.host).convertToFormat(QImage::Format_ARGB32);
        const QImage grabbed = grabbedView(scene.host).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(screen.size(), grabbed.size());
        int differing = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb a = screen.pixel(x, y);
                const QRgb b = grabbed.pixel(x, y);
                // Adds one for a pixel whose largest channel difference exceeds 2: 200 against 202
                // still counts as equal, 200 against 203 does not.
                differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))}) > 2;
            }
        QCOMPARE(differing, 0);
    }

    // Hidden, a widget repaints nothing and tells nothing of its changes.
    void showsWhatChangedWhileHidden_data()
    {
        QTest::addColumn<bool>("wholeWindow");
        QTest::newRow("card hidden") << false;
        QTest::newRow("window hidden") << true;
    }

    void showsWhatChangedWhileHidden()
    {
        QFETCH(bool, wholeWindow);
        CardPatch host(Qt::white, nullptr);
        host.resize(200, 160);
        auto *card = new CardPatch(Qt::red, &host);
        card->setGeometry(40, 40, 120, 80);
        giveSurface(card);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The middle of the card, (100, 80) in the host.
        const QPoint face = card->mapTo(&host, QPoint(60, 40));
        QCOMPARE(grabbedView(host).pixelColor(face), QColor(Qt::red));

        QWidget *hidden = wholeWindow ? static_cast<QWidget *>(&host) : card;
        hidden->hide();
        card->setColour(Qt::blue);
        hidden->show();
        // Read directly after show(), with no turn of the event loop, so the card has to notice by
        // itself that its content changed while it was hidden.
        QCOMPARE(grabbedView(host).pixelColor(face), QColor(Qt::blue));
        QCOMPARE(renderedView(host).pixelColor(face), QColor(Qt::blue));
        QTRY_COMPARE(screenView(host).pixelColor(face), QColor(Qt::blue));
    }

    void showsALabelsNewText()
    {
        CardScene scene;
        scene.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene.host));
        const QRect label = QRect(scene.label->mapTo(&scene.host, QPoint()), scene.label->size());
        // Cuts out the label's rectangle and converts it to a format without alpha, so images from
        // the three routes can be compared whole.
        const auto cut = [label](const QImage &image) { return image.copy(label).convertToFormat(QImage::Format_RGB32); };
        const QImage before = cut(grabbedView(scene.host));
        QTRY_COMPARE(cut(screenView(scene.host)), before);

        scene.label->setText(QStringLiteral("Peace"));
        const QImage changed = cut(grabbedView(scene.host));
        // Guards the checks below: if the new text left the pixels alone, they would pass on an
        // outdated picture as well.
        QVERIFY(changed != before);
        QCOMPARE(cut(renderedView(scene.host)), changed);
        QTRY_COMPARE(cut(screenView(scene.host)), changed);

        scene.label->setText(QStringLiteral("Grace"));
        // Going back to the first text must restore the first picture exactly, with nothing left
        // of the second.
        QCOMPARE(cut(grabbedView(scene.host)), before);
        QTRY_COMPARE(cut(screenView(scene.host)), before);
    }

    void followsThePixelRatioItIsDrawnAt()
    {
        CardScene scene;
        auto *hairline = new HairlinePatch(scene.card);
        hairline->setGeometry(10, 100, 40, 30);
        scene.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scene.host));
        (void)grabbedView(scene.host);
        (void)renderedView(scene.host);

        // Twice the pixels for the same points. The render before it used a ratio of 1, so a
        // picture kept from there would be too coarse for this one.
        QImage sharp(scene.host.size() * 2, QImage::Format_ARGB32_Premultiplied);
        sharp.setDevicePixelRatio(2);
        scene.host.render(&sharp);
        // Doubled because pixelColor() counts device pixels: the point (50, 150) becomes (100,
        // 300). Pixel 100 must be blue and 101 already green, which a picture enlarged from ratio
        // 1 could not show.
        const QPoint stripe = hairline->mapTo(&scene.host, QPoint(0, 10)) * 2;
        QCOMPARE(sharp.pixelColor(stripe), QColor(Qt::blue));
        QCOMPARE(sharp.pixelColor(stripe + QPoint(1, 0)), QColor(Qt::green));
    }

    void aNeverShownCardPaintsAfresh()
    {
        CardScene scene;
        const QPoint child = CardScene::centreIn(scene.child, scene.host);
        // No window is shown here, so there is no screen to check and update() schedules nothing;
        // the second render has to find the new colour without any repaint having taken place.
        QCOMPARE(renderedView(scene.host).pixelColor(child), QColor(Qt::green));
        scene.child->setColour(Qt::blue);
        QCOMPARE(renderedView(scene.host).pixelColor(child), QColor(Qt::blue));
        QCOMPARE(grabbedView(scene.host).pixelColor(child), QColor(Qt::blue));
    }

    // Cards in a scrolled row, one cut by the row's edge: each shows whole
    // where it is, however far the row has scrolled.
    void cardsOfAScrolledRowShowWhereTheyAre()
    {
        CardPatch host(Qt::white, nullptr);
        host.resize(300, 140);
        auto *row = new QScrollArea(&host);
        row->setGeometry(20, 20, 260, 100);
        row->setFrameShape(QFrame::NoFrame);
        row->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        row->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *strip = new CardPatch(Qt::white, nullptr);
        strip->resize(1000, 100);
        QList<CardPatch *> cards;
        for (int i = 0; i < 6; ++i) {
            // Neighbours alternate between blue and red, so a card drawn in another's place shows
            // up as a wrong colour.
            auto *card = new CardPatch(i % 2 ? Qt::red : Qt::blue, strip);
            // Far enough apart that no card's shadow reaches its neighbour.
            card->setGeometry(10 + i * 160, 10, 120, 80);
            giveSurface(card);
            (new CardPatch(Qt::green, card))->setGeometry(80, 50, 30, 20);
            cards.append(card);
        }
        row->setWidget(strip);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // The first probe of a card, or of its child, that the image gets wrong.
        const auto misplaced = [&](const QImage &image) -> QString {
            // With no frame and no scroll bars, the row's rectangle is exactly the visible part;
            // probes outside it are skipped, as a cut card shows only some of its points.
            const QRect shown(row->mapTo(&host, QPoint()), row->size());
            for (CardPatch *card : std::as_const(cards)) {
                // Two points near opposite corners of the 120 by 80 card, and one inside its green
                // child, which covers x from 80 to 110 and y from 50 to 70.
                for (const Probe &probe : {Probe{card->mapTo(&host, QPoint(5, 5)), card->colour()},
                                           Probe{card->mapTo(&host, QPoint(115, 75)), card->colour()},
                                           Probe{card->mapTo(&host, QPoint(95, 60)), QColor(Qt::green)}}) {
                    if (shown.contains(probe.at) && image.pixelColor(probe.at) != probe.colour)
                        return QStringLiteral("%1,%2 is %3").arg(probe.at.x()).arg(probe.at.y()).arg(image.pixelColor(probe.at).name());
                }
            }
            return {};
        };
        // At 0 the second card spans x from 190 to 310 and is cut by the row's right edge at 280.
        // At 75 the first spans -45 to 75 and is cut on the left at 20. The return to 75 checks an
        // offset drawn before, after the cards have been elsewhere.
        for (int scrolled : {0, 75, 260, 75}) {
            row->horizontalScrollBar()->setValue(scrolled);
            // Comparing text, not a flag, puts the misplaced point and the colour found there into
            // the failure message.
            QCOMPARE(misplaced(grabbedView(host)), QString());
            QCOMPARE(misplaced(renderedView(host)), QString());
            QTRY_COMPARE(misplaced(screenView(host)), QString());
        }
    }

private:
    // Holds the application's style sheet between init() and cleanup().
    QString _sheet;
};

LECTORIO_TEST(SurfaceEffectPictureTest)
#include "surface_effect_picture_test.moc"
