/*
 * Holds one focus request until it is taken; a newer request replaces one still waiting.
 */
#include "features/topic_orbit/application/orbit_map_controller.h"

#include <utility>

namespace lectorio {

void OrbitMapController::focus(const QString &id)
{
    _pending = id;
    Q_EMIT changed();
}

std::optional<QString> OrbitMapController::takePending() { return std::exchange(_pending, std::nullopt); }

} // namespace lectorio
