#pragma once

// The rules by which every admin report reads a member: strict counts that
// fail the whole report on a wrong type, tolerant counts that never fail,
// lists that skip the elements their reader turns down, and text forms.
// A failure is a JsonError naming the key path ("steps[2].viewed: …").

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace lectorio {

// Tolerant count: a number's integer value (a real truncated toward zero),
// anything else (absent, text, boolean, list, a number beyond 64 bits) 0.
[[nodiscard]] qint64 _int(const Json &value);

} // namespace lectorio

namespace lectorio::admin_json {

// A number truncated toward zero; absent or null 0; any other type fails.
[[nodiscard]] qint64 strictCount(const Json &object, std::string_view key);
// As strictCount, but absent or null stays none.
[[nodiscard]] std::optional<qint64> strictCountOrNone(const Json &object, std::string_view key);
// Any number as a real; absent or null none; any other type fails.
[[nodiscard]] std::optional<double> strictReal(const Json &object, std::string_view key);
// _int of the member; never fails.
[[nodiscard]] qint64 tolerantCount(const Json &object, std::string_view key);
// A text as it is, absent or null "null", other values as JSON text ("12",
// "12.0", "true").
[[nodiscard]] QString textAt(const Json &object, std::string_view key);
// The member when it is a JSON text; anything else (or a value that is not an object) none.
[[nodiscard]] std::optional<QString> optionalText(const Json &object, std::string_view key);
// As textAt, but absent or null gives the fallback.
[[nodiscard]] QString textOr(const Json &object, std::string_view key, const QString &fallback);

// The member's text form read as an ISO 8601 date or date-time: with a zone
// an instant in UTC, without one local; none when it does not parse.
[[nodiscard]] std::optional<QDateTime> dateAt(const Json &object, std::string_view key);

// a + b, held at the 64-bit limits: report figures come from outside.
[[nodiscard]] qint64 saturatingAdd(qint64 a, qint64 b);

// One row of a label table: an id as the report writes it and its display name.
struct AdminLabel {
    const char *id;
    const char *label;
};

// The label of id by exact match, none when the table lacks it.
[[nodiscard]] std::optional<QString> findLabel(std::span<const AdminLabel> table, const QString &id);
// The label of id by exact match; an id the table lacks is shown as it is.
[[nodiscard]] QString labelFor(std::span<const AdminLabel> table, const QString &id);

// The array under key read element by element with `read`, which answers an
// optional record; the elements it turns down are skipped. Absent or null is
// empty; another type fails. An element's failure names "key[index]".
template <typename Reader> auto listAt(const Json &object, std::string_view key, Reader &&read)
{
    using Record = typename std::decay_t<decltype(read(object))>::value_type;
    QList<Record> out;
    const Json *array = json::optionalArray(object, key);
    if (!array)
        return out;
    std::size_t index = 0;
    for (const Json &element : *array) {
        try {
            if (auto record = read(element))
                out.push_back(std::move(*record));
        } catch (const JsonError &error) {
            json::rethrowWithin(std::string(key) + "[" + std::to_string(index) + "]", error);
        }
        ++index;
    }
    return out;
}

// None unless value is an object; else a record that `fill` sets from it.
template <typename Record, typename Fill> std::optional<Record> objectOrNone(const Json &value, Fill &&fill)
{
    if (!value.is_object())
        return std::nullopt;
    Record record;
    fill(record);
    return record;
}

// The member under key handed to `read` whatever it holds; its failures are
// prefixed with the key.
template <typename Reader> auto memberAt(const Json &object, std::string_view key, Reader &&read)
{
    static const Json absent;
    const auto it = object.find(key);
    try {
        return read(it == object.end() ? absent : *it);
    } catch (const JsonError &error) {
        json::rethrowWithin(std::string(key), error);
    }
}

} // namespace lectorio::admin_json
