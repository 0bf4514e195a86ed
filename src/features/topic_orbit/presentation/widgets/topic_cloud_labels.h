#pragma once

// The topic names of the cloud: the focused and hovered topics always, the
// focused topic's neighbours, then the nearest other large spheres, each on
// a chip below its sphere (or above it) that overlaps no other chip. Laid-out
// texts are kept across frames, keyed by topic, size, weight and colour.

#include "features/topic_orbit/application/orbit_camera.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace lectorio {

class TopicCloud;
struct TopicCloudNode;

struct TopicCloudLabelColours {
    QColor background; // the chips
    QColor text;       // the focused, hovered and neighbour names
    QColor muted;      // the other names
};

// What one frame of labels needs to know.
struct TopicCloudLabelFrame {
    const TopicCloud &cloud;
    std::function<double(double depth)> fade;
    const TopicCloudNode *hovered = nullptr;
    const TopicCloudNode *focused = nullptr;
    TopicCloudLabelColours colours;
    const QHash<QString, OrbitProjection> &projections;
    const QSet<QString> &neighbourIds;
};

class TopicCloudLabels final {
public:
    static constexpr double maxTextWidth = 180.0;
    static constexpr int focusedOtherLimit = 12;

    // The base face of the names (the theme's medium body text); only its family is used.
    QFont style;
    // The most names of unrelated topics per frame.
    int maxLabels = 24;

    // Places and draws the names. Each chip drawn is recorded in `placed`.
    void paint(QPainter &canvas, QSizeF size, const TopicCloudLabelFrame &frame);
    void clear() { _cache.clear(); }

    [[nodiscard]] qsizetype cachedCount() const { return _cache.size(); }
    // The chips of the last paint, in drawing order, with their topic ids.
    [[nodiscard]] const QList<std::pair<QString, QRectF>> &placed() const { return _placed; }

private:
    struct Text {
        QStaticText text;
        QSizeF size;
        double inset; // from the line box's top to the glyphs' box
        QFont font;   // the painter's font when drawn, or the text lays out again
        QColor colour;
    };
    struct Request {
        const TopicCloudNode *node;
        double fontSize;
        int weight;
        QColor colour;
        double opacity;
        bool forced;
    };

    const Text &textFor(const TopicCloudNode &node, double fontSize, int weight, const QColor &colour);
    void place(QPainter &canvas, QSizeF size, const Request &request, const TopicCloudLabelFrame &frame);

    QHash<QString, Text> _cache;
    QList<std::pair<QString, QRectF>> _placed;
};

// The most unrelated names for a view width: width ÷ 22, at least 10.
[[nodiscard]] int topicCloudMaxLabels(double width);

} // namespace lectorio
