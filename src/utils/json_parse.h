#pragma once

#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Texts this long or longer are decoded on a worker; shorter ones cost less
// to decode at once than to hand over.
inline constexpr qsizetype kDecodeOnWorkerFrom = 131072;

// Decodes text whose top-level value must be an object, of at most
// `maxValues` values when given (see json::countValues). Malformed JSON,
// another top-level value or more values raise JsonError in both paths.
QCoro::Task<Json> decodeJsonMap(const QString &text, std::optional<qint64> maxValues = std::nullopt);

} // namespace lectorio
