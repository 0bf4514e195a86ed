#pragma once

// The device-wide cache of raw analysis answers in the preference store:
// one JSON-encoded object per versioned key, shared by every account.

#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <type_traits>
#include <optional>

namespace lectorio::analysis_device_cache {

// The object stored under key; none when there is none, it is not JSON or
// not an object, or the store cannot be read.
[[nodiscard]] std::optional<Json> readObject(const QString &key);

// Stores the answer under key. A failure is logged, never thrown: the result
// is good and already in memory.
QCoro::Task<> writeObject(QString key, Json answer);

// The stored answer read with `read`; none when absent or unreadable.
template <typename Read>
[[nodiscard]] auto readResult(const QString &key, Read read) -> std::optional<std::decay_t<decltype(read(Json()))>>
{
    const std::optional<Json> stored = readObject(key);
    if (!stored)
        return std::nullopt;
    try {
        return read(*stored);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace lectorio::analysis_device_cache
