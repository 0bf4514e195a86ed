/*
 * Converts the reading profile to and from JSON, derives changed copies of it and answers which
 * verse pool, salt and plan dates its mode implies. Fields are read by name with fallbacks, while
 * entries the code doesn't understand travel in unknownJson and are written back last. A mode this
 * code can't name travels the same way under its own key, which is why copyWith, toJson and
 * mergeUnknownJson treat "readingMode" with care. Profiles are plain values: changes return a new
 * one and leave the source untouched.
 */
#include "services/devotional/progress/devotional_profile.h"

#include "services/devotional/progress/devotional_streak_codec.h"
#include "utils/enum_names.h"


#include <array>
#include <chrono>
#include <string_view>

namespace lectorio {
namespace {

// The name functions index these tables by enum value, so each must keep the order of its enum.
// Reordering one side alone would store a wrong name for a value.
constexpr std::array<const char *, 3> kDepthNames = {"verse", "passage", "chapter"};
constexpr std::array<const char *, 3> kCadenceNames = {"daily", "fewTimesWeek", "occasionally"};
constexpr std::array<const char *, 4> kFaithStageNames = {"seeker", "newBeliever", "growing", "mature"};
constexpr std::array<const char *, 3> kFamiliarityNames = {"beginner", "some", "seasoned"};
constexpr std::array<const char *, 8> kReadingModeNames = {"curated", "shuffle",     "wholeCanon", "canonical",
                                                           "mcheyne", "genreWeekly", "ntYear",     "psalmsProverbs"};
// A new field needs its key here as well. Otherwise fromJson would also file the stored value as
// unknown, and toJson would write that old value over the field's new one.
constexpr std::array<std::string_view, 11> kProfileKnownKeys = {
    "depth",           "cadence",         "faithStage",       "familiarity", "readingMode", "translationId",
    "shuffleSalt",     "weeklyPlanStart", "mcheynePlanStart", "freeOrder",   "skipped"};

bool isKnownProfileKey(std::string_view key)
{
    for (std::string_view known : kProfileKnownKeys) {
        if (key == known)
            return true;
    }
    return false;
}

template <std::size_t N> bool namesValue(const std::array<const char *, N> &names, const QString &text)
{
    for (const char *name : names) {
        if (text == QLatin1String(name))
            return true;
    }
    return false;
}

std::optional<QDate> profileDateOf(const std::optional<QString> &key)
{
    if (!key || key->isEmpty())
        return std::nullopt;
    return devotionalParseDateKey(*key);
}

// The three modes that share weeklyPlanStart; mcheyne has a start date of its own.
bool profileIsWeeklyMode(ScriptureReadingMode mode)
{
    return mode == ScriptureReadingMode::genreWeekly || mode == ScriptureReadingMode::ntYear
        || mode == ScriptureReadingMode::psalmsProverbs;
}

bool profileUsesSalt(ScriptureReadingMode mode)
{
    return mode == ScriptureReadingMode::shuffle || mode == ScriptureReadingMode::wholeCanon;
}

// Equal sizes, with each entry of one found in the other, prove the maps equal without regard to
// order: {x:1, y:2} equals {y:2, x:1}.
bool unknownMapsEqual(const Json &a, const Json &b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
        const auto other = b.find(it.key());
        if (other == b.end() || *other != it.value())
            return false;
    }
    return true;
}

} // namespace

QString devotionalDepthName(DevotionalDepth value) { return QLatin1String(kDepthNames[std::size_t(value)]); }
QString devotionalCadenceName(DevotionalCadence value) { return QLatin1String(kCadenceNames[std::size_t(value)]); }
QString faithStageName(FaithStage value) { return QLatin1String(kFaithStageNames[std::size_t(value)]); }
QString scriptureFamiliarityName(ScriptureFamiliarity value)
{
    return QLatin1String(kFamiliarityNames[std::size_t(value)]);
}
QString scriptureReadingModeName(ScriptureReadingMode value)
{
    return QLatin1String(kReadingModeNames[std::size_t(value)]);
}
QString scriptureReadingModeText(ScriptureReadingMode value)
{
    return enumText("ScriptureReadingMode", kReadingModeNames, value);
}

// Decided by exclusion, so a newly added mode counts as a chapter plan unless it is named here.
bool isChapterPlanMode(ScriptureReadingMode mode)
{
    return mode != ScriptureReadingMode::curated && mode != ScriptureReadingMode::shuffle;
}

DevotionalProfile DevotionalProfile::fromJson(const Json &object)
{
    json::requireObject(object, "devotional profile");
    DevotionalProfile p;
    p.depth = enumByName(kDepthNames, json::stringIfText(object, "depth"), DevotionalDepth::chapter);
    p.cadence = enumByName(kCadenceNames, json::stringIfText(object, "cadence"), DevotionalCadence::daily);
    p.faithStage = enumByName(kFaithStageNames, json::stringIfText(object, "faithStage"), FaithStage::growing);
    p.familiarity = enumByName(kFamiliarityNames, json::stringIfText(object, "familiarity"), ScriptureFamiliarity::some);
    const std::optional<QString> modeText = json::stringIfText(object, "readingMode");
    p.readingMode = enumByName(kReadingModeNames, modeText, ScriptureReadingMode::curated);
    p.translationId = json::optionalString(object, "translationId");
    // Read as a double, which holds integers up to 2^53 exactly; the 31-bit salts made by
    // newShuffleSalt pass through unchanged.
    if (const std::optional<double> salt = json::optionalNumber(object, "shuffleSalt"))
        p.shuffleSalt = qint64(*salt);
    p.weeklyPlanStart = json::optionalString(object, "weeklyPlanStart");
    p.mcheynePlanStart = json::optionalString(object, "mcheynePlanStart");
    p.freeOrder = json::boolOr(object, "freeOrder", true);
    // Stored objects without this key count as set by the user, unlike a default-built profile,
    // where skipped is true.
    p.skipped = json::boolOr(object, "skipped", false);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!isKnownProfileKey(it.key()))
            p.unknownJson[it.key()] = it.value();
    }
    // The loop above passes over "readingMode" as a known key. An unrecognised text, say
    // "lectionary", is therefore added here: the profile behaves as curated, yet toJson writes
    // "lectionary" back.
    if (modeText && !namesValue(kReadingModeNames, *modeText))
        p.unknownJson["readingMode"] = *modeText;
    return p;
}

Json DevotionalProfile::toJson() const
{
    Json out = Json::object();
    out["depth"] = devotionalDepthName(depth);
    out["cadence"] = devotionalCadenceName(cadence);
    out["faithStage"] = faithStageName(faithStage);
    out["familiarity"] = scriptureFamiliarityName(familiarity);
    out["readingMode"] = scriptureReadingModeName(readingMode);
    // Optional fields without a value are left out, not written as null.
    if (translationId)
        out["translationId"] = *translationId;
    if (shuffleSalt)
        out["shuffleSalt"] = *shuffleSalt;
    if (weeklyPlanStart)
        out["weeklyPlanStart"] = *weeklyPlanStart;
    if (mcheynePlanStart)
        out["mcheynePlanStart"] = *mcheynePlanStart;
    out["freeOrder"] = freeOrder;
    out["skipped"] = skipped;
    // An ordered map keeps a replaced key where it stood.
    for (auto it = unknownJson.begin(); it != unknownJson.end(); ++it)
        out[it.key()] = it.value();
    return out;
}

// An empty member means no change, so this can't clear an optional field. Cadence and
// translationId have no member in Changes and are carried over as they are.
DevotionalProfile DevotionalProfile::copyWith(const Changes &changes) const
{
    DevotionalProfile p = *this;
    if (changes.depth)
        p.depth = *changes.depth;
    if (changes.faithStage)
        p.faithStage = *changes.faithStage;
    if (changes.familiarity)
        p.familiarity = *changes.familiarity;
    if (changes.freeOrder)
        p.freeOrder = *changes.freeOrder;
    if (changes.mcheynePlanStart)
        p.mcheynePlanStart = changes.mcheynePlanStart;
    if (changes.readingMode)
        p.readingMode = *changes.readingMode;
    if (changes.shuffleSalt)
        p.shuffleSalt = changes.shuffleSalt;
    if (changes.skipped)
        p.skipped = *changes.skipped;
    if (changes.weeklyPlanStart)
        p.weeklyPlanStart = changes.weeklyPlanStart;
    // The replacement map comes first and the erase second, so the erase covers a given map too. A
    // kept "readingMode" left behind would overwrite the newly chosen mode in toJson.
    p.unknownJson = changes.unknownJson.value_or(unknownJson);
    if (changes.readingMode)
        p.unknownJson.erase("readingMode");
    return p;
}

// Choosing genreWeekly on 2024-03-09 without a start date sets weeklyPlanStart to 2024-03-09.
// Moving to curated and later to ntYear keeps that date, so the weekly modes continue from one
// start. An existing salt is kept in the same way.
DevotionalProfile DevotionalProfile::withReadingMode(ScriptureReadingMode mode, const QDate &today) const
{
    const QString todayKey = devotionalDateKey(today);
    std::optional<qint64> salt = shuffleSalt;
    if (profileUsesSalt(mode) && !salt)
        salt = newShuffleSalt();
    std::optional<QString> weekly = weeklyPlanStart;
    if (!weekly && profileIsWeeklyMode(mode))
        weekly = todayKey;
    std::optional<QString> mcheyne = mcheynePlanStart;
    if (!mcheyne && mode == ScriptureReadingMode::mcheyne)
        mcheyne = todayKey;
    return copyWith({.mcheynePlanStart = mcheyne, .readingMode = mode, .shuffleSalt = salt, .weeklyPlanStart = weekly});
}

qint64 DevotionalProfile::newShuffleSalt()
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // The mask keeps the result between 0 and 2147483647: 1700000000000000 microseconds give
    // 404635648. The values start over about every 36 minutes, so a later salt is not always
    // larger.
    return qint64(micros.count()) & 0x7fffffff;
}

Json DevotionalProfile::mergeUnknownJson(const Json &base, const Json &winning)
{
    Json out = Json::object();
    for (auto it = base.begin(); it != base.end(); ++it) {
        // Known keys are dropped from the base only. A "readingMode" text kept by the losing side
        // must not override the winner's mode, while one kept by the winner has to survive.
        if (!isKnownProfileKey(it.key()))
            out[it.key()] = it.value();
    }
    for (auto it = winning.begin(); it != winning.end(); ++it)
        out[it.key()] = it.value();
    return out;
}

std::optional<qint64> DevotionalProfile::votdShuffleSalt() const
{
    // The salt stays in the profile under other modes but is withheld here; going back to a
    // shuffled mode brings the same salt back.
    return profileUsesSalt(readingMode) ? shuffleSalt : std::nullopt;
}

DailyVersePool DevotionalProfile::votdPool() const
{
    // Pool and salt vary separately: shuffle is the curated pool with a salt, wholeCanon the whole
    // canon with a salt, and canonical the whole canon without one.
    return isChapterPlanMode(readingMode) ? DailyVersePool::wholeCanon : DailyVersePool::curated;
}

std::optional<QDate> DevotionalProfile::weeklyPlanStartDate() const { return profileDateOf(weeklyPlanStart); }

std::optional<QDate> DevotionalProfile::mcheynePlanStartDate() const { return profileDateOf(mcheynePlanStart); }

bool operator==(const DevotionalProfile &a, const DevotionalProfile &b)
{
    return a.depth == b.depth && a.cadence == b.cadence && a.faithStage == b.faithStage
        && a.familiarity == b.familiarity && a.readingMode == b.readingMode && a.translationId == b.translationId
        && a.shuffleSalt == b.shuffleSalt && a.weeklyPlanStart == b.weeklyPlanStart
        && a.mcheynePlanStart == b.mcheynePlanStart && a.freeOrder == b.freeOrder && a.skipped == b.skipped
        && unknownMapsEqual(a.unknownJson, b.unknownJson);
}

} // namespace lectorio
