#pragma once

// Strict reading and ordered writing of the program's JSON formats.
//
// Readers take a decoded object and fail the whole record with a JsonError that
// names the key when a required key is missing or null, or when any key has a
// value of another JSON type. Integers must be JSON integers: 2.0 is a wrong type.
// Writers use ordered_json, so keys come out in the order they were written.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lectorio {

using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string &message) : std::runtime_error(message) {}
    explicit JsonError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace lectorio

namespace nlohmann {

template <> struct adl_serializer<QString> {
    static void to_json(ordered_json &j, const QString &value) { j = value.toStdString(); }
    static void to_json(json &j, const QString &value) { j = value.toStdString(); }
    template <typename BasicJson> static void from_json(const BasicJson &j, QString &value)
    {
        value = QString::fromStdString(j.template get<std::string>());
    }
};

template <> struct adl_serializer<QStringList> {
    template <typename BasicJson> static void to_json(BasicJson &j, const QStringList &list)
    {
        j = BasicJson::array();
        for (const QString &s : list)
            j.push_back(s.toStdString());
    }
    template <typename BasicJson> static void from_json(const BasicJson &j, QStringList &list)
    {
        list.clear();
        for (const auto &e : j)
            list.push_back(QString::fromStdString(e.template get<std::string>()));
    }
};

// Absent optional values are written as null.
template <typename T> struct adl_serializer<std::optional<T>> {
    template <typename BasicJson> static void to_json(BasicJson &j, const std::optional<T> &value)
    {
        if (value)
            j = *value;
        else
            j = nullptr;
    }
    template <typename BasicJson> static void from_json(const BasicJson &j, std::optional<T> &value)
    {
        if (j.is_null())
            value.reset();
        else
            value = j.template get<T>();
    }
};

} // namespace nlohmann

namespace lectorio::json {

enum class Type { String, Integer, Number, Boolean, Array, Object };

[[nodiscard]] const char *typeName(Type type);
[[nodiscard]] const char *typeNameOf(const Json &value);
[[nodiscard]] bool hasType(const Json &value, Type type);

// Arrays and objects deeper than this are refused: copying, comparing and
// writing a value recurse once per level, so a deeper hostile text would end
// the program.
inline constexpr int kMaxDepth = 512;

// Whether no array or object in the text lies deeper than maxDepth; the text
// need not be valid JSON.
[[nodiscard]] bool depthWithin(const QByteArray &utf8, int maxDepth = kMaxDepth);

// How many values the text holds (objects, arrays, strings, numbers and
// literals; an object's member counts once, key and value), counting no
// further than one past `limit`; the text need not be valid JSON. A parsed
// document takes memory by its values as much as by its bytes.
[[nodiscard]] qint64 countValues(const QByteArray &utf8, qint64 limit);
// The same for a parsed value.
[[nodiscard]] qint64 countValues(const Json &value);
// Throws JsonError when the text holds more than maxValues values.
void requireValuesWithin(const QByteArray &utf8, qint64 maxValues);

// Parses UTF-8 text; malformed text, invalid UTF-8 inside strings and nesting
// past kMaxDepth raise JsonError.
[[nodiscard]] Json parse(const QByteArray &utf8);
[[nodiscard]] Json parse(const QString &text);
// Parses text whose top-level value must be an object.
[[nodiscard]] Json parseObject(const QByteArray &utf8);
[[nodiscard]] Json parseObject(const QString &text);
// As parseObject, refusing text of more than maxValues values before any is read.
[[nodiscard]] Json parseObjectWithin(const QByteArray &utf8, qint64 maxValues);
// As parse, for readers that skip what they cannot read: none instead of an error.
[[nodiscard]] std::optional<Json> parseOrNone(const QByteArray &utf8);
[[nodiscard]] std::optional<Json> parseOrNone(const QString &text);
// The same for text whose top-level value must be an object: none for any other value.
[[nodiscard]] std::optional<Json> parseObjectOrNone(const QString &text);
// The same for the large indexes kept in the library's unordered document,
// whose keyed lookups are faster.
[[nodiscard]] std::optional<nlohmann::json> parseUnorderedOrNone(const QByteArray &utf8);

// Compact JSON text of a value, as stored in preferences and sent in requests.
[[nodiscard]] QString dump(const Json &value);
[[nodiscard]] QByteArray dumpUtf8(const Json &value);

[[nodiscard]] QString toQString(const Json &stringValue);

// Requires that value is an object; `what` names it in the error.
void requireObject(const Json &value, std::string_view what = "record");

// The value under key when present and not null, else nullptr. Checks type.
[[nodiscard]] const Json *optional(const Json &object, std::string_view key, Type type);
// The value under key; missing, null or another type raise JsonError.
[[nodiscard]] const Json &required(const Json &object, std::string_view key, Type type);

[[nodiscard]] QString requireString(const Json &object, std::string_view key);
[[nodiscard]] std::optional<QString> optionalString(const Json &object, std::string_view key);
[[nodiscard]] QString stringOr(const Json &object, std::string_view key, const QString &fallback = {});
// The text under key when it is a string; anything else (missing, null, another
// type, no object at all) gives none, never an error.
[[nodiscard]] std::optional<QString> stringIfText(const Json &object, const char *key);

[[nodiscard]] qint64 requireInt(const Json &object, std::string_view key);
[[nodiscard]] std::optional<qint64> optionalInt(const Json &object, std::string_view key);
[[nodiscard]] qint64 intOr(const Json &object, std::string_view key, qint64 fallback);
// Integers held in an int (chapters, verses, counts); a value outside its range fails.
[[nodiscard]] int requireInt32(const Json &object, std::string_view key);
[[nodiscard]] std::optional<int> optionalInt32(const Json &object, std::string_view key);

// A real: any JSON number, integer or not.
[[nodiscard]] double requireNumber(const Json &object, std::string_view key);
[[nodiscard]] std::optional<double> optionalNumber(const Json &object, std::string_view key);
[[nodiscard]] double numberOr(const Json &object, std::string_view key, double fallback);

[[nodiscard]] bool requireBool(const Json &object, std::string_view key);
[[nodiscard]] std::optional<bool> optionalBool(const Json &object, std::string_view key);
[[nodiscard]] bool boolOr(const Json &object, std::string_view key, bool fallback);

[[nodiscard]] const Json &requireArray(const Json &object, std::string_view key);
[[nodiscard]] const Json *optionalArray(const Json &object, std::string_view key);
[[nodiscard]] const Json &requireObjectAt(const Json &object, std::string_view key);
[[nodiscard]] const Json *optionalObjectAt(const Json &object, std::string_view key);

// A required ISO 8601 date-time (see utils/iso_date_time.h); text that does
// not parse fails the record.
[[nodiscard]] QDateTime requireDateTime(const Json &object, std::string_view key);

// A list of strings; any element of another type fails.
[[nodiscard]] QStringList requireStringList(const Json &object, std::string_view key);
[[nodiscard]] QStringList stringListOr(const Json &object, std::string_view key, const QStringList &fallback = {});
// A list of int-sized integers, or none when missing or null; any other element fails.
[[nodiscard]] std::optional<QList<int>> optionalInt32List(const Json &object, std::string_view key);

// Prefixes a reader's error with where it happened ("books[3].").
[[noreturn]] void rethrowWithin(const std::string &where, const JsonError &error);

// Reads every element of an array with `read`, in order. An element that
// fails fails the list, the error naming "key[index]".
template <typename Reader>
auto readList(const Json &array, std::string_view key, Reader &&read)
    -> QList<std::decay_t<decltype(read(array.front()))>>
{
    QList<std::decay_t<decltype(read(array.front()))>> out;
    out.reserve(qsizetype(array.size()));
    std::size_t index = 0;
    for (const auto &element : array) {
        try {
            out.push_back(read(element));
        } catch (const JsonError &error) {
            rethrowWithin(std::string(key) + "[" + std::to_string(index) + "]", error);
        }
        ++index;
    }
    return out;
}

// Reads the required array under key with readList.
template <typename Reader> auto requireList(const Json &object, std::string_view key, Reader &&read)
{
    return readList(requireArray(object, key), key, std::forward<Reader>(read));
}

// Reads the optional array under key; missing or null gives an empty list.
template <typename Reader> auto optionalList(const Json &object, std::string_view key, Reader &&read)
{
    static const Json empty = Json::array();
    const Json *array = optionalArray(object, key);
    return readList(array ? *array : empty, key, std::forward<Reader>(read));
}

// Reads the required object under key with `read`; its errors are prefixed with the key.
template <typename Reader> auto requireNested(const Json &object, std::string_view key, Reader &&read)
{
    const Json &nested = requireObjectAt(object, key);
    try {
        return read(nested);
    } catch (const JsonError &error) {
        rethrowWithin(std::string(key), error);
    }
}

// Reads the object under key when present and not null; missing or null gives none.
template <typename Reader> auto optionalNested(const Json &object, std::string_view key, Reader &&read)
    -> std::optional<std::decay_t<decltype(read(object))>>
{
    const Json *nested = optionalObjectAt(object, key);
    if (!nested)
        return std::nullopt;
    try {
        return read(*nested);
    } catch (const JsonError &error) {
        rethrowWithin(std::string(key), error);
    }
}

// Writes each element of a list with its toJson().
template <typename List> Json toJsonArray(const List &list)
{
    Json out = Json::array();
    for (const auto &element : list)
        out.push_back(element.toJson());
    return out;
}

// Writes an optional record with its toJson(), or null.
template <typename Record> Json toJsonOrNull(const std::optional<Record> &record)
{
    return record ? record->toJson() : Json(nullptr);
}

} // namespace lectorio::json
