/*
 * Checks the animated accents: the colours and geometry of the gradient ring, when each animation
 * runs or rests, and what really ends up in the pixels. Tests of motion either let the event loop
 * run until progress shows, or take a manual clock and move it by set steps, which makes a given
 * turn repeatable. Tests of drawing compare a grabbed picture with sampled points, a reference
 * painted here, or the window's backing store. The motion preference and the palette are shared by
 * the whole process, so whatever a test sets is put back after it.
 */
#include "platform/motion_preference.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/text/ai_rainbow_text.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/manual_animation_clock.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

class AiAccentsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Restoring belongs here and not at the end of a test, because a failed QVERIFY returns from
    // the test at once. The tests count on starting with animations enabled.
    void cleanup()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    void rainbowRingStaysDarkEnoughForWhiteText()
    {
        const QList<QColor> ring = rainbowRingColors();
        // Twenty-five entries are 24 steps of 15 degrees of hue, with the first colour repeated to
        // close the circle without a seam. That gives the indexes below: hue 60 is 60 / 15 = 4 and
        // hue 240 is 16. Changing the number of steps means changing them too.
        QCOMPARE(ring.size(), 25);
        QCOMPARE(ring.first(), ring.last());
        for (const QColor &colour : ring)
            QVERIFY2(relativeLuminance(colour) <= 0.5, qPrintable(colour.name()));
        // Yellow (hue 60, index 4) needs darkening; blue (hue 240, index 16) keeps value 1.
        QVERIFY(ring[4].valueF() < 0.99);
        QCOMPARE(ring[16].value(), 255);
        QVERIFY(ring[16].saturationF() < 0.6);
    }

    // Qt's conical gradient runs counter-clockwise from 3 o'clock, so the helper lays the colours
    // in reverse: the first goes to stop 1 and the last to stop 0. Turning forward needs a
    // negative angle for the same reason, a quarter turn being -90.
    void sweepRunsClockwiseAndTurns()
    {
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
        const QConicalGradient still = clockwiseSweep(QPointF(50, 50), colours, 0);
        QCOMPARE(still.angle(), 0.0);
        QCOMPARE(still.stops().first(), (QGradientStop{0.0, QColor(Qt::blue)}));
        QCOMPARE(still.stops().last(), (QGradientStop{1.0, QColor(Qt::red)}));
        QCOMPARE(clockwiseSweep(QPointF(50, 50), colours, 0.25).angle(), -90.0);

        // Paint it: a quarter turn clockwise from 3 o'clock (6 o'clock on screen) is a third of the way.
        QImage image(101, 101, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), clockwiseSweep(QPointF(50, 50), {Qt::black, Qt::white}, 0));
        painter.end();
        // From black to white clockwise, the point below the centre is a quarter of the way round,
        // about 64 of 255, and the point above is three quarters, about 191. Were the stops not
        // reversed, the two would change places. Greys have equal channels, so red alone is
        // enough.
        const int below = qRed(image.pixel(50, 95));
        const int above = qRed(image.pixel(50, 5));
        QVERIFY2(below < above, "the sweep brightens clockwise");
    }

    void inactiveRingIsStillAndFaint()
    {
        AnimatedGradientBorder border(new QLabel(QStringLiteral("framed")),
                                      {.radius = 14, .strokeWidth = 2, .glow = 3, .duration = std::chrono::milliseconds(3600)});
        QVERIFY(border.isSpinning());
        // Waits on real time, so that there is some progress to lose when the ring is switched
        // off.
        QTRY_VERIFY(border.currentPainter().progress > 0);
        border.setActive(false);
        QVERIFY(!border.isSpinning());
        const GradientBorderPainter faint = border.currentPainter();
        // Two equal colours make the sweep a single even tone. Progress is reported as 0 while
        // inactive, although the position reached is kept for the restart.
        const QColor primary = withAlpha(AppColors::primary(), 0.4);
        QCOMPARE(faint.colors, (QList<QColor>{primary, primary}));
        QCOMPARE(faint.progress, 0.0);

        // Resumes its turn from where it stopped.
        border.setActive(true);
        QVERIFY(border.isSpinning());
        // No event loop runs between the restart and this check, so progress above 0 can only come
        // from the position that was kept.
        QVERIFY(border.currentPainter().progress > 0);
        QCOMPARE(border.currentPainter().colors.size(), 5);
        QCOMPARE(border.currentPainter().colors.first(), AppColors::primary());
        QCOMPARE(border.child()->parentWidget(), &border);
        // The margins equal the stroke width of 2. The glow of 3 takes no room in the layout and
        // is drawn outside the frame.
        QCOMPARE(border.layout()->contentsMargins(), QMargins(2, 2, 2, 2));
    }

    void ringIsDrawnInFrontOfTheContent()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        auto *content = new QLabel(QStringLiteral("framed"));
        content->setAutoFillBackground(true);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(10, 10, 10, 10);
        auto *border = new AnimatedGradientBorder(content, {.radius = 12, .strokeWidth = 2, .colors = rainbowRingColors()});
        layout->addWidget(border);
        window.resize(220, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        // One pixel down from the top edge, in the middle: within the 2 pixel stroke and far from
        // the rounded corners.
        const QPoint top = border->mapTo(&window, QPoint(border->width() / 2, 1));
        const QColor ring = shot.pixelColor(top);
        QVERIFY2(ring != window.palette().window().color(), qPrintable(ring.name()));
        QCOMPARE(content->geometry().topLeft(), QPoint(2, 2));
    }

    // Drawn from kept pictures, a turned ring shows the colours a conical sweep stroked at that turn would.
    void turnedRingKeepsTheSweepsColours()
    {
        // Set up before the ring is made, so that the ring's time moves by the steps given to
        // advance and not by how long the test takes.
        ManualAnimationClock clock;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *content = new QLabel(QStringLiteral("framed"));
        content->setFixedSize(180, 60);
        const QList<QColor> colours = rainbowRingColors();
        auto *border = new AnimatedGradientBorder(content, {.radius = 12, .strokeWidth = 4, .colors = colours,
                                                            .duration = std::chrono::milliseconds(1000)});
        layout->addWidget(border);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clock.advance(std::chrono::milliseconds(300));
        // 300 of 1000 ms should be near 0.3 of a turn. The exact value is read back and used for
        // the reference too, so a small offset at the start doesn't matter.
        const double turns = border->currentPainter().progress;
        QVERIFY(turns > 0.2);
        const QImage drawn = border->ringLayer()->grab().toImage().convertToFormat(QImage::Format_ARGB32);

        QImage swept(drawn.size(), QImage::Format_ARGB32);
        swept.fill(Qt::transparent);
        {
            QPainter painter(&swept);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath ring;
            // A stroke is centred on its path, so a path inset by 2 with a pen of 4 covers the
            // outer 4 pixels exactly.
            ring.addRoundedRect(QRectF(2, 2, drawn.width() - 4, drawn.height() - 4), 12, 12);
            const QPointF centre(drawn.width() / 2.0, drawn.height() / 2.0);
            painter.strokePath(ring, QPen(QBrush(clockwiseSweep(centre, colours, turns)), 4));
        }
        int compared = 0;
        for (int y = 0; y < swept.height(); ++y) {
            for (int x = 0; x < swept.width(); ++x) {
                const QColor want = swept.pixelColor(x, y);
                // Skips the empty middle and the smoothed edges, where partial coverage would make
                // the two pictures differ for reasons other than the sweep.
                if (want.alpha() < 250)
                    continue;
                const QColor got = drawn.pixelColor(x, y);
                // The worst channel counts, so a shift of hue can't hide behind an average.
                const int off = std::max({std::abs(got.red() - want.red()), std::abs(got.green() - want.green()),
                                          std::abs(got.blue() - want.blue())});
                QVERIFY2(off <= 12, qPrintable(QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(got.name(), want.name())));
                ++compared;
            }
        }
        // Keeps the loop from passing with nothing compared. A 4 pixel stroke round content of 180
        // by 60 has roughly 2000 pixels.
        QVERIFY(compared > 500);
    }

    // A glow reaching past the frame's parent is cut off there; given room, it
    // shows there at once, and the turns that follow draw it there too.
    void aGlowCutOffByItsParentShowsOnceThereIsRoom()
    {
        ManualAnimationClock clock;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(30, 30, 30, 30);
        auto *card = new QWidget;
        auto *column = new QVBoxLayout(card);
        // Without margins the card ends where the frame does, and since a child is clipped to its
        // parent, the 4 pixel glow beyond the frame is lost.
        column->setContentsMargins(0, 0, 0, 0);
        auto *content = new QLabel(QStringLiteral("framed"));
        content->setFixedSize(160, 50);
        auto *border = new AnimatedGradientBorder(content, {.radius = 12, .strokeWidth = 2, .glow = 4, .colors = rainbowRingColors()});
        column->addWidget(border);
        layout->addWidget(card);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clock.advance(std::chrono::milliseconds(40));
        // Just below the frame's middle: past the card until it has room.
        const auto below = [&] { return border->mapTo(&window, QPoint(border->width() / 2, border->height() + 3)); };
        // Reads what has been painted to the window so far. A grab renders everything afresh and
        // would hide an area that the ring failed to update. The cast relies on a raster backing
        // store, whose paint device is a QImage.
        const auto shown = [&] { return static_cast<const QImage *>(window.backingStore()->paintDevice())->pixelColor(below()); };
        const QColor bare = window.grab().toImage().pixelColor(below());
        QCOMPARE(shown(), bare);

        column->setContentsMargins(8, 8, 8, 8);
        // The new margins take effect through a posted layout request, hence the wait.
        QTRY_VERIFY(window.grab().toImage().pixelColor(below()) != bare);
        QCOMPARE(shown(), window.grab().toImage().pixelColor(below()));
        clock.advance(std::chrono::milliseconds(40));
        // Read straight after the clock moves: the repaint for one turn must itself reach the
        // glow's new area, or the old colour would stay in the window.
        const QColor turned = shown();
        QVERIFY(turned != bare);
        QCOMPARE(turned, window.grab().toImage().pixelColor(below()));
    }

    // The colour lists are compared by identity and not by content. The copy b shares its list
    // with a and needs no repaint, while a list built again with equal colours does. A caller that
    // builds its list for every frame therefore repaints every time.
    void ringRepaintsOnlyForChanges()
    {
        GradientBorderPainter a;
        a.colors = rainbowRingColors();
        GradientBorderPainter b = a;
        QVERIFY(!b.shouldRepaint(a));
        b.progress = 0.1;
        QVERIFY(b.shouldRepaint(a));
        GradientBorderPainter c = a;
        c.colors = rainbowRingColors(); // an equal list, but another one
        QVERIFY(c.shouldRepaint(a));
        GradientBorderPainter d = a;
        d.outlineColor = QColor(Qt::white);
        QVERIFY(d.shouldRepaint(a));
    }

    // Goes both ways on the same objects: made while animations are off, they rest at their
    // starting state, and once animations are allowed they must start by themselves, without being
    // rebuilt or shown.
    void everythingStandsStillWithoutAnimations()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        AnimatedGradient gradient({Qt::red, Qt::blue});
        QCOMPARE(gradient.gradientAxis(), std::make_pair(QPointF(0, 0), QPointF(1, 1)));
        QVERIFY(!gradient.isSwaying());
        AnimatedGradientBorder border(new QLabel, {});
        QVERIFY(!border.isSpinning());
        AiRainbowText word(QStringLiteral("analyze"), kitFont(14, 700), aiSpectrumColors(), std::chrono::milliseconds(2600));
        QVERIFY(!word.isSliding());
        AiSynthButton synth(QStringLiteral("Analyze"), true, [] {});
        QVERIFY(!synth.isSpinning());

        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(gradient.isSwaying());
        QVERIFY(border.isSpinning());
        QVERIFY(word.isSliding());
        QVERIFY(synth.isSpinning());
        QTRY_VERIFY(word.slideOffset() > 0);
    }

    // The light palette has no gradient to show, so the backdrop stays hidden even after its host
    // appears and asks for no space. Each palette is applied before its backdrop is made. The
    // check on showsGradient also stops the test before the palette's gradient is dereferenced.
    void backdropNeedsTwoColours()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        QWidget host;
        auto *backdrop = new AnimatedGradientBackdrop(&host);
        host.show();
        QVERIFY(!backdrop->showsGradient());
        QVERIFY(!backdrop->isVisible());
        QCOMPARE(backdrop->sizeHint(), QSize(0, 0));

        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
        QWidget other;
        auto *shown = new AnimatedGradientBackdrop(&other);
        other.show();
        QVERIFY(shown->showsGradient());
        QCOMPARE(shown->colors(), *AppColors::gradient());
    }

    void synthButtonRunsItsTap()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        int taps = 0;
        AiSynthButton button(QStringLiteral("Quick"), false, [&taps] { ++taps; });
        // The button is never shown, so no layout sizes it. The tap and the rendering below both
        // need a real size.
        button.resize(button.sizeHint());
        tap(&button);
        QCOMPARE(taps, 1);
        // The ring is 2 pixels on every side of the pill.
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        // A transparent ground makes alpha tell painted from unpainted. The ring's colour at the
        // top edge depends on its turn, but its alpha shows that it reaches the first row.
        image.fill(Qt::transparent);
        button.render(&image);
        QVERIFY(qAlpha(image.pixel(button.width() / 2, 0)) > 0);
        QCOMPARE(QColor(image.pixel(button.width() / 2, button.height() / 2 + 1)).alpha(), 255);
    }
};

LECTORIO_TEST(AiAccentsTest)
#include "ai_accents_test.moc"
