/*
 * Derives from a level number what the level contains and how much of it is done. The number
 * decides the type, the type decides the base ids, and each base id with the level's suffix is
 * what the streak store is asked about. A change to the id format therefore also changes which
 * finished steps are found.
 */
#include "services/devotional/progress/devotional_step.h"

#include "services/devotional/progress/devotional_streak_store.h"
#include "utils/enum_names.h"

#include <algorithm>
#include <array>

namespace lectorio {
namespace {

// Indexed by the enum's value without a range check, so the order and number of names must match
// DevotionalStepKind.
constexpr std::array<const char *, 11> kStepKindNames = {"scripture",   "catechism", "topicQuiz", "confession",
                                                         "wordStudy",   "lexiconQuiz", "letter",  "hymn",
                                                         "synthesis",   "reflect",   "practice"};
constexpr std::array<const char *, 3> kLevelTypeNames = {"fresh", "practice", "legendary"};
constexpr int kFreshLevels = 3;

} // namespace

QString devotionalStepKindName(DevotionalStepKind kind) { return QLatin1String(kStepKindNames[std::size_t(kind)]); }

QString devotionalLevelTypeText(DevotionalLevelType type)
{
    return enumText("DevotionalLevelType", kLevelTypeNames, type);
}

QString devotionalLevelStepId(const QString &baseId, int level)
{
    if (level < 2)
        return baseId;
    return baseId + QStringLiteral("~L") + QString::number(level);
}

QString devotionalBaseStepId(const QString &stepId) { return stepId.section(QLatin1Char('~'), 0, 0); }

DevotionalLevelType devotionalLevelType(int level)
{
    if (level <= kFreshLevels)
        return DevotionalLevelType::fresh;
    // After the fresh levels the types alternate: 4 is practice, 5 legendary, 6 practice. Zero and
    // negative levels were already taken as fresh.
    return level % 2 == 1 ? DevotionalLevelType::legendary : DevotionalLevelType::practice;
}

QStringList devotionalLevelBaseIds(int level)
{
    switch (devotionalLevelType(level)) {
    case DevotionalLevelType::fresh:
        return {QStringLiteral("scripture")};
    case DevotionalLevelType::practice:
        return {QStringLiteral("practice-catechism"), QStringLiteral("practice-scripture"),
                QStringLiteral("practice-vocab")};
    case DevotionalLevelType::legendary:
        return {QStringLiteral("scripture"), QStringLiteral("synthesis"), QStringLiteral("reflect")};
    }
    return {};
}

DevotionalLevelProgress devotionalLevelProgress(const DevotionalStreakStore &streak, int level)
{
    const QStringList baseIds = devotionalLevelBaseIds(level);
    int done = 0;
    // Level 5 asks for "scripture~L5", "synthesis~L5" and "reflect~L5"; with two of them done the
    // result is 2 of 3.
    for (const QString &baseId : baseIds)
        done += streak.isStepDone(devotionalLevelStepId(baseId, level)) ? 1 : 0;
    const int total = int(baseIds.size());
    return {std::clamp(done, 0, total), total};
}

} // namespace lectorio
