/*
 * Works out verse and pass counts, preferring declared values above 0 and otherwise falling back
 * to the lyric rows or to an estimate from the lengths.
 */
#include "features/hymns/domain/hymn_score_map.h"

#include <cmath>
#include <limits>

namespace lectorio {

int HymnScoreMap::verseCount() const
{
    if (declaredVerseCount && *declaredVerseCount > 0)
        return *declaredVerseCount;
    if (firstSystemRows && *firstSystemRows > 0)
        return *firstSystemRows;
    return 1;
}

bool HymnScoreMap::isTimedFor(qint64 audioMs) const
{
    if (!passMs || *passMs < 1)
        return false;
    for (const qint64 length : timedFor)
        if (std::llabs(length - audioMs) <= 400)
            return true;
    return false;
}

int HymnScoreMap::audioPassesFor(qint64 audioMs) const
{
    if (declaredAudioPasses && *declaredAudioPasses > 0)
        return *declaredAudioPasses;
    const int verses = verseCount();
    if (verses <= 1 || durationMs <= 0 || audioMs <= 0)
        return 1;
    int best = 1;
    double bestDistance = std::numeric_limits<double>::infinity();
    // For a 60000 ms score, 300000 ms of audio and 4 verses, the ratios are 5, 2.5, 1.67 and 1.25.
    // The first is out of range and 1.67 lies nearest to 1.7, so the answer is 3. Logarithms
    // measure distance by proportion, a tie keeps the smaller count, and with no ratio in range
    // the answer stays 1.
    for (int i = 1; i <= verses; ++i) {
        const double ratio = double(audioMs) / double(durationMs) / double(i);
        if (ratio < 0.8 || ratio > 2.5)
            continue;
        const double distance = std::fabs(std::log(ratio) - std::log(1.7));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace lectorio
