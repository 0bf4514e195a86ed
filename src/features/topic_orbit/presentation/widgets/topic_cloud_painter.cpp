#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"

#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace lectorio {

namespace {

constexpr int kDepthBuckets = 3;
constexpr double kAiTaggedMix = 0.45;

QPointF screenPoint(const OrbitProjection &p) { return {p.x, p.y}; }

QColor scaledAlpha(const QColor &colour, double factor) { return withAlpha(colour, colour.alphaF() * factor); }

// Each faint path is stroked opaque into a layer that is then laid over the
// canvas at the path's opacity, so that where the path crosses itself a pixel
// keeps one stroke's opacity instead of darkening.
void paintFaintLayers(QPainter &canvas, QSizeF size, const QColor &text,
                      const std::vector<std::pair<const QPainterPath *, double>> &paths)
{
    const double ratio = canvas.device() ? canvas.device()->devicePixelRatioF() : 1.0;
    QImage layer;
    for (const auto &[path, opacity] : paths) {
        if (path->isEmpty())
            continue;
        // Only the path's own box is cleared and laid over.
        const QRect box = path->boundingRect().adjusted(-2, -2, 2, 2).toAlignedRect() &
                          QRect(QPoint(0, 0), size.toSize());
        if (box.isEmpty())
            continue;
        if (layer.isNull()) {
            layer = QImage((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(ratio);
        }
        QPainter painter(&layer);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(box, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withAlpha(text, 1.0), 1.0));
        painter.drawPath(*path);
        painter.end();
        canvas.save();
        canvas.setOpacity(opacity * text.alphaF());
        canvas.drawImage(box, layer, QRectF(QPointF(box.topLeft()) * ratio, QSizeF(box.size()) * ratio));
        canvas.restore();
    }
}

void strokeRing(QPainter &canvas, QPointF centre, double radius, const QColor &colour, double width)
{
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(colour, width));
    canvas.drawEllipse(centre, radius, radius);
}

} // namespace

const TopicCloudHit *topicCloudHitAt(const QList<TopicCloudHit> &hits, QPointF position)
{
    const TopicCloudHit *best = nullptr;
    double bestDistance = 0.0;
    for (const TopicCloudHit &hit : hits) {
        const double distance = std::hypot(hit.centre.x() - position.x(), hit.centre.y() - position.y());
        if (distance > 1.25 * std::max(hit.radius, 6.0))
            continue;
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

bool TopicCloudPainter::shouldRepaint(const TopicCloudPainter &previous) const
{
    return &_cloud != &previous._cloud || _frame.focused != previous._frame.focused ||
           _frame.hovered != previous._frame.hovered || _frame.spotlight != previous._frame.spotlight ||
           _frame.animate != previous._frame.animate ||
           _frame.palette.background != previous._frame.palette.background ||
           _frame.palette.cited != previous._frame.palette.cited;
}

double TopicCloudPainter::linkWidth(int sharedCount) { return std::min(sharedCount / 80.0, 2.2) + 1.1; }

int TopicCloudPainter::dotCount(int sharedCount)
{
    return std::min(int(std::lround(sharedCount / 60.0)) + 2, maxDots);
}

void TopicCloudPainter::paint(QPainter &canvas, QSizeF size) const
{
    _hits.clear();
    if (_cloud.nodes().empty() || !(size.width() > 0) || !(size.height() > 0))
        return;
    canvas.save();
    canvas.setClipRect(QRectF(QPointF(0, 0), size));
    canvas.setRenderHint(QPainter::Antialiasing);
    _camera.prepare(size);

    // By node index for the edges, by id for the names and the focus's links.
    const TopicCloudNode *first = _cloud.nodes().data();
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
    const double near = _camera.distance - 30;
    const double far = _camera.distance + _cloud.radius() * 1.6;
    const std::function<double(double)> fade = [near, far](double depth) {
        return std::clamp((depth - near) / (far - near), 0.0, 1.0);
    };

    // Faint connections: three depth buckets, and the paths between the focus's neighbours.
    std::array<QPainterPath, kDepthBuckets> buckets;
    QPainterPath neighbourPath;
    for (const TopicCloudEdge &edge : _cloud.edges()) {
        if (focused && (edge.a == focused || edge.b == focused))
            continue;
        const std::optional<OrbitProjection> &from = projectionOf(edge.a);
        const std::optional<OrbitProjection> &to = projectionOf(edge.b);
        if (!from || !to)
            continue;
        QPainterPath *path = nullptr;
        if (focused && (neighbourIds.contains(edge.a->id) || neighbourIds.contains(edge.b->id))) {
            path = &neighbourPath;
        } else {
            const int bucket = std::min(int(std::floor(fade((from->depth + to->depth) / 2) * kDepthBuckets)),
                                        kDepthBuckets - 1);
            path = &buckets[size_t(bucket)];
        }
        path->moveTo(screenPoint(*from));
        if (const auto control = _camera.project(edge.control))
            path->quadTo(screenPoint(*control), screenPoint(*to));
        else
            path->lineTo(screenPoint(*to));
    }
    std::vector<std::pair<const QPainterPath *, double>> faint;
    for (int i = 0; i < kDepthBuckets; ++i)
        faint.emplace_back(&buckets[size_t(i)], (1 - 0.3 * i) * (focused ? 0.045 : 0.1));
    faint.emplace_back(&neighbourPath, focused ? 0.12 : 0.1);
    paintFaintLayers(canvas, size, _frame.palette.text, faint);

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
    std::stable_sort(spheres.begin(), spheres.end(),
                     [](const auto &a, const auto &b) { return a.second.depth > b.second.depth; });
    const TopicCloudPalette &palette = _frame.palette;
    std::optional<std::pair<QPointF, double>> focusRing;
    std::optional<std::pair<QPointF, double>> hoverRing;
    for (const auto &[node, p] : spheres) {
        const double r = node->size * p.scale;
        const QPointF centre = screenPoint(p);
        if (r < leastRadius || centre.x() < -r - 20 || centre.y() < -r - 20 || centre.x() > size.width() + r + 20 ||
            centre.y() > size.height() + r + 20)
            continue;
        const bool related = focused && (node == focused || neighbourIds.contains(node->id));
        const double opacity = !focused || related ? 1.0 : node == _frame.hovered ? hoveredDimmedOpacity : dimmedOpacity;
        const double q = node->verseCount > 0 ? double(node->citedCount) / node->verseCount : 0.0;
        QColor colour = lerpColor(palette.aiTagged, palette.cited, std::pow(q, 0.7));
        colour = lerpColor(colour, palette.background, (related ? 0.45 : 0.8) * fade(p.depth));
        colour.setAlphaF(float(opacity));
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(colour);
        canvas.drawEllipse(centre, r, r);
        if (related)
            strokeRing(canvas, centre, r, scaledAlpha(palette.background, 0.9), 1.5);
        _hits.append({node, centre, r, p.depth});
        if (node == focused)
            focusRing = {centre, r};
        else if (node == _frame.hovered)
            hoverRing = {centre, r};
    }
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
        const double emphasis = !_frame.spotlight || *_frame.spotlight == link.targetId ? 1.0 : 0.25;
        const bool dashed = link.mostlyAiTagged();
        const QColor base = dashed ? palette.muted : palette.cited;
        const QColor colour = scaledAlpha(base, emphasis * 0.95 * (1 - 0.45 * fade(otherProjection->depth)));

        std::array<std::optional<QPointF>, linkSamples + 1> points;
        for (int j = 0; j <= linkSamples; ++j) {
            if (const auto p = _camera.project(Vec3::bezier(focus.position, edge->control, other->position,
                                                            double(j) / linkSamples)))
                points[size_t(j)] = screenPoint(*p);
        }
        QList<QLineF> segments;
        for (int j = 0; j < linkSamples; ++j) {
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
            const int e = ((link.sharedCount + 37 * k) % 7 + 7) % 7;
            double whole = 0.0;
            double u = std::modf(_frame.clock * (0.16 + 0.012 * e) + double(k) / count, &whole);
            if (u < 0)
                u += 1.0;
            const auto p = _camera.project(Vec3::bezier(focus.position, edge->control, other->position, u));
            if (!p)
                continue;
            const double radius = std::clamp(p->scale * 6.6, 1.2, 3.2);
            canvas.setBrush(scaledAlpha(colour, std::sin(std::numbers::pi * u)));
            canvas.drawEllipse(screenPoint(*p), radius, radius);
        }
    }
}

} // namespace lectorio
