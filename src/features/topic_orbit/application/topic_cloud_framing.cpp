/*
 * Turns the viewport's shape and the cloud's geometry into camera views. topicCloudHalfFit gives
 * the usable half-width as a tangent; the overview turns it into a distance for a sphere round the
 * origin, and the focus view scores sampled directions by what stands between camera and topic.
 */
#include "features/topic_orbit/application/topic_cloud_framing.h"

#include "features/topic_orbit/domain/topic_cloud.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kFrameShare = 0.8;
constexpr double kOverviewMargin = 1.15;
constexpr double kOuterSide = 0.15;   // least cosine between a view and the topic's outward direction
constexpr double kMaxFocusDistance = 1500.0;
constexpr double kBlockingShare = 0.32;

} // namespace

Vec3 topicCloudHomeDirection()
{
    static const Vec3 home = Vec3{130, 100, 540}.normalized();
    return home;
}

double topicCloudHalfFit(QSizeF viewport)
{
    const double height = viewport.height() > 1 ? viewport.height() : 1.0;
    const double aspect = viewport.width() / height;
    const double half = OrbitCamera::halfFieldOfView;
    // The tangent, not the angle, scales with the aspect: at 0.5 the horizontal tangent is half
    // the vertical one, so a portrait window is limited by its width.
    const double horizontal = std::atan(std::tan(half) * aspect);
    return std::tan(std::min(horizontal, half)) * kFrameShare;
}

OrbitView topicCloudOverview(const TopicCloud &cloud, QSizeF viewport, const Vec3 &direction)
{
    // Dividing by kFrameShare undoes the 80% and gives the full half angle. A sphere touches the
    // view cone at radius / sin(theta); a tangent here would cut its edge.
    const double theta = std::atan(topicCloudHalfFit(viewport) / kFrameShare);
    return {Vec3{}, direction, cloud.radius() * kOverviewMargin / std::sin(theta)};
}

OrbitView topicCloudFocus(const TopicCloud &cloud, const TopicCloudNode &node, QSizeF viewport)
{
    const Vec3 p = node.position;
    // A topic within 1 unit of the origin has no usable outward direction, so a fixed one stands
    // in.
    const Vec3 home = p.length() > 1.0 ? p.normalized() : Vec3{0.3, 0.4, 1.0}.normalized();
    const QList<const TopicCloudNode *> neighbours = cloud.neighboursOf(node);
    const double fit = topicCloudHalfFit(viewport);
    auto perpendicular = [](const Vec3 &offset, const Vec3 &d, double along) { return (offset - d * along).length(); };

    bool found = false;
    double bestScore = 0.0;
    Vec3 bestDirection = home;
    double bestDistance = 600.0;
    for (const Vec3 &d : Vec3::fibonacciSphere()) {
        const double t = Vec3::dot(d, home);
        if (t < kOuterSide)
            continue;
        double u = node.size * 8 + 190;
        for (const TopicCloudNode *neighbour : neighbours) {
            const Vec3 offset = neighbour->position - p;
            const double along = Vec3::dot(offset, d);
            const double perp = perpendicular(offset, d, along);
            // A point fits when perp / (u - along) <= fit, solved here for u. With fit 0.5, along
            // 100, perp 54 and size 10: 100 + (54 + 20 + 26) / 0.5 = 300.
            u = std::max(u, along + (perp + neighbour->size * 2 + 26) / fit);
        }
        // The cap wins over the fit, so far neighbours may fall outside the frame.
        u = std::min(u, kMaxFocusDistance);
        double occlusion = 0.0;
        int inFront = 0;
        for (const TopicCloudNode &other : cloud.nodes()) {
            if (&other == &node)
                continue;
            const Vec3 offset = other.position - p;
            const double along = Vec3::dot(offset, d);
            // Counts just the nodes between topic and camera; it also keeps the divisor below
            // above 12.
            if (along <= 0 || along >= u - 12)
                continue;
            const double w = perpendicular(offset, d, along) / (u - along);
            if (w < kBlockingShare * fit)
                occlusion += other.size / 6 + 1;
            else if (w < fit)
                ++inFront;
        }
        // Lower is better. A blocker of size 6 costs (6 / 6 + 1) * 3 = 6, more than the outward
        // term (at most 2.2) and the distance term (at most 1) can make up.
        const double score = occlusion * 3 + inFront * 0.12 - t * 2.2 + u / kMaxFocusDistance;
        if (!found || score < bestScore) {
            found = true;
            bestScore = score;
            bestDirection = d;
            bestDistance = u;
        }
    }
    return {p, bestDirection, bestDistance};
}

} // namespace lectorio
