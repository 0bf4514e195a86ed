/*
 * Updates the running answer counts and converts progress to JSON text and back through the shared
 * paths record helpers. Decoding saves what it can: chapters and stats are read independently, and
 * the number of lost parts is returned beside whatever could be read.
 */
#include "features/paths/application/trivia_progress.h"

#include "features/paths/application/paths_record_json.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

Json TriviaChapterResult::toJson() const { return pathsRecordJson(*this); }

TriviaChapterResult TriviaChapterResult::fromJson(const Json &object)
{
    return pathsRecordFromJson<TriviaChapterResult>(object, "trivia chapter result");
}

Json TriviaStats::toJson() const { return pathsRecordJson(*this); }

TriviaStats TriviaStats::fromJson(const Json &object) { return pathsRecordFromJson<TriviaStats>(object, "trivia stats"); }

std::optional<int> TriviaStats::accuracy() const
{
    // Keeps the division below from dividing by zero. With answers, 2 right of 3 gives 66.67,
    // returned as 67.
    if (answered == 0)
        return std::nullopt;
    return int(std::round(double(correct) * 100.0 / double(answered)));
}

QString triviaChapterKey(const QString &bookId, int chapter) { return bookId + QLatin1Char('.') + QString::number(chapter); }

TriviaStats applyTriviaAnswer(TriviaStats stats, TriviaDifficulty difficulty, bool right)
{
    // A run moves only on its own difficulty: a wrong hard answer zeroes hardRun and leaves
    // mediumRun standing.
    if (difficulty == TriviaDifficulty::medium)
        stats.mediumRun = right ? stats.mediumRun + 1 : 0;
    else if (difficulty == TriviaDifficulty::hard)
        stats.hardRun = right ? stats.hardRun + 1 : 0;
    stats.answered += 1;
    if (right)
        stats.correct += 1;
    // Must follow the run updates so that the bests include this answer; a wrong answer resets a
    // run but never lowers its best.
    stats.bestMediumRun = std::max(stats.bestMediumRun, stats.mediumRun);
    stats.bestHardRun = std::max(stats.bestHardRun, stats.hardRun);
    return stats;
}

DecodedTriviaProgress decodeTriviaProgress(const QString &text)
{
    DecodedTriviaProgress out;
    StoredPathsObject stored = parseStoredPathsObject(text);
    out.unreadable = stored.unreadable;
    if (!stored.object)
        return out;
    const Json &object = *stored.object;
    if (const auto chapters = object.find("chapters"); chapters != object.end() && !chapters->is_null()) {
        // A chapters value of the wrong type counts as one loss, and the stats are still read.
        if (!chapters->is_object()) {
            ++out.skipped;
        } else {
            out.skipped += appendPathsRecords(*chapters, out.chapters);
        }
    }
    if (const auto stats = object.find("stats"); stats != object.end() && !stats->is_null()) {
        // The throw is caught here so that bad stats stay at their defaults without losing the
        // chapters already decoded.
        try {
            out.stats = TriviaStats::fromJson(*stats);
        } catch (const JsonError &) {
            ++out.skipped;
        }
    }
    return out;
}

QString encodeTriviaProgress(const TriviaChapterResults &chapters, const TriviaStats &stats)
{
    Json out = Json::object();
    out["chapters"] = pathsRecordsJson(chapters);
    out["stats"] = stats.toJson();
    return json::dump(out);
}

} // namespace lectorio
