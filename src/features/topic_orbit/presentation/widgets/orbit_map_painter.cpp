/*
 * Works out one frame of the map as plain data, then draws it. plan() prepares the camera,
 * projects the nodes once and passes that table to three steps, for background links, focus links
 * with pulses, and nodes; a node that cannot be projected is missing from the table and drops out
 * of them all. paint() draws the plan in layers, links under pulses under nodes, and refills the
 * hit list as it goes. Both are const, yet they change the camera and the hits, which belong to
 * the caller.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"

#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

constexpr int focusLinkSegments = 24;
constexpr double maxNodeScale = 1.35;

Vec3 orbitBezier(const Vec3 &a, const Vec3 &control, const Vec3 &b, double t)
{
    return Vec3::bezier(a, control, b, t);
}

QPointF orbitScreenPoint(const OrbitProjection &p)
{
    return {p.x, p.y};
}

} // namespace

// Camera, labels and hits are held by reference and must outlive the painter.
OrbitMapPainter::OrbitMapPainter(OrbitGraphPtr graph, OrbitCamera &camera, const OrbitLabelCache &labels,
                                 QList<OrbitHit> &hits, Frame frame)
    : _graph(std::move(graph)), _camera(camera), _labels(labels), _hits(hits), _frame(std::move(frame))
{
}

Vec3 OrbitMapPainter::arcControl(const Vec3 &a, const Vec3 &b) { return Vec3::arcControl(a, b); }

bool OrbitMapPainter::shouldRepaint(const OrbitMapPainter &previous) const
{
    // Graphs are compared as pointers, not by content. Clock and camera take no part, so a caller
    // that moves either has to ask for the repaint itself.
    return _graph != previous._graph || _frame.focusId != previous._frame.focusId ||
           _frame.animate != previous._frame.animate || _frame.background != previous._frame.background;
}

double OrbitMapPainter::fogAt(double depth) const
{
    // Fog runs from 0 at 30 units nearer than the camera distance to 1 at 520 beyond it. A node
    // 245 beyond gets (245 + 30) / 550 = 0.5.
    const double near = _camera.distance - 30.0;
    const double far = _camera.distance + 520.0;
    return std::clamp((depth - near) / (far - near), 0.0, 1.0);
}

OrbitFramePlan OrbitMapPainter::plan(QSizeF size) const
{
    OrbitFramePlan plan;
    if (!_graph || _graph->nodes().isEmpty() || size.width() <= 0 || size.height() <= 0)
        return plan;
    // Must come before any projection, since the projections below are for this size.
    _camera.prepare(size);
    QHash<QString, OrbitProjection> projected;
    projected.reserve(_graph->ids().size());
    for (const QString &id : _graph->ids()) {
        if (const auto p = _camera.project(_graph->byId(id)->position))
            projected.insert(id, *p);
    }
    QSet<QString> focusSet;
    // The focus set is the focused node and its direct neighbours. It stays empty without a focus,
    // and then every background link counts as faint.
    if (_frame.focusId) {
        focusSet.insert(*_frame.focusId);
        for (const OrbitEdge &edge : _graph->linksOf(*_frame.focusId))
            focusSet.insert(edge.other(*_frame.focusId));
    }
    planLinks(plan, projected, focusSet);
    planFocusLinks(plan, projected);
    planNodes(plan, projected, focusSet);
    return plan;
}

void OrbitMapPainter::planLinks(OrbitFramePlan &plan, const QHash<QString, OrbitProjection> &projected,
                                const QSet<QString> &focusSet) const
{
    for (const OrbitEdge &edge : _graph->edges()) {
        // Links of the focus are left to planFocusLinks(), which would otherwise draw over a grey
        // copy.
        if (_frame.focusId && edge.touches(*_frame.focusId))
            continue;
        const auto from = projected.constFind(edge.from);
        const auto to = projected.constFind(edge.to);
        if (from == projected.cend() || to == projected.cend())
            continue;
        const bool near = focusSet.contains(edge.from) || focusSet.contains(edge.to);
        QPainterPath &path = near ? plan.near : plan.faint;
        ++(near ? plan.nearLinks : plan.faintLinks);
        path.moveTo(orbitScreenPoint(*from));
        // Only the control point is projected and the curve is bent on screen, which is cheaper
        // than sampling it in space as the focus links do. If the control point cannot be
        // projected, a straight line stands in.
        const auto control =
            _camera.project(arcControl(_graph->byId(edge.from)->position, _graph->byId(edge.to)->position));
        if (control)
            path.quadTo(orbitScreenPoint(*control), orbitScreenPoint(*to));
        else
            path.lineTo(orbitScreenPoint(*to));
    }
}

void OrbitMapPainter::planFocusLinks(OrbitFramePlan &plan, const QHash<QString, OrbitProjection> &projected) const
{
    if (!_frame.focusId || !projected.contains(*_frame.focusId))
        return;
    const QString &focusId = *_frame.focusId;
    const Vec3 a = _graph->byId(focusId)->position;
    for (const OrbitEdge &edge : _graph->linksOf(focusId)) {
        const OrbitNode *other = _graph->byId(edge.other(focusId));
        const auto otherProjection = projected.constFind(other->id);
        if (otherProjection == projected.cend())
            continue;
        const Vec3 b = other->position;
        const Vec3 control = arcControl(a, b);
        // The far end's fog fades the whole link, from full opacity at fog 0 down to 0.55 at fog
        // 1.
        const QColor colour = withAlpha(orbitNodeColor(*other), 1.0 - 0.45 * fogAt(otherProjection->depth));

        QList<QPointF> samples;
        samples.reserve(focusLinkSegments + 1);
        // 25 points make 24 segments. A point that cannot be projected is left out, so the segment
        // there joins its neighbours instead.
        for (int i = 0; i <= focusLinkSegments; ++i) {
            if (const auto p = _camera.project(orbitBezier(a, control, b, double(i) / focusLinkSegments)))
                samples.append(orbitScreenPoint(*p));
        }
        OrbitFramePlan::Link link{.colour = colour, .width = edge.dashed ? 1.3 : 2.0, .segments = {}};
        for (qsizetype i = 0; i + 1 < samples.size(); ++i) {
            // Keeping the even segments leaves 12 of 24 when all points project, which reads as
            // dashes.
            if (!edge.dashed || i % 2 == 0)
                link.segments.append(QLineF(samples[i], samples[i + 1]));
        }
        plan.focusLinks.append(std::move(link));

        if (!_frame.animate)
            continue;
        for (int j = 0; j < 2; ++j) {
            double whole = 0.0;
            // The fraction is the pulse's place on the curve, from the focus at 0 to the neighbour
            // at 1. At clock 10 the first pulse is at 0.7 (from 1.7) and the second at 0.4 (from
            // 1.9 + 0.5). The slightly different speeds let their spacing drift.
            const double t = std::modf(_frame.clock * (0.17 + 0.02 * j) + j / 2.0, &whole);
            const auto p = _camera.project(orbitBezier(a, control, b, t));
            if (!p)
                continue;
            // The sine makes a pulse transparent at both ends and strongest halfway, so its jump
            // from 1 back to 0 is not seen.
            plan.pulses.append({.centre = orbitScreenPoint(*p),
                                .radius = std::clamp(p->scale * 6.6, 1.2, 3.2),
                                .colour = withAlpha(colour, colour.alphaF() * std::sin(t * std::numbers::pi))});
        }
    }
}

void OrbitMapPainter::planNodes(OrbitFramePlan &plan, const QHash<QString, OrbitProjection> &projected,
                                const QSet<QString> &focusSet) const
{
    const auto focus = _frame.focusId ? projected.constFind(*_frame.focusId) : projected.cend();
    const bool focusShown = focus != projected.cend();
    const double distance = _camera.distance;
    // A focus exactly at the camera distance would get 0.86 and is raised to 0.95. With no focus
    // on show, the largest scale is used.
    plan.focusScale =
        focusShown ? std::clamp(distance / focus->depth * 0.86, 0.95, maxNodeScale) : maxNodeScale;

    for (const QString &id : _graph->ids()) {
        const auto p = projected.constFind(id);
        if (p == projected.cend())
            continue;
        const bool isFocus = _frame.focusId == id;
        const bool inFocusSet = focusSet.contains(id);
        const double least = isFocus ? 0.95 : inFocusSet ? 0.62 : 0.34;
        double scale = std::clamp(distance / p->depth * 0.86, least, maxNodeScale);
        // Keeps the others smaller than a focus on show: at a focus scale of 0.95 they stop at
        // 0.855. That is still above the 0.62 floor, so the cap does not undo the floors.
        if (!isFocus)
            scale = std::min(scale, 0.9 * plan.focusScale);
        plan.nodes.append({.node = _graph->byId(id),
                           .projection = *p,
                           .scale = scale,
                           .emphasis = !_frame.focusId || inFocusSet ? 1.0 : 0.3,
                           .fog = fogAt(p->depth),
                           .isFocus = isFocus});
    }
    // Far nodes come first so that near ones cover them, and the focus goes last whatever its
    // depth. The sort is stable: nodes at equal depth keep the graph's order and do not swap
    // places between frames.
    std::stable_sort(plan.nodes.begin(), plan.nodes.end(), [](const auto &a, const auto &b) {
        if (a.isFocus != b.isFocus)
            return b.isFocus;
        return a.projection.depth > b.projection.depth;
    });
}

void OrbitMapPainter::paint(QPainter &canvas, QSizeF size) const
{
    // Cleared before the early return, so that an empty frame leaves no old targets to tap.
    _hits.clear();
    const OrbitFramePlan frame = plan(size);
    if (frame.nodes.isEmpty())
        return;
    canvas.save();
    canvas.setClipRect(QRectF(QPointF(0, 0), size));
    canvas.setRenderHint(QPainter::Antialiasing);
    // The background links are open curves; with a brush set, drawPath() would fill them.
    canvas.setBrush(Qt::NoBrush);
    const QColor text = AppColors::text();
    canvas.setPen(QPen(withAlpha(text, 0.08), 1.0));
    canvas.drawPath(frame.faint);
    canvas.setPen(QPen(withAlpha(text, 0.16), 1.0));
    canvas.drawPath(frame.near);
    for (const OrbitFramePlan::Link &link : frame.focusLinks) {
        canvas.setPen(QPen(link.colour, link.width, Qt::SolidLine, Qt::RoundCap));
        canvas.drawLines(link.segments);
    }
    canvas.setPen(Qt::NoPen);
    for (const OrbitFramePlan::Pulse &pulse : frame.pulses) {
        canvas.setBrush(pulse.colour);
        canvas.drawEllipse(pulse.centre, pulse.radius, pulse.radius);
    }
    for (const OrbitFramePlan::Node &node : frame.nodes) {
        // Hits are added in drawing order, so where pills overlap the later hit is the one on top.
        if (auto hit = paintOrbitPill(canvas, node.projection, _frame.background, _labels, *node.node, node.emphasis,
                                      node.fog, node.scale, node.isFocus))
            _hits.append(std::move(*hit));
    }
    canvas.restore();
}

} // namespace lectorio
