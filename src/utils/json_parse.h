#pragma once

#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Texts this long or longer are decoded on a worker; shorter ones cost less
// to decode at once than to hand over.
inline constexpr qsizetype kDecodeOnWorkerFrom = 131072;

// Decodes text whose top-level value must be an object. Malformed JSON or
// another top-level value raises JsonError in both paths.
QCoro::Task<Json> decodeJsonMap(const QString &text);

} // namespace lectorio
