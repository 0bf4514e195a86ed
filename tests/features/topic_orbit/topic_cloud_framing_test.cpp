/*
 * Checks where the camera is placed to show a whole topic cloud or a single topic in it. Small
 * clouds are built from JSON with hand-picked positions, so the expected distance or direction can
 * be worked out from the coordinates. The half-fit, the tangent of the half-angle that content may
 * fill in a viewport, is tested first, and later tests use it to judge whether something is in
 * frame or in the way. A view is a target, a unit direction from the target towards the camera,
 * and a distance along it.
 */
#include "features/topic_orbit/application/topic_cloud_framing.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "support/test_registry.h"
#include "support/topic_cloud_samples.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The tangent of 25 degrees. The half-fit uses 0.8 of it, about 0.37305 for a square viewport.
constexpr double kTan25 = 0.46630765815499858;

// Topics at the given positions, none linked unless `links` names pairs (from, to, shared).
TopicCloudPtr cloudAt(const QList<std::pair<QString, Vec3>> &topics,
                      const QList<std::tuple<QString, QString, int>> &links = {})
{
    // A link is written only under its `from` topic, and its count fills both numbers of the
    // entry, so shared and cited are equal in these clouds.
    Json asset = Json::object();
    Json list = Json::array();
    QStringList ids;
    for (const auto &[id, p] : topics) {
        Json nb = Json::array();
        for (const auto &[from, to, shared] : links) {
            if (from == id)
                nb.push_back(Json::array({to.toStdString(), shared, shared}));
        }
        list.push_back({{"id", id.toStdString()}, {"p", {p.x, p.y, p.z}}, {"n", 10}, {"g", 5}, {"nb", nb}});
        ids.append(id);
    }
    asset["topics"] = list;
    return TopicCloud::fromJson(asset, topicCloudNamesFor(ids));
}

} // namespace

class TopicCloudFramingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void halfFitFollowsTheNarrowerSide_data()
    {
        QTest::addColumn<QSizeF>("viewport");
        QTest::addColumn<double>("fit");
        QTest::newRow("square") << QSizeF(400, 400) << 0.8 * kTan25;
        QTest::newRow("four times as wide") << QSizeF(1600, 400) << 0.8 * kTan25;
        QTest::newRow("half as wide") << QSizeF(200, 400) << 0.8 * kTan25 * 0.5;
        // With the height raised to 1 the ratio is 0.5 / 1 = 0.5. Dividing by 0.2 would give 2.5,
        // which counts as a wide viewport and would lose the factor 0.5.
        QTest::newRow("height below 1 counts as 1") << QSizeF(0.5, 0.2) << 0.8 * kTan25 * 0.5;
    }

    void halfFitFollowsTheNarrowerSide()
    {
        QFETCH(QSizeF, viewport);
        QFETCH(double, fit);
        QVERIFY2(std::abs(topicCloudHalfFit(viewport) - fit) < 1e-9, qPrintable(QString::number(topicCloudHalfFit(viewport))));
        QVERIFY(std::abs(topicCloudHalfFit({400, 400}) - 0.37305) < 1e-5);
    }

    void theOverviewFitsTheRadiusWhateverTheCamera()
    {
        const TopicCloudPtr cloud = TopicCloud::fromJson(sixTopicCloudJson(), topicCloudNamesFor(sixTopicIds()));
        QCOMPARE(cloud->radius(), 100.0);
        const OrbitView home = topicCloudOverview(*cloud, {400, 400}, topicCloudHomeDirection());
        QVERIFY(std::abs(home.distance - 272.11) < 0.01);
        QCOMPARE(home.target, Vec3{});
        QCOMPARE(home.direction, topicCloudHomeDirection());
        // Only the direction differs from the first call, so the distance must not depend on where
        // the camera looks from.
        const OrbitView other = topicCloudOverview(*cloud, {400, 400}, Vec3{0, 1, 0});
        QCOMPARE(other.distance, home.distance);
        QVERIFY(std::abs(topicCloudHomeDirection().length() - 1) < 1e-12);
        QVERIFY(std::abs(Vec3::dot(topicCloudHomeDirection(), Vec3{130, 100, 540}.normalized()) - 1) < 1e-12);
        // Twice the radius, twice the distance.
        const TopicCloudPtr wide = cloudAt({{"a", {200, 0, 0}}});
        QVERIFY(std::abs(topicCloudOverview(*wide, {400, 400}, Vec3{0, 0, 1}).distance - 2 * home.distance) < 1e-9);
    }

    void aLoneTopicIsSeenFromItsOuterSideAtItsOwnDistance()
    {
        const TopicCloudPtr cloud = cloudAt({{"a", {0, 0, 300}}, {"b", {0, 0, -300}}});
        const TopicCloudNode &a = *cloud->byId("a");
        const OrbitView view = topicCloudFocus(*cloud, a, {800, 600});
        QCOMPARE(view.target, a.position);
        // With no neighbours to fit in, the distance comes from the topic's own size alone.
        QVERIFY(std::abs(view.distance - (a.size * 8 + 190)) < 1e-9);
        // Outwards from the origin is +z for this topic. A dot product of 0.15 allows up to about
        // 81 degrees away from it, but never the inner side.
        QVERIFY(Vec3::dot(view.direction, Vec3{0, 0, 1}) >= 0.15);
    }

    void aTopicAtTheOriginLooksFromTheFixedHome()
    {
        // Half a unit from the origin is too close to give a useful outward direction; without the
        // fallback the view would favour +x.
        const TopicCloudPtr cloud = cloudAt({{"a", {0.5, 0, 0}}});
        const OrbitView view = topicCloudFocus(*cloud, *cloud->byId("a"), {800, 600});
        const Vec3 home = Vec3{0.3, 0.4, 1.0}.normalized();
        // Nothing in the way: the direction nearest home wins.
        double best = -1;
        for (const Vec3 &d : Vec3::fibonacciSphere())
            best = std::max(best, Vec3::dot(d, home));
        // Directions are picked from the points of the Fibonacci sphere, so the result matches the
        // best candidate and not the home direction itself.
        QCOMPARE(Vec3::dot(view.direction, home), best);
    }

    void farNeighboursAreSeenFromAtMost1500()
    {
        const TopicCloudPtr cloud = cloudAt({{"a", {10, 0, 0}}, {"b", {4000, 3000, 0}}, {"c", {-4000, -3000, 200}}},
                                            {{"a", "b", 10}, {"a", "c", 10}});
        // The neighbours lie about 5000 units away on opposite sides. Holding both in frame would
        // take a far greater distance, so the upper limit decides.
        const OrbitView view = topicCloudFocus(*cloud, *cloud->byId("a"), {800, 600});
        QCOMPARE(view.distance, 1500.0);
    }

    void neighboursStayInFrameAndBlockersAreAvoided()
    {
        // A big sphere straight out from the focus: the view turns away from it.
        const TopicCloudPtr cloud = cloudAt({{"a", {0, 0, 100}}, {"wall", {0, 0, 160}}, {"n", {60, 0, 100}}},
                                            {{"a", "n", 10}});
        const TopicCloudNode &a = *cloud->byId("a");
        const OrbitView view = topicCloudFocus(*cloud, a, {800, 600});
        const Vec3 toWall = cloud->byId("wall")->position - a.position;
        // How far the wall lies from the focus towards the camera. Zero or less means it is level
        // with the focus or behind it and cannot hide it.
        const double along = Vec3::dot(toWall, view.direction);
        // The sideways distance divided by the depth from the camera gives the tangent of the
        // wall's angle off the line of sight. Looking straight along +z, this would be 0 /
        // (distance - 60) = 0, below the required 0.32 * 0.373 = 0.119.
        const double offset = (toWall - view.direction * along).length() / (view.distance - along);
        QVERIFY2(along <= 0 || offset >= 0.32 * topicCloudHalfFit({800, 600}), qPrintable(QString::number(offset)));
        // The neighbour lies inside the frame.
        const Vec3 toN = cloud->byId("n")->position - a.position;
        const double nAlong = Vec3::dot(toN, view.direction);
        // The same tangent for the neighbour, now compared with the whole half-fit: it may lie off
        // centre, but not past the edge.
        const double perp = (toN - view.direction * nAlong).length();
        QVERIFY(perp / (view.distance - nAlong) < topicCloudHalfFit({800, 600}));
    }
};

LECTORIO_TEST(TopicCloudFramingTest)
#include "topic_cloud_framing_test.moc"
