#pragma once

// One frame of the topic cloud: faint depth-shaded curves for every
// connection, the focused topic's connections bright and measured with
// moving dots, the spheres far to near with depth fading and focus dimming,
// rings on the focused and hovered topics, and the names. Every sphere drawn
// leaves a TopicCloudHit, so taps meet exactly what is on screen.

#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/domain/topic_cloud.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace lectorio {

class TopicCloudLabels;

struct TopicCloudPalette {
    QColor background;
    QColor text;
    QColor muted;
    QColor aiTagged; // muted mixed 45% towards the background
    QColor cited;    // the topic kind's colour
    QColor accent;

    // The app's colours over the given background.
    [[nodiscard]] static TopicCloudPalette over(const QColor &background);
};

struct TopicCloudHit {
    const TopicCloudNode *node = nullptr;
    QPointF centre;
    double radius = 0.0;
    double depth = 0.0;
};

// The hit under a position: among spheres whose centre lies within 1.25 ×
// max(radius, 6) px, the nearest centre; within 0.5 px of it, the sphere
// nearer the camera. Null over empty space.
[[nodiscard]] const TopicCloudHit *topicCloudHitAt(const QList<TopicCloudHit> &hits, QPointF position);

// The faint connections of the last frame, kept by the view: a cloud at rest
// repaints only for its moving dots, so the layer is reused while the camera,
// the viewport, the focus and the colour stay as they were.
struct TopicCloudFaintCache {
    struct Key {
        const TopicCloud *cloud = nullptr;
        const TopicCloudNode *focused = nullptr;
        OrbitView view;
        QSizeF size;
        double ratio = 1.0;
        QRgb colour = 0;
        friend bool operator==(const Key &a, const Key &b)
        {
            return a.cloud == b.cloud && a.focused == b.focused && a.view.target == b.view.target &&
                   a.view.direction == b.view.direction && a.view.distance == b.view.distance && a.size == b.size &&
                   a.ratio == b.ratio && a.colour == b.colour;
        }
    };
    std::optional<Key> key;
    QImage layer;
};

class TopicCloudPainter final {
public:
    static constexpr double leastRadius = 0.35;
    static constexpr double dimmedOpacity = 0.13;
    static constexpr double hoveredDimmedOpacity = 0.85;
    static constexpr int linkSamples = 16;
    static constexpr int maxDots = 5;

    struct Frame {
        const TopicCloudNode *focused = nullptr;
        const TopicCloudNode *hovered = nullptr;
        std::optional<QString> spotlight; // the target id of the spotlighted connection
        double clock = 0.0;               // seconds: moves the dots
        bool animate = true;              // false with reduce motion: no dots
        TopicCloudPalette palette;
        // None paints the faint connections anew every frame.
        TopicCloudFaintCache *faintCache = nullptr;
    };

    // The camera, labels and hits are the view's: the painter prepares the
    // camera, keeps laid-out names in the labels and refills the hits.
    TopicCloudPainter(const TopicCloud &cloud, OrbitCamera &camera, TopicCloudLabels &labels,
                      QList<TopicCloudHit> &hits, Frame frame);

    void paint(QPainter &canvas, QSizeF size) const;
    [[nodiscard]] bool shouldRepaint(const TopicCloudPainter &previous) const;

    // A connection's stroke width and number of moving dots.
    [[nodiscard]] static double linkWidth(int sharedCount);
    [[nodiscard]] static int dotCount(int sharedCount);

private:
    void paintSelectedLinks(QPainter &canvas, const QHash<QString, OrbitProjection> &projected,
                            const std::function<double(double)> &fade) const;

    const TopicCloud &_cloud;
    OrbitCamera &_camera;
    TopicCloudLabels &_labels;
    QList<TopicCloudHit> &_hits;
    Frame _frame;
};

} // namespace lectorio
