/*
 * Reads content fields loosely: values that are not strings become their JSON text, and a flag of
 * another type counts as false instead of failing.
 */
#include "utils/json_lenient.h"

namespace lectorio::json {

QString textForm(const Json &value)
{
    return value.is_string() ? toQString(value) : dump(value);
}

QStringList textFormList(const Json &object, std::string_view key)
{
    QStringList out;
    if (const Json *list = optionalArray(object, key)) {
        for (const Json &element : *list)
            out << textForm(element);
    }
    return out;
}

bool isTrue(const Json &object, std::string_view key)
{
    // On a non-object find gives end(), so the answer is false.
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

} // namespace lectorio::json
