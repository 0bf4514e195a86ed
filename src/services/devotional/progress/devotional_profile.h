#pragma once

// The user's standing choice of how the daily walk reads Scripture. Its JSON
// keeps every key it does not know, so a newer version's fields survive.

#include "services/daily/daily_verse_pools.h"
#include "utils/json.h"

#include <QDate>
#include <QString>

#include <optional>

namespace lectorio {

enum class DevotionalDepth { verse, passage, chapter };
enum class DevotionalCadence { daily, fewTimesWeek, occasionally };
enum class FaithStage { seeker, newBeliever, growing, mature };
enum class ScriptureFamiliarity { beginner, some, seasoned };
enum class ScriptureReadingMode { curated, shuffle, wholeCanon, canonical, mcheyne, genreWeekly, ntYear, psalmsProverbs };

[[nodiscard]] QString devotionalDepthName(DevotionalDepth value);
[[nodiscard]] QString devotionalCadenceName(DevotionalCadence value);
[[nodiscard]] QString faithStageName(FaithStage value);
[[nodiscard]] QString scriptureFamiliarityName(ScriptureFamiliarity value);
[[nodiscard]] QString scriptureReadingModeName(ScriptureReadingMode value);
// "ScriptureReadingMode.curated".
[[nodiscard]] QString scriptureReadingModeText(ScriptureReadingMode value);
// The modes whose day reads a chapter rather than a verse pool.
[[nodiscard]] bool isChapterPlanMode(ScriptureReadingMode mode);

struct DevotionalProfile {
    DevotionalDepth depth = DevotionalDepth::chapter;
    DevotionalCadence cadence = DevotionalCadence::daily;
    FaithStage faithStage = FaithStage::growing;
    ScriptureFamiliarity familiarity = ScriptureFamiliarity::some;
    ScriptureReadingMode readingMode = ScriptureReadingMode::curated;
    std::optional<QString> translationId;
    std::optional<qint64> shuffleSalt;
    // Local date keys, as 2024-03-09.
    std::optional<QString> weeklyPlanStart;
    std::optional<QString> mcheynePlanStart;
    bool freeOrder = true;
    // True while this is the built-in default the user never set.
    bool skipped = true;
    // Every stored key not among the eleven above, in stored order.
    Json unknownJson = Json::object();

    struct Changes {
        std::optional<DevotionalDepth> depth;
        std::optional<FaithStage> faithStage;
        std::optional<ScriptureFamiliarity> familiarity;
        std::optional<bool> freeOrder;
        std::optional<QString> mcheynePlanStart;
        std::optional<ScriptureReadingMode> readingMode;
        std::optional<qint64> shuffleSalt;
        std::optional<bool> skipped;
        std::optional<Json> unknownJson;
        std::optional<QString> weeklyPlanStart;
    };

    // The profile used when nothing readable is stored.
    [[nodiscard]] static DevotionalProfile defaults() { return {}; }

    // Enums by value name; an unknown name gives the field's default, and an
    // unknown "readingMode" text is kept among the unknown keys. A known key
    // of the wrong type throws JsonError.
    [[nodiscard]] static DevotionalProfile fromJson(const Json &object);
    [[nodiscard]] Json toJson() const;

    // An omitted change keeps the value; giving a mode drops a kept "readingMode".
    [[nodiscard]] DevotionalProfile copyWith(const Changes &changes) const;
    // Takes a salt for the shuffled modes and the plan start dates for the
    // plan modes when they have none; start dates are never reset.
    [[nodiscard]] DevotionalProfile withReadingMode(ScriptureReadingMode mode,
                                                    const QDate &today = QDate::currentDate()) const;

    // The current time in microseconds, low 31 bits.
    [[nodiscard]] static qint64 newShuffleSalt();
    // The unknown entries of `base`, then every entry of `winning` on top.
    [[nodiscard]] static Json mergeUnknownJson(const Json &base, const Json &winning);

    [[nodiscard]] std::optional<qint64> votdShuffleSalt() const;
    [[nodiscard]] DailyVersePool votdPool() const;
    [[nodiscard]] std::optional<QDate> weeklyPlanStartDate() const;
    [[nodiscard]] std::optional<QDate> mcheynePlanStartDate() const;

    // The eleven fields by value; the unknown keys as a map, whatever their order.
    friend bool operator==(const DevotionalProfile &a, const DevotionalProfile &b);
};

} // namespace lectorio
