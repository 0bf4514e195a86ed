#include "features/paths/application/trivia_progress.h"

#include "features/paths/application/path_progress.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

QStringList triviaMissedIds(const Json &object)
{
    QStringList ids;
    const auto it = object.find("missed");
    if (it == object.end() || it->is_null())
        return ids;
    if (!it->is_array())
        throw JsonError(QStringLiteral("missed: expected a list"));
    for (const Json &element : *it)
        if (element.is_string())
            ids.append(QString::fromStdString(element.get<std::string>()));
    return ids;
}

} // namespace

Json TriviaChapterResult::toJson() const
{
    Json out = Json::object();
    out["best"] = best;
    out["total"] = total;
    out["runs"] = runs;
    out["completedAtMs"] = completedAtMs;
    out["missed"] = missed;
    out["updatedAtMs"] = updatedAtMs;
    return out;
}

TriviaChapterResult TriviaChapterResult::fromJson(const Json &object)
{
    json::requireObject(object, "trivia chapter result");
    TriviaChapterResult out;
    out.best = int(pathsRecordNumber(object, "best"));
    out.total = int(pathsRecordNumber(object, "total"));
    out.runs = int(pathsRecordNumber(object, "runs"));
    out.completedAtMs = pathsRecordNumber(object, "completedAtMs");
    out.missed = triviaMissedIds(object);
    out.updatedAtMs = pathsRecordNumber(object, "updatedAtMs");
    return out;
}

Json TriviaStats::toJson() const
{
    Json out = Json::object();
    out["answered"] = answered;
    out["correct"] = correct;
    out["mediumRun"] = mediumRun;
    out["hardRun"] = hardRun;
    out["bestMediumRun"] = bestMediumRun;
    out["bestHardRun"] = bestHardRun;
    out["updatedAtMs"] = updatedAtMs;
    return out;
}

TriviaStats TriviaStats::fromJson(const Json &object)
{
    json::requireObject(object, "trivia stats");
    TriviaStats out;
    out.answered = int(pathsRecordNumber(object, "answered"));
    out.correct = int(pathsRecordNumber(object, "correct"));
    out.mediumRun = int(pathsRecordNumber(object, "mediumRun"));
    out.hardRun = int(pathsRecordNumber(object, "hardRun"));
    out.bestMediumRun = int(pathsRecordNumber(object, "bestMediumRun"));
    out.bestHardRun = int(pathsRecordNumber(object, "bestHardRun"));
    out.updatedAtMs = pathsRecordNumber(object, "updatedAtMs");
    return out;
}

std::optional<int> TriviaStats::accuracy() const
{
    if (answered == 0)
        return std::nullopt;
    return int(std::round(double(correct) * 100.0 / double(answered)));
}

QString triviaChapterKey(const QString &bookId, int chapter) { return bookId + QLatin1Char('.') + QString::number(chapter); }

TriviaStats applyTriviaAnswer(TriviaStats stats, TriviaDifficulty difficulty, bool right)
{
    if (difficulty == TriviaDifficulty::medium)
        stats.mediumRun = right ? stats.mediumRun + 1 : 0;
    else if (difficulty == TriviaDifficulty::hard)
        stats.hardRun = right ? stats.hardRun + 1 : 0;
    stats.answered += 1;
    if (right)
        stats.correct += 1;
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
        if (!chapters->is_object()) {
            ++out.skipped;
        } else {
            for (auto it = chapters->begin(); it != chapters->end(); ++it) {
                try {
                    out.chapters.append({QString::fromStdString(it.key()), TriviaChapterResult::fromJson(it.value())});
                } catch (const JsonError &) {
                    ++out.skipped;
                }
            }
        }
    }
    if (const auto stats = object.find("stats"); stats != object.end() && !stats->is_null()) {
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
    Json chapterObject = Json::object();
    for (const auto &[key, result] : chapters)
        chapterObject[key.toStdString()] = result.toJson();
    Json out = Json::object();
    out["chapters"] = std::move(chapterObject);
    out["stats"] = stats.toJson();
    return json::dump(out);
}

} // namespace lectorio
