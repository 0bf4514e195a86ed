#include "support/manual_animation_clock.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

class AnimationControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forwardAndReverseStayInTheUnitRange()
    {
        AnimationController controller(60ms, nullptr);
        controller.setValue(1.7);
        QCOMPARE(controller.value(), 1.0);
        controller.reverse();
        QVERIFY(controller.isAnimating());
        QTRY_COMPARE(controller.value(), 0.0);
        QVERIFY(!controller.isAnimating());
        controller.animateTo(3.0, 40ms);
        QTRY_COMPARE(controller.value(), 1.0);
    }

    void unboundedTargetsWithACurve()
    {
        AnimationController scale(0ms, nullptr, AnimationController::Bounds::unbounded);
        scale.setValue(1.0);
        QEasingCurve overshoot(QEasingCurve::OutBack);
        double peak = 0;
        connect(&scale, &AnimationController::valueChanged, this, [&peak](double v) { peak = std::max(peak, v); });
        scale.animateTo(1.5, 120ms, overshoot);
        QCOMPARE(scale.target(), 1.5);
        QCOMPARE(scale.runDuration(), 120ms);
        QCOMPARE(scale.runCurve().type(), QEasingCurve::OutBack);
        QTRY_COMPARE(scale.value(), 1.5);
        QVERIFY(peak > 1.5);
        // A zero time jumps at once.
        scale.animateTo(0.2, 0ms);
        QCOMPARE(scale.value(), 0.2);
        QVERIFY(!scale.isAnimating());
    }

    void repeatResumesWhereItStopped()
    {
        AnimationController spin(400ms, nullptr);
        spin.setValue(0.5);
        spin.repeat();
        QVERIFY(spin.isRepeating());
        QTRY_VERIFY(spin.value() > 0.55);
        spin.stop();
        const double stoppedAt = spin.value();
        QVERIFY(!spin.isAnimating());
        // Frames of the animation clock pass (another run moves) and leave it where it stopped.
        AnimationController witness(400ms, nullptr);
        witness.forward();
        QTRY_VERIFY(witness.value() > 0.05);
        QCOMPARE(spin.value(), stoppedAt);
        QSignalSpy values(&spin, &AnimationController::valueChanged);
        spin.repeat();
        QTRY_VERIFY(!values.isEmpty());
        // From the stop onward (or past a wrap), never from 0 at the restart.
        const double first = values.first().first().toDouble();
        QVERIFY2(first >= stoppedAt - 0.05 || first < 0.2, qPrintable(QString::number(first)));
        // It wraps: values fall back toward 0 at the end of a period.
        double previous = spin.value();
        bool wrapped = false;
        connect(&spin, &AnimationController::valueChanged, this, [&](double v) {
            wrapped = wrapped || v < previous - 0.5;
            previous = v;
        });
        QTRY_VERIFY_WITH_TIMEOUT(wrapped, 3000);
    }

    void forwardAndBackTurnsAround()
    {
        AnimationController sway(100ms, nullptr);
        sway.repeat(true);
        double peak = 0;
        bool cameBack = false;
        connect(&sway, &AnimationController::valueChanged, this, [&](double v) {
            peak = std::max(peak, v);
            cameBack = cameBack || (peak > 0.9 && v < 0.3);
        });
        QTRY_VERIFY_WITH_TIMEOUT(cameBack, 3000);
        QVERIFY(sway.isRepeating());
    }

    // A repeat plays while nobody touches the screen: it shows at most 30
    // frames a second, each at the clock's time; a run toward a target shows
    // every frame of the clock.
    void aRepeatShowsThirtyFramesASecondOnTime()
    {
        test::ManualAnimationClock clock;
        AnimationController loop(1000ms, nullptr);
        AnimationController run(1000ms, nullptr);
        QList<double> looped;
        QList<double> ran;
        connect(&loop, &AnimationController::valueChanged, this, [&](double v) { looped.append(v); });
        connect(&run, &AnimationController::valueChanged, this, [&](double v) { ran.append(v); });
        loop.repeat();
        run.forward();
        for (int tick = 0; tick < 30; ++tick)
            clock.advance(tick % 3 == 0 ? 17ms : 16ms);
        QCOMPARE(ran.size(), 30);
        QVERIFY2(looped.size() >= 14 && looped.size() <= 16, qPrintable(QString::number(looped.size())));
        for (qsizetype i = 1; i < looped.size(); ++i)
            QVERIFY2(looped[i] - looped[i - 1] >= 0.030, qPrintable(QString::number(looped[i] - looped[i - 1])));
        // On time: the last frame shown stands within one clock tick of the time passed.
        QVERIFY2(std::abs(looped.last() - 0.49) <= 0.017, qPrintable(QString::number(looped.last())));
    }

    void newPeriodKeepsARepeatRunning()
    {
        AnimationController marquee(30000ms, nullptr);
        marquee.repeat();
        marquee.setDuration(200ms);
        QVERIFY(marquee.isRepeating());
        QCOMPARE(marquee.duration(), 200ms);
        QTRY_VERIFY(marquee.value() > 0.3);
    }
};

LECTORIO_TEST(AnimationControllerTest)
#include "animation_controller_test.moc"
