/*
 * Decides whether a recording is repeated for each verse and where a repeat is cut off.
 */
#include "services/hymns/playback/hymn_verse_plan.h"

#include "services/hymns/playback/hymn_score_map.h"

namespace lectorio {

std::optional<HymnVersePlan> HymnVersePlan::of(const std::optional<HymnScoreMap> &map, qint64 audioMs)
{
    if (!map || audioMs <= 0 || !map->isTimedFor(audioMs) || map->audioPassesFor(audioMs) != 1 ||
        map->verseCount() < 2)
        return std::nullopt;
    HymnVersePlan plan;
    plan.verses = map->verseCount();
    // In 60000 ms of audio a loop at 59749 counts; from 59750 on, passes run to the end.
    if (map->loopMs && *map->loopMs > 0 && *map->loopMs < audioMs - 250)
        plan.loopAtMs = *map->loopMs;
    return plan;
}

} // namespace lectorio
