/*
 * Reads a score map from JSON text and returns a complete map or none. The helpers throw on a
 * value they cannot accept, and the single handler in _parseScoreMap turns that into an empty
 * result. Strictness differs by field: a bad size, system or cursor point rejects the whole map,
 * while bad note heads and list entries are skipped.
 */
#include "services/hymns/playback/hymn_score_map.h"

#include "services/hymns/playback/score_map_numbers.h"

namespace lectorio {
namespace {

// Thrown inside the reader for a map it cannot read; never leaves it.
struct UnreadableScoreMap {};

// The pointer leads into the object and is valid as long as the document lives. An absent key
// gives nullptr, but a JSON null gives a pointer to a null value, so callers test for both where
// it matters.
const Json *valueAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

double requiredReal(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    if (!value || !value->is_number())
        throw UnreadableScoreMap{};
    return value->get<double>();
}

// A number or null; absent and null give none, anything else is unreadable.
const Json *nullableNumber(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_number())
        throw UnreadableScoreMap{};
    return value;
}

// The fallback stands in for an absent or null value; a string or other type still makes the map
// unreadable.
double realOr(const Json &object, const char *key, double fallback)
{
    const Json *value = nullableNumber(object, key);
    return value ? value->get<double>() : fallback;
}

std::optional<int> truncatedInt(const Json &object, const char *key)
{
    const Json *value = nullableNumber(object, key);
    if (!value)
        return std::nullopt;
    return score_map::toInt32(score_map::truncated(*value));
}

// An array or null; absent and null give none, anything else is unreadable.
const Json *nullableArray(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_array())
        throw UnreadableScoreMap{};
    return value;
}

const Json &requiredObject(const Json &value)
{
    if (!value.is_object())
        throw UnreadableScoreMap{};
    return value;
}

// More lenient than the readers above: a wrong type, zero or a negative number gives none instead
// of rejecting the map. The sign is tested on the value as written, before rounding.
std::optional<qint64> _positiveInt(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    if (!value || !value->is_number() || value->get<double>() <= 0)
        return std::nullopt;
    return score_map::rounded(*value);
}

std::optional<double> _positiveDouble(const Json &object, const char *key)
{
    const Json *value = valueAt(object, key);
    if (!value || !value->is_number() || value->get<double>() <= 0)
        return std::nullopt;
    return value->get<double>();
}

// Entries that are not numbers are left out and later ones move up, so [0, "x", 900] gives two
// values and positions need not match the JSON.
QList<qint64> _intList(const Json &object, const char *key)
{
    QList<qint64> out;
    const Json *value = valueAt(object, key);
    if (!value || !value->is_array())
        return out;
    for (const Json &element : *value)
        if (element.is_number())
            out.push_back(score_map::rounded(element));
    return out;
}

// A row needs y and h; x falls back to 0 and n may be missing.
VerseRow verseRowOf(const Json &value)
{
    const Json &row = requiredObject(value);
    return {.y = requiredReal(row, "y"), .h = requiredReal(row, "h"), .x = realOr(row, "x", 0),
            .n = truncatedInt(row, "n")};
}

ScoreSystem _parseSystem(const Json &value)
{
    const Json &object = requiredObject(value);
    ScoreSystem system{.y = requiredReal(object, "y"), .h = requiredReal(object, "h"), .x = realOr(object, "x", 0),
                       .w = realOr(object, "w", 0)};
    if (const Json *rows = nullableArray(object, "rows"))
        for (const Json &row : *rows)
            system.rows.push_back(verseRowOf(row));
    const Json *shared = valueAt(object, "shared");
    // Only a real true counts: absent, null or the number 1 gives false. The type is tested before
    // get, which would throw on another type and lose the map.
    system.shared = shared && shared->is_boolean() && shared->get<bool>();
    return system;
}

QList<NoteHead> _parseHeads(const Json *value)
{
    QList<NoteHead> heads;
    if (!value || !value->is_array())
        return heads;
    for (const Json &head : *value) {
        // The size test must come before the indexing. [[10, 20], [5], [7, 8, 9]] gives the heads
        // (10, 20) and (7, 8), and further elements are ignored.
        if (!head.is_array() || head.size() < 2 || !head[0].is_number() || !head[1].is_number())
            continue;
        heads.push_back({.x = head[0].get<double>(), .y = head[1].get<double>()});
    }
    return heads;
}

// f, x and sys are required, and one point without them rejects the map. The heads under "n" are
// optional, and _parseHeads accepts a null pointer for them.
CursorPoint cursorPointOf(const Json &value)
{
    const Json &object = requiredObject(value);
    const double f = requiredReal(object, "f");
    const double x = requiredReal(object, "x");
    const Json *sys = valueAt(object, "sys");
    if (!sys || !sys->is_number())
        throw UnreadableScoreMap{};
    return {.f = f, .x = x, .sys = score_map::toInt32(score_map::truncated(*sys)),
            .heads = _parseHeads(valueAt(object, "n"))};
}

HymnScoreMap scoreMapOf(const Json &document)
{
    HymnScoreMap map;
    map.w = requiredReal(document, "w");
    map.h = requiredReal(document, "h");
    // When the value is absent or null, the field keeps the default of its type.
    if (const Json *duration = nullableNumber(document, "durationMs"))
        map.durationMs = score_map::truncated(*duration);
    map.noteFraction = realOr(document, "noteFraction", 1.0);
    map.passMs = _positiveInt(document, "passMs");
    map.passStarts = _intList(document, "passStarts");
    map.timedFor = _intList(document, "timedFor");
    map.loopMs = _positiveInt(document, "loopMs");
    map.bpm = _positiveDouble(document, "bpm");
    // 180 is used when the value is absent, not a number, or not above 0.
    map.space = _positiveDouble(document, "space").value_or(180);
    if (const Json *roll = valueAt(document, "roll"))
        map.roll = HymnNoteRoll::tryParse(*roll);
    map.declaredVerseCount = truncatedInt(document, "verseCount");
    map.declaredAudioPasses = truncatedInt(document, "audioPasses");
    if (const Json *systems = nullableArray(document, "systems"))
        for (const Json &system : *systems)
            map.systems.push_back(_parseSystem(system));
    if (const Json *cursor = nullableArray(document, "cursor"))
        for (const Json &point : *cursor)
            map.cursor.push_back(cursorPointOf(point));
    // Computed last, because it is derived from the complete cursor list.
    map.columnWidth = HymnScoreMap::_medianColumnWidth(map.cursor);
    return map;
}

} // namespace

std::optional<HymnScoreMap> _parseScoreMap(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    try {
        const Json document = json::parse(*text);
        if (!document.is_object())
            return std::nullopt;
        const Json *format = valueAt(document, "format");
        // The type is tested before get, and the format before any other field, so a document of
        // another format is turned away without reading its contents.
        if (!format || !format->is_string() || format->get<std::string>() != "hymn-scoremap-v1")
            return std::nullopt;
        return scoreMapOf(document);
    } catch (...) {
        // Catching everything is needed here: UnreadableScoreMap does not derive from
        // std::exception, so a handler for that type would take the parser's errors but let this
        // one out.
        return std::nullopt;
    }
}

} // namespace lectorio
