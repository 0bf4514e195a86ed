/*
 * Combines an old value with the namespaced value under a rule picked from the key's name.
 * legacyValueShape maps the key to a shape, and mergeLegacyValue sends both values to the helper
 * for that shape. The helpers begin with the namespaced value and append what it lacks. They
 * report a value they cannot read by throwing UnreadableValue, which mergeLegacyValue turns into
 * an empty result with a reason. Nothing here reads or writes the store; that is left to the
 * caller.
 */
#include "services/session/legacy_key_merge.h"

#include "utils/json.h"

#include <QSet>

namespace lectorio {
namespace {

// Thrown inside the merge for a value that is not of the shape.
struct UnreadableValue {
    QString reason;
};

// Checks that the value holds text, then that it parses, then that its top level has the wanted
// type, so the callers can iterate the result without testing it again.
Json parsedText(const PreferenceValue &value, const char *which, json::Type type)
{
    const QString *text = std::get_if<QString>(&value);
    if (!text)
        throw UnreadableValue{QStringLiteral("the %1 value is a %2, not text").arg(QLatin1String(which), QLatin1String(kindName(kindOf(value))))};
    Json parsed;
    try {
        parsed = json::parse(*text);
    } catch (const std::exception &error) {
        // The parser's message is cut to 200 characters, which bounds the reason that the caller
        // may log.
        throw UnreadableValue{QStringLiteral("the %1 value is not JSON (%2)").arg(QLatin1String(which), QString::fromUtf8(error.what()).left(200))};
    }
    if (!json::hasType(parsed, type))
        throw UnreadableValue{QStringLiteral("the %1 value is not a JSON %2").arg(QLatin1String(which), QLatin1String(json::typeName(type)))};
    return parsed;
}

QString recordId(const Json &record, const char *which)
{
    // The lookup runs only on an object; for other JSON types end() stands in, and the test below
    // turns both cases into the same error.
    const auto id = record.is_object() ? record.find("id") : record.end();
    if (!record.is_object() || id == record.end() || !id->is_string())
        throw UnreadableValue{QStringLiteral("a record of the %1 value has no text id").arg(QLatin1String(which))};
    return QString::fromStdString(id->get<std::string>());
}

QString idText(const Json &id, const char *which)
{
    if (!id.is_string())
        throw UnreadableValue{QStringLiteral("an id of the %1 value is not text").arg(QLatin1String(which))};
    return QString::fromStdString(id.get<std::string>());
}

// The namespaced array, then the old elements whose key it lacks.
PreferenceValue mergeArrays(const PreferenceValue &legacy, const PreferenceValue &namespaced,
                            QString (*keyOf)(const Json &, const char *))
{
    const Json old = parsedText(legacy, "old", json::Type::Array);
    Json merged = parsedText(namespaced, "namespaced", json::Type::Array);
    QSet<QString> keys;
    // The namespaced ids are read even when the old array is empty, so one element without a
    // readable id fails the whole merge.
    for (const Json &element : merged)
        keys.insert(keyOf(element, "namespaced"));
    bool added = false;
    for (const Json &element : old) {
        const QString key = keyOf(element, "old");
        if (keys.contains(key))
            continue;
        // Recording the key also drops repeats within the old array: namespaced ids a with old ids
        // a, b, b give a, b. Repeats already in the namespaced array stay.
        keys.insert(key);
        merged.push_back(element);
        added = true;
    }
    // With nothing added, the stored value itself is returned instead of a fresh dump, whose
    // spacing could differ, so the caller's comparison finds it equal and skips the write.
    return added ? PreferenceValue(json::dump(merged)) : namespaced;
}

PreferenceValue mergeIdMap(const PreferenceValue &legacy, const PreferenceValue &namespaced)
{
    const Json old = parsedText(legacy, "old", json::Type::Object);
    Json merged = parsedText(namespaced, "namespaced", json::Type::Object);
    bool added = false;
    for (auto it = old.begin(); it != old.end(); ++it) {
        if (merged.contains(it.key()))
            continue;
        // Entries are taken whole and never combined: namespaced p=1 with old p=2, q=3 gives p=1,
        // q=3.
        merged[it.key()] = it.value();
        added = true;
    }
    return added ? PreferenceValue(json::dump(merged)) : namespaced;
}

PreferenceValue mergeTextList(const PreferenceValue &legacy, const PreferenceValue &namespaced)
{
    const QStringList *old = std::get_if<QStringList>(&legacy);
    const QStringList *current = std::get_if<QStringList>(&namespaced);
    if (!old || !current)
        throw UnreadableValue{QStringLiteral("the %1 value is not a text list").arg(old ? QStringLiteral("namespaced") : QStringLiteral("old"))};
    QStringList merged = *current;
    // Current order comes first: current b with old a, b gives b, a.
    for (const QString &id : *old)
        if (!merged.contains(id))
            merged.append(id);
    return merged;
}

} // namespace

LegacyValueShape legacyValueShape(const QString &legacyKey)
{
    if (legacyKey == QLatin1String("bible_passage_topics"))
        return LegacyValueShape::IdMap;
    if (legacyKey == QLatin1String("bible_topics_deleted"))
        return LegacyValueShape::IdList;
    if (legacyKey == QLatin1String("reading_progress"))
        return LegacyValueShape::SingleRecord;
    if (legacyKey.startsWith(QLatin1String("confession_reader.")))
        return LegacyValueShape::TextList;
    // A key not named above is treated as a record list, so a key stored in another form needs its
    // own test here or its merge ends as unreadable.
    return LegacyValueShape::RecordList;
}

LegacyMerge mergeLegacyValue(LegacyValueShape shape, const PreferenceValue &legacy, const PreferenceValue &namespaced)
{
    try {
        switch (shape) {
        case LegacyValueShape::RecordList:
            return {mergeArrays(legacy, namespaced, recordId), {}};
        case LegacyValueShape::IdMap:
            return {mergeIdMap(legacy, namespaced), {}};
        case LegacyValueShape::IdList:
            return {mergeArrays(legacy, namespaced, idText), {}};
        // Both sides are parsed only to prove that they are objects. The old record is dropped
        // even when it differs, but a damaged side still yields a reason.
        case LegacyValueShape::SingleRecord:
            (void)parsedText(legacy, "old", json::Type::Object);
            (void)parsedText(namespaced, "namespaced", json::Type::Object);
            return {namespaced, {}};
        case LegacyValueShape::TextList:
            return {mergeTextList(legacy, namespaced), {}};
        }
    } catch (const UnreadableValue &unreadable) {
        return {std::nullopt, unreadable.reason};
    }
    return {std::nullopt, QStringLiteral("unknown shape")};
}

} // namespace lectorio
