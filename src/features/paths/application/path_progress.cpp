#include "features/paths/application/path_progress.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// Any JSON number truncated; 0 when missing or null.
qint64 progressNumber(const Json &object, std::string_view key)
{
    const auto value = json::optionalNumber(object, key);
    if (!value)
        return 0;
    if (const Json &raw = object.at(std::string(key)); raw.is_number_integer())
        return raw.get<qint64>();
    return qint64(std::trunc(*value));
}

} // namespace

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
    out.question = int(progressNumber(object, "question"));
    out.correct = int(progressNumber(object, "correct"));
    out.total = int(progressNumber(object, "total"));
    out.runs = int(progressNumber(object, "runs"));
    out.completedAtMs = progressNumber(object, "completedAtMs");
    out.updatedAtMs = progressNumber(object, "updatedAtMs");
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

DecodedPathProgress decodePathProgress(const QString &text)
{
    DecodedPathProgress out;
    if (text.trimmed().isEmpty())
        return out;
    Json object;
    try {
        object = json::parse(text);
    } catch (const std::exception &) {
        out.unreadable = true;
        return out;
    }
    if (!object.is_object()) {
        out.unreadable = true;
        return out;
    }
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
