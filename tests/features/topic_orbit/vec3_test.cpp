/*
 * Checks the vector arithmetic on values that can be worked out by hand, with most of the care
 * going to inputs where the usual formulas would divide by zero. Simple results are compared
 * directly, while those that pass through trigonometric functions go through a tolerance.
 */
#include "features/topic_orbit/domain/vec3.h"
#include "support/test_registry.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace lectorio;

// Lets the test table hold a Vec3 as a column. It stands outside the namespaces, hence the
// qualified name.
Q_DECLARE_METATYPE(lectorio::Vec3)

namespace {

// Measures the distance between the two vectors. The tolerance is needed because, for example, the
// cosine of pi / 2 in doubles is tiny but not zero.
bool nearVec(const Vec3 &a, const Vec3 &b, double tolerance = 1e-12)
{
    return (a - b).length() <= tolerance;
}

} // namespace

class Vec3Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arithmeticAndLength()
    {
        const Vec3 a{1, 2, 3};
        const Vec3 b{4, -1, 0.5};
        QCOMPARE(a + b, (Vec3{5, 1, 3.5}));
        QCOMPARE(a - b, (Vec3{-3, 3, 2.5}));
        QCOMPARE(a * 2.0, (Vec3{2, 4, 6}));
        // 9 + 16 + 144 = 169, whose root is 13.
        QCOMPARE((Vec3{3, 4, 12}).length(), 13.0);
        QCOMPARE(Vec3::cross({1, 0, 0}, {0, 1, 0}), (Vec3{0, 0, 1}));
        QCOMPARE(Vec3::lerp(a, b, 0.5), (Vec3{2.5, 0.5, 1.75}));
    }

    // Dividing by a length of zero would give NaN, so the zero vector has to come back unchanged.
    void normalizedKeepsTheZeroVector()
    {
        QCOMPARE(Vec3{}.normalized(), Vec3{});
        QCOMPARE((Vec3{0, 3, 4}).normalized(), (Vec3{0, 0.6, 0.8}));
    }

    void rotatesAboutAnAxis()
    {
        QVERIFY(nearVec(Vec3::rotate({1, 0, 0}, {0, 0, 1}, std::numbers::pi / 2), {0, 1, 0}));
        // A vector on the axis stays put at any angle and keeps its length of 5.
        QVERIFY(nearVec(Vec3::rotate({0, 0, 5}, {0, 0, 1}, 1.3), {0, 0, 5}));
    }

    void slerpBetweenNearAndOrdinaryVectors()
    {
        const Vec3 a = Vec3{0.3, 0.4, 0.866}.normalized();
        // Equal vectors enclose a zero angle, where dividing by its sine would fail.
        QVERIFY(nearVec(Vec3::slerp(a, a, 0.37), a));
        const double h = std::sqrt(0.5);
        // The midpoint keeps length 1; a straight lerp would give (0.5, 0.5, 0), which is shorter.
        QVERIFY(nearVec(Vec3::slerp({1, 0, 0}, {0, 1, 0}, 0.5), {h, h, 0}));
        QVERIFY(nearVec(Vec3::slerp({1, 0, 0}, {0, 1, 0}, 0.0), {1, 0, 0}));
    }

    void slerpOfOppositesTurnsPerpendicular_data()
    {
        QTest::addColumn<Vec3>("a");
        QTest::newRow("x axis") << Vec3{1, 0, 0};
        QTest::newRow("y axis (other helper)") << Vec3{0, 1, 0};
        QTest::newRow("slanted") << Vec3{0.2, -0.95, 0.3}.normalized();
        QTest::newRow("default camera") << Vec3{0.22, 0.17, 0.96}.normalized();
    }
    void slerpOfOppositesTurnsPerpendicular()
    {
        QFETCH(Vec3, a);
        // Opposites have no single shortest arc, so any unit vector perpendicular to the start is
        // accepted as the midpoint.
        const Vec3 mid = Vec3::slerp(a, a * -1.0, 0.5);
        QVERIFY(std::abs(mid.length() - 1.0) < 1e-12);
        QVERIFY(std::abs(Vec3::dot(mid, a)) < 1e-12);
        QVERIFY(nearVec(Vec3::slerp(a, a * -1.0, 1.0), a * -1.0, 1e-12));
    }

    void fibonacciSphereSpreadsUnitDirections()
    {
        const QList<Vec3> &all = Vec3::fibonacciSphere();
        QCOMPARE(all.size(), 96);
        // The ends sit 1/96 inside the poles, and y falls strictly from one point to the next.
        QCOMPARE(all.first().y, 1.0 - 1.0 / 96);
        QCOMPARE(all.last().y, -(1.0 - 1.0 / 96));
        for (qsizetype i = 0; i < all.size(); ++i) {
            QVERIFY(std::abs(all[i].length() - 1.0) < 1e-12);
            if (i > 0)
                QVERIFY(all[i].y < all[i - 1].y);
        }
        // The same address both times: callers share one list that is not rebuilt per call.
        QCOMPARE(&Vec3::fibonacciSphere(), &all);
    }
};

LECTORIO_TEST(Vec3Test)
#include "vec3_test.moc"
