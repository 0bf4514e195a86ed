#pragma once

// Helpers for the lenient content readers: lists that skip non-object
// elements and values turned into their text form.

#include "utils/json.h"

#include <QList>
#include <QStringList>

#include <string_view>

namespace lectorio::json {

// A string's own text, any other value as JSON text ("3", "true", "null").
[[nodiscard]] QString textForm(const Json &value);

// The list under key in text form; missing or null is empty, a non-list throws JsonError.
[[nodiscard]] QStringList textFormList(const Json &object, std::string_view key);

// Reads the object elements of the list under key, skipping the others;
// missing or null is empty, a non-list throws JsonError.
template <typename Reader> auto objectElements(const Json &object, std::string_view key, Reader &&read)
    -> QList<std::decay_t<decltype(read(object))>>
{
    QList<std::decay_t<decltype(read(object))>> out;
    if (const Json *list = optionalArray(object, key)) {
        for (const Json &element : *list) {
            if (element.is_object())
                out.push_back(read(element));
        }
    }
    return out;
}

// True only for the boolean true.
[[nodiscard]] bool isTrue(const Json &object, std::string_view key);

} // namespace lectorio::json
