/*
 * Reads the rows and small records of the paths report and gives their ids display names. Row
 * readers return none for a value that is not an object, whereas PathsReach returns zeros. Most
 * figures are tolerant, so a bad one reads 0 and does not cost the row; a mode's average time is
 * strict. Labels come from fixed tables looked up by id.
 */
#include "features/admin/application/admin_paths_parts.h"

#include "features/admin/application/admin_report_reading.h"

namespace lectorio {

using admin_json::AdminLabel;
using admin_json::labelFor;
using admin_json::textAt;
using admin_json::tolerantCount;

std::optional<PathsModeUsage> PathsModeUsage::fromJson(const Json &value)
{
    return admin_json::objectOrNone<PathsModeUsage>(value, [&](PathsModeUsage &row) {
        row.mode = textAt(value, "mode");
        row.opens = tolerantCount(value, "opens");
        row.users = tolerantCount(value, "users");
        // Strict where its neighbours are tolerant: a wrong type throws, and a missing average
        // stays none instead of passing for 0.
        row.avgMs = admin_json::strictCountOrNone(value, "avgMs");
    });
}

// The caller names the id's key, "kind" or "level". With "level", {"level": "easy", "answered":
// 10, "right": 7} gives id "easy" and users 0. Nothing here holds right to at most answered.
std::optional<PathsAccuracyRow> PathsAccuracyRow::fromJson(const Json &value, std::string_view idKey)
{
    if (!value.is_object())
        return std::nullopt;
    return PathsAccuracyRow{.id = textAt(value, idKey),
                            .answered = tolerantCount(value, "answered"),
                            .right = tolerantCount(value, "right"),
                            .users = tolerantCount(value, "users")};
}

QString PathsAccuracyRow::label() const
{
    // Catechism question kinds, then trivia difficulties: one table serves both.
    static constexpr AdminLabel labels[] = {
        {"catechism", "Catechism"},
        {"topic", "Topic quiz"},
        {"lexicon", "Lexicon"},
        {"confession", "Creed & Confession"},
        {"analysis", "Interpretive Analysis"},
        {"easy", "Easy"},
        {"medium", "Medium"},
        {"hard", "Hard"},
    };
    // The lookup sees only the id, not which list the row came from, so a new kind and a new
    // difficulty must not share a key.
    return labelFor(labels, id);
}

std::optional<PathsScopeUsage> PathsScopeUsage::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return PathsScopeUsage{.scope = textAt(value, "scope"),
                           .rounds = tolerantCount(value, "rounds"),
                           .users = tolerantCount(value, "users")};
}

QString PathsScopeUsage::label() const
{
    static constexpr AdminLabel labels[] = {
        {"chapter", "Chapter walk"},        {"bible", "Whole Bible"}, {"old_testament", "Old Testament"},
        {"new_testament", "New Testament"}, {"gospels", "Gospels"},   {"missed", "Missed questions"},
    };
    return labelFor(labels, scope);
}

std::optional<PathsQuickPlayRow> PathsQuickPlayRow::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return PathsQuickPlayRow{.level = textAt(value, "level"), .rounds = tolerantCount(value, "rounds")};
}

// Has the levels "any" and "ramp", which the accuracy table lacks; looked up there, they would
// come back as raw keys.
QString PathsQuickPlayRow::label() const
{
    static constexpr AdminLabel labels[] = {
        {"easy", "Easy"}, {"medium", "Medium"}, {"hard", "Hard"}, {"any", "Any"}, {"ramp", "Easy to hard"},
    };
    return labelFor(labels, level);
}

// Returns a plain record because PathsUsage holds its reach by value, so an absent report and one
// full of zeros look the same.
PathsReach PathsReach::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.pathsDone = tolerantCount(value, "pathsDone"),
            .chaptersDone = tolerantCount(value, "chaptersDone"),
            .booksDone = tolerantCount(value, "booksDone"),
            .bestMediumRun = tolerantCount(value, "bestMediumRun"),
            .bestHardRun = tolerantCount(value, "bestHardRun"),
            .medianChapters = tolerantCount(value, "medianChapters"),
            .walkers = tolerantCount(value, "walkers")};
}

// Gives none instead of zeros, which keeps a missing report apart from one where nobody came back.
// The figures are taken as sent and not checked against each other, and people may be 0, so a
// caller that works out a share must test it before dividing.
std::optional<PathsRetention> PathsRetention::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return PathsRetention{.people = tolerantCount(value, "people"),
                          .finishedDay1 = tolerantCount(value, "finishedDay1"),
                          .returnedDay2 = tolerantCount(value, "returnedDay2"),
                          .finishedDay2 = tolerantCount(value, "finishedDay2"),
                          .returnedWithin7 = tolerantCount(value, "returnedWithin7"),
                          .returnedAny = tolerantCount(value, "returnedAny")};
}

} // namespace lectorio
