/*
 * Checks the timing and the geometry beneath the scenes. A TimedValue moves from one number to
 * another along a curve, and retarget returns a new value that takes over from what is shown at
 * that moment. SceneTransform::fit maps design units onto a canvas of a given size. Exact results
 * are compared with QCOMPARE, rounded ones with near.
 */
#include "features/living_scene/application/easing_curve.h"
#include "features/living_scene/application/scene_transform.h"
#include "features/living_scene/application/timed_value.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

bool near(double a, double b, double tolerance = 1e-3)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

class TimedValueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void curvesEvaluateAsTimingFunctions()
    {
        QCOMPARE(kEaseCurve(0), 0.0);
        QCOMPARE(kEaseCurve(1), 1.0);
        // The CSS ease at half time: about 0.8024.
        QVERIFY(near(kEaseCurve(0.5), 0.8024));
        // Ease in and out is symmetric about its middle.
        QVERIFY(near(kEaseInOutCurve(0.5), 0.5, 1e-6));
        // Points equally far from the middle must add up to 1.
        QVERIFY(near(kEaseInOutCurve(0.25) + kEaseInOutCurve(0.75), 1, 1e-6));
        // This curve overshoots its target, so its highest point is searched in steps of a
        // thousandth. A peak of roughly 1.02 to 1.04 passes.
        double peak = 0;
        for (int i = 0; i <= 1000; ++i)
            peak = std::max(peak, kGrowCurve(i / 1000.0));
        QVERIFY2(near(peak, 1.03, 0.01), qPrintable(QString::number(peak)));
        QCOMPARE(kLinearCurve(0.3), 0.3);
    }

    void movesAndRetargets()
    {
        const TimedValue rest = TimedValue::rest(0);
        // The move starts at 10 and lasts 2, so time 11 is half of it and 12 its end.
        const TimedValue moving = rest.retarget(kEaseCurve, 1, 2, 10);
        QCOMPARE(moving.at(10), 0.0);
        QVERIFY(near(moving.at(11), kEaseCurve(0.5), 1e-12));
        QCOMPARE(moving.at(12), 1.0);
        QCOMPARE(moving.at(50), 1.0);

        // Heading to its own target: nothing changes, whatever the arguments.
        QCOMPARE(moving.retarget(kLinearCurve, 1, 9, 11, 3.0), moving);

        // Halfway: the new move starts from what was shown.
        const TimedValue back = moving.retarget(kLinearCurve, 0, 1, 11);
        // The new move starts at about 0.8024 and not at the old target 1, which keeps the shown
        // value from jumping.
        QCOMPARE(back.from, moving.at(11));
        QCOMPARE(back.at(11), moving.at(11));
        QCOMPARE(back.start, 11.0);
    }

    void delayStaysForLaterRetargets()
    {
        // The move waits 0.5 and then takes 2, so at 1.5 it is (1.5 - 0.5) / 2 = 0.5 of the way.
        const TimedValue delayed = TimedValue::rest(0).retarget(kLinearCurve, 1, 2, 0, 0.5);
        QCOMPARE(delayed.at(0.5), 0.0);
        QCOMPARE(delayed.at(1.5), 0.5);
        // No delay is passed here, so the earlier 0.5 stays and the end is 10 + 0.5 + 2 = 12.5.
        const TimedValue later = delayed.retarget(kLinearCurve, 2, 2, 10);
        QCOMPARE(later.delay, 0.5);
        QCOMPARE(later.endTime(), 12.5);
    }

    void appliedLongAgoReadsItsTarget()
    {
        // Started far enough in the past, a move is over at any time a scene would ask for. It
        // then reads exactly 0.9, even on the curve that overshoots.
        const TimedValue value = TimedValue::rest(0.3).retarget(kGrowCurve, 0.9, 2.6, kSceneLongAgo);
        QCOMPARE(value.at(0), 0.9);
        QCOMPARE(value.at(12345), 0.9);
        QVERIFY(value.endTime() < -999'999'990);
    }

    void zeroDurationReadsItsTargetAlways()
    {
        // With no duration there is no progress to divide out: the target 5 is read even at times
        // before the start at 100.
        const TimedValue value{0, 5, 100, 0, 0, kEaseCurve};
        QCOMPARE(value.at(0), 5.0);
        QCOMPARE(value.at(-1e12), 5.0);
        QCOMPARE(value.endTime(), 100.0);
    }

    void clockStartsAtZero() { QCOMPARE(MutableSceneClock{}.now, 0.0); }
};

LECTORIO_TEST(TimedValueTest)

class SceneTransformTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // In these rows design y 908, which is 932 - 24, meets the canvas bottom: for the phone dy is
    // 844 - 908 * 0.906977 = 20.465. The width left over is split evenly: for the wide row dx is
    // (1600 - 430 * 0.975904) / 2 = 590.181, or 604.753 in design units.
    void fitsTheDesignArea_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("extendRight");
        QTest::addColumn<QRectF>("viewport");
        QTest::newRow("design size") << QSizeF(430, 932) << 1.0 << 0.0 << 24.0 << 0.0
                                     << QRectF(QPointF(0, -24), QPointF(430, 932));
        QTest::newRow("phone") << QSizeF(390, 844) << 0.906977 << 0.0 << 20.465 << 0.0
                               << QRectF(QPointF(0, -22.564), QPointF(430, 932));
        QTest::newRow("wide") << QSizeF(1600, 900) << 0.975904 << 590.181 << 13.880 << 604.753
                              << QRectF(QPointF(-604.753, -14.222), QPointF(1034.753, 932));
    }

    void fitsTheDesignArea()
    {
        QFETCH(QSizeF, size);
        QFETCH(double, scale);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(double, extendRight);
        QFETCH(QRectF, viewport);
        const SceneTransform t = SceneTransform::fit(size, 24);
        QVERIFY2(near(t.scale, scale, 1e-6), qPrintable(QString::number(t.scale, 'f', 6)));
        QVERIFY(near(t.dx, dx));
        QVERIFY(near(t.dy, dy));
        QVERIFY(near(t.extendRight(), extendRight));
        QVERIFY(near(t.dx / t.scale, extendRight)); // as much on the left
        // The viewport's bottom stays at the design's 932 in these rows, so nothing is added below
        // it.
        QCOMPARE(t.extendBottom(), 0.0);
        const QRectF v = t.designViewport();
        QVERIFY(near(v.left(), viewport.left()));
        QVERIFY(near(v.top(), viewport.top()));
        QVERIFY(near(v.right(), viewport.right()));
        QVERIFY(near(v.bottom(), viewport.bottom()));
    }

    // One zero side is enough to get scale 1 and no offset. A scale of 0 would break divisions
    // such as dx / scale. The given size is still kept.
    void emptyCanvasIsTheIdentity()
    {
        for (const QSizeF size : {QSizeF(0, 0), QSizeF(300, 0), QSizeF(0, 500)}) {
            const SceneTransform t = SceneTransform::fit(size, 24);
            QCOMPARE(t.scale, 1.0);
            QCOMPARE(t.dx, 0.0);
            QCOMPARE(t.dy, 0.0);
            QCOMPARE(t.size, size);
        }
    }

    void equalInputsAreEqualAndHashAlike()
    {
        const SceneTransform a = SceneTransform::fit({1280, 800}, 24);
        const SceneTransform b = SceneTransform::fit({1280, 800}, 24);
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        // A single pixel of height is enough to make two transforms differ.
        QVERIFY(a != SceneTransform::fit({1280, 801}, 24));
    }
};

LECTORIO_TEST(SceneTransformTest)

#include "timed_value_test.moc"
