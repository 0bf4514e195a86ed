/*
 * Paints one frame of the cloud from back to front: faint connections, the focused topic's links,
 * spheres from far to near, rings, then names. Every node is projected once at the start, and the
 * later stages share those projections and one fade by depth. The same pass refills the hit list,
 * so topicCloudHitAt answers for the frame last painted. The faint connections come from an image
 * that is redrawn only when its key changes, which spares most of the work while just the dots or
 * the hover change.
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"

#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "features/topic_orbit/presentation/widgets/disc_layer.h"
#include "features/topic_orbit/presentation/widgets/max_coverage_layer.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace lectorio {

namespace {

constexpr int kDepthBuckets = 3;
constexpr double kAiTaggedMix = 0.45;

QPointF screenPoint(const OrbitProjection &p) { return {p.x, p.y}; }

// Multiplies the alpha the colour already has, rather than replacing it.
QColor scaledAlpha(const QColor &colour, double factor) { return withAlpha(colour, colour.alphaF() * factor); }

// The faint connections in one layer that keeps each pixel's strongest
// stroke, so crossings do not darken.
QImage faintLayer(QSizeF size, double ratio, const QColor &text,
                  const std::vector<std::pair<const QList<QLineF> *, double>> &sets)
{
    MaxCoverageLayer layer(QRect(QPoint(0, 0), size.toSize()), ratio, text);
    for (const auto &[lines, opacity] : sets)
        for (const QLineF &line : *lines)
            layer.line(line, opacity * text.alphaF());
    return layer.image();
}

// A quadratic curve as a few straight pieces, about one per 12 px of its span.
void appendCurve(QList<QLineF> &lines, QPointF from, QPointF control, QPointF to)
{
    // The two legs through the control point are never shorter than the curve, so this errs
    // towards more pieces. Legs of 100 and 60 px give 160 ÷ 12, rounded up to 14.
    const double span = QLineF(from, control).length() + QLineF(control, to).length();
    const int pieces = std::clamp(int(std::ceil(span / 12.0)), 2, 24);
    QPointF previous = from;
    for (int i = 1; i <= pieces; ++i) {
        const double t = double(i) / pieces;
        const double u = 1.0 - t;
        // The curve is bent on the screen from three projected points. That is cheaper than
        // projecting every sample, as the selected links do, and serves for faint lines.
        const QPointF next = u * u * from + 2 * u * t * control + t * t * to;
        lines.append(QLineF(previous, next));
        previous = next;
    }
}

// Positions and radii are in logical pixels; the colour's alpha already holds the sphere's
// opacity.
struct CloudDisc {
    QPointF centre;
    double radius;
    QColor colour;
    bool related;
    bool dimmed;
};

// A run of dimmed spheres, far to near, that no bright sphere comes between,
// each laid over the others at its opacity in one layer that is then drawn
// once: translucent fills through a painter cost several times more, and
// where dimmed spheres overlap they darken each other as translucent fills do.
void paintDimmedDiscs(QPainter &canvas, QSizeF size, std::span<const CloudDisc> discs)
{
    QRectF bounds;
    for (const CloudDisc &disc : discs)
        bounds |= QRectF(disc.centre.x() - disc.radius, disc.centre.y() - disc.radius, 2 * disc.radius,
                             2 * disc.radius);
    // One pixel more on each side leaves room for soft edges, and cutting to the canvas keeps the
    // layer small.
    const QRect box = bounds.adjusted(-1, -1, 1, 1).toAlignedRect() & QRect(QPoint(0, 0), size.toSize());
    if (box.isEmpty())
        return;
    const double ratio = canvas.device() ? canvas.device()->devicePixelRatioF() : 1.0;
    QImage layer((QSizeF(box.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    // The layer is in device pixels with its own origin. With a box at (10, 20) and a ratio of 2,
    // a centre at (15, 30) lands at (10, 20) in the layer.
    const QPointF origin = QPointF(box.topLeft()) * ratio;
    for (const CloudDisc &disc : discs)
        blendDisc(layer, disc.centre * ratio - origin, disc.radius * ratio, disc.colour.rgb(), disc.colour.alphaF());
    canvas.drawImage(box.topLeft(), layer);
}

// Leaves its pen and an empty brush on the canvas, so whatever is drawn next has to set its own.
void strokeRing(QPainter &canvas, QPointF centre, double radius, const QColor &colour, double width)
{
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(colour, width));
    canvas.drawEllipse(centre, radius, radius);
}

} // namespace

// Gives the sphere under the position, or null. The pointer refers into the list, so it is good
// only until the list changes, as it does at the next paint.
const TopicCloudHit *topicCloudHitAt(const QList<TopicCloudHit> &hits, QPointF position)
{
    const TopicCloudHit *best = nullptr;
    double bestDistance = 0.0;
    for (const TopicCloudHit &hit : hits) {
        const double distance = std::hypot(hit.centre.x() - position.x(), hit.centre.y() - position.y());
        // The reach is a quarter more than the radius, and small spheres count as 6 px: a radius
        // of 20 reaches 25 px, a radius of 2 reaches 7.5.
        if (distance > 1.25 * std::max(hit.radius, 6.0))
            continue;
        // Distances within half a pixel count as equal, and the sphere nearer the viewer wins. At
        // 3.0 and 3.3 px with depths 60 and 40, the second is taken.
        if (!best || distance < bestDistance - 0.5 ||
            (std::abs(distance - bestDistance) <= 0.5 && hit.depth < best->depth)) {
            best = &hit;
            bestDistance = distance;
        }
    }
    return best;
}

TopicCloudPalette TopicCloudPalette::over(const QColor &background)
{
    const QColor muted = AppColors::textMuted();
    return {.background = background,
            .text = AppColors::text(),
            .muted = muted,
            .aiTagged = lerpColor(muted, background, kAiTaggedMix),
            .cited = QColor::fromRgba(orbitNodeKindColor(OrbitNodeKind::topic)),
            .accent = AppColors::primary()};
}

TopicCloudPainter::TopicCloudPainter(const TopicCloud &cloud, OrbitCamera &camera, TopicCloudLabels &labels,
                                     QList<TopicCloudHit> &hits, Frame frame)
    : _cloud(cloud), _camera(camera), _labels(labels), _hits(hits), _frame(std::move(frame))
{
}

// The cloud is compared by address, so changes inside the same cloud don't count. The camera, the
// clock and the palette's other colours aren't compared either; a change in those alone gives
// false.
bool TopicCloudPainter::shouldRepaint(const TopicCloudPainter &previous) const
{
    return &_cloud != &previous._cloud || _frame.focused != previous._frame.focused ||
           _frame.hovered != previous._frame.hovered || _frame.spotlight != previous._frame.spotlight ||
           _frame.animate != previous._frame.animate ||
           _frame.palette.background != previous._frame.palette.background ||
           _frame.palette.cited != previous._frame.palette.cited;
}

// From 1.1 px with nothing shared, through 2.1 at 80 verses, to 3.3 from 176 on.
double TopicCloudPainter::linkWidth(int sharedCount) { return std::min(sharedCount / 80.0, 2.2) + 1.1; }

// Two dots at least, and one more for about every 60 shared verses: 120 give 4, up to maxDots.
int TopicCloudPainter::dotCount(int sharedCount)
{
    return std::min(int(std::lround(sharedCount / 60.0)) + 2, maxDots);
}

void TopicCloudPainter::paint(QPainter &canvas, QSizeF size) const
{
    // Cleared before the early return, so an empty cloud or canvas leaves no old spheres to hit.
    _hits.clear();
    if (_cloud.nodes().empty() || !(size.width() > 0) || !(size.height() > 0))
        return;
    canvas.save();
    canvas.setClipRect(QRectF(QPointF(0, 0), size));
    canvas.setRenderHint(QPainter::Antialiasing);
    // The camera gets the canvas size before anything is projected.
    _camera.prepare(size);

    // By node index for the edges, by id for the names and the focus's links.
    const TopicCloudNode *first = _cloud.nodes().data();
    // Nodes are found by their offset from the first one. This holds only for pointers into this
    // cloud's own contiguous nodes; one from elsewhere would index out of range. Nodes the camera
    // can't project stay empty here and are missing from the hash, so they get no lines, sphere or
    // name.
    std::vector<std::optional<OrbitProjection>> byIndex(_cloud.nodes().size());
    QHash<QString, OrbitProjection> projected;
    projected.reserve(qsizetype(_cloud.nodes().size()));
    for (const TopicCloudNode &node : _cloud.nodes()) {
        if (const auto p = _camera.project(node.position)) {
            byIndex[size_t(&node - first)] = p;
            projected.insert(node.id, *p);
        }
    }
    auto projectionOf = [&byIndex, first](const TopicCloudNode *node) -> const std::optional<OrbitProjection> & {
        return byIndex[size_t(node - first)];
    };
    const TopicCloudNode *focused = _frame.focused;
    QSet<QString> neighbourIds;
    if (focused) {
        for (const TopicCloudLink &link : focused->links)
            neighbourIds.insert(link.targetId);
    }
    // The fade runs from 0 at near to 1 at far. With a distance of 300 and a radius of 100 these
    // are 270 and 460, so a depth of 365 fades by 0.5.
    const double near = _camera.distance - 30;
    const double far = _camera.distance + _cloud.radius() * 1.6;
    const std::function<double(double)> fade = [near, far](double depth) {
        return std::clamp((depth - near) / (far - near), 0.0, 1.0);
    };

    // Faint connections: three depth buckets, and the paths between the focus's neighbours.
    const double ratio = canvas.device() ? canvas.device()->devicePixelRatioF() : 1.0;
    const auto paintFaint = [&]() -> QImage {
        std::array<QList<QLineF>, kDepthBuckets> buckets;
        QList<QLineF> neighbourPath;
        for (const TopicCloudEdge &edge : _cloud.edges()) {
            // The focused topic's own connections are left to paintSelectedLinks, which draws them
            // far stronger.
            if (focused && (edge.a == focused || edge.b == focused))
                continue;
            const std::optional<OrbitProjection> &from = projectionOf(edge.a);
            const std::optional<OrbitProjection> &to = projectionOf(edge.b);
            if (!from || !to)
                continue;
            QList<QLineF> *path = nullptr;
            if (focused && (neighbourIds.contains(edge.a->id) || neighbourIds.contains(edge.b->id))) {
                path = &neighbourPath;
            } else {
                // The mean depth of both ends picks the bucket: a fade of 0.5 gives 1, and a fade
                // of exactly 1 would give 3, so it is held at 2.
                const int bucket = std::min(int(std::floor(fade((from->depth + to->depth) / 2) * kDepthBuckets)),
                                            kDepthBuckets - 1);
                path = &buckets[size_t(bucket)];
            }
            // If the control point can't be projected, a straight line stands in for the curve.
            if (const auto control = _camera.project(edge.control))
                appendCurve(*path, screenPoint(*from), screenPoint(*control), screenPoint(*to));
            else
                path->append(QLineF(screenPoint(*from), screenPoint(*to)));
        }
        std::vector<std::pair<const QList<QLineF> *, double>> faint;
        // Without a focus the buckets get 0.1, 0.07 and 0.04 from near to far; with one, less than
        // half of that, so that the neighbours' paths at 0.12 stand out.
        for (int i = 0; i < kDepthBuckets; ++i)
            faint.emplace_back(&buckets[size_t(i)], (1 - 0.3 * i) * (focused ? 0.045 : 0.1));
        faint.emplace_back(&neighbourPath, focused ? 0.12 : 0.1);
        return faintLayer(size, ratio, _frame.palette.text, faint);
    };
    // Without a shared cache the layer lives for this frame only.
    TopicCloudFaintCache frameOnly;
    TopicCloudFaintCache &faint = _frame.faintCache ? *_frame.faintCache : frameOnly;
    // The key names what the faint layer depends on. Hover, spotlight and clock are left out
    // because paintFaint doesn't read them; anything new it reads must be added here, or an old
    // layer will be shown.
    const TopicCloudFaintCache::Key key{&_cloud, focused, _camera.view(), size, ratio, _frame.palette.text.rgba()};
    if (faint.key != key) {
        faint.layer = paintFaint();
        faint.key = key;
    }
    canvas.drawImage(QPointF(0, 0), faint.layer);

    const auto focusProjection = focused ? projected.constFind(focused->id) : projected.cend();
    if (focusProjection != projected.cend())
        paintSelectedLinks(canvas, projected, fade);

    // Spheres, far to near.
    std::vector<std::pair<const TopicCloudNode *, OrbitProjection>> spheres;
    spheres.reserve(size_t(projected.size()));
    for (const TopicCloudNode &node : _cloud.nodes()) {
        if (const std::optional<OrbitProjection> &p = projectionOf(&node))
            spheres.emplace_back(&node, *p);
    }
    // Depth falls along the list, so nearer spheres are painted later and cover farther ones;
    // equal depths keep the cloud's order from frame to frame.
    std::stable_sort(spheres.begin(), spheres.end(),
                     [](const auto &a, const auto &b) { return a.second.depth > b.second.depth; });
    const TopicCloudPalette &palette = _frame.palette;
    std::optional<std::pair<QPointF, double>> focusRing;
    std::optional<std::pair<QPointF, double>> hoverRing;
    std::vector<CloudDisc> discs;
    discs.reserve(spheres.size());
    for (const auto &[node, p] : spheres) {
        const double r = node->size * p.scale;
        const QPointF centre = screenPoint(p);
        // Spheres too small, or more than 20 px clear of the canvas, are neither drawn nor put on
        // the hit list.
        if (r < leastRadius || centre.x() < -r - 20 || centre.y() < -r - 20 || centre.x() > size.width() + r + 20 ||
            centre.y() > size.height() + r + 20)
            continue;
        const bool related = focused && (node == focused || neighbourIds.contains(node->id));
        const double opacity = !focused || related ? 1.0 : node == _frame.hovered ? hoveredDimmedOpacity : dimmedOpacity;
        // The share of cited verses, 0 for a topic without verses. The power of 0.7 lifts middling
        // shares: 0.5 becomes about 0.62 of the way to the cited colour.
        const double q = node->verseCount > 0 ? double(node->citedCount) / node->verseCount : 0.0;
        QColor colour = lerpColor(palette.aiTagged, palette.cited, std::pow(q, 0.7));
        // Distance blends a sphere into the background, by up to 0.8, or 0.45 for the focus and
        // its neighbours so that they stay readable.
        colour = lerpColor(colour, palette.background, (related ? 0.45 : 0.8) * fade(p.depth));
        // An exact comparison works because the opacity was assigned from this very constant. A
        // hovered sphere has its own opacity and is normally drawn singly with the bright ones.
        const bool dimmed = opacity == dimmedOpacity;
        // The alpha is set last, on the finished blend.
        colour.setAlphaF(float(opacity));
        discs.push_back({centre, r, colour, related, dimmed});
        _hits.append({node, centre, r, p.depth});
        // The rings are only noted here and drawn after all the spheres, so that no nearer sphere
        // covers them.
        if (node == focused)
            focusRing = {centre, r};
        else if (node == _frame.hovered)
            hoverRing = {centre, r};
    }
    // Far to near. The dimmed spheres gather into one layer until a bright
    // sphere overlaps one of them: the layer is laid down first, so a near
    // dimmed sphere still covers a far bright one and a far one never does.
    std::vector<CloudDisc> dimmedRun;
    const auto layDimmedRun = [&] {
        paintDimmedDiscs(canvas, size, dimmedRun);
        dimmedRun.clear();
    };
    for (const CloudDisc &disc : discs) {
        if (disc.dimmed) {
            dimmedRun.push_back(disc);
            continue;
        }
        // The extra pixel allows for the soft edges: two spheres of radius 10 count as overlapping
        // at 20 px apart, though they only touch.
        if (std::any_of(dimmedRun.cbegin(), dimmedRun.cend(), [&disc](const CloudDisc &under) {
                return QLineF(under.centre, disc.centre).length() < under.radius + disc.radius + 1;
            }))
            layDimmedRun();
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(disc.colour);
        canvas.drawEllipse(disc.centre, disc.radius, disc.radius);
        if (disc.related)
            strokeRing(canvas, disc.centre, disc.radius, scaledAlpha(palette.background, 0.9), 1.5);
    }
    // Lays down the dimmed spheres still waiting after the last bright one.
    layDimmedRun();
    if (focusProjection != projected.cend()) {
        // Drawn even when the sphere itself was too small or off the canvas.
        const QPointF centre = focusRing ? focusRing->first : screenPoint(*focusProjection);
        const double r = focusRing ? focusRing->second : focused->size * focusProjection->scale;
        strokeRing(canvas, centre, r + 5, palette.accent, 2);
    }
    if (_frame.hovered && _frame.hovered != focused) {
        const auto p = projected.constFind(_frame.hovered->id);
        if (p != projected.cend()) {
            const QPointF centre = hoverRing ? hoverRing->first : screenPoint(*p);
            const double r = hoverRing ? hoverRing->second : _frame.hovered->size * p->scale;
            strokeRing(canvas, centre, r + 4, scaledAlpha(palette.text, 0.7), 1.5);
        }
    }

    // Names come last so that nothing covers them. The frame refers to locals of this method,
    // which outlive the call.
    _labels.paint(canvas, size,
                  {.cloud = _cloud,
                   .fade = fade,
                   .hovered = _frame.hovered,
                   .focused = focused,
                   .colours = {palette.background, palette.text, palette.muted},
                   .projections = projected,
                   .neighbourIds = neighbourIds});
    canvas.restore();
}

// Needs a focused topic, as it reads _frame.focused unchecked; paint calls it only when that topic
// has a projection.
void TopicCloudPainter::paintSelectedLinks(QPainter &canvas, const QHash<QString, OrbitProjection> &projected,
                                           const std::function<double(double)> &fade) const
{
    const TopicCloudNode &focus = *_frame.focused;
    const TopicCloudPalette &palette = _frame.palette;
    for (const TopicCloudLink &link : focus.links) {
        const TopicCloudNode *other = _cloud.byId(link.targetId);
        const TopicCloudEdge *edge = _cloud.edgeByPair(TopicCloud::pair(focus.id, link.targetId));
        const auto otherProjection = projected.constFind(link.targetId);
        if (!other || !edge || otherProjection == projected.cend())
            continue;
        // With no spotlight every link has full strength; with one, the other links drop to a
        // quarter.
        const double emphasis = !_frame.spotlight || *_frame.spotlight == link.targetId ? 1.0 : 0.25;
        const bool dashed = link.mostlyAiTagged();
        const QColor base = dashed ? palette.muted : palette.cited;
        // A full-strength link has 0.95 of its colour's alpha when its far end is near and about
        // 0.52 when that end is fully faded.
        const QColor colour = scaledAlpha(base, emphasis * 0.95 * (1 - 0.45 * fade(otherProjection->depth)));

        // Samples are taken along the curve in space and then projected. One that can't be
        // projected only breaks the pieces that touch it.
        std::array<std::optional<QPointF>, linkSamples + 1> points;
        for (int j = 0; j <= linkSamples; ++j) {
            if (const auto p = _camera.project(Vec3::bezier(focus.position, edge->control, other->position,
                                                            double(j) / linkSamples)))
                points[size_t(j)] = screenPoint(*p);
        }
        QList<QLineF> segments;
        for (int j = 0; j < linkSamples; ++j) {
            // Dashes come from leaving out every second piece, so their length on screen follows
            // the perspective, which a pen's dash pattern would not do.
            if (dashed && j % 2 == 1)
                continue;
            if (points[size_t(j)] && points[size_t(j + 1)])
                segments.append(QLineF(*points[size_t(j)], *points[size_t(j + 1)]));
        }
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(colour, linkWidth(link.sharedCount), Qt::SolidLine, Qt::RoundCap));
        canvas.drawLines(segments);

        if (!_frame.animate)
            continue;
        const int count = dotCount(link.sharedCount);
        canvas.setPen(Qt::NoPen);
        for (int k = 0; k < count; ++k) {
            // Picks one of seven speeds, 0 to 6, so the dots drift apart instead of marching in
            // step. For 120 shared verses the first three dots get 1, 3 and 5. The second
            // remainder keeps the result from being negative.
            const int e = ((link.sharedCount + 37 * k) % 7 + 7) % 7;
            double whole = 0.0;
            // The fraction of the dot's travel from the focus to the other topic, with starts
            // spread evenly by k ÷ count. A negative clock gives a negative fraction, which is
            // moved up by 1.
            double u = std::modf(_frame.clock * (0.16 + 0.012 * e) + double(k) / count, &whole);
            if (u < 0)
                u += 1.0;
            const auto p = _camera.project(Vec3::bezier(focus.position, edge->control, other->position, u));
            if (!p)
                continue;
            const double radius = std::clamp(p->scale * 6.6, 1.2, 3.2);
            // The sine is 0 at both ends and 1 halfway, so a dot fades out before it jumps back to
            // the start.
            canvas.setBrush(scaledAlpha(colour, std::sin(std::numbers::pi * u)));
            canvas.drawEllipse(screenPoint(*p), radius, radius);
        }
    }
}

} // namespace lectorio
