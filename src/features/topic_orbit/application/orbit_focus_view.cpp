// OrbitCamera::focusView: of 96 directions around a node, the one from which
// nothing stands in front of it, its neighbours are not hidden behind it, and
// the eye stands as close as fitting them allows.

#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lectorio {

namespace {

// Limits of the eye's distance from the focused node, in world units.
constexpr double focusNearest = 210.0;
constexpr double focusFarthest = 1600.0;

} // namespace

QList<const OrbitNode *> orbitFocusFitSet(const OrbitGraph &graph, const OrbitNode &node, bool isRoot)
{
    QList<const OrbitNode *> neighbours;
    for (const OrbitEdge &edge : graph.linksOf(node.id)) {
        if (const OrbitNode *q = graph.byId(edge.other(node.id)))
            neighbours.append(q);
    }
    QStringList ids;
    QSet<QString> seen;
    auto add = [&](const QString &id) {
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    };
    if (isRoot) {
        ids = graph.ids();
    } else {
        for (const OrbitNode *q : neighbours)
            add(q->id);
        // With one or two neighbours the view would be framed on very little, so the next step
        // outwards is added too.
        if (neighbours.size() < 3) {
            for (const OrbitNode *q : neighbours) {
                for (const OrbitEdge &edge : graph.linksOf(q->id))
                    add(edge.other(q->id));
            }
        }
    }
    // The node gets in through the root's full list, or through its neighbours' own links, which
    // lead back to it.
    ids.removeAll(node.id);
    QList<const OrbitNode *> fit;
    for (const QString &id : ids) {
        if (const OrbitNode *q = graph.byId(id))
            fit.append(q);
    }
    return fit;
}

// Tries each direction, finds the distance that fits the set, and keeps the lowest score. It reads
// nothing of the camera's own pose, so prepare need not have run.
OrbitView OrbitCamera::focusView(const OrbitGraph &graph, const OrbitNode &node, QSizeF viewport, bool isRoot) const
{
    // A node at or near the origin has no outward direction of its own, so the camera's default
    // direction is preferred there.
    const Vec3 preferred = node.position.length() > 1.0 ? node.position.normalized()
                                                        : Vec3{0.22, 0.17, 0.96}.normalized();
    QList<const OrbitNode *> neighbours;
    for (const OrbitEdge &edge : graph.linksOf(node.id)) {
        if (const OrbitNode *q = graph.byId(edge.other(node.id)))
            neighbours.append(q);
    }
    const QList<const OrbitNode *> fitSet = orbitFocusFitSet(graph, node, isRoot);
    QList<const OrbitNode *> others;
    for (const QString &id : graph.ids()) {
        if (id != node.id)
            others.append(graph.byId(id));
    }

    const double f = orbitFocalLength(viewport);
    // Both are sideways offset per unit of depth: fit reaches 92% of the shorter half side, frame
    // 20% past the longer one. An 800×600 viewport gives about 0.43 and 0.75.
    const double fit = (std::min(viewport.width(), viewport.height()) / 2.0) / f * 0.92;
    const double frame = (std::max(viewport.width(), viewport.height()) / 2.0) / f * 1.2;

    double bestScore = std::numeric_limits<double>::infinity();
    std::optional<OrbitView> best;
    for (const Vec3 &c : Vec3::fibonacciSphere()) {
        // along is how far a node lies towards the eye, negative when behind the focused node; off
        // is its distance from the line of sight.
        auto along = [&](const OrbitNode *q) { return Vec3::dot(q->position - node.position, c); };
        auto off = [&](const OrbitNode *q, double a) { return (q->position - node.position - c * a).length(); };

        double u = focusNearest;
        for (const OrbitNode *q : fitSet) {
            const double a = along(q);
            // A node's depth is u - a, so this solves (off + 60) / (u - a) = fit for u, the 60
            // being a margin. With fit 0.43, a = 50 and off = 100 the eye must stand about 422
            // away. The largest need in the set wins.
            u = std::max(u, a + (off(q, a) + 60.0) / fit);
        }
        // The cap comes last, so a widely spread set may still reach past the frame.
        u = std::min(u, focusFarthest);

        int hidden = 0;
        for (const OrbitNode *q : neighbours) {
            const double a = along(q);
            if (a < 0 && off(q, a) / (u - a) < 0.28 * fit)
                ++hidden;
        }
        int central = 0;
        int inFrame = 0;
        for (const OrbitNode *q : others) {
            const double a = along(q);
            // Only nodes between the focused node and the eye can block the view. Stopping 12
            // units short of the eye also keeps the divisor below well above zero.
            if (!(a > 0 && a < u - 12.0))
                continue;
            const double w = off(q, a) / (u - a);
            central += w < 0.32 * fit;
            inFrame += w < frame;
        }
        // Lower is better. A central node is also in frame, so it costs 10. For unit directions,
        // the preference and distance terms together vary by less than 4, so they only decide
        // between directions with equal blocking costs.
        const double score =
            6.0 * central + 4.0 * inFrame + 8.0 * hidden - 1.2 * Vec3::dot(c, preferred) + u / focusFarthest;
        if (score < bestScore) {
            bestScore = score;
            best = OrbitView{node.position, c, u};
        }
    }
    return best.value_or(OrbitView{node.position, preferred, 600.0});
}

} // namespace lectorio
