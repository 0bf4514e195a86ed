#pragma once

// How the player reaches a hymn's score map: through one loader that the
// hymns subsystem sets at boot. Until then no map is found.

#include "services/hymns/playback/hymn_score_map.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

using HymnScoreMapLoader = std::function<QCoro::Task<std::optional<HymnScoreMap>>(QString hymnId)>;

void setHymnScoreMapLoader(HymnScoreMapLoader loader);

// The hymn's score map, or none; never throws.
QCoro::Task<std::optional<HymnScoreMap>> loadHymnScoreMap(QString hymnId);

} // namespace lectorio
