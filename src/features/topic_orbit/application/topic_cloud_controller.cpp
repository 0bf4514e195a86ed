/*
 * Stores each request before emitting changed(), so a slot that runs at once already finds it. The
 * take methods read and reset in one std::exchange, which hands a request out once; focus calls
 * made before a take collapse into the latest.
 */
#include "features/topic_orbit/application/topic_cloud_controller.h"

#include <utility>

namespace lectorio {

void TopicCloudController::focus(const QString &id)
{
    _pendingFocus = id;
    Q_EMIT changed();
}

void TopicCloudController::spotlight(const std::optional<QString> &id)
{
    if (id == _spotlight)
        return;
    _spotlight = id;
    _spotlightChanged = true;
    Q_EMIT changed();
}

void TopicCloudController::showAll()
{
    _showAll = true;
    Q_EMIT changed();
}

std::optional<QString> TopicCloudController::takeFocus() { return std::exchange(_pendingFocus, std::nullopt); }

bool TopicCloudController::takeShowAll() { return std::exchange(_showAll, false); }

bool TopicCloudController::takeSpotlightChanged() { return std::exchange(_spotlightChanged, false); }

} // namespace lectorio
