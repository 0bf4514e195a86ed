#pragma once

// How the reference envelope's objects are read: texts trimmed, seconds
// truncated, and a value of another JSON type an error, never an empty text.

#include "utils/json.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace lectorio {

// The trimmed text under key, empty when missing or null; another type throws JsonError.
[[nodiscard]] QString journalTrimmedText(const Json &object, std::string_view key);
// Any JSON number under key truncated toward zero, none when missing or null;
// another type, or a value outside an int, throws JsonError.
[[nodiscard]] std::optional<int> journalTruncatedInt(const Json &object, std::string_view key);
// "m:ss" with the minutes not wrapped into hours (4500 s is "75:00"); empty without a second.
[[nodiscard]] QString journalTimestampLabel(std::optional<int> seconds);
// The envelope's object, none for a null or blank text; text that is no JSON
// object throws JsonError.
[[nodiscard]] std::optional<Json> parseJournalEnvelope(const std::optional<QString> &text);

// The objects of the envelope's array under key read with `read` (none drops
// one), skipping an item whose `keyOf` was seen; empty for a missing or
// broken envelope, also when some items had been read.
template <typename Read, typename KeyOf>
auto readJournalEnvelopeList(const std::optional<QString> &text, std::string_view key, Read &&read, KeyOf &&keyOf)
    -> QList<typename std::decay_t<decltype(read(std::declval<const Json &>()))>::value_type>
{
    using Item = typename std::decay_t<decltype(read(std::declval<const Json &>()))>::value_type;
    try {
        const std::optional<Json> envelope = parseJournalEnvelope(text);
        if (!envelope)
            return {};
        const auto array = envelope->find(std::string(key));
        if (array == envelope->end() || !array->is_array())
            return {};
        QList<Item> out;
        QSet<QString> seen;
        for (const Json &object : *array) {
            if (!object.is_object())
                continue;
            std::optional<Item> item = read(object);
            if (!item)
                continue;
            const QString itemKey = keyOf(*item);
            if (seen.contains(itemKey))
                continue;
            seen.insert(itemKey);
            out.push_back(std::move(*item));
        }
        return out;
    } catch (const JsonError &) {
        return {};
    }
}

} // namespace lectorio
