#pragma once

// The rows and figures of the paths usage report. Rows never fail on odd
// values (they fall back to 0 and "null" ids), except a non-number "avgMs".

#include "utils/json.h"

#include <QString>

#include <optional>
#include <string_view>

namespace lectorio {

// Showings of one half of the paths page: "catechism" or "trivia".
struct PathsModeUsage {
    QString mode;
    qint64 opens = 0;
    qint64 users = 0;
    std::optional<qint64> avgMs;

    [[nodiscard]] static std::optional<PathsModeUsage> fromJson(const Json &value);
    friend bool operator==(const PathsModeUsage &, const PathsModeUsage &) = default;
};

// Answers by catechism question kind or by trivia difficulty.
struct PathsAccuracyRow {
    QString id;
    qint64 answered = 0;
    qint64 right = 0;
    qint64 users = 0;

    // idKey is "kind" or "level".
    [[nodiscard]] static std::optional<PathsAccuracyRow> fromJson(const Json &value, std::string_view idKey);
    [[nodiscard]] QString label() const;
    friend bool operator==(const PathsAccuracyRow &, const PathsAccuracyRow &) = default;
};

// Trivia rounds dealt in one scope.
struct PathsScopeUsage {
    QString scope;
    qint64 rounds = 0;
    qint64 users = 0;

    [[nodiscard]] static std::optional<PathsScopeUsage> fromJson(const Json &value);
    [[nodiscard]] QString label() const;
    friend bool operator==(const PathsScopeUsage &, const PathsScopeUsage &) = default;
};

// Quick-play rounds dealt at one difficulty setting.
struct PathsQuickPlayRow {
    QString level;
    qint64 rounds = 0;

    [[nodiscard]] static std::optional<PathsQuickPlayRow> fromJson(const Json &value);
    [[nodiscard]] QString label() const;
    friend bool operator==(const PathsQuickPlayRow &, const PathsQuickPlayRow &) = default;
};

// How far people get; all zeros when the report has no object for it.
struct PathsReach {
    qint64 pathsDone = 0;
    qint64 chaptersDone = 0;
    qint64 booksDone = 0;
    qint64 bestMediumRun = 0;
    qint64 bestHardRun = 0;
    qint64 medianChapters = 0;
    qint64 walkers = 0;

    [[nodiscard]] static PathsReach fromJson(const Json &value);
    friend bool operator==(const PathsReach &, const PathsReach &) = default;
};

// People whose first paths day lies in the window and at least three days ago.
struct PathsRetention {
    qint64 people = 0;
    qint64 finishedDay1 = 0;
    qint64 returnedDay2 = 0;
    qint64 finishedDay2 = 0;
    qint64 returnedWithin7 = 0;
    qint64 returnedAny = 0;

    // None unless value is an object.
    [[nodiscard]] static std::optional<PathsRetention> fromJson(const Json &value);
    friend bool operator==(const PathsRetention &, const PathsRetention &) = default;
};

} // namespace lectorio
