/*
 * Reads stored paths records back from JSON. parseStoredPathsObject tells absent text from
 * unreadable text, and the readPathsField overloads, chosen by the C++ type of the field, let a
 * record's single field list drive the reading.
 */
#include "features/paths/application/paths_record_json.h"

#include <cmath>

namespace lectorio {

namespace {

// The value under the key, none when missing or null; one of another kind throws JsonError.
const Json *presentField(const Json &object, std::string_view key, bool (Json::*isKind)() const noexcept,
                         std::string_view kind)
{
    const auto it = object.find(std::string(key));
    if (it == object.end() || it->is_null())
        return nullptr;
    // The caller passes the type test as a member pointer, so one helper serves both booleans and
    // lists.
    if (!((*it).*isKind)())
        throw JsonError(std::string(key) + ": expected " + std::string(kind));
    return &*it;
}

} // namespace

StoredPathsObject parseStoredPathsObject(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    try {
        Json object = json::parse(text);
        if (object.is_object())
            return {std::move(object), false};
    } catch (const std::exception &) {
    }
    // Reached by text that fails to parse and by valid JSON that is no object, such as [1]; empty
    // text has already returned with unreadable false.
    return {std::nullopt, true};
}

qint64 pathsRecordNumber(const Json &object, std::string_view key)
{
    const auto value = json::optionalNumber(object, key);
    if (!value)
        return 0;
    // Integers are read directly because a double holds whole numbers exactly only up to 2^53.
    // Fractions drop toward zero below: 2.9 gives 2 and -2.9 gives -2.
    if (const Json &raw = object.at(std::string(key)); raw.is_number_integer())
        return raw.get<qint64>();
    return qint64(std::trunc(*value));
}

void readPathsField(const Json &object, std::string_view key, int &value) { value = int(pathsRecordNumber(object, key)); }

void readPathsField(const Json &object, std::string_view key, qint64 &value) { value = pathsRecordNumber(object, key); }

void readPathsField(const Json &object, std::string_view key, bool &value)
{
    if (const Json *field = presentField(object, key, &Json::is_boolean, "a boolean"))
        value = field->get<bool>();
}

void readPathsField(const Json &object, std::string_view key, QStringList &value)
{
    // Elements are appended to what value already holds; ["a", 3, "b"] adds a and b.
    if (const Json *field = presentField(object, key, &Json::is_array, "a list"))
        for (const Json &element : *field)
            if (element.is_string())
                value.append(QString::fromStdString(element.get<std::string>()));
}

} // namespace lectorio
