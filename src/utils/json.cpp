/*
 * Reads JSON text into values, takes typed fields out of them and writes values back as text. Text
 * passes a nesting scan before a parser builds the tree, and the library's parse exceptions become
 * JsonError. Apart from stringIfText, the field readers build on optional(), which treats null
 * like a missing key and checks the type; required() adds the error for an absent value, and the
 * typed readers convert what these two return. List readers put the key and index into their
 * messages, so an error says which element failed.
 */
#include "utils/json.h"

#include "utils/iso_date_time.h"
#include "utils/ordered_json_reader.h"

#include <limits>

namespace lectorio::json {

const char *typeName(Type type)
{
    switch (type) {
    case Type::String: return "string";
    case Type::Integer: return "integer";
    case Type::Number: return "number";
    case Type::Boolean: return "boolean";
    case Type::Array: return "array";
    case Type::Object: return "object";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "value";
}

const char *typeNameOf(const Json &value)
{
    if (value.is_null()) return "null";
    if (value.is_string()) return "string";
    // Integers must be tested before numbers, because is_number() holds for them too. A 2.0 where
    // an integer is wanted thus reads "expected integer, got real".
    if (value.is_number_integer()) return "integer";
    if (value.is_number()) return "real";
    if (value.is_boolean()) return "boolean";
    if (value.is_array()) return "array";
    if (value.is_object()) return "object";
    return "value";
}

bool hasType(const Json &value, Type type)
{
    switch (type) {
    case Type::String: return value.is_string();
    case Type::Integer: return value.is_number_integer();
    case Type::Number: return value.is_number();
    case Type::Boolean: return value.is_boolean();
    case Type::Array: return value.is_array();
    case Type::Object: return value.is_object();
    }
    return false;
}

namespace {

// Hands `take` each character of the text that lies outside its strings (the
// quote opening one included) until it answers false.
template <typename Take> void forEachOutsideStrings(const QByteArray &utf8, Take take)
{
    // Only the closing quote ends a string, and a backslash shields the one character after it, so
    // the quote in "a\"]" does not end the string and its bracket is not taken for structure.
    // Bytes of multi-byte UTF-8 characters never equal a quote or backslash, so scanning byte by
    // byte is enough.
    bool inString = false;
    bool escaped = false;
    for (const char c : utf8) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        // The opening quote is handed over so that countValues sees that a container starting with
        // a string is not empty.
        if (!take(c))
            return;
    }
}

} // namespace

bool depthWithin(const QByteArray &utf8, int maxDepth)
{
    int depth = 0;
    bool within = true;
    // With maxDepth 2, the third bracket of "[[[" raises depth to 3 and ends the scan. A closing
    // bracket at depth 0 is ignored: a negative depth would let later brackets nest deeper than
    // allowed.
    forEachOutsideStrings(utf8, [&](char c) {
        if (c == '[' || c == '{')
            within = ++depth <= maxDepth;
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
        return within;
    });
    return within;
}

qint64 countValues(const QByteArray &utf8, qint64 limit)
{
    // Every value but the first of a container follows a comma: the values
    // are the top one, the commas, and one for each container not empty.
    qint64 values = 0;
    bool justOpened = false;
    forEachOutsideStrings(utf8, [&](char c) {
        // Spaces return before justOpened is touched, so "[ ]" still counts as an empty container.
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            return true;
        if (values == 0)
            values = 1;
        // Traced on [1,{"a":2},[]]: the outer bracket gives 1, the 1 after it 2, the comma 3, the
        // quote after the brace 4 and the second comma 5. The empty array adds nothing of its own,
        // as its comma already counted it.
        if (justOpened && c != ']' && c != '}')
            ++values;
        justOpened = c == '[' || c == '{';
        if (c == ',')
            ++values;
        return values <= limit;
    });
    return values;
}

qint64 countValues(const Json &value)
{
    // Counts the value itself, then its elements. Iterating an object yields its member values, so
    // keys are not counted. The recursion goes as deep as the value is nested.
    qint64 values = 1;
    if (value.is_structured())
        for (const Json &element : value)
            values += countValues(element);
    return values;
}

void requireValuesWithin(const QByteArray &utf8, qint64 maxValues)
{
    // The scan stops soon after the limit is passed, so the message can give the limit but not the
    // real number of values.
    if (countValues(utf8, maxValues) > maxValues)
        throw JsonError("the document holds more than " + std::to_string(maxValues) + " values");
}

Json parse(const QByteArray &utf8)
{
    // Checked on the raw text, before the reader builds anything from it.
    if (!depthWithin(utf8))
        throw JsonError("malformed JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
    try {
        return readOrdered(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception &error) {
        throw JsonError(std::string("malformed JSON: ") + error.what());
    }
}

Json parse(const QString &text) { return parse(text.toUtf8()); }

std::optional<Json> parseOrNone(const QByteArray &utf8)
{
    // Only JsonError becomes none; other exceptions, such as running out of memory, still reach
    // the caller.
    try {
        return parse(utf8);
    } catch (const JsonError &) {
        return std::nullopt;
    }
}

std::optional<Json> parseOrNone(const QString &text) { return parseOrNone(text.toUtf8()); }

std::optional<Json> parseObjectOrNone(const QString &text)
{
    std::optional<Json> value = parseOrNone(text);
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

std::optional<nlohmann::json> parseUnorderedOrNone(const QByteArray &utf8)
{
    if (!depthWithin(utf8))
        return std::nullopt;
    // The false turns the library's exceptions off: malformed text comes back as a discarded
    // value, which must be checked for before use.
    nlohmann::json value = nlohmann::json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    // Without the move the whole document would be copied into the optional.
    return std::optional<nlohmann::json>(std::move(value));
}

Json parseObject(const QByteArray &utf8)
{
    Json value = parse(utf8);
    requireObject(value, "top-level value");
    return value;
}

Json parseObject(const QString &text) { return parseObject(text.toUtf8()); }

Json parseObjectWithin(const QByteArray &utf8, qint64 maxValues)
{
    // Counting comes first so that a small text with very many values is refused before memory is
    // taken for its tree.
    requireValuesWithin(utf8, maxValues);
    return parseObject(utf8);
}

// The library's dump throws its own exception, not a JsonError, when a string holds invalid UTF-8.
QString dump(const Json &value) { return QString::fromStdString(value.dump()); }

QByteArray dumpUtf8(const Json &value) { return QByteArray::fromStdString(value.dump()); }

QString toQString(const Json &stringValue)
{
    // The value must be a string, or get_ref throws the library's exception. The reference saves a
    // copy, and passing the size keeps any NUL characters inside the text.
    const auto &s = stringValue.get_ref<const std::string &>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void requireObject(const Json &value, std::string_view what)
{
    if (!value.is_object())
        throw JsonError(std::string(what) + ": expected object, got " + typeNameOf(value));
}

const Json *optional(const Json &object, std::string_view key, Type type)
{
    // Needed before the lookup: find on a non-object just gives end(), which would pass for a
    // missing key.
    requireObject(object);
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    if (!hasType(*it, type))
        throw JsonError(std::string(key) + ": expected " + typeName(type) + ", got " + typeNameOf(*it));
    // Points into the object, so it holds only while the object lives and is not changed; adding a
    // key to an ordered object can move its members.
    return &*it;
}

const Json &required(const Json &object, std::string_view key, Type type)
{
    // A null result means missing or null, as a wrong type has already thrown inside optional().
    const Json *value = optional(object, key, type);
    if (!value)
        throw JsonError(std::string(key) + ": required " + typeName(type) + " is missing");
    return *value;
}

QString requireString(const Json &object, std::string_view key)
{
    return toQString(required(object, key, Type::String));
}

namespace {

// The value under the key as read, when the object holds one of the type.
template <typename Read>
auto optionalRead(const Json &object, std::string_view key, Type type, Read read)
    -> std::optional<decltype(read(object))>
{
    // The object appears in the return type only to deduce what `read` gives; at run time `read`
    // gets the field's value, and only when there is one.
    const Json *value = optional(object, key, type);
    return value ? std::optional(read(*value)) : std::nullopt;
}

template <typename T> T valueAs(const Json &value) { return value.get<T>(); }

} // namespace

std::optional<QString> optionalString(const Json &object, std::string_view key)
{
    return optionalRead(object, key, Type::String, toQString);
}

std::optional<QString> stringIfText(const Json &object, const char *key)
{
    // Goes around optional() because that throws on a wrong type. On a non-object find gives
    // end(), so this case ends in none as well.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return toQString(*it);
}

QString stringOr(const Json &object, std::string_view key, const QString &fallback)
{
    // The fallback stands in for a missing or null key only: an empty string is kept, and a wrong
    // type still throws.
    return optionalString(object, key).value_or(fallback);
}

qint64 requireInt(const Json &object, std::string_view key)
{
    return required(object, key, Type::Integer).get<qint64>();
}

std::optional<qint64> optionalInt(const Json &object, std::string_view key)
{
    return optionalRead(object, key, Type::Integer, valueAs<qint64>);
}

qint64 intOr(const Json &object, std::string_view key, qint64 fallback)
{
    return optionalInt(object, key).value_or(fallback);
}

namespace {

int toInt32(const Json &value, std::string_view key)
{
    const qint64 n = value.get<qint64>();
    // Compared at 64 bits before narrowing: 3000000000 is above 2147483647 and throws, where a
    // plain cast would change the number.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw JsonError(std::string(key) + ": integer " + std::to_string(n) + " is out of range");
    return int(n);
}

} // namespace

int requireInt32(const Json &object, std::string_view key)
{
    return toInt32(required(object, key, Type::Integer), key);
}

std::optional<int> optionalInt32(const Json &object, std::string_view key)
{
    return optionalRead(object, key, Type::Integer, [key](const Json &value) { return toInt32(value, key); });
}

double requireNumber(const Json &object, std::string_view key)
{
    // Integers pass as numbers, so both 3 and 3.0 give 3.0.
    return required(object, key, Type::Number).get<double>();
}

std::optional<double> optionalNumber(const Json &object, std::string_view key)
{
    return optionalRead(object, key, Type::Number, valueAs<double>);
}

double numberOr(const Json &object, std::string_view key, double fallback)
{
    return optionalNumber(object, key).value_or(fallback);
}

bool requireBool(const Json &object, std::string_view key)
{
    return required(object, key, Type::Boolean).get<bool>();
}

std::optional<bool> optionalBool(const Json &object, std::string_view key)
{
    return optionalRead(object, key, Type::Boolean, valueAs<bool>);
}

bool boolOr(const Json &object, std::string_view key, bool fallback)
{
    return optionalBool(object, key).value_or(fallback);
}

const Json &requireArray(const Json &object, std::string_view key)
{
    return required(object, key, Type::Array);
}

const Json *optionalArray(const Json &object, std::string_view key)
{
    return optional(object, key, Type::Array);
}

const Json &requireObjectAt(const Json &object, std::string_view key)
{
    return required(object, key, Type::Object);
}

const Json *optionalObjectAt(const Json &object, std::string_view key)
{
    return optional(object, key, Type::Object);
}

QDateTime requireDateTime(const Json &object, std::string_view key)
{
    const QString text = requireString(object, key);
    // The result is UTC when the text has a zone and local otherwise, so callers can meet both
    // kinds.
    const std::optional<QDateTime> moment = parseIso8601(text);
    if (!moment)
        throw JsonError(std::string(key) + ": not an ISO 8601 date-time: \"" + text.toStdString() + "\"");
    return *moment;
}

namespace {

QStringList readStrings(const Json &array, std::string_view key)
{
    QStringList out;
    out.reserve(qsizetype(array.size()));
    std::size_t index = 0;
    for (const auto &element : array) {
        // A null element fails too, unlike a null field. For ["a",3] under "tags" the message is
        // "tags[1]: expected string, got integer".
        if (!element.is_string())
            throw JsonError(std::string(key) + "[" + std::to_string(index) + "]: expected string, got "
                            + typeNameOf(element));
        out.push_back(toQString(element));
        ++index;
    }
    return out;
}

} // namespace

QStringList requireStringList(const Json &object, std::string_view key)
{
    return readStrings(requireArray(object, key), key);
}

QStringList stringListOr(const Json &object, std::string_view key, const QStringList &fallback)
{
    const Json *array = optionalArray(object, key);
    // An empty array gives an empty list, not the fallback.
    return array ? readStrings(*array, key) : fallback;
}

std::optional<QList<int>> optionalInt32List(const Json &object, std::string_view key)
{
    const Json *array = optionalArray(object, key);
    if (!array)
        return std::nullopt;
    QList<int> out;
    out.reserve(qsizetype(array->size()));
    std::size_t index = 0;
    for (const auto &element : *array) {
        // Named before the checks because both errors use it: the wrong type here and the range
        // error in toInt32.
        const std::string where = std::string(key) + "[" + std::to_string(index) + "]";
        if (!element.is_number_integer())
            throw JsonError(where + ": expected integer, got " + typeNameOf(element));
        out.push_back(toInt32(element, where));
        ++index;
    }
    return out;
}

void rethrowWithin(const std::string &where, const JsonError &error)
{
    // Adds the dot itself, so `where` comes without one: "books[3]" and "title: required string is
    // missing" give "books[3].title: required string is missing". Repeated on the way out, this
    // puts the outermost place first.
    throw JsonError(where + "." + error.what());
}

} // namespace lectorio::json
