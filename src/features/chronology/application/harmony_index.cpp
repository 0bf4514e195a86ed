/*
 * Reads groups of parallel passages into a hash from a passage's range key to its targets, then
 * resolves those targets to pericopes on request. The key is built in two places, from the JSON
 * entry and from a pericope, and a lookup succeeds only when both give the same text. Targets hold
 * plain positions, so the chronology index must be loaded too before they can become pericopes.
 */
#include "features/chronology/application/harmony_index.h"

#include "services/chronology/chronology_index.h"
#include "utils/json.h"
#include "utils/json_numbers.h"

#include <limits>

namespace lectorio {

namespace {

// A chapter or verse of a target: a number, cut to an integer; anything else fails the load.
int harmonyPosition(const Json &list, std::size_t index, const char *key)
{
    const Json &value = list.at(index);
    const auto number = value.is_number() ? json::truncatedValue(value) : std::nullopt;
    // The range is checked before the narrowing to int, so an oversized number raises an error and
    // cannot turn into some other chapter or verse.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        throw JsonError(std::string(key) + "[" + std::to_string(index) + "]: expected number, got "
                        + json::typeNameOf(value));
    return int(*number);
}

bool isPositionPair(const Json &object, const char *key)
{
    // At least two items are required because callers read items 0 and 1 without a further check;
    // items after those are ignored.
    const auto found = object.find(key);
    return found != object.end() && found->is_array() && found->size() >= 2;
}

// A target with a missing book, start or end is dropped quietly, but one of the right shape whose
// chapter or verse is not a number throws from harmonyPosition.
std::optional<HarmonyIndex::Target> harmonyTargetOf(const Json &object)
{
    const auto book = object.find("book");
    if (book == object.end() || !book->is_string() || !isPositionPair(object, "start") || !isPositionPair(object, "end"))
        return std::nullopt;
    const Json &start = object["start"], &end = object["end"];
    return HarmonyIndex::Target{json::toQString(*book), harmonyPosition(start, 0, "start"),
                                harmonyPosition(start, 1, "start"), harmonyPosition(end, 0, "end"),
                                harmonyPosition(end, 1, "end")};
}

// The entry's key with each value as the JSON writes it, so that 3.0 never
// meets a pericope's chapter 3.
QString harmonyEntryKey(const Json &entry)
{
    if (!isPositionPair(entry, "start") || !isPositionPair(entry, "end"))
        throw JsonError(std::string("entry with parallels needs \"start\" and \"end\" of two items"));
    const Json &start = entry["start"], &end = entry["end"];
    const QString book = json::requireString(entry, "book");
    // An integer 9 is written as the bare digit 9, as keyOf writes it, while a string "9" keeps
    // its quotes and so matches no pericope.
    const auto text = [](const Json &value) { return QString::fromStdString(value.dump()); };
    return book + QLatin1Char(' ') + text(start[0]) + QLatin1Char(':') + text(start[1]) + QLatin1Char('-')
           + text(end[0]) + QLatin1Char(':') + text(end[1]);
}

} // namespace

HarmonyIndex::HarmonyIndex(ChronologyAssetReader reader) : ChronologyAssetIndex(std::move(reader)) {}

void HarmonyIndex::_read(const QString &text)
{
    const Json root = json::parseObject(text);
    (void)json::optionalString(root, "source");
    const Json *entries = json::optionalArray(root, "entries");
    if (!entries)
        return;
    for (const Json &entry : *entries) {
        if (!entry.is_object())
            continue;
        QList<Target> targets;
        if (const Json *also = json::optionalArray(entry, "also")) {
            for (const Json &item : *also) {
                if (!item.is_object())
                    continue;
                if (auto target = harmonyTargetOf(item))
                    targets.push_back(std::move(*target));
            }
        }
        // The key is built only for an entry with targets, so an entry without parallels may lack
        // its range and still not fail the load. When two entries share a key, the later one
        // replaces the earlier.
        if (!targets.isEmpty())
            _targets.insert(harmonyEntryKey(entry), std::move(targets));
    }
}

QString HarmonyIndex::keyOf(const Pericope &p)
{
    // Must stay in step with harmonyEntryKey: a changed separator in one of them would make each
    // lookup miss without any error.
    return p.book + QLatin1Char(' ') + QString::number(p.startChapter) + QLatin1Char(':') + QString::number(p.startVerse)
           + QLatin1Char('-') + QString::number(p.endChapter) + QLatin1Char(':') + QString::number(p.endVerse);
}

QList<Pericope> HarmonyIndex::alsoToldIn(const Pericope &pericope) const
{
    return alsoToldIn(pericope, ChronologyIndex::instance());
}

QList<Pericope> HarmonyIndex::alsoToldIn(const Pericope &pericope, const ChronologyIndex &chronology) const
{
    QList<Pericope> parallels;
    const auto found = _targets.constFind(keyOf(pericope));
    if (found == _targets.constEnd())
        return parallels;
    for (const Target &target : *found) {
        for (const Pericope &p : chronology.forBook(target.book)) {
            // All four positions must agree, so a target of 1:9-1:11 does not match a pericope of
            // 1:9-1:13. A target that matches nothing adds nothing, and the results follow the
            // order of the targets.
            if (p.startChapter == target.startChapter && p.startVerse == target.startVerse
                && p.endChapter == target.endChapter && p.endVerse == target.endVerse)
                parallels.push_back(p);
        }
    }
    return parallels;
}

} // namespace lectorio
