#pragma once

// Confession documents decoded on a worker thread: they are large JSON files
// and would stall the event loop.

#include "models/confessions/confession_document.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The document of a JSON text. Invalid JSON, another top-level value, a
// value of a wrong type or more than kJsonContentValueCap values fails with
// JsonError.
QCoro::Task<ConfessionDocument> decodeConfessionDocument(QString text);

// The same from bytes: unpacked first when `gzipped` (GzipFormatError on bad
// data), then read as UTF-8 with malformed sequences replaced.
QCoro::Task<ConfessionDocument> decodeConfessionDocumentBytes(QByteArray bytes, bool gzipped);

// The work itself, on the calling thread.
[[nodiscard]] ConfessionDocument _decode(const QString &text);
[[nodiscard]] ConfessionDocument _decodeBytes(const QByteArray &bytes, bool gzipped);

} // namespace lectorio
