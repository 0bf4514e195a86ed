#include "features/paths/application/path_progress.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace lectorio {
qint64 pathsRecordNumber(const Json &object, std::string_view key)
{
    const auto value = json::optionalNumber(object, key);
    if (!value)
        return 0;
    if (const Json &raw = object.at(std::string(key)); raw.is_number_integer())
        return raw.get<qint64>();
    return qint64(std::trunc(*value));
}

Json PathProgress::toJson() const
{
    Json out = Json::object();
    out["completed"] = completed;
    out["question"] = question;
    out["correct"] = correct;
    out["total"] = total;
    out["runs"] = runs;
    out["completedAtMs"] = completedAtMs;
    out["updatedAtMs"] = updatedAtMs;
    return out;
}

PathProgress PathProgress::fromJson(const Json &object)
{
    json::requireObject(object, "path progress");
    PathProgress out;
    if (const auto it = object.find("completed"); it != object.end() && !it->is_null()) {
        if (!it->is_boolean())
            throw JsonError(QStringLiteral("completed: expected a boolean"));
        out.completed = it->get<bool>();
    }
    out.question = int(pathsRecordNumber(object, "question"));
    out.correct = int(pathsRecordNumber(object, "correct"));
    out.total = int(pathsRecordNumber(object, "total"));
    out.runs = int(pathsRecordNumber(object, "runs"));
    out.completedAtMs = pathsRecordNumber(object, "completedAtMs");
    out.updatedAtMs = pathsRecordNumber(object, "updatedAtMs");
    return out;
}

bool PathProgress::completedOn(const QDateTime &day) const
{
    if (completedAtMs == 0)
        return false;
    return QDateTime::fromMSecsSinceEpoch(completedAtMs).toLocalTime().date() == day.toLocalTime().date();
}

size_t qHash(const PathProgress &p, size_t seed)
{
    return qHashMulti(seed, p.completed, p.question, p.correct, p.total, p.runs, p.completedAtMs, p.updatedAtMs);
}

StoredPathsObject parseStoredPathsObject(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    try {
        Json object = json::parse(text);
        if (object.is_object())
            return {std::move(object), false};
    } catch (const std::exception &) {
    }
    return {std::nullopt, true};
}

DecodedPathProgress decodePathProgress(const QString &text)
{
    DecodedPathProgress out;
    StoredPathsObject stored = parseStoredPathsObject(text);
    out.unreadable = stored.unreadable;
    if (!stored.object)
        return out;
    const Json &object = *stored.object;
    for (auto it = object.begin(); it != object.end(); ++it) {
        try {
            out.entries.append({QString::fromStdString(it.key()), PathProgress::fromJson(it.value())});
        } catch (const JsonError &) {
            ++out.skipped;
        }
    }
    return out;
}

QString encodePathProgress(const PathProgressEntries &entries)
{
    Json object = Json::object();
    for (const auto &[key, progress] : entries)
        object[key.toStdString()] = progress.toJson();
    return json::dump(object);
}

int pathsPercent(int done, int total)
{
    if (total <= 0)
        return 0;
    const double percent = std::round(double(done) * 100.0 / double(total));
    return std::clamp(int(percent), 0, 100);
}

} // namespace lectorio
