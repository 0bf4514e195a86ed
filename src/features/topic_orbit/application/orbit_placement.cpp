/*
 * Computes node positions in two steps that share an OrbitPlacement, whose lists follow the
 * graph's node order. placeOrbitNodes finds depths from the root, divides the first ring by branch
 * size and fans deeper nodes out around their parents. relaxOrbitPlacement then shifts the points
 * apart and along their links; it needs the radii, springs and root index from the first step.
 */
#include "features/topic_orbit/application/orbit_placement.h"

#include "utils/seeded_random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace lectorio {

namespace {

constexpr double orbitDegree = std::numbers::pi / 180.0;
// Polar angles are measured from the negative z axis, so these two bounds hold relaxed nodes in a
// band around it.
constexpr double orbitPolarMin = 40.0 * orbitDegree;
constexpr double orbitPolarMax = 78.0 * orbitDegree;
constexpr int orbitRelaxRounds = 160;

// Unreachable nodes share the slot of depth 2, and depths past the end use the last radius: with
// 0, 250, 360, 450 a depth of 6 gives 450. The list must not be empty.
double ringRadius(const QList<double> &rings, int depth)
{
    const qsizetype index = depth == unreachableOrbitDepth ? 2 : depth;
    return rings[std::min(index, rings.size() - 1)];
}

// Breadth-first depth and parent of every node from the root.
void orbitBreadthFirst(const QList<QList<qsizetype>> &neighbours, qsizetype root, QList<int> &depth,
                       QList<qsizetype> &parent)
{
    QList<qsizetype> queue{root};
    depth[root] = 0;
    // The queue grows while it is read, hence the index. Depth doubles as the visited mark, so it
    // must hold the unreachable value throughout on entry; a node's parent is the first one to
    // reach it.
    for (qsizetype head = 0; head < queue.size(); ++head) {
        const qsizetype at = queue[head];
        for (qsizetype next : neighbours[at]) {
            if (depth[next] != unreachableOrbitDepth)
                continue;
            depth[next] = depth[at] + 1;
            parent[next] = at;
            queue.append(next);
        }
    }
}

QList<qsizetype> orbitIndicesByDepth(const QList<int> &depth, int minDepth)
{
    QList<qsizetype> order;
    for (qsizetype i = 0; i < depth.size(); ++i) {
        if (depth[i] >= minDepth)
            order.append(i);
    }
    // Nodes of equal depth keep their graph order, which also keeps the order of the random draws
    // the same from run to run.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return depth[a] < depth[b]; });
    return order;
}

} // namespace

// The angle mainly serves as a sort key for the first ring. Only the lowest one present is used as
// an actual angle, where the ring begins; the other nodes follow by their share of the circle.
double orbitSectorDegrees(OrbitNodeKind kind)
{
    switch (kind) {
    case OrbitNodeKind::passage:
    case OrbitNodeKind::rendering:
        return 10;
    case OrbitNodeKind::topic:
    case OrbitNodeKind::dimension:
    case OrbitNodeKind::phrase:
        return 90;
    case OrbitNodeKind::related:
        return 110;
    case OrbitNodeKind::hebrew:
    case OrbitNodeKind::greek:
        return 115;
    case OrbitNodeKind::hymn:
        return 200;
    case OrbitNodeKind::note:
    case OrbitNodeKind::collocate:
        return 225;
    case OrbitNodeKind::letter:
        return 285;
    case OrbitNodeKind::reference:
        return 330;
    case OrbitNodeKind::verse:
        return 0;
    }
    return 0;
}

// A polar angle of 0 gives (0, 0, -radius) and 90° lies in the xy plane. The relaxation reverses
// this mapping, so the two must change together.
Vec3 orbitSpherePoint(double azimuth, double polar, double radius)
{
    const double s = std::sin(polar);
    return {std::cos(azimuth) * s * radius, s * std::sin(azimuth) * radius, -std::cos(polar) * radius};
}

OrbitPlacement placeOrbitNodes(const OrbitGraph &graph, int seed, const QList<double> &rings)
{
    const QList<OrbitNode> &nodes = graph.nodes();
    const qsizetype n = nodes.size();
    OrbitPlacement placed;
    placed.depth.fill(unreachableOrbitDepth, n);
    placed.azimuth.fill(0.0, n);
    placed.polar.fill(0.0, n);
    placed.radius.fill(0.0, n);
    placed.points.fill(Vec3{}, n);
    if (n == 0)
        return placed;

    // One generator serves the whole placement, so adding, dropping or reordering a draw moves the
    // nodes placed after it.
    SeededRandom random{quint64(qint64(seed))};
    QList<QList<qsizetype>> neighbours(n);
    for (const OrbitEdge &edge : graph.edges()) {
        // Both ends of an edge must name nodes of the graph, as the lookups are used without a
        // test.
        const qsizetype from = *graph.indexOf(edge.from);
        const qsizetype to = *graph.indexOf(edge.to);
        neighbours[from].append(to);
        neighbours[to].append(from);
        placed.springs.append({from, to});
    }

    QList<qsizetype> parent(n, -1);
    placed.rootIndex = graph.indexOf(graph.rootId());
    if (placed.rootIndex)
        orbitBreadthFirst(neighbours, *placed.rootIndex, placed.depth, parent);
    const QList<int> &depth = placed.depth;

    // Every reachable non-root node counts towards its first-ring ancestor's branch.
    QList<qsizetype> branch(n, -1);
    QList<int> weight(n, 0);
    // Rising depth means a parent's branch is known before its children ask for it. A first-ring
    // node counts itself, so one with three descendants weighs 4.
    for (qsizetype i : orbitIndicesByDepth(depth, 1)) {
        if (depth[i] == unreachableOrbitDepth)
            continue;
        branch[i] = depth[i] == 1 ? i : branch[parent[i]];
        ++weight[branch[i]];
    }

    auto place = [&](qsizetype i, double azimuth, double polar) {
        placed.azimuth[i] = azimuth;
        placed.polar[i] = polar;
        placed.radius[i] = ringRadius(rings, depth[i]);
        placed.points[i] = orbitSpherePoint(azimuth, polar, placed.radius[i]);
    };

    QList<qsizetype> ring;
    for (qsizetype i = 0; i < n; ++i) {
        if (depth[i] == 1)
            ring.append(i);
    }
    std::stable_sort(ring.begin(), ring.end(), [&](qsizetype a, qsizetype b) {
        return orbitSectorDegrees(nodes[a].kind) < orbitSectorDegrees(nodes[b].kind);
    });
    QList<double> span(n, 0.0);
    if (!ring.isEmpty()) {
        double total = 0;
        for (qsizetype i : ring)
            total += weight[i];
        double cursor = orbitSectorDegrees(nodes[ring.first()].kind) * orbitDegree;
        for (qsizetype p = 0; p < ring.size(); ++p) {
            const qsizetype i = ring[p];
            // The spans add up to the full circle in proportion to weight: branches of 1 and 3 get
            // 90° and 270°.
            span[i] = weight[i] * 2.0 * std::numbers::pi / total;
            const double azimuth = cursor + span[i] / 2.0 + (random.nextDouble() - 0.5) * 0.08;
            // Alternating between 56° and 66° staggers neighbours on the ring, and the random part
            // shifts each by at most 3°.
            const double polar = ((p % 2 == 0 ? 56.0 : 66.0) + (random.nextDouble() - 0.5) * 6.0) * orbitDegree;
            place(i, azimuth, polar);
            cursor += span[i];
        }
    }

    QList<int> childCount(n, 0);
    QList<int> childPlace(n, 0);
    for (qsizetype i = 0; i < n; ++i) {
        // Numbers the children of each parent from 0 and leaves the total in childCount, which the
        // fan below needs before it places the first child.
        if (depth[i] >= 2 && depth[i] != unreachableOrbitDepth)
            childPlace[i] = childCount[parent[i]]++;
    }
    // Parents come before children here, so the angles and span read from the parent are already
    // set.
    for (qsizetype i : orbitIndicesByDepth(depth, 2)) {
        if (depth[i] == unreachableOrbitDepth) {
            place(i, random.nextDouble() * 2.0 * std::numbers::pi, 70.0 * orbitDegree);
            continue;
        }
        const qsizetype q = parent[i];
        // Children share their parent's span, but at most 1.6 radians. Three children under a span
        // of 3.0 stand 0.53 apart, at -0.53, 0 and +0.53 from the parent's azimuth.
        const double shared = std::min(span[q], 1.6);
        const double c = childCount[q];
        const double k = childPlace[i];
        // The child's slice becomes the span its own children divide, so deeper fans stay within
        // their branch.
        span[i] = shared / c;
        place(i, placed.azimuth[q] + (shared / c) * (k - (c - 1.0) / 2.0),
              std::min(placed.polar[q] + 2.0 * orbitDegree, orbitPolarMax));
    }
    return placed;
}

// Runs a fixed number of rounds of pushes and pulls. Each node returns to its own radius after
// every round, so only its angles change.
void relaxOrbitPlacement(OrbitPlacement &placement)
{
    const qsizetype n = placement.points.size();
    std::vector<Vec3> points(placement.points.begin(), placement.points.end());
    std::vector<Vec3> shift(n);
    // Without a root, -1 matches no index and every node takes part.
    const qsizetype root = placement.rootIndex.value_or(-1);
    for (int round = 0; round < orbitRelaxRounds; ++round) {
        // Shifts are gathered against the positions at the start of the round and applied at its
        // end, so no node reacts to a neighbour that has already moved.
        std::fill(shift.begin(), shift.end(), Vec3{});
        for (qsizetype i = 0; i < n; ++i) {
            const Vec3 a = points[i];
            for (qsizetype j = i + 1; j < n; ++j) {
                const Vec3 d = a - points[j];
                // Squared distance. Nodes over 160 apart ignore each other; otherwise the push is
                // 9000 / distance², or 3.6 units at 50 apart. The floor of 100 limits the push at
                // close range and avoids dividing by zero.
                const double q = std::max(Vec3::dot(d, d), 100.0);
                if (q > 25600.0)
                    continue;
                const Vec3 push = d * (9000.0 / q / std::sqrt(q));
                shift[i] = shift[i] + push;
                shift[j] = shift[j] - push;
            }
        }
        for (const auto &[from, to] : placement.springs) {
            // The root stays put and a node's radius is fixed, so links to the root have nothing
            // to adjust.
            if (from == root || to == root)
                continue;
            const Vec3 d = points[to] - points[from];
            double l = d.length();
            if (l == 0.0)
                l = 1.0;
            // A link acts as a spring with a rest length of 150: at 250 each end moves 1 unit
            // closer, and below 150 the sign turns and the ends move apart.
            const Vec3 pull = d * ((l - 150.0) * 0.01 / l);
            shift[from] = shift[from] + pull;
            shift[to] = shift[to] - pull;
        }
        for (qsizetype i = 0; i < n; ++i) {
            if (i == root)
                continue;
            const Vec3 v = points[i] + shift[i];
            double m = v.length();
            if (m == 0.0)
                m = 1.0;
            // The inner clamp keeps rounding from pushing the cosine outside acos's range; the
            // outer one holds the node in the polar band.
            const double polar = std::clamp(std::acos(std::clamp(-v.z / m, -1.0, 1.0)), orbitPolarMin, orbitPolarMax);
            const double azimuth = std::atan2(v.y, v.x);
            placement.polar[i] = polar;
            placement.azimuth[i] = azimuth;
            points[i] = orbitSpherePoint(azimuth, polar, placement.radius[i]);
        }
    }
    placement.points = QList<Vec3>(points.begin(), points.end());
}

} // namespace lectorio
