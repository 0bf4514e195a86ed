/*
 * Answers layout and timing questions about a parsed score map. For playback, audioPassesFor
 * estimates how often the music repeats in a recording, and resolvePlayback turns a position into
 * a pass and a fraction of it. It uses measured pass times when isTimedFor accepts the recording's
 * length, and otherwise divides the recording evenly.
 */
#include "services/hymns/playback/hymn_score_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace lectorio {

int HymnScoreMap::verseCount() const
{
    if (declaredVerseCount && *declaredVerseCount > 0)
        return *declaredVerseCount;
    if (!systems.isEmpty() && !systems.front().rows.isEmpty())
        return int(systems.front().rows.size());
    return 1;
}

bool HymnScoreMap::isUsable() const
{
    if (systems.isEmpty() || cursor.isEmpty() || w <= 0 || h <= 0)
        return false;
    return std::ranges::all_of(systems, [](const ScoreSystem &system) { return system.h > 0; });
}

std::optional<VerseRow> ScoreSystem::rowFor(int verse) const
{
    if (shared)
        return rows.isEmpty() ? std::nullopt : std::optional(rows.front());
    for (const VerseRow &row : rows)
        if (row.n == verse)
            return row;
    // One numbered row is enough to rule out lookup by position, so a verse missing from a
    // numbered system gets no row instead of a wrong one.
    const bool numbered = std::ranges::any_of(rows, [](const VerseRow &row) { return row.n.has_value(); });
    if (!numbered && verse >= 1 && verse <= rows.size())
        return rows[verse - 1];
    return std::nullopt;
}

double HymnScoreMap::_medianColumnWidth(const QList<CursorPoint> &cursor)
{
    QList<double> steps;
    // A step from one system to the next runs back across the page and would distort the widths.
    for (qsizetype i = 1; i < cursor.size(); ++i)
        if (cursor[i].sys == cursor[i - 1].sys)
            steps.push_back(cursor[i].x - cursor[i - 1].x);
    if (steps.isEmpty())
        return 700;
    std::sort(steps.begin(), steps.end());
    return steps[steps.size() / 2];
}

bool HymnScoreMap::isTimedFor(qint64 audioMs) const
{
    if (!passMs || *passMs < 1)
        return false;
    return std::any_of(timedFor.cbegin(), timedFor.cend(),
                       [audioMs](qint64 length) { return std::llabs(length - audioMs) <= 400; });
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
    for (int i = 1; i <= verses; ++i) {
        // The ratio is the recording's time per pass over the map's duration. With 4 verses, a
        // 60000 ms map and 210000 ms of audio, 1 pass gives 3.5 and is skipped, 2 give 1.75, 3
        // about 1.17 and 4 give 0.875; 2 lies nearest 1.7 and wins.
        const double ratio = double(audioMs) / double(durationMs) / double(i);
        if (ratio < 0.8 || ratio > 2.5)
            continue;
        // Logarithms make twice and half the target equally far from it. On equal distances the
        // smaller count stays.
        const double distance = std::fabs(std::log(ratio) - std::log(1.7));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

std::optional<qint64> HymnScoreMap::_evenPeriod() const
{
    if (passStarts.size() < 2)
        return std::nullopt;
    const qint64 period = passStarts[1] - passStarts[0];
    for (qsizetype i = 2; i < passStarts.size(); ++i)
        if (std::llabs(passStarts[i] - passStarts[i - 1] - period) > 40)
            return std::nullopt;
    if (period <= 0)
        return std::nullopt;
    return period;
}

std::pair<double, int> HymnScoreMap::resolvePlayback(int passes, qint64 positionMs, qint64 audioMs) const
{
    if (isTimedFor(audioMs)) {
        const qint64 pass = *passMs;
        qint64 index = 0;
        qint64 start = 0;
        // With no list of starts, passes are taken to follow each other directly, each passMs
        // long.
        if (passStarts.size() < 2) {
            if (passes >= 2) {
                index = std::clamp<qint64>(positionMs / pass, 0, passes - 1);
                start = index * pass;
            }
        } else {
            for (qsizetype i = 1; i < passStarts.size() && passStarts[i] <= positionMs; ++i) {
                start = passStarts[i];
                index = i;
            }
            const auto period = _evenPeriod();
            if (index == passStarts.size() - 1 && period) {
                // Carries an even spacing on past the last listed start. With starts 0 and 10000,
                // 40000 ms of audio and position 32000, beyond is 2, so the pass starts at 30000
                // and is number 4. A start must lie more than half a period before the end to
                // count.
                const qint64 beyond = (positionMs - start) / *period;
                if (beyond > 0 && start + beyond * *period < audioMs - *period / 2) {
                    start += beyond * *period;
                    index += beyond;
                }
            }
        }
        // In a pause between the end of a pass and the next start, the fraction rests at 1.0.
        const double fraction = std::clamp(double(positionMs - start) / double(pass), 0.0, 1.0);
        return {fraction, int(index + 1)};
    }
    if (audioMs < 1)
        return {0.0, 1};
    // The part of a pass that the notes fill: at 0.9 the fraction reaches 1.0 after 90% of the
    // pass and waits there.
    const double travel = noteFraction > 0 ? noteFraction : 1.0;
    if (passes < 2)
        return {std::clamp(double(positionMs) / (double(audioMs) * travel), 0.0, 1.0), 1};
    const double per = double(audioMs) / double(passes);
    // At the very end the division gives passes itself, one too many, so it is clamped to the last
    // index.
    const int index = std::clamp(int(double(positionMs) / per), 0, passes - 1);
    const double fraction = std::clamp((double(positionMs) - index * per) / (per * travel), 0.0, 1.0);
    return {fraction, index + 1};
}

} // namespace lectorio
