/*
 * Turns one day's counts into stored JSON and back, builds the arguments for the send, and merges
 * two records of the same day. toJson() and fromJson() share their field names and must change
 * together, while toPayload() has its own "p_" names. Reading is lenient with numbers, where a bad
 * one becomes zero, but strict with the day and the two texts, where a wrong type rejects the
 * whole record.
 */
#include "features/devotional/application/devotional_telemetry_day.h"

#include "services/telemetry/telemetry_streams.h"

#include <algorithm>

namespace lectorio {
namespace {

// A missing or non-numeric field reads as 0, so a record lacking some counts still loads. A
// fractional number loses its fraction: 2.9 reads as 2.
qint64 countOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return 0;
    return it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
}

// A text, null or missing; another type fails the decode.
bool textOf(const Json &object, const char *key, std::optional<QString> &out)
{
    // For a missing or null field, out is left untouched and the read still succeeds, so the
    // caller keeps its empty optional.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return true;
    if (!it->is_string())
        return false;
    out = QString::fromStdString(it->get<std::string>());
    return true;
}

Json textOrNull(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}

// Adds name by name, so a name found in only one of the two keeps its amount.
void addCounts(TelemetryCounts &into, const TelemetryCounts &from)
{
    for (const auto &[name, amount] : from.entries())
        into.add(name, amount);
}

} // namespace

// Gives the name a kind is counted under, both in the stored day and in the payload. Three kinds
// have their names fixed here and the rest use devotionalStepKindName(). Changing a name would
// split a kind's counts between old and new within a stored day.
QString devotionalTelemetryKindKey(DevotionalStepKind kind)
{
    switch (kind) {
    case DevotionalStepKind::topicQuiz:
        return QStringLiteral("topic_quiz");
    case DevotionalStepKind::wordStudy:
        return QStringLiteral("word_study");
    case DevotionalStepKind::lexiconQuiz:
        return QStringLiteral("lexicon_quiz");
    default:
        return devotionalStepKindName(kind);
    }
}

bool DevotionalTelemetryDay::isEmpty() const
{
    return opens == 0 && sessionsStarted == 0 && stepOpens.isEmpty() && stepDone.isEmpty() && stepMs.isEmpty();
}

Json DevotionalTelemetryDay::toJson() const
{
    Json json = Json::object();
    json["day"] = day.toStdString();
    json["opens"] = opens;
    json["sessionsStarted"] = sessionsStarted;
    json["sessionsCompleted"] = sessionsCompleted;
    json["stepOpens"] = stepOpens.toJson();
    json["stepDone"] = stepDone.toJson();
    json["stepMs"] = stepMs.toJson();
    json["quizRight"] = quizRight;
    json["quizWrong"] = quizWrong;
    json["maxLevel"] = maxLevel;
    json["streak"] = streak;
    json["banked"] = banked;
    json["stepsDone"] = stepsDone;
    json["readingMode"] = textOrNull(readingMode);
    json["depth"] = textOrNull(depth);
    json["planChapters"] = planChapters;
    json["planBooks"] = planBooks;
    return json;
}

std::optional<DevotionalTelemetryDay> DevotionalTelemetryDay::fromJson(const Json &value)
{
    // The order matters: operator[] on a constant object needs the key to exist, so contains()
    // must be asked first.
    if (!value.is_object() || !value.contains("day") || !value["day"].is_string())
        return std::nullopt;
    DevotionalTelemetryDay day(QString::fromStdString(value["day"].get<std::string>()));
    if (!textOf(value, "readingMode", day.readingMode) || !textOf(value, "depth", day.depth))
        return std::nullopt;
    // From here on nothing rejects the record; fields that cannot be read fall back to their zero
    // values.
    day.opens = countOf(value, "opens");
    day.sessionsStarted = countOf(value, "sessionsStarted");
    day.sessionsCompleted = countOf(value, "sessionsCompleted");
    // A missing map is passed on as a null Json value.
    day.stepOpens = TelemetryCounts::fromJson(value.value("stepOpens", Json()));
    day.stepDone = TelemetryCounts::fromJson(value.value("stepDone", Json()));
    day.stepMs = TelemetryCounts::fromJson(value.value("stepMs", Json()));
    day.quizRight = countOf(value, "quizRight");
    day.quizWrong = countOf(value, "quizWrong");
    day.maxLevel = countOf(value, "maxLevel");
    day.streak = countOf(value, "streak");
    // Needs a real boolean: a missing value, a number or a text all read as false.
    day.banked = value.contains("banked") && value["banked"].is_boolean() && value["banked"].get<bool>();
    day.stepsDone = countOf(value, "stepsDone");
    day.planChapters = countOf(value, "planChapters");
    day.planBooks = countOf(value, "planBooks");
    return day;
}

Json DevotionalTelemetryDay::toPayload(const QString &deviceId) const
{
    Json payload = Json::object();
    payload["p_device_id"] = deviceId.toStdString();
    payload["p_day"] = day.toStdString();
    payload["p_platform"] = telemetryPlatform().toStdString();
    // Numbers and flags are sent even when zero or false; only the maps and texts below can be
    // left out.
    payload["p_opens"] = opens;
    payload["p_sessions_started"] = sessionsStarted;
    payload["p_sessions_completed"] = sessionsCompleted;
    if (!stepOpens.isEmpty())
        payload["p_step_opens"] = stepOpens.toJson();
    if (!stepDone.isEmpty())
        payload["p_step_done"] = stepDone.toJson();
    if (!stepMs.isEmpty())
        payload["p_step_ms"] = stepMs.toJson();
    payload["p_quiz_right"] = quizRight;
    payload["p_quiz_wrong"] = quizWrong;
    payload["p_max_level"] = maxLevel;
    payload["p_streak"] = streak;
    payload["p_banked"] = banked;
    payload["p_steps_done"] = stepsDone;
    if (readingMode)
        payload["p_reading_mode"] = readingMode->toStdString();
    if (depth)
        payload["p_depth"] = depth->toStdString();
    payload["p_plan_chapters"] = planChapters;
    payload["p_plan_books"] = planBooks;
    return payload;
}

// Merges another record into this one. The days are neither compared nor changed, so the caller
// must match them first, as _ensureLoaded() does. Counts are added, so absorbing the same record
// twice would double them.
void DevotionalTelemetryDay::absorb(const DevotionalTelemetryDay &other)
{
    opens += other.opens;
    sessionsStarted += other.sessionsStarted;
    sessionsCompleted += other.sessionsCompleted;
    quizRight += other.quizRight;
    quizWrong += other.quizWrong;
    addCounts(stepOpens, other.stepOpens);
    addCounts(stepDone, other.stepDone);
    addCounts(stepMs, other.stepMs);
    // These are readings and not tallies, so the larger one stands: levels 5 and 3 give 5, where a
    // sum would give a level nobody reached.
    maxLevel = std::max(maxLevel, other.maxLevel);
    streak = std::max(streak, other.streak);
    stepsDone = std::max(stepsDone, other.stepsDone);
    planChapters = std::max(planChapters, other.planChapters);
    planBooks = std::max(planBooks, other.planBooks);
    // Fills a gap only: a text already set here wins over the other record's.
    if (!readingMode)
        readingMode = other.readingMode;
    if (!depth)
        depth = other.depth;
    banked = banked || other.banked;
}

} // namespace lectorio
