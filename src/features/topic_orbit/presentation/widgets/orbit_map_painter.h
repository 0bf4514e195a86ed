#pragma once

// One frame of an orbit map: faint links behind, the focused node's links as
// coloured curves with travelling pulses, and every node as a pill or a dot,
// sized and veiled by its depth and by whether it belongs to the focus. Each
// node drawn leaves an OrbitHit for resolving taps.

#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_pill.h"
#include "platform/motion_preference.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QLineF>
#include <QPainterPath>

namespace lectorio {

class OrbitLabelCache;

// What a frame draws, worked out before any drawing.
struct OrbitFramePlan {
    struct Link {
        QColor colour;
        double width = 2.0;
        QList<QLineF> segments; // the segments drawn; a dashed link keeps every other
    };
    struct Pulse {
        QPointF centre;
        double radius = 0.0;
        QColor colour;
    };
    struct Node {
        const OrbitNode *node = nullptr;
        OrbitProjection projection;
        double scale = 0.0;
        double emphasis = 1.0;
        double fog = 0.0;
        bool isFocus = false;
    };
    QPainterPath faint; // links with no end in the focus set
    QPainterPath near;  // background links with an end in the focus set
    int faintLinks = 0;
    int nearLinks = 0;
    QList<Link> focusLinks;
    QList<Pulse> pulses;
    QList<Node> nodes; // in drawing order: farthest first, the focus last
    double focusScale = 0.0;
};

class OrbitMapPainter final {
public:
    struct Frame {
        std::optional<QString> focusId;
        double clock = 0.0; // seconds: drives the pulses
        bool animate = !MotionPreference::instance().animationsDisabled();
        QColor background;
    };

    // The camera and hits are the view's: the painter prepares the one and refills the other.
    OrbitMapPainter(OrbitGraphPtr graph, OrbitCamera &camera, const OrbitLabelCache &labels, QList<OrbitHit> &hits,
                    Frame frame);

    void paint(QPainter &canvas, QSizeF size) const;
    // Prepares the camera for the size and works out the frame.
    [[nodiscard]] OrbitFramePlan plan(QSizeF size) const;
    [[nodiscard]] bool shouldRepaint(const OrbitMapPainter &previous) const;
    // The point that bows the link between a and b outwards by 18% of its length.
    [[nodiscard]] static Vec3 arcControl(const Vec3 &a, const Vec3 &b);

    [[nodiscard]] const Frame &frame() const { return _frame; }

private:
    void planLinks(OrbitFramePlan &plan, const QHash<QString, OrbitProjection> &projected,
                   const QSet<QString> &focusSet) const;
    void planFocusLinks(OrbitFramePlan &plan, const QHash<QString, OrbitProjection> &projected) const;
    void planNodes(OrbitFramePlan &plan, const QHash<QString, OrbitProjection> &projected,
                   const QSet<QString> &focusSet) const;
    [[nodiscard]] double fogAt(double depth) const;

    OrbitGraphPtr _graph;
    OrbitCamera &_camera;
    const OrbitLabelCache &_labels;
    QList<OrbitHit> &_hits;
    Frame _frame;
};

} // namespace lectorio
