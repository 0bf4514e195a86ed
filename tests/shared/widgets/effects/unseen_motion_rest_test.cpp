/*
 * Checks that repeating animations and frame tickers stand still while their widget cannot be seen
 * and then go on without a jump, and that a turning gradient border changes only its own band of
 * the window. The Scene offers matching ways to hide and show a spinner. Time comes from manual
 * clocks and moves only when a test advances it, but changes in what is seen may need the event
 * loop, so the tests wait for these with QTRY_VERIFY before moving the clock again. The watch that
 * makes motions rest is set once for the whole class.
 */
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/effects/unseen_motion_rest.h"
#include "support/channel_difference.h"
#include "support/manual_animation_clock.h"
#include "support/manual_frame_clock.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"
#include "utils/frame_ticker.h"
#include "utils/seen_watch.h"

#include <QBackingStore>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <QPaintEvent>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// What the window shows now: its own picture, not a fresh render.
QImage shownPicture(QWidget &window)
{
    // The cast needs a platform whose backing store paints on a QImage. The copy is deep, so
    // frames drawn into the store later leave a picture taken earlier unchanged.
    return static_cast<const QImage *>(window.backingStore()->paintDevice())->copy();
}

// How a user stops seeing a widget, and sees it again.
enum class Unseen { windowHidden, windowMinimised, pageHidden, scrolledAway, pushedDown, windowShortened };

// A page in a scroll area: a header, the spinner, and a long rest below.
struct Scene {
    // Declared first, since the scroll area takes its address as parent. The window owns the
    // scroll area, which takes over the page, and the page's layout takes over the header and the
    // spinner.
    QWidget window;
    QScrollArea *scroll = new QScrollArea(&window);
    QWidget *page = new QWidget;
    QWidget *header = new QWidget;
    QWidget *spinner = new QWidget;

    Scene()
    {
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        header->setFixedHeight(20);
        spinner->setFixedSize(40, 40);
        auto *rest = new QWidget;
        // The page comes to 20 + 40 + 600 = 660 high in a window of 120, which leaves room to
        // scroll by 300.
        rest->setFixedHeight(600);
        column->addWidget(header);
        column->addWidget(spinner);
        column->addWidget(rest);
        scroll->setWidget(page);
        // The page follows the height its layout needs, so a header that grows moves the spinner
        // down.
        scroll->setWidgetResizable(true);
        scroll->setMinimumSize(1, 1); // the window may be made shorter than the header
        auto *fill = new QVBoxLayout(&window);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(scroll);
        window.resize(200, 120);
        window.show();
    }

    // No case touches the spinner itself; only what is around it changes. Undo it by calling
    // show() with the same value.
    void hide(Unseen way)
    {
        switch (way) {
        case Unseen::windowHidden:
            window.hide();
            break;
        case Unseen::windowMinimised:
            window.showMinimized();
            break;
        case Unseen::pageHidden:
            page->hide();
            break;
        case Unseen::scrolledAway:
            // The spinner lies from 20 to 60 on the page, so scrolling by 300 leaves it above the
            // view.
            scroll->verticalScrollBar()->setValue(300);
            break;
        case Unseen::pushedDown:
            // The spinner now begins at 300, below the bottom of a window 120 high.
            header->setFixedHeight(300);
            break;
        case Unseen::windowShortened:
            // A window 15 high shows only part of the header, which is 20 high.
            window.resize(200, 15);
            break;
        }
    }

    // Goes back to the values the constructor set: scroll position 0, a header of 20 and a window
    // of 200 by 120.
    void show(Unseen way)
    {
        switch (way) {
        case Unseen::windowHidden:
            window.show();
            break;
        case Unseen::windowMinimised:
            window.showNormal();
            break;
        case Unseen::pageHidden:
            page->show();
            break;
        case Unseen::scrolledAway:
            scroll->verticalScrollBar()->setValue(0);
            break;
        case Unseen::pushedDown:
            header->setFixedHeight(20);
            break;
        case Unseen::windowShortened:
            window.resize(200, 120);
            break;
        }
    }
};

// The regions a widget was asked to paint.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget *widget) : _widget(widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The regions add up over all paints since the recorder was made, in the watched widget's
        // own coordinates.
        if (watched == _widget && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the widget still get the event, so recording does not stop it from
        // painting.
        return false;
    }

private:
    QWidget *_widget;
};

} // namespace

// Lets the enum travel through the test's data columns. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Unseen)

// Continuous motions rest while no one can see them and go on from where they were.
class UnseenMotionRestTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { restMotionsWhileUnseen(); }
    // The watch is set through a free function and is not tied to this object, so it is replaced
    // by an empty one at the end.
    void cleanupTestCase() { setSeenWatch({}); }

    void repeatsRestWhileUnseen_data()
    {
        QTest::addColumn<Unseen>("way");
        QTest::newRow("window hidden") << Unseen::windowHidden;
        QTest::newRow("window minimised") << Unseen::windowMinimised;
        QTest::newRow("its page hidden") << Unseen::pageHidden;
        QTest::newRow("scrolled out of its view") << Unseen::scrolledAway;
        QTest::newRow("pushed down out of its view") << Unseen::pushedDown;
        QTest::newRow("its window made too short") << Unseen::windowShortened;
    }

    void repeatsRestWhileUnseen()
    {
        QFETCH(Unseen, way);
        test::ManualAnimationClock clock;
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
        auto *spin = new AnimationController(1000ms, scene.spinner);
        spin->repeat();
        clock.advance(100ms);
        QVERIFY(!spin->isResting());
        // 100 of 1000 ms should bring the value near 0.1; the lower bound leaves room for frame
        // steps.
        QVERIFY(spin->value() > 0.05);

        scene.hide(way);
        QTRY_VERIFY(spin->isResting());
        // Rest is a pause and not a stop: a resting controller still counts as repeating.
        QVERIFY(spin->isRepeating());
        // Read only once the rest has begun, so that it is the value the motion must keep.
        const double at = spin->value();
        // Were the motion still running, this would move the value by 0.4.
        clock.advance(400ms);
        QCOMPARE(spin->value(), at);

        scene.show(way);
        QTRY_VERIFY(!spin->isResting());
        // The hidden 400 ms must not be caught up when the widget is seen again.
        QCOMPARE(spin->value(), at);
        clock.advance(200ms);
        // 200 ms of a 1000 ms turn is 0.2, so a rest at 0.1 should lead to about 0.3, well before
        // the value wraps. The tolerance equals 30 ms.
        QVERIFY2(std::abs(spin->value() - (at + 0.2)) < 0.03, qPrintable(QString::number(spin->value())));
    }

    void aRepeatStartedUnseenWaitsForItsWindow()
    {
        test::ManualAnimationClock clock;
        QWidget window;
        auto *spin = new AnimationController(1000ms, new QWidget(&window));
        spin->repeat();
        // Checked without waiting: a repeat begun in a window not yet shown has to rest from the
        // start.
        QVERIFY(spin->isResting());
        clock.advance(300ms);
        QCOMPARE(spin->value(), 0.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!spin->isResting());
        clock.advance(300ms);
        QVERIFY(spin->value() > 0.2);
    }

    void aFrameTickerLeavesItsRestOutOfItsTime_data()
    {
        QTest::addColumn<Unseen>("way");
        QTest::newRow("window hidden") << Unseen::windowHidden;
        QTest::newRow("scrolled out of its view") << Unseen::scrolledAway;
    }

    void aFrameTickerLeavesItsRestOutOfItsTime()
    {
        QFETCH(Unseen, way);
        test::ManualFrameClock clock;
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
        QList<double> ticks;
        auto *ticker = new FrameTicker([&](double elapsed) { ticks.append(elapsed); }, scene.spinner);
        // Frames come only from the tick() calls below, with the time taken from the manual clock.
        ticker->useManualTicks(clock.clock());
        ticker->start();
        clock.advance(100ms);
        ticker->tick();

        scene.hide(way);
        QTRY_VERIFY(ticker->isResting());
        clock.advance(5s);
        ticker->tick();
        // The tick made during the rest must not reach the callback, so the list still holds one
        // entry.
        QCOMPARE(ticks, QList<double>{0.1});

        scene.show(way);
        QTRY_VERIFY(!ticker->isResting());
        clock.advance(50ms);
        ticker->tick();
        // The callback gets the total seen time in seconds: 0.1 before the rest and 0.05 after it,
        // without the 5 s between. The outer parentheses keep the macro from splitting its
        // arguments at the comma in the braces.
        QCOMPARE(ticks, (QList<double>{0.1, 0.15}));
    }

    void aTurnDrawsOnlyTheRingsBand_data()
    {
        QTest::addColumn<double>("glow");
        QTest::addColumn<bool>("shadowed");
        QTest::newRow("no glow, drawn inside the frame") << 0.0 << false;
        QTest::newRow("a glow past the frame, drawn beside it") << 4.0 << false;
        QTest::newRow("no glow, on a card with a resting shadow") << 0.0 << true;
        QTest::newRow("a glow, on a card with a resting shadow") << 4.0 << true;
    }

    // Compares the window's own picture before and after some frames of turning. Pixels may differ
    // only within the ring's band, and the band must match a fresh render of the window.
    void aTurnDrawsOnlyTheRingsBand()
    {
        QFETCH(double, glow);
        QFETCH(bool, shadowed);
        test::ManualAnimationClock clock;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(24, 24, 24, 24);
        auto *content = new QLabel(QStringLiteral("framed"));
        content->setFixedSize(200, 64);
        auto *border = new AnimatedGradientBorder(content, {.radius = 12, .strokeWidth = 2, .glow = glow});
        auto *card = new QWidget;
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(0, 0, 0, 0);
        cardColumn->addWidget(border);
        if (shadowed) {
            auto *shadow = new SurfaceEffect(card);
            shadow->setShadows({BoxShadow{QColor(0, 0, 0, 70), QPointF(0, 7), 16, 0}});
            card->setGraphicsEffect(shadow);
        }
        layout->addWidget(card);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *layer = border->ringLayer();
        // Without a glow the ring's layer is a child of the border; with one it has another
        // parent, as the glow reaches past the border's frame.
        QCOMPARE(layer->parentWidget() == border, glow == 0);
        // The ring's pictures have to exist before the first window picture is taken, and the
        // count of 1 is compared again at the end.
        QTRY_VERIFY(border->picturesDrawn() == 1);

        // Paints at once, and before the recorders exist, so this paint is not counted against the
        // turn.
        window.repaint();
        const QImage before = shownPicture(window);
        PaintRecorder ring(layer);
        PaintRecorder framed(content);
        for (int frame = 0; frame < 3; ++frame)
            clock.advance(40ms);
        // Delivers any repaint still in the queue, which the recorders would then catch.
        QCoreApplication::processEvents();
        // Each turn is drawn straight into the window: nothing is painted
        // again, neither the ring's layer nor what it frames.
        QVERIFY2(ring.painted.isEmpty(), "the ring's layer was repainted");
        QVERIFY2(framed.painted.isEmpty(), "the framed content was repainted");
        const QImage after = shownPicture(window);
        // The region is in the layer's coordinates, while the pictures are of the window.
        const QRegion band = border->turnRegion().translated(layer->mapTo(&window, QPoint(0, 0)));
        // The window's picture counts device pixels.
        const int scale = int(after.devicePixelRatio());
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    // Brings a device pixel back to the band's logical ones: at a scale of 2,
                    // pixel 101 belongs to logical 50.
                    QVERIFY2(band.contains(QPoint(x / scale, y / scale)), "a turn changed the window past the ring's band");
                }
        // Without this a ring that stood still would pass the band check, having changed nothing.
        QVERIFY2(changed > 0, "the ring did not turn");
        // What shows is what a repaint of the whole window would show.
        const QImage repainted = window.grab().toImage().convertToFormat(after.format());
        // Cut to the window, because copying a rectangle that reaches past an image fills the rest
        // with blank pixels.
        for (const QRect &logical : band & window.rect()) {
            const QRect rect(logical.topLeft() * scale, logical.size() * scale);
            const int off = test::largestChannelDifference(after.copy(rect), repainted.copy(rect));
            // One level per channel is allowed for rounding between the two ways of drawing.
            QVERIFY2(off <= 1, qPrintable(QStringLiteral("the band at (%1, %2) differs by %3").arg(rect.x()).arg(rect.y()).arg(off)));
        }
        // The ring's pictures stay; only their tint turns.
        QCOMPARE(border->picturesDrawn(), 1);
        QVERIFY(border->currentPainter().progress > 0);
    }
};

LECTORIO_TEST(UnseenMotionRestTest)
#include "unseen_motion_rest_test.moc"
