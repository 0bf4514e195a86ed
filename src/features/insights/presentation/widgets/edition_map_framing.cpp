#include "features/insights/presentation/widgets/edition_map_framing.h"

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "features/topic_orbit/presentation/widgets/orbit_pill.h"

#include <QList>
#include <QRectF>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lectorio {
namespace {

// Clear of the zoom buttons at the sides and the hint line at the bottom.
constexpr double kSideMargin = 24.0;
constexpr double kTopMargin = 14.0;
constexpr double kBottomMargin = 34.0;
// As the map's painter sizes a pill from its depth: the focused one never
// under 0.95, its neighbours under 0.62, the rest under 0.34, and none but the
// focused one over nine tenths of it.
constexpr double kNodeScale = 0.86;
constexpr double kMostScale = 1.35;
constexpr double kFocusLeast = 0.95;
constexpr double kNearLeast = 0.62;
constexpr double kFarLeast = 0.34;
constexpr double kBesideFocus = 0.9;
// The map's buttons across its top: zoom and recenter at the right, and
// away from the root the way back at the left, which is as wide as its label.
constexpr double kChromeBottom = 46.0;
constexpr double kZoomButtonsWidth = 134.0;
constexpr double kBackButtonWidth = 170.0;
// Two pills closer than this meet, to the eye.
constexpr double kGap = 3.0;
constexpr double kFullCost = 4.0;
// The ring round the focused pill, at its scale.
constexpr double kFocusRing = 4.0;
constexpr int kFitRounds = 5;
constexpr double kWidening = 1.9;
constexpr double kSwayYaws[] = {-0.2, -0.1, 0.0, 0.1, 0.2};
constexpr qsizetype kRefined = 6;
constexpr double kFogNear = 30.0;
constexpr double kFogSpan = 550.0;
// A chosen node's view keeps what it frames out of the fog: framed pills all
// veiled cost twice as much as the whole box left empty.
constexpr double kFogCost = 2.0;
constexpr double kNearbyTurns[] = {-0.08, 0.0, 0.08};

struct Pill {
    Vec3 position;
    QSizeF size;
    double least = kFarLeast;
    bool isFocus = false;
    bool full = false;   // drawn in full: the focused pill and those joined to it
    bool framed = false; // must be inside the free area
};

struct Placed {
    QRectF rect;
    bool framed = false;
    bool full = false;
    double fog = 0.0; // as the painter veils a pill deep behind the target
};

double scaleAt(const OrbitCamera &camera, double depth, double least)
{
    return std::clamp(camera.distance / depth * kNodeScale, least, kMostScale);
}

// Each pill on screen from the camera; none when one stands behind the eye.
std::optional<QList<Placed>> pillsFrom(const OrbitCamera &camera, const QList<Pill> &pills)
{
    double focusScale = kMostScale;
    for (const Pill &pill : pills) {
        if (!pill.isFocus)
            continue;
        const std::optional<OrbitProjection> p = camera.project(pill.position);
        if (!p)
            return std::nullopt;
        focusScale = scaleAt(camera, p->depth, kFocusLeast);
    }
    QList<Placed> placed;
    placed.reserve(pills.size());
    for (const Pill &pill : pills) {
        const std::optional<OrbitProjection> p = camera.project(pill.position);
        if (!p)
            return std::nullopt;
        double scale = scaleAt(camera, p->depth, pill.least);
        if (!pill.isFocus)
            scale = std::min(scale, kBesideFocus * focusScale);
        QSizeF size = pill.size * scale;
        if (pill.isFocus)
            size += QSizeF(2 * kFocusRing * scale, 2 * kFocusRing * scale);
        const double fog = std::clamp((p->depth - (camera.distance - kFogNear)) / kFogSpan, 0.0, 1.0);
        placed.append({QRectF(QPointF(p->x - size.width() / 2, p->y - size.height() / 2), size), pill.framed,
                       pill.full, fog});
    }
    return placed;
}

QRectF framedBounds(const QList<Placed> &placed)
{
    QRectF bounds;
    for (const Placed &pill : placed)
        if (pill.framed)
            bounds = bounds.isNull() ? pill.rect : bounds.united(pill.rect);
    return bounds;
}

// The area two rectangles share: this runs for every pair of pills in every
// view tried, where QRectF's own intersection is too slow.
double sharedArea(const QRectF &a, const QRectF &b)
{
    const double width = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    if (width <= 0)
        return 0;
    const double height = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return height <= 0 ? 0 : width * height;
}

// How badly the pills sit: the area where a framed pill overlaps another, and
// what of a framed pill falls outside the free area or under the map's
// buttons; four times over where a pill drawn in full is hidden.
double crowding(const QList<Placed> &placed, const QRectF &free, const QList<QRectF> &chrome)
{
    double area = 0;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QRectF &rect = placed[i].rect;
        if (placed[i].framed) {
            area += rect.width() * rect.height() - sharedArea(rect, free);
            for (const QRectF &control : chrome)
                area += sharedArea(rect, control);
        }
        const QRectF spaced = rect.adjusted(-kGap, -kGap, kGap, kGap);
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            if (!placed[i].framed && !placed[j].framed)
                continue;
            area += sharedArea(spaced, placed[j].rect) * (placed[i].full || placed[j].full ? kFullCost : 1.0);
        }
    }
    return area;
}

// The camera as the map shows its node: for the root, turned by the sway
// about it, a fifth of a radian either way and back; else as it stands.
QList<OrbitCamera> shownFrom(const OrbitCamera &camera, QSizeF viewport, bool isRoot)
{
    QList<OrbitCamera> cameras;
    for (const double yaw : kSwayYaws) {
        if (!isRoot && yaw != 0.0)
            continue;
        OrbitCamera turned = camera;
        turned.orbit(yaw, 0);
        turned.prepare(viewport);
        cameras.append(turned);
    }
    return cameras;
}

// Looking along the direction: the target moved across the view to centre the
// framed pills in the free area, and the camera brought as close as lets each
// of them fit in it.
std::optional<OrbitView> frameAlong(const Vec3 &direction, const QList<Pill> &pills, const Vec3 &centre,
                                    QSizeF viewport, const QRectF &free, bool isRoot)
{
    OrbitCamera camera;
    camera.target = centre;
    camera.direction = direction;
    camera.distance = 1200.0;
    for (int round = 0; round < kFitRounds; ++round) {
        camera.prepare(viewport);
        const std::optional<QList<Placed>> placed = pillsFrom(camera, pills);
        if (!placed)
            return std::nullopt;
        const double perUnit = camera.focal() / camera.distance;
        const QPointF shift = framedBounds(*placed).center() - free.center();
        camera.target = camera.target + camera.right() * (shift.x() / perUnit) - camera.up() * (shift.y() / perUnit);
        // The centres spread with nearness while the pills keep their size; each shown view must fit.
        camera.prepare(viewport);
        double spread = std::numeric_limits<double>::infinity();
        for (const OrbitCamera &turned : shownFrom(camera, viewport, isRoot)) {
            const std::optional<QList<Placed>> shown = pillsFrom(turned, pills);
            if (!shown)
                return std::nullopt;
            for (const Placed &pill : *shown) {
                if (!pill.framed)
                    continue;
                const QPointF off = pill.rect.center() - free.center();
                if (std::abs(off.x()) > 1.0)
                    spread = std::min(spread, std::max(0.2, (free.width() - pill.rect.width()) / 2.0) / std::abs(off.x()));
                if (std::abs(off.y()) > 1.0)
                    spread = std::min(spread, std::max(0.2, (free.height() - pill.rect.height()) / 2.0) / std::abs(off.y()));
            }
        }
        if (!std::isfinite(spread))
            break;
        camera.distance = std::clamp(camera.distance / spread, OrbitCamera::minZoomDistance,
                                     OrbitCamera::maxZoomDistance);
    }
    return camera.view();
}

// The pills as the map draws them with the node focused, and those its view frames.
std::optional<QList<Pill>> pillsFor(const OrbitGraph &graph, const OrbitNode &node, const OrbitLabelCache &labels)
{
    const bool isRoot = node.id == graph.rootId();
    QSet<QString> framed{node.id};
    for (const OrbitNode *q : orbitFocusFitSet(graph, node, isRoot))
        framed.insert(q->id);
    QSet<QString> near{node.id};
    for (const OrbitEdge &edge : graph.linksOf(node.id))
        near.insert(edge.other(node.id));
    QList<Pill> pills;
    for (const OrbitNode &q : graph.nodes()) {
        const OrbitLabel *label = labels.find(q.id);
        if (!label)
            return std::nullopt;
        const bool isFocus = q.id == node.id;
        pills.append({.position = q.position,
                      .size = orbitPillSize(*label),
                      .least = isFocus ? kFocusLeast : near.contains(q.id) ? kNearLeast : kFarLeast,
                      .isFocus = isFocus,
                      .full = near.contains(q.id),
                      .framed = framed.contains(q.id)});
    }
    return pills;
}

double meanFramedFog(const QList<Placed> &placed)
{
    double fog = 0;
    int count = 0;
    for (const Placed &pill : placed) {
        if (pill.framed) {
            fog += pill.fog;
            ++count;
        }
    }
    return count ? fog / count : 0.0;
}

QList<QRectF> chromeOver(QSizeF viewport, bool isRoot)
{
    QList<QRectF> chrome{QRectF(viewport.width() - kZoomButtonsWidth - kGap, 0, kZoomButtonsWidth + kGap,
                                kChromeBottom + kGap)};
    if (!isRoot)
        chrome.append(QRectF(0, 0, kBackButtonWidth + kGap, kChromeBottom + kGap));
    return chrome;
}

struct Framed {
    OrbitView view;
    double score = 0.0;
};

struct Framing {
    const QList<Pill> &pills;
    Vec3 centre;
    QSizeF viewport;
    QRectF free;
    QList<QRectF> chrome;
    bool isRoot = false;

    // The view along the direction and how it sits: overlap first, swayed or
    // not; of views alike, the one whose framed pills fill more of the box
    // and, for a chosen node, stand clearer of the fog.
    std::optional<Framed> along(const Vec3 &direction) const
    {
        // The camera keeps off the poles.
        if (std::abs(direction.y) > std::cos(OrbitCamera::pitchLimit))
            return std::nullopt;
        const std::optional<OrbitView> view = frameAlong(direction, pills, centre, viewport, free, isRoot);
        if (!view)
            return std::nullopt;
        OrbitCamera camera;
        camera.target = view->target;
        camera.direction = view->direction;
        camera.distance = view->distance;
        camera.prepare(viewport);
        const std::optional<QList<Placed>> placed = pillsFrom(camera, pills);
        if (!placed)
            return std::nullopt;
        double crowded = 0;
        for (const OrbitCamera &turned : shownFrom(camera, viewport, isRoot))
            if (const std::optional<QList<Placed>> shown = pillsFrom(turned, pills))
                crowded = std::max(crowded, crowding(*shown, free, chrome));
        const QRectF bounds = framedBounds(*placed).intersected(free);
        const double fill = bounds.width() * bounds.height() / (free.width() * free.height());
        return Framed{*view, crowded - fill + (isRoot ? 0.0 : kFogCost * meanFramedFog(*placed))};
    }
};

} // namespace

void widenEditionVerseOrbit(OrbitGraph &graph)
{
    for (qsizetype i = 0; i < graph.nodes().size(); ++i) {
        const Vec3 &at = graph.nodes()[i].position;
        graph.setPosition(i, {at.x * kWidening, at.y, at.z});
    }
}

double editionVerseMapHeight(qsizetype nodes)
{
    return std::clamp(340.0 + 12.0 * double(nodes - 16), 340.0, 560.0);
}

std::optional<OrbitView> editionMapView(const OrbitGraph &graph, const OrbitNode &node, QSizeF viewport,
                                        const OrbitLabelCache &labels)
{
    if (viewport.isEmpty())
        return std::nullopt;
    const std::optional<QList<Pill>> pills = pillsFor(graph, node, labels);
    if (!pills || pills->size() < 2)
        return std::nullopt;
    const bool isRoot = node.id == graph.rootId();
    // The root's view looks at the middle of the map; another's at the node's depth, which keeps it out of the fog.
    Vec3 centre = node.position;
    if (isRoot) {
        centre = {};
        for (const Pill &pill : *pills)
            centre = centre + pill.position;
        centre = centre * (1.0 / double(pills->size()));
    }
    const Framing framing{*pills, centre, viewport,
                          QRectF(kSideMargin, kTopMargin, viewport.width() - 2 * kSideMargin,
                                 viewport.height() - kTopMargin - kBottomMargin),
                          chromeOver(viewport, isRoot), isRoot};

    QList<Framed> coarse;
    for (const Vec3 &direction : Vec3::fibonacciSphere())
        if (const std::optional<Framed> framed = framing.along(direction))
            coarse.append(*framed);
    if (coarse.isEmpty())
        return std::nullopt;
    std::sort(coarse.begin(), coarse.end(), [](const Framed &a, const Framed &b) { return a.score < b.score; });
    // The sphere's 96 directions lie a quarter radian apart: the best few are
    // searched again nearby, where a pill may just clear another.
    Framed best = coarse.first();
    for (qsizetype i = 0; i < std::min<qsizetype>(kRefined, coarse.size()); ++i) {
        for (const double yaw : kNearbyTurns) {
            for (const double pitch : kNearbyTurns) {
                OrbitCamera turned;
                turned.direction = coarse[i].view.direction;
                turned.orbit(yaw, pitch);
                if (const std::optional<Framed> framed = framing.along(turned.direction);
                    framed && framed->score < best.score)
                    best = *framed;
            }
        }
    }
    return best.view;
}

} // namespace lectorio
