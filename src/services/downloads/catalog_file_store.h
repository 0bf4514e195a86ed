#pragma once

// One file of a catalogue item (a data file, a portrait, a cover) fetched to a
// local path, gzip addresses unpacked, so that what lands is the plain file.
// The target is replaced only by a complete copy: a failure leaves what was
// there before and no temporary file.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// Fetches url to path (whose folder must exist). `expectedBytes` is used only
// when the response announces no length; progress is bytes so far divided by
// the expected length after every chunk while that length is known, and a
// compressed download ends with 1.0. Failures pass on.
QCoro::Task<> storeCatalogFile(QString url, QString path, std::optional<qint64> expectedBytes = std::nullopt,
                               std::function<void(double)> onProgress = {});

// Whether an address names gzip data (".gz" in any case at its very end).
[[nodiscard]] bool isGzipAddress(const QString &url);

// Writes bytes to path through a temporary file moved into place when
// complete. Throws std::runtime_error naming the path.
void writeFileReplacing(const QString &path, const QByteArray &bytes);

} // namespace lectorio
