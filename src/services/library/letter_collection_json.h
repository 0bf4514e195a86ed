#pragma once

// One JSON document of a letter collection downloaded and decoded.

#include "utils/json.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Reads the whole body (onActivity after every piece), then decodes it on a
// worker: unpacked when the address ends ".gz". Fails like the download
// client, or with JsonError when the document is not a JSON object or holds
// more than kJsonContentValueCap values.
QCoro::Task<Json> downloadJsonMap(QString url, std::function<void()> onActivity = {});

// Gunzip when compressed, UTF-8 with malformed sequences replaced, JSON that
// must be an object of at most kJsonContentValueCap values.
[[nodiscard]] Json decodeJsonPayload(const QByteArray &bytes, bool compressed);

} // namespace lectorio
