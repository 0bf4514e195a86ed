#include "features/insights/presentation/widgets/edition_verse_framing.h"

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "features/topic_orbit/presentation/widgets/orbit_pill.h"

#include <QList>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lectorio {
namespace {

// Clear of the zoom buttons at the sides and the hint line at the bottom.
constexpr double kSideMargin = 24.0;
constexpr double kTopMargin = 14.0;
constexpr double kBottomMargin = 34.0;
// As the map's painter sizes a pill from its depth.
constexpr double kNodeScale = 0.86;
constexpr double kLeastScale = 0.62;
constexpr double kMostScale = 1.35;
constexpr int kFitRounds = 5;
constexpr double kWidening = 1.9;
constexpr double kSwayYaws[] = {-0.2, -0.1, 0.0, 0.1, 0.2};

struct Pill {
    Vec3 position;
    QSizeF size;
};

// Each pill on screen from the camera; none when one stands behind the eye.
std::optional<QList<QRectF>> pillsFrom(const OrbitCamera &camera, const QList<Pill> &pills)
{
    QList<QRectF> rects;
    rects.reserve(pills.size());
    for (const Pill &pill : pills) {
        const std::optional<OrbitProjection> p = camera.project(pill.position);
        if (!p)
            return std::nullopt;
        const double scale = std::clamp(camera.distance / p->depth * kNodeScale, kLeastScale, kMostScale);
        const QSizeF size = pill.size * scale;
        rects.append(QRectF(QPointF(p->x - size.width() / 2, p->y - size.height() / 2), size));
    }
    return rects;
}

QRectF boundsOf(const QList<QRectF> &rects)
{
    QRectF bounds = rects.first();
    for (const QRectF &rect : rects)
        bounds = bounds.united(rect);
    return bounds;
}

// How badly the pills sit: the area where two overlap, and what falls outside the free area.
double crowding(const QList<QRectF> &rects, const QRectF &free)
{
    double area = 0;
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QRectF outside = rects[i].intersected(free);
        area += rects[i].width() * rects[i].height() - outside.width() * outside.height();
        for (qsizetype j = i + 1; j < rects.size(); ++j) {
            const QRectF both = rects[i].intersected(rects[j]);
            area += both.width() * both.height();
        }
    }
    return area;
}

// The camera as the map's sway turns it about the target while the root is
// shown: a fifth of a radian either way and back.
QList<OrbitCamera> swayedFrom(const OrbitCamera &camera, QSizeF viewport)
{
    QList<OrbitCamera> cameras;
    for (const double yaw : kSwayYaws) {
        OrbitCamera turned = camera;
        turned.orbit(yaw, 0);
        turned.prepare(viewport);
        cameras.append(turned);
    }
    return cameras;
}

// Looking along the direction: the target moved to centre the pills in the
// free area and the camera brought as close as lets every pill fit in it.
std::optional<OrbitView> frameAlong(const Vec3 &direction, const QList<Pill> &pills, const Vec3 &centre,
                                    QSizeF viewport, const QRectF &free)
{
    OrbitCamera camera;
    camera.target = centre;
    camera.direction = direction;
    camera.distance = 1200.0;
    for (int round = 0; round < kFitRounds; ++round) {
        camera.prepare(viewport);
        const std::optional<QList<QRectF>> rects = pillsFrom(camera, pills);
        if (!rects)
            return std::nullopt;
        const double perUnit = camera.focal() / camera.distance;
        const QPointF shift = boundsOf(*rects).center() - free.center();
        camera.target = camera.target + camera.right() * (shift.x() / perUnit) - camera.up() * (shift.y() / perUnit);
        // The centres spread with nearness while the pills keep their size; each swayed view must fit.
        camera.prepare(viewport);
        double spread = std::numeric_limits<double>::infinity();
        for (const OrbitCamera &turned : swayedFrom(camera, viewport)) {
            const std::optional<QList<QRectF>> swayed = pillsFrom(turned, pills);
            if (!swayed)
                return std::nullopt;
            for (const QRectF &rect : *swayed) {
                const QPointF off = rect.center() - free.center();
                if (std::abs(off.x()) > 1.0)
                    spread = std::min(spread, std::max(0.2, (free.width() - rect.width()) / 2.0) / std::abs(off.x()));
                if (std::abs(off.y()) > 1.0)
                    spread = std::min(spread, std::max(0.2, (free.height() - rect.height()) / 2.0) / std::abs(off.y()));
            }
        }
        if (!std::isfinite(spread))
            break;
        camera.distance = std::clamp(camera.distance / spread, OrbitCamera::minZoomDistance,
                                     OrbitCamera::maxZoomDistance);
    }
    return camera.view();
}

} // namespace

void widenEditionVerseOrbit(OrbitGraph &graph)
{
    for (qsizetype i = 0; i < graph.nodes().size(); ++i) {
        const Vec3 &at = graph.nodes()[i].position;
        graph.setPosition(i, {at.x * kWidening, at.y, at.z});
    }
}

std::optional<OrbitView> editionVerseOpeningView(const OrbitGraph &graph, QSizeF viewport,
                                                 const OrbitLabelCache &labels)
{
    if (viewport.isEmpty())
        return std::nullopt;
    QList<Pill> pills;
    Vec3 centre;
    for (const OrbitNode &node : graph.nodes()) {
        const OrbitLabel *label = labels.find(node.id);
        if (!label)
            return std::nullopt;
        pills.append({node.position, orbitPillSize(*label)});
        centre = centre + node.position;
    }
    if (pills.size() < 2)
        return std::nullopt;
    centre = centre * (1.0 / double(pills.size()));
    const QRectF free(kSideMargin, kTopMargin, viewport.width() - 2 * kSideMargin,
                      viewport.height() - kTopMargin - kBottomMargin);

    std::optional<OrbitView> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const Vec3 &direction : Vec3::fibonacciSphere()) {
        // The camera keeps off the poles.
        if (std::abs(direction.y) > std::cos(OrbitCamera::pitchLimit))
            continue;
        const std::optional<OrbitView> view = frameAlong(direction, pills, centre, viewport, free);
        if (!view)
            continue;
        OrbitCamera camera;
        camera.target = view->target;
        camera.direction = view->direction;
        camera.distance = view->distance;
        camera.prepare(viewport);
        const std::optional<QList<QRectF>> rects = pillsFrom(camera, pills);
        if (!rects)
            continue;
        double crowded = 0;
        for (const OrbitCamera &turned : swayedFrom(camera, viewport))
            if (const std::optional<QList<QRectF>> swayed = pillsFrom(turned, pills))
                crowded = std::max(crowded, crowding(*swayed, free));
        // Overlap first, swayed or not; of views alike, the one whose pills fill more of the box.
        const QRectF bounds = boundsOf(*rects).intersected(free);
        const double score = crowded - bounds.width() * bounds.height() / (free.width() * free.height());

        if (score < bestScore) {
            bestScore = score;
            best = view;
        }
    }
    return best;
}

} // namespace lectorio
