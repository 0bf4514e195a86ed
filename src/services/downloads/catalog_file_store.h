#pragma once

// One file of a catalogue item (a data file, a portrait, a cover) fetched to a
// local path, gzip addresses unpacked, so that what lands is the plain file.
// The target is replaced only by a complete copy that passed its kind's check:
// a failure leaves what was there before and no temporary file.

#include "services/downloads/download_caps.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// Throws when the file at the path is not one its kind's storage can load.
using CatalogFileCheck = std::function<void(const QString &path)>;

// Fetches url to path (whose folder must exist). When `expectedBytes` (the
// catalogue's size) is given, the download or the unpacked file must have
// exactly that size; it also stands for the length when the response
// announces none. Progress is bytes so far divided by the expected length
// after every chunk while that length is known, and a compressed download
// ends with 1.0. `check` runs on the complete temporary file. The download
// fails once it runs past the stated size (with a margin) or, with none
// stated, past `capBytes`; unpacked data may not pass `capBytes` either.
// Failures pass on.
QCoro::Task<> storeCatalogFile(QString url, QString path, std::optional<qint64> expectedBytes = std::nullopt,
                               std::function<void(double)> onProgress = {}, CatalogFileCheck check = {},
                               qint64 capBytes = kJsonContentCap);

// A portrait or cover: storeCatalogFile bounded by kImageCap.
QCoro::Task<> storeCatalogImage(QString url, QString path);

// Whether an address names gzip data (".gz" in any case at its very end).
[[nodiscard]] bool isGzipAddress(const QString &url);

// Writes bytes to path through a temporary file moved into place when
// complete and, when given, passing `check`. Throws std::runtime_error naming
// the path, or what the check throws.
void writeFileReplacing(const QString &path, const QByteArray &bytes, const CatalogFileCheck &check = {});

// The check of a JSON document whose top level is an object holding an array
// under `listKey` ("hymns", "letters"), read as strict UTF-8, of at most
// kJsonContentValueCap values.
[[nodiscard]] CatalogFileCheck jsonObjectWithList(const char *listKey);

} // namespace lectorio
