#pragma once

// Where the topic cloud's camera goes: the overview that fits the whole cloud
// and the close view of one topic from its outer side, with its neighbours in
// frame and as few spheres in the way as can be.

#include "features/topic_orbit/application/orbit_camera.h"

#include <QSizeF>

namespace lectorio {

class TopicCloud;
struct TopicCloudNode;

// The unit direction from which the cloud is first seen.
[[nodiscard]] Vec3 topicCloudHomeDirection();

// The usable half-width of the frame at unit depth: 80% of the narrower side's.
[[nodiscard]] double topicCloudHalfFit(QSizeF viewport);

// Looks at the origin from `direction`, far enough for the cloud's radius plus 15%.
[[nodiscard]] OrbitView topicCloudOverview(const TopicCloud &cloud, QSizeF viewport, const Vec3 &direction);

// Looks at the node from the best outer direction, at most 1500 away.
[[nodiscard]] OrbitView topicCloudFocus(const TopicCloud &cloud, const TopicCloudNode &node, QSizeF viewport);

} // namespace lectorio
