/*
 * Saves, reads, sends and merges one day's record by walking a single table of fields, so all four
 * cover the same fields. A table row holds the stored name, the sent argument name, a pointer to
 * the struct member and, for a number, the way two records combine. The day and the banked flag
 * stand outside the table and are handled by hand. A new counter therefore needs a struct member,
 * a row in the table and a larger array size.
 */
#include "features/paths/application/paths_telemetry_day.h"

#include "services/telemetry/telemetry_streams.h"
#include "utils/json_lenient.h"
#include "utils/json_numbers.h"

#include <algorithm>
#include <array>

namespace lectorio {

namespace {

// Events counted in separate records add up, while highest values do not: 3 and 5 finished paths
// make 5, not 8.
enum class PathsFieldMerge { sum, larger };

struct PathsNumberField {
    const char *key;
    const char *argument;
    // A pointer to member lets one loop read or write the field on whichever record it is given.
    qint64 PathsTelemetryDay::*member;
    PathsFieldMerge merge;
};

struct PathsMapField {
    const char *key;
    const char *argument;
    TelemetryCounts PathsTelemetryDay::*member;
};

using D = PathsTelemetryDay;

// One field of the record: a number or a map.
struct PathsField {
    // Each row sets exactly one of the two, and the loops test number first.
    std::optional<PathsNumberField> number;
    std::optional<PathsMapField> map;
};

// The fields after "day" and before "banked", in their stored and sent order.
const std::array<PathsField, 19> &pathsTelemetryFields()
{
    // Built once, on first use. The size must match the rows: with too few, the spare entries hold
    // neither a number nor a map and the loops pass over them; with too many, it does not compile.
    static const std::array<PathsField, 19> fields = {{
            {PathsNumberField{"opens", "p_opens", &D::opens, PathsFieldMerge::sum}, {}},
            {{}, PathsMapField{"modeOpens", "p_mode_opens", &D::modeOpens}},
            {{}, PathsMapField{"modeMs", "p_mode_ms", &D::modeMs}},
            {PathsNumberField{"pathsStarted", "p_paths_started", &D::pathsStarted, PathsFieldMerge::sum}, {}},
            {PathsNumberField{"pathsCompleted", "p_paths_completed", &D::pathsCompleted, PathsFieldMerge::sum}, {}},
            {{}, PathsMapField{"pathAnswers", "p_path_answers", &D::pathAnswers}},
            {{}, PathsMapField{"pathRight", "p_path_right", &D::pathRight}},
            {PathsNumberField{"triviaStarted", "p_trivia_started", &D::triviaStarted, PathsFieldMerge::sum}, {}},
            {PathsNumberField{"triviaCompleted", "p_trivia_completed", &D::triviaCompleted, PathsFieldMerge::sum},
             {}},
            {PathsNumberField{"triviaChapters", "p_trivia_chapters", &D::triviaChapters, PathsFieldMerge::sum}, {}},
            {{}, PathsMapField{"triviaAnswers", "p_trivia_answers", &D::triviaAnswers}},
            {{}, PathsMapField{"triviaRight", "p_trivia_right", &D::triviaRight}},
            {{}, PathsMapField{"triviaScopes", "p_trivia_scopes", &D::triviaScopes}},
            {{}, PathsMapField{"triviaLevels", "p_trivia_levels", &D::triviaLevels}},
            {PathsNumberField{"pathsDone", "p_paths_done", &D::pathsDone, PathsFieldMerge::larger}, {}},
            {PathsNumberField{"chaptersDone", "p_chapters_done", &D::chaptersDone, PathsFieldMerge::larger}, {}},
            {PathsNumberField{"booksDone", "p_books_done", &D::booksDone, PathsFieldMerge::larger}, {}},
            {PathsNumberField{"bestMediumRun", "p_best_medium_run", &D::bestMediumRun, PathsFieldMerge::larger}, {}},
            {PathsNumberField{"bestHardRun", "p_best_hard_run", &D::bestHardRun, PathsFieldMerge::larger}, {}},
    }};
    return fields;
}

// Writes every field; with `payload` the argument names are used and empty maps left out.
void writePathsFields(const PathsTelemetryDay &day, Json &out, bool payload)
{
    for (const PathsField &field : pathsTelemetryFields()) {
        if (field.number) {
            // Numbers are written even when 0: two opens become "opens": 2 in the saved record and
            // "p_opens": 2 in the payload.
            out[payload ? field.number->argument : field.number->key] = day.*(field.number->member);
        } else if (field.map) {
            const TelemetryCounts &counts = day.*(field.map->member);
            if (!payload || !counts.isEmpty())
                out[payload ? field.map->argument : field.map->key] = counts.toJson();
        }
    }
    out[payload ? "p_banked" : "banked"] = day.banked;
}

} // namespace

bool PathsTelemetryDay::isEmpty() const
{
    // Looks only at openings, modes shown, starts and answers. A day holding nothing but time on
    // screen, highest values or the banked flag counts as empty, and _today() drops it when it
    // closes.
    return opens == 0 && pathsStarted == 0 && triviaStarted == 0 && modeOpens.isEmpty() && pathAnswers.isEmpty()
           && triviaAnswers.isEmpty();
}

Json PathsTelemetryDay::toJson() const
{
    Json out = Json::object();
    out["day"] = day;
    writePathsFields(*this, out, false);
    return out;
}

std::optional<PathsTelemetryDay> PathsTelemetryDay::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto dayValue = value.find("day");
    if (dayValue == value.end() || !dayValue->is_string())
        return std::nullopt;
    PathsTelemetryDay out(QString::fromStdString(dayValue->get<std::string>()));
    for (const PathsField &field : pathsTelemetryFields()) {
        if (field.number) {
            const auto it = value.find(field.number->key);
            // A missing key, or a value that yields no number, gives 0, so a record saved without
            // this field still loads.
            out.*(field.number->member) = it == value.end() ? 0 : json::truncatedValue(*it).value_or(0);
        } else if (field.map) {
            const auto it = value.find(field.map->key);
            out.*(field.map->member) = it == value.end() ? TelemetryCounts() : TelemetryCounts::fromJson(*it);
        }
    }
    out.banked = json::isTrue(value, "banked");
    return out;
}

Json PathsTelemetryDay::toPayload(const QString &deviceId) const
{
    Json out = Json::object();
    // The device id is not part of the saved record; the caller fetches it for each send.
    out["p_device_id"] = deviceId;
    out["p_day"] = day;
    out["p_platform"] = telemetryPlatform();
    writePathsFields(*this, out, true);
    return out;
}

// Leaves day alone, so the caller must match the days first. Opens of 2 and 3 become 5, while
// pathsDone of 4 and 6 becomes 6. Absorbing the same record twice would double its counts.
void PathsTelemetryDay::absorb(const PathsTelemetryDay &other)
{
    for (const PathsField &field : pathsTelemetryFields()) {
        if (field.number) {
            qint64 &mine = this->*(field.number->member);
            const qint64 theirs = other.*(field.number->member);
            mine = field.number->merge == PathsFieldMerge::sum ? mine + theirs : std::max(mine, theirs);
        } else if (field.map) {
            // Map counts are always summed, time on screen included, which is why _ensureLoaded()
            // clears the stored modeMs before merging.
            for (const auto &[name, count] : (other.*(field.map->member)).entries())
                (this->*(field.map->member)).add(name, count);
        }
    }
    banked = banked || other.banked;
}

} // namespace lectorio
